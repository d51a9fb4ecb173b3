// Solid, water, rectangle, sight and reachability queries, and the palette
// and size operations, on maps that never touch the graphics card.

#include "world/TileMap.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// A 6 x 5 grass map without a border, overrides or decorations.
TileMap openMap(int w = 6, int h = 5) {
    TileMap map{TileMap::Headless{}};
    map.resize(w, h, TileMap::Grass);
    // resize keeps decorations, and a newly constructed map already has some. Clearing them lets
    // tests count from zero and address their own as decorations[0].
    map.decorations.clear();
    return map;
}

// Takes a raw number instead of a Tile so that tests can store values outside the palette, such as
// 7. The position is not range checked.
void setTile(TileMap& map, int x, int y, std::uint8_t value) {
    map.tiles[static_cast<std::size_t>(y) * map.width + x] = static_cast<TileMap::Tile>(value);
}

// Value 0 leaves the decision to the palette, 1 makes the tile solid and 2 makes it passable.
// Other values, such as 3, act like 0.
void setOverride(TileMap& map, int x, int y, std::uint8_t value) {
    map.collisionOverrides[static_cast<std::size_t>(y) * map.width + x] = value;
}

TEST(TileMapQuery, ConstructionLeavesACompleteGeneratedMap) {
    TileMap map{TileMap::Headless{}};
    EXPECT_TRUE(map.isHeadless());
    EXPECT_EQ(map.getBiome(), TileMap::Fields);
    EXPECT_EQ(map.width, 43);
    EXPECT_EQ(map.height, 43);
    EXPECT_EQ(map.tiles.size(), 43u * 43u);
    EXPECT_EQ(map.collisionOverrides.size(), 43u * 43u);
    ASSERT_EQ(map.palette.size(), 4u);
    EXPECT_FALSE(map.decorations.empty());
    EXPECT_TRUE(map.enemySpawns.empty());
    EXPECT_FALSE(map.playerStart.has_value());
    EXPECT_FALSE(map.npcStart.has_value());
}

TEST(TileMapQuery, BuiltinPaletteHasTheFourCells) {
    TileMap map{TileMap::Headless{}};
    struct Want {
        const char* name;
        bool solid, water, flagBit4;
    };
    // The order matters, because a tile's value is its index in the palette: entry 1 serves Stone,
    // entry 2 Water. Water is solid as well as water, so it blocks movement by default.
    const Want want[4] = {{"tiles/grass cell", false, false, false},
                          {"tiles/stone cell", true, false, false},
                          {"tiles/water cell", true, true, true},
                          {"tiles/dirt cell", false, false, false}};
    for (int i = 0; i < 4; ++i) {
        const TileMap::TileDef& def = map.palette[static_cast<std::size_t>(i)];
        EXPECT_EQ(def.name, want[i].name);
        EXPECT_EQ(def.solid, want[i].solid);
        EXPECT_EQ(def.water, want[i].water);
        EXPECT_EQ(def.flagBit4, want[i].flagBit4);
        EXPECT_FALSE(def.flagBit2);
        EXPECT_FALSE(def.flagBit3);
        EXPECT_TRUE(def.texture.isEmpty());  // headless: no pictures
    }
}

TEST(TileMapQuery, OutsideTheGridIsSolidAndNotWater) {
    TileMap map = openMap();
    // Water in the corner exposes a lookup that clamps to the grid: (-1, 0) would then land on (0,
    // 0) and answer that it is water.
    setTile(map, 0, 0, TileMap::Water);
    // Columns 0..5 and rows 0..4 exist, so 6 and 5 are the first values past the end. Row
    // 2000000000 times width 6 does not fit in an int, so the range has to be checked before an
    // index is computed.
    const int cells[][2] = {{-1, 0}, {0, -1}, {6, 0}, {0, 5}, {-1000000, 3}, {3, 2000000000}};
    for (const auto& c : cells) {
        EXPECT_TRUE(map.isSolid(c[0], c[1])) << c[0] << "," << c[1];
        EXPECT_FALSE(map.isWater(c[0], c[1])) << c[0] << "," << c[1];
    }
    EXPECT_FALSE(map.isSolid(5, 4));
}

