// Procedural generation: repeatable maps, the properties every generated map
// has, small and large sizes, and the connectivity repair's termination.

#include "WorldTestSupport.hpp"

#include "world/TileMap.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using worldtest::mapHash;

struct Size {
    int w, h;
};

const TileMap::Biome kBiomes[] = {TileMap::Fields, TileMap::Desert, TileMap::Cave};

// Switches biome before generating because a change of biome regenerates the map at 43 x 43 by
// itself; in the other order w and h would be lost. Fields is the biome a new map starts with, so
// for it setBiome does nothing.
TileMap generated(TileMap::Biome biome, int w, int h) {
    TileMap map{TileMap::Headless{}};
    map.setBiome(biome);
    map.generate(w, h);
    return map;
}

// Row-major index of a tile. The cast comes before the multiplication, so the product is formed in
// std::size_t. Nothing is range checked: x and y must lie inside the grid. With width 43, tile (2,
// 1) is 1 * 43 + 2 = 45.
std::size_t at(const TileMap& map, int x, int y) {
    return static_cast<std::size_t>(y) * map.width + x;
}

// Maps pinned draw for draw. The large sizes carve meadows, ponds and ridges
// outside the central exclusion box.
TEST(TileMapGenerate, MapsArePinnedDrawForDraw) {
    struct Pin {
        TileMap::Biome biome;
        Size size;
        std::uint64_t hash;
    };
    const Pin pins[] = {
        {TileMap::Fields, {43, 43}, 0x20aec9ebce93218aull},
        {TileMap::Desert, {43, 43}, 0x7aa86b4625d21a56ull},
        {TileMap::Cave, {43, 43}, 0xbcb37aa0f59a5ae4ull},
        {TileMap::Fields, {200, 150}, 0x2835ab3294c10414ull},
        {TileMap::Desert, {200, 150}, 0x61b1eab3f0853649ull},
        {TileMap::Cave, {200, 150}, 0xaee2902183efd47dull},
        {TileMap::Fields, {7, 5}, 0xed4dea8a8027839bull},
    };
    for (const Pin& p : pins) {
        const TileMap map = generated(p.biome, p.size.w, p.size.h);
        // std::hex stands after the biome and the size, so those print in decimal and only the
        // hash in hexadecimal, in the form used by the table above.
        EXPECT_EQ(mapHash(map), p.hash) << "biome " << p.biome << " " << p.size.w << "x" << p.size.h
                                        << " hash 0x" << std::hex << mapHash(map);
    }
}

// Complements the pinned hashes: a hash only says that a map differs, while this text shows which
// tiles changed.
TEST(TileMapGenerate, FirstTilesOfTheFieldsMap) {
    // The top-left 12 x 6 corner of the generated fields map, row by row
    // (. grass, # stone, ~ water, : dirt).
    const TileMap map = generated(TileMap::Fields, 43, 43);
    // Adjacent literals join into one string of six rows, each 12 tiles and a newline, which is
    // the layout the loop below builds.
    const std::string want = "############\n"
                             "#...........\n"
                             "#....~~~~~~~\n"
                             "#.....~~~~~~\n"
                             "#..~~.~~~~~~\n"
                             "#..~~..~~~~~\n";
    std::string corner;
    for (int y = 0; y < 6; ++y) {
        // The tile value picks its letter: 0 gives '.', 1 '#', 2 '~' and 3 ':'. The mask keeps the
        // index within the four letters even for a larger value.
        for (int x = 0; x < 12; ++x) corner += ".#~:"[map.tiles[at(map, x, y)] & 3];
        corner += '\n';
    }
    EXPECT_EQ(corner, want);
}

