#pragma once

// The facts of each level in one table: its biome, the duck's skin, the
// banner shown when it starts, its music and its enemies.

#include "audio/SoundManager.hpp"
#include "gameplay/EnemyCounts.hpp"
#include "world/TileMap.hpp"

struct LevelInfo {
    TileMap::Biome biome;
    // Skin folder the duck changes into when the level starts; nullptr keeps
    // the skin it has.
    const char* skin;
    const char* banner;
    SoundManager::Track music;
    EnemyCounts enemies;
};

// The game has three levels; the last one is won, not advanced.
constexpr int kLevelCount = 3;

// The row of level 1..3; any other value gets level 1's biome, skin and
// banner.
const LevelInfo& levelInfo(int level);

// The music of a level: below level 1 the fields music, beyond the last
// level the last level's music.
SoundManager::Track levelMusic(int level);

// The enemies of a level: beyond the last level the last level's, below
// level 1 a plain crowd of skeletons and brutes.
EnemyCounts enemyCounts(int level);