// The cases fix an order of precedence: a blocking decoration beats an override, and an override
// beats the palette. Water comes from the palette alone, so override 2 makes a water tile passable
// yet still water.
TEST(TileMapQuery, SolidTestHonoursPaletteOverridesAndBlockingDecorations) {
    struct Case {
        const char* what;
        std::uint8_t tile;
        std::uint8_t over;
        bool blockingDecoration;
        bool solid;
        bool water;
    };
    const Case cases[] = {
        {"grass", TileMap::Grass, 0, false, false, false},
        {"stone", TileMap::Stone, 0, false, true, false},
        {"water is solid", TileMap::Water, 0, false, true, true},
        {"water with override 2", TileMap::Water, 2, false, false, true},
        {"grass with override 1", TileMap::Grass, 1, false, true, false},
        {"stone with override 2", TileMap::Stone, 2, false, false, false},
        {"override 2 under a blocking decoration", TileMap::Stone, 2, true, true, false},
        {"grass under a blocking decoration", TileMap::Grass, 0, true, true, false},
        {"value 7 in a 4-entry palette is grass", 7, 0, false, false, false},
        {"unknown override value", TileMap::Grass, 3, false, false, false},
    };
    for (const Case& c : cases) {
        TileMap map = openMap();
        setTile(map, 2, 3, c.tile);
        setOverride(map, 2, 3, c.over);
        if (c.blockingDecoration) {
            // The point is (138, 255.5), half a pixel above the next row: 255.5 / 64 floors to 3,
            // so it still belongs to tile (2, 3).
            TileMap::Decoration d{TileMap::Bush, {2 * 64 + 10.f, 3 * 64 + 63.5f}};
            d.blocking = true;
            map.decorations.push_back(d);
        }
        EXPECT_EQ(map.isSolid(2, 3), c.solid) << c.what;
        EXPECT_EQ(map.isWater(2, 3), c.water) << c.what;
        // A search marks its own start exactly when that tile is passable, so this checks that
        // computeReachable and isSolid agree. The index is 3 * 6 + 2 = 20.
        EXPECT_EQ(map.computeReachable(2, 3)[3 * 6 + 2], !c.solid) << c.what;
    }
}

TEST(TileMapQuery, BlockingDecorationMakesOnlyItsOwnTileSolid) {
    TileMap map = openMap();
    // 100 / 64 floors to 1 and 130 / 64 to 2, so the anchor lies in tile (1, 2). Only that tile is
    // blocked, however large the picture is.
    TileMap::Decoration d{TileMap::Tree, {100.f, 130.f}};
    map.decorations.push_back(d);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_FALSE(map.isSolid(x, y)) << "non-blocking " << x << "," << y;
    map.decorations[0].blocking = true;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(map.isSolid(x, y), x == 1 && y == 2) << x << "," << y;
    // Left of the grid counts by floor: -1 px is tile -1, not tile 0.
    map.decorations[0].position = {-1.f, 10.f};
    EXPECT_FALSE(map.isSolid(0, 0));
}

TEST(TileMapQuery, DecorationsFarOutsideOrNotANumberBlockNothing) {
    TileMap map = openMap();
    // Converting NaN, infinity or a float beyond the range of int to an int is undefined in C++,
    // so such positions have to be sorted out while they are still floats.
    const float odd[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), 3.0e38f, -3.0e38f};
    for (float v : odd) {
        TileMap::Decoration d{TileMap::TileSprite, {v, v}};
        d.blocking = true;
        map.decorations.push_back(d);
    }
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_FALSE(map.isSolid(x, y));
    // All 30 tiles of the 6 x 5 grid stay connected, so the search ignores these decorations just
    // as isSolid does.
    EXPECT_EQ(map.computeReachable(0, 0), std::vector<bool>(30, true));
}

