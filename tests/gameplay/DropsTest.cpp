// What killed enemies leave: which pick-up, where it lands, and how often
// shells drop.

#include "gameplay/Drops.hpp"
#include "app/World.hpp"
#include "world/TileMap.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kind = PowerUp::Type;

// The world's size is shared static state, so each test sets it to match the map, 43 tiles of 64
// px or 2752 px a side, and TearDown puts the defaults back for the tests that follow.
class DropsTest : public ::testing::Test {
protected:
    DropsTest() {
        map.resize(43, 43, TileMap::Grass);
        map.decorations.clear();
        World::setSize(43 * 64.f, 43 * 64.f);
    }
    void TearDown() override { World::resetToDefaults(); }

    bool free(sf::Vector2f c, float half) const { return !map.squareTouchesSolid(c, half); }
    void stone(int x, int y) {
        // Tiles lie row by row in one flat array, so tile (10, 9) is index 9 * 43 + 10 = 397.
        map.tiles[static_cast<std::size_t>(y) * map.width + x] = TileMap::Stone;
    }

    TileMap map{TileMap::Headless{}};
    // The seed is fixed, so every run draws the same sequence and the random checks below repeat
    // exactly.
    std::mt19937 rng{12345u};
};

TEST_F(DropsTest, PickupOddsAndTheBrutesHeart) {
    struct OddsCase {
        int roll;
        Kind type;
    };
    // Each pair holds the first and last roll of a band, so a limit shifted by one fails: speed 0
    // to 34, ghost 35 to 67, heart 68 to 87, weed 88 to 99.
    const OddsCase cases[] = {{0, Kind::Speed},  {34, Kind::Speed}, {35, Kind::Ghost},
                              {67, Kind::Ghost}, {68, Kind::Heart}, {87, Kind::Heart},
                              {88, Kind::Weed},  {99, Kind::Weed}};
    for (const OddsCase& c : cases) {
        EXPECT_EQ(drops::pickupFor(Enemy::Type::Skeleton, c.roll), c.type) << c.roll;
        EXPECT_EQ(drops::pickupFor(Enemy::Type::Bat, c.roll), c.type) << c.roll;
        EXPECT_EQ(drops::pickupFor(Enemy::Type::Brute, c.roll), Kind::Heart) << c.roll;
    }
}

TEST_F(DropsTest, PickupsLandNearTheKillAndInsideTheWorld) {
    for (int i = 0; i < 200; ++i) {
        const sf::Vector2f p = drops::placePickup(rng, {1000.f, 1000.f}, map);
        ASSERT_LE(std::fabs(p.x - 1000.f), 20.f);
        ASSERT_LE(std::fabs(p.y - 1000.f), 20.f);
        // The kill lies outside the world, so the spot is clamped to 34 px from the edge. A
        // scatter of up to 20 px cannot reach past that margin, which is why x is exactly 34 and y
        // exactly 2752 - 34 = 2718.
        const sf::Vector2f corner = drops::placePickup(rng, {0.f, 5000.f}, map);
        ASSERT_EQ(corner.x, 34.f);
        ASSERT_EQ(corner.y, World::Height - 34.f);
    }
}

TEST_F(DropsTest, AKillNextToAWallDropsOnFreeGroundWithinSixtyPixels) {
    // A 3 x 3 block of stone around tile (10, 10); the kill is on its edge.
    for (int y = 9; y <= 11; ++y)
        for (int x = 9; x <= 11; ++x) stone(x, y);
    // The kill is at x = 586, 10 px inside the block, whose left side is at 576. A square of half
    // width 34 centred within 20 px of it still overlaps stone, so the placing has to look farther
    // out: x = 542 is 44 px away and just clears the block.
    const sf::Vector2f kill(9 * 64.f + 10.f, 10 * 64.f + 32.f);
    for (int i = 0; i < 100; ++i) {
        const sf::Vector2f p = drops::placePickup(rng, kill, map);
        ASSERT_TRUE(free(p, 34.f)) << p.x << "," << p.y;
        ASSERT_LE(std::fabs(p.x - kill.x), 60.f);
        ASSERT_LE(std::fabs(p.y - kill.y), 60.f);
    }
}

TEST_F(DropsTest, WithNoFreeGroundAroundThePickupStillDrops) {
    for (int y = 5; y <= 15; ++y)
        for (int x = 5; x <= 15; ++x) stone(x, y);
    // The stone spans 320 to 1024 px both ways, so no spot within 60 px is free. The drop then has
    // to stay within the ordinary 20 px scatter.
    const sf::Vector2f p = drops::placePickup(rng, {640.f, 640.f}, map);
    EXPECT_LE(std::fabs(p.x - 640.f), 20.f);
    EXPECT_LE(std::fabs(p.y - 640.f), 20.f);
}

TEST_F(DropsTest, ShellsDropAboutNineTimesInTwentyOnFreeGround) {
    int dropped = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::optional<sf::Vector2f> p = drops::placeShells(rng, {1000.f, 1000.f}, map);
        if (!p) continue;
        ++dropped;
        ASSERT_LE(std::fabs(p->x - 1000.f), 22.f);
        ASSERT_LE(std::fabs(p->y - 1000.f), 22.f);
        ASSERT_TRUE(free(*p, 28.f));
    }
    // With 4000 draws at 0.45 the standard deviation is about 0.008, so 0.03 leaves nearly four of
    // them on either side.
    EXPECT_NEAR(dropped / 4000.0, 0.45, 0.03);
}

}  // namespace
