// Keeping bodies apart and the dash's hits: the shortest push, the duck
// against tiles and water, enemies shoved off the duck and the NPC and off
// each other, and a dash through a row of enemies.

#include "gameplay/Collision.hpp"
#include "actors/Enemy.hpp"
#include "actors/SpatialGrid.hpp"
#include "app/VectorMath.hpp"
#include "app/World.hpp"
#include "world/TileMap.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Type = Enemy::Type;

// An open grass map of 43 x 43 tiles; the world takes its size.
TileMap openMap() {
    TileMap map{TileMap::Headless{}};
    map.resize(43, 43, TileMap::Grass);
    map.decorations.clear();
    World::setSize(43 * 64.f, 43 * 64.f);
    return map;
}

void setTile(TileMap& map, int x, int y, TileMap::Tile t) {
    map.tiles[static_cast<std::size_t>(y) * map.width + x] = t;
}

using vecmath::distance;

class CollisionTest : public ::testing::Test {
protected:
    void TearDown() override { World::resetToDefaults(); }

    TileMap map = openMap();
    std::vector<Enemy> enemies;
    SpatialGrid grid;
};

// ---------------------------------------------------------------------------
// The shortest push

struct PushCase {
    const char* name;
    sf::FloatRect mover;
    sf::Vector2f expected;  // where the point (0, 0) goes
};

TEST_F(CollisionTest, PushOutOfTakesTheSmallestOverlapWithTiesLeftRightUpDown) {
    const sf::FloatRect obstacle(0.f, 0.f, 64.f, 64.f);
    const PushCase cases[] = {
        {"left", {-50.f, 10.f, 60.f, 40.f}, {-10.f, 0.f}},
        {"right", {50.f, 10.f, 60.f, 40.f}, {14.f, 0.f}},
        {"up", {10.f, -50.f, 40.f, 60.f}, {0.f, -10.f}},
        {"down", {10.f, 50.f, 40.f, 60.f}, {0.f, 14.f}},
        {"left and up tie: left", {-50.f, -50.f, 60.f, 60.f}, {-10.f, 0.f}},
        {"right and down tie: right", {54.f, 54.f, 60.f, 60.f}, {10.f, 0.f}},
        {"up and down tie: up", {-10.f, 2.f, 84.f, 60.f}, {0.f, -62.f}},
        {"corner, smaller overlap upwards", {-40.f, -50.f, 60.f, 60.f}, {0.f, -10.f}},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        sf::Vector2f p(0.f, 0.f);
        collision::pushOutOf(p, c.mover, obstacle);
        EXPECT_EQ(p, c.expected);
    }
}

// ---------------------------------------------------------------------------
// The duck against the level

TEST_F(CollisionTest, BodyBoxStandsOnTheFeet) {
    EXPECT_EQ(collision::bodyBox({100.f, 200.f}, {60.f, 60.f}),
              sf::FloatRect(70.f, 140.f, 60.f, 60.f));
}

TEST_F(CollisionTest, TheDuckIsPushedOutOfAWallCornerAlongTheSmallerOverlap) {
    setTile(map, 10, 10, TileMap::Stone);  // x 640..703, y 640..703
    // Feet at (615, 650): the box 585..645 x 590..650 overlaps the tile by
    // 5 px to the left and 10 px upwards: it goes left.
    EXPECT_EQ(collision::pushOutOfTiles({615.f, 650.f}, {60.f, 60.f}, map, false),
              sf::Vector2f(610.f, 650.f));
    // Equal overlaps left and up: left.
    EXPECT_EQ(collision::pushOutOfTiles({615.f, 645.f}, {60.f, 60.f}, map, false),
              sf::Vector2f(610.f, 645.f));
    // Touching edges do not count.
    EXPECT_EQ(collision::pushOutOfTiles({610.f, 650.f}, {60.f, 60.f}, map, false),
              sf::Vector2f(610.f, 650.f));
}

