#pragma once

// The facts of each level: its biome, the banner shown when it begins, the
// duck's skin from then on, and how many enemies of each kind it spawns when
// its map does not place them itself.

#include "app/Assets.hpp"
#include "world/TileMap.hpp"

#include <array>
#include <string>

namespace levels {

struct EnemyCounts {
    int skeletons = 0;
    int brutes = 0;
    int bats = 0;
    int slimes = 0;
};

struct LevelFacts {
    int level;
    TileMap::Biome biome;
    const char* banner;
    // The skin folder the duck changes to as the level begins (nullptr: keep).
    const char* skin;
    EnemyCounts enemies;
};

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 3;

inline constexpr std::array<LevelFacts, 3> kLevels = {{
    {1, TileMap::Fields, "FRESH FIELDS!", nullptr, {26, 4, 0, 0}},
    {2, TileMap::Desert, "DESERT!", assets::kDesertSkin, {34, 16, 0, 0}},
    {3, TileMap::Cave, "THE CAVE!", nullptr, {28, 14, 12, 6}},
}};

// The enemies of a level below the first (only the console can ask for one).
inline constexpr EnemyCounts kEnemiesBelowFirst = {28, 14, 0, 0};

// The row of `level`; any level outside 1..3 plays like the first.
inline const LevelFacts& facts(int level) {
    for (const LevelFacts& row : kLevels) {
        if (row.level == level) return row;
    }
    return kLevels[0];
}

// Levels past the last keep the last level's enemies.
inline EnemyCounts enemyCounts(int level) {
    if (level < kFirstLevel) return kEnemiesBelowFirst;
    if (level > kLastLevel) return kLevels[kLastLevel - 1].enemies;
    return facts(level).enemies;
}

// The map file a console name asks for (before the maps folder is resolved):
// a bare name is looked for in "maps/", a name with a folder part keeps it,
// and ".zarvi" is added unless the name already ends in it.
std::string mapFileForName(const std::string& name);

}  // namespace levels
