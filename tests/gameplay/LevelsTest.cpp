// The per-level facts: biome, banner, skin and enemy counts.

#include "gameplay/Levels.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Levels, EachLevelHasItsBiomeBannerAndSkin) {
    struct Case {
        int level;
        TileMap::Biome biome;
        std::string banner;
        bool desertSkin;
    };
    // Levels outside 1 to 3 get the same facts as level 1, whether the number is too low (0, -7)
    // or too high (4).
    const Case cases[] = {
        {1, TileMap::Fields, "FRESH FIELDS!", false}, {2, TileMap::Desert, "DESERT!", true},
        {3, TileMap::Cave, "THE CAVE!", false},       {0, TileMap::Fields, "FRESH FIELDS!", false},
        {4, TileMap::Fields, "FRESH FIELDS!", false}, {-7, TileMap::Fields, "FRESH FIELDS!", false},
    };
    for (const Case& c : cases) {
        const levels::LevelFacts& f = levels::facts(c.level);
        EXPECT_EQ(f.biome, c.biome) << c.level;
        EXPECT_EQ(f.banner, c.banner) << c.level;
        EXPECT_EQ(f.skin != nullptr, c.desertSkin) << c.level;
    }
    // Turning the skin into a std::string compares the characters, not the address.
    EXPECT_EQ(std::string(levels::facts(2).skin), "sprites/Duck/Desert");
}

TEST(Levels, EnemyCountsByLevel) {
    struct Case {
        int level, skeletons, brutes, bats, slimes;
    };
    // Out of range numbers do not behave as they do for the facts above. Levels past 3 keep level
    // 3's counts, while 0 and below get 28 skeletons and 14 brutes with no bats or slimes, which
    // matches none of the real levels.
    const Case cases[] = {
        {1, 26, 4, 0, 0},    {2, 34, 16, 0, 0}, {3, 28, 14, 12, 6}, {4, 28, 14, 12, 6},
        {99, 28, 14, 12, 6}, {0, 28, 14, 0, 0}, {-3, 28, 14, 0, 0},
    };
    for (const Case& c : cases) {
        const levels::EnemyCounts n = levels::enemyCounts(c.level);
        EXPECT_EQ(n.skeletons, c.skeletons) << c.level;
        EXPECT_EQ(n.brutes, c.brutes) << c.level;
        EXPECT_EQ(n.bats, c.bats) << c.level;
        EXPECT_EQ(n.slimes, c.slimes) << c.level;
    }
}

TEST(Levels, MapNamesFromTheConsole) {
    struct Case {
        std::string name, file;
    };
    // A name holding a slash or a backslash is taken as a path and keeps its folder; a bare name
    // goes under maps/. The ending is added unless the name already finishes with exactly
    // ".zarvi": upper case does not count, nor does ".zarvi" in the middle, so "a.zarvi.txt" gains
    // a second one.
    const Case cases[] = {
        {"castle", "maps/castle.zarvi"},
        {"castle.zarvi", "maps/castle.zarvi"},
        {"my/castle", "my/castle.zarvi"},
        {"my\\castle.zarvi", "my\\castle.zarvi"},
        {"/abs/castle", "/abs/castle.zarvi"},
        {"castle.ZARVI", "maps/castle.ZARVI.zarvi"},
        {".zarvi", "maps/.zarvi"},
        {"", "maps/.zarvi"},
        {"a.zarvi.txt", "maps/a.zarvi.txt.zarvi"},
    };
    for (const Case& c : cases) EXPECT_EQ(levels::mapFileForName(c.name), c.file) << c.name;
}

}  // namespace