TEST_F(CollisionTest, WaterBlocksUnlessTheDuckIsHopping) {
    for (int y = 0; y < 43; ++y) setTile(map, 10, y, TileMap::Water);
    // Feet at x 650: the box 620..680 is 40 px into the river (x 640..703).
    const sf::Vector2f inRiver(650.f, 700.f);
    EXPECT_EQ(collision::pushOutOfTiles(inRiver, {60.f, 60.f}, map, true), inRiver);
    EXPECT_EQ(collision::pushOutOfTiles(inRiver, {60.f, 60.f}, map, false),
              sf::Vector2f(610.f, 700.f));
    // Stone stays solid while hopping.
    setTile(map, 20, 10, TileMap::Stone);
    EXPECT_NE(collision::pushOutOfTiles({1300.f, 700.f}, {60.f, 60.f}, map, true),
              sf::Vector2f(1300.f, 700.f));
}

TEST_F(CollisionTest, EnclosedInRockTheDuckStopsAfterEightPushes) {
    for (int y = 0; y < 43; ++y)
        for (int x = 0; x < 43; ++x) setTile(map, x, y, TileMap::Stone);
    const sf::Vector2f p = collision::pushOutOfTiles({700.f, 700.f}, {60.f, 60.f}, map, false);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// ---------------------------------------------------------------------------
// Enemies against the duck, the NPC and each other

TEST_F(CollisionTest, TheDeadAreRemovedAndTheLivingKeepTheirOrder) {
    for (int i = 0; i < 5; ++i)
        enemies.emplace_back(Type::Skeleton, sf::Vector2f(300.f * i + 200.f, 500.f));
    enemies[1].defeat();
    enemies[3].defeat();
    collision::removeDead(enemies);
    ASSERT_EQ(enemies.size(), 3u);
    EXPECT_EQ(enemies[0].getPosition().x, 200.f);
    EXPECT_EQ(enemies[1].getPosition().x, 800.f);
    EXPECT_EQ(enemies[2].getPosition().x, 1400.f);
}

TEST_F(CollisionTest, TheDuckShovesEnemiesToFortyEightPixels) {
    const sf::Vector2f duck(1000.f, 1000.f);
    enemies.emplace_back(Type::Skeleton, duck + sf::Vector2f(6.f, 8.f));   // 10 px away
    enemies.emplace_back(Type::Skeleton, duck);                            // on the feet
    enemies.emplace_back(Type::Skeleton, duck + sf::Vector2f(0.f, 48.f));  // just far enough
    collision::shoveAway(enemies, duck, collision::kPlayerShoveRadius);
    EXPECT_NEAR(enemies[0].getPosition().x, duck.x + 28.8f, 1e-3f);
    EXPECT_NEAR(enemies[0].getPosition().y, duck.y + 38.4f, 1e-3f);
    EXPECT_EQ(enemies[1].getPosition(), duck);  // no direction to shove in
    EXPECT_EQ(enemies[2].getPosition(), duck + sf::Vector2f(0.f, 48.f));
}

TEST_F(CollisionTest, TheNpcKeepsEnemiesSeventyPixelsOffAndTheWorldEdgeStopsThem) {
    const sf::Vector2f npc(50.f, 500.f);
    enemies.emplace_back(Type::Skeleton, sf::Vector2f(60.f, 500.f));
    enemies.emplace_back(Type::Skeleton, sf::Vector2f(40.f, 500.f));
    collision::shoveAway(enemies, npc, collision::kNpcShoveRadius);
    EXPECT_EQ(enemies[0].getPosition(), sf::Vector2f(120.f, 500.f));
    EXPECT_EQ(enemies[1].getPosition(), sf::Vector2f(30.f, 500.f));  // clamped
}

TEST_F(CollisionTest, OnePassPartsTwoOnOneSpotSidewaysByIndex) {
    const sf::Vector2f spot(1000.f, 1000.f);
    enemies.emplace_back(Type::Skeleton, spot);
    enemies.emplace_back(Type::Skeleton, spot);
    collision::separate(enemies, grid, 43 * 64, 43 * 64, 1);
    // The first (index 0, even) goes right, the other left: 60 px apart.
    EXPECT_NEAR(enemies[0].getPosition().x, spot.x + 30.f, 1e-3f);
    EXPECT_NEAR(enemies[1].getPosition().x, spot.x - 30.f, 1e-3f);
    EXPECT_EQ(enemies[0].getPosition().y, spot.y);

    // With an odd first index the pair parts the other way round.
    enemies.clear();
    enemies.emplace_back(Type::Skeleton, sf::Vector2f(300.f, 300.f));
    enemies.emplace_back(Type::Skeleton, spot);
    enemies.emplace_back(Type::Skeleton, spot);
    collision::separate(enemies, grid, 43 * 64, 43 * 64, 1);
    EXPECT_NEAR(enemies[1].getPosition().x, spot.x - 30.f, 1e-3f);
    EXPECT_NEAR(enemies[2].getPosition().x, spot.x + 30.f, 1e-3f);
}

TEST_F(CollisionTest, APassPutsClosePairsSixtyPixelsApartAlongTheirLine) {
    enemies.emplace_back(Type::Skeleton, sf::Vector2f(1000.f, 1000.f));
    enemies.emplace_back(Type::Brute, sf::Vector2f(1024.f, 1032.f));  // 40 px away
    enemies.emplace_back(Type::Bat, sf::Vector2f(1500.f, 1000.f));
    collision::separate(enemies, grid, 43 * 64, 43 * 64, 1);
    EXPECT_NEAR(distance(enemies[0].getPosition(), enemies[1].getPosition()), 60.f, 1e-3f);
    EXPECT_NEAR(enemies[0].getPosition().x, 1000.f - 6.f, 1e-3f);
    EXPECT_NEAR(enemies[0].getPosition().y, 1000.f - 8.f, 1e-3f);
    EXPECT_EQ(enemies[2].getPosition(), sf::Vector2f(1500.f, 1000.f));
}

TEST_F(CollisionTest, ACrowdOnOneSpotEndsFiniteAndInsideTheWorld) {
    for (int i = 0; i < 40; ++i) enemies.emplace_back(Type::Skeleton, sf::Vector2f(30.f, 30.f));
    for (int i = 0; i < 10; ++i) enemies.emplace_back(Type::Bat, sf::Vector2f(1000.f, 1000.f));
    for (int frame = 0; frame < 30; ++frame) {
        collision::resolveEnemies(enemies, {1000.f, 1000.f}, {1000.f, 1200.f}, map, grid);
    }
    for (const Enemy& e : enemies) {
        ASSERT_TRUE(std::isfinite(e.getPosition().x) && std::isfinite(e.getPosition().y));
        ASSERT_TRUE(World::contains(e.getPosition(), 30.f));
    }
    // They have spread out of the corner.
    EXPECT_GT(distance(enemies[0].getPosition(), enemies[39].getPosition()), 30.f);
}

TEST_F(CollisionTest, ResolvingRemovesTheDeadAndUnwedges) {
    setTile(map, 10, 9, TileMap::Stone);  // x 640..703, y 576..639
    // The duck shoves a skeleton into the wall; it steps back out.
    const sf::Vector2f duck(580.f, 600.f);
    enemies.emplace_back(Type::Skeleton, duck + sf::Vector2f(20.f, 0.f));
    enemies.emplace_back(Type::Skeleton, sf::Vector2f(1500.f, 1500.f));
    enemies.back().defeat();
    collision::resolveEnemies(enemies, duck, {2000.f, 2000.f}, map, grid);
    ASSERT_EQ(enemies.size(), 1u);
    const sf::Vector2f p = enemies[0].getPosition();
    EXPECT_FALSE(map.squareTouchesSolid(p, 30.f));
    // Shoved to (628, 600), 30 px left is the first free step.
    EXPECT_EQ(p, sf::Vector2f(598.f, 600.f));
}

TEST_F(CollisionTest, AnEmptyListResolvesToNothing) {
    collision::resolveEnemies(enemies, {100.f, 100.f}, {200.f, 200.f}, map, grid);
    const collision::DashHits hits =
        collision::scoreDash(enemies, {0.f, 0.f, 60.f, 60.f}, {30.f, 60.f}, true);
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(hits.hits, 0);
}

// ---------------------------------------------------------------------------
// The dash

// The duck's 60 x 60 box standing on `feet`.
sf::FloatRect duckBox(sf::Vector2f feet) { return collision::bodyBox(feet, {60.f, 60.f}); }

TEST_F(CollisionTest, ADashThroughThreeSkeletonsKillsThemAll) {
    for (int i = 0; i < 3; ++i) {
        enemies.emplace_back(Type::Skeleton, sf::Vector2f(600.f + 100.f * i, 1000.f));
    }
    std::vector<collision::DashKill> kills;
    int hits = 0;
    // A dash from x 500 to 880 in steps of 15 px (900 px/s at 60 frames).
    bool first = true;
    for (float x = 500.f; x <= 880.f; x += 15.f) {
        const sf::Vector2f feet(x, 1030.f);
        const collision::DashHits frame = collision::scoreDash(enemies, duckBox(feet), feet, first);
        first = false;
        hits += frame.hits;
        kills.insert(kills.end(), frame.kills.begin(), frame.kills.end());
    }
    EXPECT_EQ(hits, 3);
    ASSERT_EQ(kills.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(enemies[i].isAlive());
        EXPECT_EQ(kills[i].position, sf::Vector2f(600.f + 100.f * i, 1000.f));
        EXPECT_EQ(kills[i].type, Type::Skeleton);
    }
}

TEST_F(CollisionTest, ABruteIsHitOncePerDashAndKnockedBack) {
    enemies.emplace_back(Type::Brute, sf::Vector2f(640.f, 1000.f));
    const sf::Vector2f feet(600.f, 1030.f);
    collision::DashHits frame = collision::scoreDash(enemies, duckBox(feet), feet, true);
    EXPECT_EQ(frame.hits, 1);
    EXPECT_TRUE(frame.kills.empty());
    EXPECT_EQ(frame.lastHit, sf::Vector2f(640.f, 1000.f));
    EXPECT_EQ(enemies[0].getHp(), 2);
    // 30 px straight away from the duck's feet (40, -30 away: 24, -18).
    EXPECT_NEAR(enemies[0].getPosition().x, 664.f, 1e-3f);
    EXPECT_NEAR(enemies[0].getPosition().y, 982.f, 1e-3f);
    // Still overlapping, later frames of the same dash leave it alone.
    const sf::Vector2f on(enemies[0].getPosition().x, enemies[0].getPosition().y + 30.f);
    frame = collision::scoreDash(enemies, duckBox(on), on, false);
    EXPECT_EQ(frame.hits, 0);
    EXPECT_EQ(enemies[0].getHp(), 2);
    // A new dash may hit it again.
    frame = collision::scoreDash(enemies, duckBox(on), on, true);
    EXPECT_EQ(frame.hits, 1);
    EXPECT_EQ(enemies[0].getHp(), 1);
}

TEST_F(CollisionTest, ADashHitWakesEverythingWithin260PixelsOfTheLastHit) {
    enemies.emplace_back(Type::Skeleton, sf::Vector2f(1000.f, 1000.f));  // hit
    enemies.emplace_back(Type::Skeleton, sf::Vector2f(1259.f, 1000.f));
    enemies.emplace_back(Type::Skeleton, sf::Vector2f(1260.f, 1000.f));
    enemies.emplace_back(Type::Bat, sf::Vector2f(1000.f, 800.f));
    const sf::Vector2f feet(1000.f, 1020.f);
    const collision::DashHits frame = collision::scoreDash(enemies, duckBox(feet), feet, true);
    EXPECT_EQ(frame.hits, 1);
    EXPECT_FLOAT_EQ(enemies[1].getAwakenTimer(), 3.f);
    EXPECT_FLOAT_EQ(enemies[2].getAwakenTimer(), 0.f);
    EXPECT_FLOAT_EQ(enemies[3].getAwakenTimer(), 3.f);
}

TEST_F(CollisionTest, ADashThatMissesAlarmsNobody) {
    enemies.emplace_back(Type::Skeleton, sf::Vector2f(1000.f, 1000.f));
    enemies.emplace_back(Type::Skeleton, sf::Vector2f(300.f, 300.f));
    enemies[1].defeat();
    const sf::Vector2f feet(300.f, 330.f);  // only over the dead one
    const collision::DashHits frame = collision::scoreDash(enemies, duckBox(feet), feet, true);
    EXPECT_EQ(frame.hits, 0);
    EXPECT_FLOAT_EQ(enemies[0].getAwakenTimer(), 0.f);
}

}  // namespace
