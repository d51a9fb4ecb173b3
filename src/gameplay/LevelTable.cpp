#include "gameplay/LevelTable.hpp"

#include "app/Assets.hpp"

#include <algorithm>

namespace {

const LevelInfo kLevels[kLevelCount] = {
    {TileMap::Fields, nullptr, "FRESH FIELDS!", SoundManager::Track::Fields},
    {TileMap::Desert, assets::kDesertSkin, "DESERT!", SoundManager::Track::Desert},
    {TileMap::Cave, nullptr, "THE CAVE!", SoundManager::Track::Cave},
};

}  // namespace

const LevelInfo& levelInfo(int level) {
    if (level < 1 || level > kLevelCount) level = 1;
    return kLevels[level - 1];
}

SoundManager::Track levelMusic(int level) {
    return kLevels[std::clamp(level, 1, kLevelCount) - 1].music;
}