TEST(TileMapGenerate, EveryGeneratedMapHasTheRequiredShape) {
    const Size sizes[] = {{43, 43}, {60, 45}, {31, 31}, {200, 150}};
    for (TileMap::Biome biome : kBiomes) {
        for (const Size& s : sizes) {
            // Adds biome and size to each failure reported inside this iteration, since the checks
            // below mostly print only coordinates.
            SCOPED_TRACE(testing::Message() << "biome " << biome << " " << s.w << "x" << s.h);
            const TileMap map = generated(biome, s.w, s.h);
            const int w = map.width, h = map.height;
            // The dimensions and the tile count are asserted, not just expected, because the loops
            // below index tiles by them and would read outside the vector if they were wrong.
            ASSERT_EQ(w, s.w);
            ASSERT_EQ(h, s.h);
            ASSERT_EQ(map.tiles.size(), static_cast<std::size_t>(w * h));
            EXPECT_EQ(map.collisionOverrides,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(w * h), 0));
            EXPECT_TRUE(map.enemySpawns.empty());
            EXPECT_FALSE(map.playerStart.has_value());
            EXPECT_FALSE(map.npcStart.has_value());

            // This must hold before the reachability check, which uses tile values as indexes into
            // the palette.
            for (TileMap::Tile t : map.tiles) ASSERT_LE(static_cast<int>(t), 3);

            // Stone border (the clearing reaches it only below 31 tiles).
            for (int x = 0; x < w; ++x) {
                // At the smallest size, 31, the centre is 31 / 2 = 15 and the clearing spans 15 -
                // 14 = 1 to 15 + 14 = 29, so columns 0 and 30 keep their stone.
                EXPECT_EQ(map.tiles[at(map, x, 0)], TileMap::Stone);
                EXPECT_EQ(map.tiles[at(map, x, h - 1)], TileMap::Stone);
            }
            for (int y = 0; y < h; ++y) {
                EXPECT_EQ(map.tiles[at(map, 0, y)], TileMap::Stone);
                EXPECT_EQ(map.tiles[at(map, w - 1, y)], TileMap::Stone);
            }

            // 29 x 29 grass clearing around the centre.
            for (int y = h / 2 - 14; y <= h / 2 + 14; ++y)
                for (int x = w / 2 - 14; x <= w / 2 + 14; ++x)
                    ASSERT_EQ(map.tiles[at(map, x, y)], TileMap::Grass) << x << "," << y;

            // Every passable interior tile is reachable from the centre.
            const std::vector<bool> reach = map.computeReachable(w / 2, h / 2);
            // The search started on the centre tile, which the clearing check has just shown to be
            // grass. The outermost ring is left out because it was checked to be stone.
            for (int y = 1; y < h - 1; ++y)
                for (int x = 1; x < w - 1; ++x)
                    if (!map.palette[map.tiles[at(map, x, y)]].solid) {
                        ASSERT_TRUE(reach[at(map, x, y)]) << "cut off: " << x << "," << y;
                    }

            // Decorations: on grass, out of the clearing, apart, clear of
            // solid tiles even diagonally, kinds by biome.
            // (Below 34 tiles the clearing and its margin cover the map.)
            if (w >= 34) {
                // Of the sizes above only 31 x 31 is skipped. There the margin covers 15 - 15 = 0
                // to 15 + 15 = 30, every column, so no tile is left for a decoration.
                EXPECT_FALSE(map.decorations.empty());
            }
            for (std::size_t i = 0; i < map.decorations.size(); ++i) {
                const TileMap::Decoration& d = map.decorations[i];
                const int x = static_cast<int>(std::floor(d.position.x / 64.f));
                // Decorations stand at the bottom centre of their tile, so y / 64 already names
                // the row below and one is taken off. Tile (3, 5) has position (224, 384): 224 /
                // 64 floors to 3, and 384 / 64 - 1 is 5.
                const int y = static_cast<int>(std::floor(d.position.y / 64.f)) - 1;
                // Exact comparison is fine here: multiples of 32 of this size have exact float
                // values.
                EXPECT_EQ(d.position.x, x * 64.f + 32.f);
                EXPECT_EQ(d.position.y, (y + 1) * 64.f);
                EXPECT_EQ(map.tiles[at(map, x, y)], TileMap::Grass);
                // 15 is the clearing's half width of 14 plus one tile of margin. A decoration is
                // refused only when it is near the centre in both directions.
                EXPECT_FALSE(std::abs(x - w / 2) <= 15 && std::abs(y - h / 2) <= 15);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (dx || dy) {
                            // isSolid also answers true outside the grid, so this keeps
                            // decorations off the outermost ring too. The decoration's own tile is
                            // skipped because it was checked as grass above.
                            EXPECT_FALSE(map.isSolid(x + dx, y + dy));
                        }
                for (std::size_t j = 0; j < i; ++j) {
                    const sf::Vector2f o = map.decorations[j].position;
                    const float dist = std::hypot(o.x - d.position.x, o.y - d.position.y);
                    // Side neighbours are 64 px apart and so too close, while diagonal neighbours
                    // are about 90.5 px apart (64 times the square root of 2) and still pass.
                    EXPECT_GE(dist, 90.f);
                }
                EXPECT_EQ(d.tileIndex, -1);
                EXPECT_FALSE(d.blocking);
                switch (biome) {
                case TileMap::Fields:
                    EXPECT_TRUE(d.kind == TileMap::Tree || d.kind == TileMap::Bush ||
                                d.kind == TileMap::Flower);
                    if (d.kind == TileMap::Tree) {
                        EXPECT_TRUE(d.variant >= 0 && d.variant <= 2);
                    } else {
                        EXPECT_EQ(d.variant, 0);
                    }
                    break;
                case TileMap::Desert:
                    EXPECT_TRUE(d.kind == TileMap::Cactus || d.kind == TileMap::Scrub);
                    EXPECT_EQ(d.variant, 0);
                    break;
                case TileMap::Cave:
                    EXPECT_EQ(d.kind, TileMap::Scrub);
                    EXPECT_EQ(d.variant, 0);
                    break;
                }
            }
        }
    }
}