// A rectangle touches the tiles from floor(left / 64) to floor(right / 64), both included, and
// likewise for rows. A right edge at 63.9 ends in column 0, one at 64 already takes in column 1.
TEST(TileMapQuery, IntersectsSolidWorldTestsTheTouchedTiles) {
    struct Case {
        float l, t, r, b;
        int solidX, solidY;  // the only solid tile
        bool expected;
    };
    // In the reversed rectangles the first tile comes after the last: 70 / 64 floors to 1 but 60 /
    // 64 to 0, so no tile is visited. In the last row 384 / 64 is 6, one past the final column,
    // and outside counts as solid.
    const Case cases[] = {
        {0.f, 0.f, 63.9f, 63.9f, 1, 0, false},  // tile (0, 0) only
        {0.f, 0.f, 64.f, 64.f, 1, 0, true},     // reaches (1, 0)
        {0.f, 0.f, 64.f, 64.f, 0, 1, true},     // reaches (0, 1)
        {0.f, 0.f, 64.f, 64.f, 1, 1, true},     // reaches (1, 1)
        {0.f, 0.f, 63.9f, 63.9f, 1, 1, false},
        {70.f, 70.f, 60.f, 80.f, 1, 1, false},  // empty range: nothing tested
        {70.f, 130.f, 80.f, 70.f, 1, 1, false},
        {-0.5f, 10.f, 10.f, 20.f, 5, 4, true},  // -0.5 px is tile -1: outside
        {300.f, 10.f, 383.9f, 20.f, 5, 4, false},
        {300.f, 10.f, 384.f, 20.f, 5, 4, true},  // right edge on the boundary touches x = 6
    };
    for (const Case& c : cases) {
        TileMap map = openMap();
        setTile(map, c.solidX, c.solidY, TileMap::Stone);
        EXPECT_EQ(map.intersectsSolidWorld(c.l, c.t, c.r, c.b), c.expected)
            << c.l << " " << c.t << " " << c.r << " " << c.b;
    }
    TileMap map = openMap();
    // Huge and odd rectangles answer without running for ever.
    EXPECT_TRUE(map.intersectsSolidWorld(-1e30f, -1e30f, 1e30f, 1e30f));
    EXPECT_FALSE(map.intersectsSolidWorld(1e30f, 0.f, -1e30f, 10.f));
    // 5000 / 64 floors to 78, far past the 6 x 5 grid, so a rectangle wholly outside is solid too.
    EXPECT_TRUE(map.intersectsSolidWorld(5000.f, 5000.f, 6000.f, 6000.f));
}

