// The debug views' content without a window: the HUD's lines and their
// places, the grid and the solid tiles for what a view shows.
#include "debug/DebugHud.hpp"
#include "debug/DebugOverlay.hpp"

#include "world/TileMap.hpp"

#include <gtest/gtest.h>

#include <set>

namespace dov = debugoverlay;

namespace {

std::vector<float> ys(const std::vector<DebugHud::Line>& lines) {
    std::vector<float> out;
    for (const DebugHud::Line& l : lines) out.push_back(l.y);
    return out;
}

// A 43 x 43 grass map, headless, without decorations.
TileMap grassMap(int size = 43) {
    TileMap map{TileMap::Headless{}};
    map.resize(size, size, TileMap::Grass);
    map.decorations.clear();
    return map;
}

// The tiles of a solid-tile picture, from the top-left corner of each quad.
std::set<std::pair<int, int>> quadTiles(const sf::VertexArray& quads) {
    std::set<std::pair<int, int>> out;
    for (std::size_t i = 0; i < quads.getVertexCount(); i += 4) {
        out.insert({static_cast<int>(quads[i].position.x / 64.f),
                    static_cast<int>(quads[i].position.y / 64.f)});
    }
    return out;
}

}  // namespace

TEST(DebugHud, LinesStackFromTheTop) {
    DebugHud::Facts facts;
    facts.showEntities = true;
    EXPECT_EQ(ys(DebugHud::lines(facts)), std::vector<float>{8.f});
    facts.showFps = true;
    facts.showPos = true;
    EXPECT_EQ(ys(DebugHud::lines(facts)), (std::vector<float>{8.f, 30.f, 52.f}));
    facts.showFps = false;
    EXPECT_EQ(ys(DebugHud::lines(facts)), (std::vector<float>{8.f, 30.f}));
    facts = {};
    EXPECT_TRUE(DebugHud::lines(facts).empty());
}

// The seed has a line of its own below the others, which keep their places.
TEST(DebugHud, SeedLineComesLast) {
    DebugHud::Facts facts;
    facts.showSeed = true;
    facts.seed = 4294967295u;
    std::vector<DebugHud::Line> lines = DebugHud::lines(facts);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].y, 8.f);
    EXPECT_EQ(lines[0].text, "SEED: 4294967295");
    facts.showFps = facts.showPos = facts.showEntities = true;
    lines = DebugHud::lines(facts);
    EXPECT_EQ(ys(lines), (std::vector<float>{8.f, 30.f, 52.f, 74.f}));
    EXPECT_EQ(lines[2].text.rfind("ENEMIES: ", 0), 0u);
    EXPECT_EQ(lines[3].text, "SEED: 4294967295");
}

TEST(DebugHud, LineTexts) {
    DebugHud::Facts facts;
    facts.showFps = true;
    facts.showPos = true;
    facts.showEntities = true;
    facts.frameTime = 0.02f;
    facts.playerPosition = {1400.7f, 130.2f};
    facts.enemiesAlive = 29;
    facts.enemiesTotal = 30;
    facts.plantsCollected = 0;
    const std::vector<DebugHud::Line> lines = DebugHud::lines(facts);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "FPS: 50");
    EXPECT_EQ(lines[1].text, "POS: 1400,130  (tile 21,2)");
    EXPECT_EQ(lines[2].text, "ENEMIES: 29 alive / 30 total   collectibles: 0/8");

    // No frame time yet: 0.016 s is shown as 62. Truncation is towards zero.
    facts.frameTime = 0.f;
    facts.playerPosition = {-40.5f, -70.f};
    const std::vector<DebugHud::Line> early = DebugHud::lines(facts);
    EXPECT_EQ(early[0].text, "FPS: 62");
    EXPECT_EQ(early[1].text, "POS: -40,-70  (tile 0,-1)");
    // Absurd values do not overflow.
    facts.frameTime = 1e-30f;
    facts.playerPosition = {1e30f, -1e30f};
    const std::vector<DebugHud::Line> absurd = DebugHud::lines(facts);
    EXPECT_EQ(absurd[0].text, "FPS: 2147483647");
    EXPECT_EQ(absurd[1].text, "POS: 2147483647,-2147483648  (tile 2147483647,-2147483648)");
}