// Generation repeats exactly for a given biome and size, so this cannot fail by chance; it fails
// when a kind or a tree variant is no longer produced at this size.
TEST(TileMapGenerate, FieldsMapsUseEveryFieldsKindAndTreePicture) {
    const TileMap map = generated(TileMap::Fields, 200, 150);
    bool kinds[3] = {false, false, false};
    bool trees[3] = {false, false, false};
    for (const TileMap::Decoration& d : map.decorations) {
        // The comparison is also the bounds check for kinds, which has room only for the values up
        // to Flower.
        if (d.kind <= TileMap::Flower) kinds[d.kind] = true;
        if (d.kind == TileMap::Tree && d.variant >= 0 && d.variant <= 2) trees[d.variant] = true;
    }
    EXPECT_TRUE(kinds[0] && kinds[1] && kinds[2]);
    EXPECT_TRUE(trees[0] && trees[1] && trees[2]);
}

TEST(TileMapGenerate, SameBiomeAndSizeGiveTheSameMapWhateverHappenedBetween) {
    for (TileMap::Biome biome : kBiomes) {
        TileMap map{TileMap::Headless{}};
        map.setBiome(biome);
        map.generate(43, 43);
        const std::uint64_t first = mapHash(map);
        const std::vector<TileMap::Decoration> decorations = map.decorations;

        // Disturb everything generation reads or writes.
        map.rng.discard(12345);
        // A run of another size leaves the grid and the generator in a different state. Together
        // with the discard above it shows that generate restarts its random sequence instead of
        // continuing it.
        map.generate(90, 17);
        // Override 1 makes a tile solid, so overrides left in place would wall off the whole map
        // during the reachability repair.
        map.collisionOverrides.assign(map.collisionOverrides.size(), 1);
        map.decorations.push_back({TileMap::Tree, {5.f, 5.f}});
        map.playerStart = sf::Vector2i(1, 1);
        map.generate(43, 43);
        EXPECT_EQ(mapHash(map), first);
        ASSERT_EQ(map.decorations.size(), decorations.size());
        EXPECT_FALSE(map.playerStart.has_value());

        // Another map of the same biome and size is the same map.
        EXPECT_EQ(mapHash(generated(biome, 43, 43)), first);
    }
    // Guards the equalities above: they would prove little if the hash came out the same for
    // different maps.
    EXPECT_NE(mapHash(generated(TileMap::Fields, 43, 43)),
              mapHash(generated(TileMap::Desert, 43, 43)));
}

TEST(TileMapGenerate, ZeroOrNegativeSizeKeepsTheCurrentDimension) {
    TileMap map{TileMap::Headless{}};
    map.generate(50, 40);
    const std::uint64_t h = mapHash(map);
    map.generate(0, 0);
    EXPECT_EQ(map.width, 50);
    EXPECT_EQ(map.height, 40);
    EXPECT_EQ(mapHash(map), h);
    // Each dimension is judged on its own: -3 keeps the width of 50 while 45 replaces the height
    // of 40.
    map.generate(-3, 45);
    EXPECT_EQ(map.width, 50);
    EXPECT_EQ(map.height, 45);
}

// At these sizes the clearing is far larger than the grid. For w = 6 it would run from 3 - 14 =
// -11 to 3 + 14 = 17, so it has to be clipped before tiles are written.
TEST(TileMapGenerate, TinyMapsStayInsideTheGrid) {
    for (TileMap::Biome biome : kBiomes) {
        for (int w = 1; w <= 6; ++w) {
            for (int h = 1; h <= 6; ++h) {
                TileMap map = generated(biome, w, h);
                ASSERT_EQ(map.tiles.size(), static_cast<std::size_t>(w * h));
                ASSERT_EQ(map.collisionOverrides.size(), static_cast<std::size_t>(w * h));
                for (TileMap::Tile t : map.tiles) ASSERT_LE(static_cast<int>(t), 3);
                // Maps this small lie entirely inside the central clearing.
                for (TileMap::Tile t : map.tiles) EXPECT_EQ(t, TileMap::Grass);
                EXPECT_TRUE(map.decorations.empty());
                // Same map again.
                const std::uint64_t first = mapHash(map);
                map.generate(w, h);
                EXPECT_EQ(mapHash(map), first);
            }
        }
    }
}