TEST(TileMapQuery, LineOfSight) {
    TileMap map = openMap(8, 3);
    // The wall covers x from 256 to 320 and y from 64 to 128. The grid is 8 x 3 tiles, or 512 x
    // 192 px.
    setTile(map, 4, 1, TileMap::Stone);
    struct Case {
        sf::Vector2f from, to;
        float radius;
        bool expected;
        const char* what;
    };
    // The radius widens the path into a square. Along y = 32 a radius of 4 reaches 36 and stays in
    // row 0, while 32 reaches 64, which belongs to row 1 and the wall. Points at most 1 px apart
    // see each other even inside a wall.
    const Case cases[] = {
        {{32.f, 96.f}, {480.f, 96.f}, 4.f, false, "wall across the row"},
        {{32.f, 32.f}, {480.f, 32.f}, 4.f, true, "row above is free"},
        {{32.f, 32.f}, {480.f, 32.f}, 32.f, false, "a wide square brushes the wall"},
        {{280.f, 96.f}, {280.5f, 96.f}, 4.f, true, "0.5 px apart inside a wall"},
        {{280.f, 96.f}, {281.f, 96.f}, 4.f, true, "exactly 1 px apart"},
        {{32.f, 32.f}, {32.f, 32.f}, 4.f, true, "same point"},
        {{32.f, 32.f}, {200.f, 32.f}, 0.f, true, "free path"},
        {{32.f, 32.f}, {270.f, 96.f}, 0.f, false, "end point inside the wall"},
        {{32.f, 32.f}, {-10.f, 32.f}, 0.f, false, "leaves the map"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.hasLineOfSight(c.from, c.to, c.radius), c.expected) << c.what;
}

TEST(TileMapQuery, ComputeReachable) {
    // . . # . .
    // . # . # .
    // # . . . #
    TileMap map = openMap(5, 3);
    const char* rows[3] = {"..#..", ".#.#.", "#...#"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            setTile(map, x, y, rows[y][x] == '#' ? TileMap::Stone : TileMap::Grass);

    const std::vector<bool> fromCorner = map.computeReachable(0, 0);
    ASSERT_EQ(fromCorner.size(), 15u);
    // Index is y * 5 + x. From tile 0 the search gets to 1 on the right and 5 below, then stops at
    // the stones at 2, 6 and 10.
    const bool want[15] = {1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(fromCorner[i], want[i]) << "tile " << i;

    const std::vector<bool> fromMiddle = map.computeReachable(2, 2);
    for (int i = 0; i < 15; ++i) {
        // The start (2, 2) is tile 12, with 11 and 13 beside it and 7 above. Tile 7 meets the open
        // tiles 1 and 3 only at its corners.
        const bool expected = i == 7 || i == 11 || i == 12 || i == 13;
        EXPECT_EQ(fromMiddle[i], expected) << "tile " << i << " (diagonals never connect)";
    }

    // A start that is solid or outside gives a vector of full size with every entry false, not an
    // empty one, so the result can be indexed without a check.
    EXPECT_EQ(map.computeReachable(2, 0), std::vector<bool>(15, false)) << "solid start";
    EXPECT_EQ(map.computeReachable(-1, 0), std::vector<bool>(15, false)) << "outside";
    EXPECT_EQ(map.computeReachable(5, 0), std::vector<bool>(15, false)) << "outside";
}

TEST(TileMapQuery, SetPaletteKeepsOrRegeneratesTiles) {
    TileMap map = openMap(4, 2);
    for (int i = 0; i < 8; ++i)
        map.tiles[static_cast<std::size_t>(i)] = static_cast<TileMap::Tile>(i);
    std::vector<TileMap::TileDef> two(2);
    two[1].solid = true;
    // With true the tiles are kept, but values with no entry in the new palette become Grass. The
    // tiles hold 0..7 and two entries remain, so 0 and 1 survive and 2..7 turn into 0.
    map.setPalette(two, true);
    ASSERT_EQ(map.palette.size(), 2u);
    EXPECT_EQ(map.width, 4);
    const std::vector<TileMap::Tile> want = {TileMap::Grass, TileMap::Stone, TileMap::Grass,
                                             TileMap::Grass, TileMap::Grass, TileMap::Grass,
                                             TileMap::Grass, TileMap::Grass};
    EXPECT_EQ(map.tiles, want);

    // With false the map is regenerated at 43 x 43, while the palette passed in stays at its two
    // entries.
    map.setPalette(two, false);
    EXPECT_EQ(map.width, 43);
    EXPECT_EQ(map.height, 43);
    EXPECT_EQ(map.palette.size(), 2u);
}

TEST(TileMapQuery, ResizeAndNewBlank) {
    TileMap map{TileMap::Headless{}};
    map.playerStart = sf::Vector2i(1, 1);
    map.enemySpawns.push_back({1, {2, 2}});
    const std::size_t decorations = map.decorations.size();
    // Index 5 also exists in the 21-tile grid made next, so an override that resize failed to
    // reset would show there.
    map.collisionOverrides[5] = 1;

    map.resize(7, 3, TileMap::Dirt);
    EXPECT_EQ(map.width, 7);
    EXPECT_EQ(map.height, 3);
    EXPECT_EQ(map.tiles, std::vector<TileMap::Tile>(21, TileMap::Dirt));
    EXPECT_EQ(map.collisionOverrides, std::vector<std::uint8_t>(21, 0));
    EXPECT_EQ(map.decorations.size(), decorations);
    EXPECT_TRUE(map.playerStart.has_value());
    EXPECT_EQ(map.enemySpawns.size(), 1u);

    // Zero or negative sizes fall back to 43 here and in newBlank, unlike generate, which keeps
    // the current dimension.
    map.resize(0, -4, TileMap::Grass);
    EXPECT_EQ(map.width, 43);
    EXPECT_EQ(map.height, 43);

    // Where resize left decorations, spawns and the player start alone, newBlank drops them and
    // draws a stone border around grass.
    map.newBlank(5, 4);
    const char* rows[4] = {"#####", "#...#", "#...#", "#####"};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(map.tiles[static_cast<std::size_t>(y) * 5 + x],
                      rows[y][x] == '#' ? TileMap::Stone : TileMap::Grass);
    EXPECT_TRUE(map.decorations.empty());
    EXPECT_TRUE(map.enemySpawns.empty());
    EXPECT_FALSE(map.playerStart.has_value());
    EXPECT_FALSE(map.npcStart.has_value());

    map.newBlank(-1, 0);
    EXPECT_EQ(map.width, 43);
    EXPECT_EQ(map.height, 43);

    // At 1 x 1 and 2 x 2 each tile lies on the border, so no grass is left.
    for (int n = 1; n <= 2; ++n) {
        map.newBlank(n, n);
        EXPECT_EQ(map.tiles,
                  std::vector<TileMap::Tile>(static_cast<std::size_t>(n * n), TileMap::Stone));
    }
}

// A new map is already Fields, so this call must return without regenerating; otherwise the 9 x 4
// grid would become 43 x 43 and the added cactus would be lost.
TEST(TileMapQuery, SetBiomeWithTheCurrentBiomeChangesNothing) {
    TileMap map = openMap(9, 4);
    map.decorations.push_back({TileMap::Cactus, {10.f, 10.f}});
    const std::vector<TileMap::Tile> tiles = map.tiles;
    map.setBiome(TileMap::Fields);
    EXPECT_EQ(map.width, 9);
    EXPECT_EQ(map.tiles, tiles);
    EXPECT_EQ(map.decorations.size(), 1u);
}

TEST(TileMapQuery, SetBiomeRegeneratesAt43AndKeepsExtraPaletteEntries) {
    TileMap map{TileMap::Headless{}};
    // Six entries are two more than the built-in four. A biome change replaces the first four and
    // has to carry entries 4 and 5 over with their names and flags.
    std::vector<TileMap::TileDef> defs(6);
    defs[1].solid = true;
    defs[4].name = "tiles/bridge.png";
    defs[5].name = "tiles/rock.png";
    defs[5].solid = true;
    map.setPalette(defs, true);
    // A size other than 43 x 43 makes the regeneration in setBiome visible.
    map.resize(100, 80, TileMap::Grass);

    map.setBiome(TileMap::Desert);
    EXPECT_EQ(map.getBiome(), TileMap::Desert);
    EXPECT_EQ(map.width, 43);
    EXPECT_EQ(map.height, 43);
    ASSERT_EQ(map.palette.size(), 6u);
    EXPECT_EQ(map.palette[4].name, "tiles/bridge.png");
    EXPECT_EQ(map.palette[5].name, "tiles/rock.png");
    EXPECT_TRUE(map.palette[5].solid);
    EXPECT_TRUE(map.palette[1].solid);  // first four copied with their flags
}

}  // namespace