TEST(DebugOverlay, WholeMapInViewHas44By44GridLines) {
    const sf::View whole(sf::FloatRect(0.f, 0.f, 2752.f, 2752.f));
    const dov::TileRange range = dov::tilesIn(dov::viewArea(whole), 43, 43);
    EXPECT_EQ(range, (dov::TileRange{0, 0, 43, 43}));
    const sf::VertexArray grid = dov::gridLines(range);
    ASSERT_EQ(grid.getVertexCount(), 2u * (44 + 44));
    float lastX = 0.f, lastY = 0.f;
    for (std::size_t i = 0; i < grid.getVertexCount(); i += 2) {
        const sf::Vector2f a = grid[i].position, b = grid[i + 1].position;
        EXPECT_EQ(grid[i].color, sf::Color(255, 255, 255, 40));
        if (a.x == b.x) {  // vertical: the full height
            EXPECT_EQ(a.y, 0.f);
            EXPECT_EQ(b.y, 2752.f);
            lastX = std::max(lastX, a.x);
        } else {
            EXPECT_EQ(a.x, 0.f);
            EXPECT_EQ(b.x, 2752.f);
            lastY = std::max(lastY, a.y);
        }
    }
    EXPECT_EQ(lastX, 2752.f);
    EXPECT_EQ(lastY, 2752.f);
    // A view larger than the map, or off it, reaches no tile outside.
    EXPECT_EQ(dov::tilesIn(sf::FloatRect(-500.f, -500.f, 5000.f, 5000.f), 43, 43),
              (dov::TileRange{0, 0, 43, 43}));
    EXPECT_EQ(dov::gridLines(dov::tilesIn(sf::FloatRect(3000.f, 0.f, 100.f, 100.f), 43, 43))
                  .getVertexCount(),
              0u);
}

TEST(DebugOverlay, OnlyTheTilesAViewShows) {
    // A camera-sized view on a huge map: about 21 x 13 tiles, not 16 million.
    const sf::View camera(sf::Vector2f(100000.f, 50000.f), sf::Vector2f(1280.f, 720.f));
    const dov::TileRange range = dov::tilesIn(dov::viewArea(camera), 4096, 4096);
    EXPECT_EQ(range, (dov::TileRange{1552, 775, 1573, 787}));
    EXPECT_EQ(dov::gridLines(range).getVertexCount(), 2u * (22 + 13));
    // A view edge inside a tile still takes the whole tile; a rotated view
    // takes the box around it.
    EXPECT_EQ(dov::tilesIn(sf::FloatRect(10.f, 70.f, 60.f, 60.f), 43, 43),
              (dov::TileRange{0, 1, 2, 3}));
    sf::View turned(sf::Vector2f(640.f, 640.f), sf::Vector2f(128.f, 128.f));
    turned.setRotation(45.f);
    const dov::TileRange box = dov::tilesIn(dov::viewArea(turned), 43, 43);
    EXPECT_EQ(box, (dov::TileRange{8, 8, 12, 12}));
}

TEST(DebugOverlay, SolidTilesByTheFullSolidTest) {
    TileMap map = grassMap(8);
    auto at = [&map](int x, int y) -> std::size_t { return static_cast<std::size_t>(y) * 8 + x; };
    map.tiles[at(1, 1)] = TileMap::Stone;
    map.tiles[at(2, 1)] = TileMap::Water;  // water is solid
    map.tiles[at(3, 1)] = TileMap::Stone;
    map.collisionOverrides[at(3, 1)] = 2;  // never solid
    map.collisionOverrides[at(4, 1)] = 1;  // always solid
    TileMap::Decoration rock;
    rock.kind = TileMap::Bush;
    rock.position = {5 * 64.f + 10.f, 6 * 64.f + 5.f};
    rock.blocking = true;
    map.decorations.push_back(rock);  // grass under a blocking decoration

    const dov::TileRange all{0, 0, 8, 8};
    const dov::SolidTiles both = dov::solidTiles(map, all, true, true);
    const std::set<std::pair<int, int>> expected = {{1, 1}, {2, 1}, {4, 1}, {5, 6}};
    EXPECT_EQ(quadTiles(both.quads), expected);
    EXPECT_EQ(both.edges.getVertexCount(), expected.size() * 8);
    EXPECT_EQ(both.quads[0].color, sf::Color(230, 60, 60, 90));
    EXPECT_EQ(both.edges[0].color, sf::Color(255, 120, 60, 220));
    // The edges of tile (1, 1): top, right, bottom, left.
    const sf::Vector2f edges[8] = {{64, 64},   {128, 64}, {128, 64}, {128, 128},
                                   {128, 128}, {64, 128}, {64, 128}, {64, 64}};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(both.edges[i].position, edges[i]);

    EXPECT_EQ(dov::solidTiles(map, all, true, false).edges.getVertexCount(), 0u);
    EXPECT_EQ(dov::solidTiles(map, all, false, true).quads.getVertexCount(), 0u);
    // Only the tiles of the range are looked at.
    EXPECT_EQ(quadTiles(dov::solidTiles(map, {2, 0, 5, 3}, true, false).quads),
              (std::set<std::pair<int, int>>{{2, 1}, {4, 1}}));
}