TEST(TileMapGenerate, BlockingDecorationsFromAnEarlierMapDoNotChangeOrStallGeneration) {
    for (TileMap::Biome biome : kBiomes) {
        const std::uint64_t reference = mapHash(generated(biome, 43, 43));
        TileMap map = generated(biome, 43, 43);
        // A blocking sprite on the centre tile, one on a passable tile and
        // one on a wall, as a loaded map may leave them.
        const sf::Vector2f spots[] = {
            {21 * 64.f, 21 * 64.f}, {3 * 64.f + 5, 38 * 64.f + 5}, {0.f, 0.f}};
        // 21 is 43 / 2, the centre tile where reachability starts; blocked, it would make every
        // tile count as unreachable. The added 5 px stay within tile (3, 38), as 197 / 64 floors
        // to 3 and 2437 / 64 to 38.
        for (sf::Vector2f p : spots) {
            TileMap::Decoration d{TileMap::TileSprite, p};
            d.tileIndex = 1;
            d.blocking = true;
            map.decorations.push_back(d);
        }
        map.generate(43, 43);
        EXPECT_EQ(mapHash(map), reference);
    }
}

// The repair pass itself, with blocking decorations in place, must end.
TEST(TileMapGenerate, ConnectivityRepairEndsWithBlockingDecorationsPresent) {
    struct Case {
        const char* what;
        std::vector<sf::Vector2i> blocked;  // tiles under blocking decorations
    };
    // In the third case the decorations stand on wall tiles. A blocking decoration makes its tile
    // solid whatever the tile value is, so turning those walls to grass opens nothing and the
    // pocket must be joined elsewhere.
    const Case cases[] = {
        {"centre tile blocked: nothing is reachable", {{10, 10}}},
        {"a pocket tile blocked", {{2, 2}}},
        {"the way into a pocket blocked", {{4, 2}, {4, 3}}},
        {"centre and pocket blocked", {{10, 10}, {2, 2}}},
    };
    for (const Case& c : cases) {
        TileMap map{TileMap::Headless{}};
        map.newBlank(21, 21);
        // A walled pocket at (2..3, 2..3).
        for (int i = 1; i <= 4; ++i) {
            // Row 4 and column 4, together with the stone border that newBlank puts at row and
            // column 0, close off the corner tiles 1..3 by 1..3.
            map.tiles[static_cast<std::size_t>(4) * 21 + i] = TileMap::Stone;
            map.tiles[static_cast<std::size_t>(i) * 21 + 4] = TileMap::Stone;
        }
        for (sf::Vector2i t : c.blocked) {
            // The extra pixel puts the position clearly inside tile t and not on its edge.
            TileMap::Decoration d{TileMap::TileSprite, {t.x * 64.f + 1.f, t.y * 64.f + 1.f}};
            d.blocking = true;
            map.decorations.push_back(d);
        }
        map.ensureConnectivity();  // returns
        EXPECT_EQ(map.tiles.size(), 21u * 21u) << c.what;
        const std::vector<bool> reach = map.computeReachable(10, 10);
        // With the centre blocked the search has no start and marks nothing, so only termination
        // and the grid size can be checked in those cases.
        if (!map.isSolid(10, 10)) {
            // Whatever can be joined is joined: every tile that is not solid
            // (by the palette or a decoration) is reachable.
            for (int y = 1; y < 20; ++y)
                for (int x = 1; x < 20; ++x)
                    if (!map.isSolid(x, y)) {
                        EXPECT_TRUE(reach[static_cast<std::size_t>(y) * 21 + x])
                            << c.what << " " << x << "," << y;
                    }
        }
    }
}

// A palette whose grass is solid (possible after loading a map file and
// changing biome) cannot be repaired either; generation still ends.
TEST(TileMapGenerate, GenerationEndsWithAnOddPalette) {
    TileMap map{TileMap::Headless{}};
    std::vector<TileMap::TileDef> defs(4);
    defs[0].solid = true;   // grass blocks
    defs[1].solid = false;  // stone does not
    // The clearing, and with it the centre tile, is grass and therefore solid here. The search
    // from the centre finds nothing, and a repair that looped until all was reachable would never
    // finish.
    map.setPalette(defs, true);
    map.generate(43, 43);
    EXPECT_EQ(map.tiles.size(), 43u * 43u);
    map.generate(120, 100);
    EXPECT_EQ(map.tiles.size(), 120u * 100u);
}

}  // namespace
