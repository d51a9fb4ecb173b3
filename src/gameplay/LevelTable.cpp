/*
 * Keeps one constant row per level and answers lookups by level number, each with its own way of
 * bringing a number outside the table back to valid data.
 */
#include "gameplay/LevelTable.hpp"

#include "app/Assets.hpp"

#include <algorithm>

namespace {

// clang-format off
const LevelInfo kLevels[kLevelCount] = {
    // biome          skin                  banner           music                         skeletons, brutes, bats, slimes
    {TileMap::Fields, nullptr,              "FRESH FIELDS!", SoundManager::Track::Fields, {26,        4,      0,    0}},
    {TileMap::Desert, assets::kDesertSkin,  "DESERT!",       SoundManager::Track::Desert, {34,        16,     0,    0}},
    {TileMap::Cave,   nullptr,              "THE CAVE!",     SoundManager::Track::Cave,   {28,        14,     12,   6}},
};
// clang-format on

const EnemyCounts kEnemiesBelowLevelOne = {28, 14, 0, 0};

}  // namespace

const LevelInfo& levelInfo(int level) {
    // Levels count from 1 and rows from 0, so level 3 reads kLevels[2]. Level 4 becomes level 1
    // here, while levelMusic and enemyCounts give it level 3's row.
    if (level < 1 || level > kLevelCount) level = 1;
    return kLevels[level - 1];
}

SoundManager::Track levelMusic(int level) {
    return kLevels[std::clamp(level, 1, kLevelCount) - 1].music;
}

EnemyCounts enemyCounts(int level) {
    if (level < 1) return kEnemiesBelowLevelOne;
    return kLevels[std::min(level, kLevelCount) - 1].enemies;
}
