// The plants of a level: where they may stand (on generated maps and on maps
// with little or no room), picking them up, and how they are drawn.

#include "gameplay/Collectible.hpp"

#include "app/VectorMath.hpp"
#include "app/World.hpp"
#include "support/Display.hpp"
#include "world/TileMap.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <random>

namespace {

constexpr float kTile = 64.f;

TileMap generated(TileMap::Biome biome) {
    TileMap map{TileMap::Headless{}};
    map.setBiome(biome);
    map.generate(TileMap::kDefaultSize, TileMap::kDefaultSize);
    return map;
}

// A map of stone with a grass room of w x h tiles whose top-left tile is
// (x, y).
TileMap stoneWithRoom(int mapW, int mapH, int x, int y, int w, int h) {
    TileMap map{TileMap::Headless{}};
    map.resize(mapW, mapH, TileMap::Stone);
    map.decorations.clear();
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            map.tiles[static_cast<std::size_t>(row) * map.width + col] = TileMap::Grass;
        }
    }
    return map;
}

sf::Vector2f worldSize(const TileMap& map) { return {map.width * kTile, map.height * kTile}; }

std::vector<bool> reachFromCentre(const TileMap& map) {
    const sf::Vector2f size = worldSize(map);
    return map.computeReachable(static_cast<int>(size.x * 0.5f / kTile),
                                static_cast<int>(size.y * 0.5f / kTile));
}

TEST(PlantPlacement, GeneratedMapsFollowEveryRandomRule) {
    for (TileMap::Biome biome : {TileMap::Fields, TileMap::Desert, TileMap::Cave}) {
        const TileMap map = generated(biome);
        const sf::Vector2f size = worldSize(map);
        ASSERT_EQ(size.x, 2752.f);
        const sf::Vector2f centre(1376.f, 1376.f);
        const std::vector<bool> reach = reachFromCentre(map);
        for (unsigned seed = 1; seed <= 25; ++seed) {
            std::mt19937 rng(seed);
            const Collectible::Positions spots =
                Collectible::choosePositions(map, rng, size.x, size.y);
            for (std::size_t i = 0; i < spots.size(); ++i) {
                const sf::Vector2f p = spots[i];
                SCOPED_TRACE(testing::Message() << "biome " << biome << " seed " << seed
                                                << " plant " << i << " at " << p.x << "," << p.y);
                EXPECT_GE(vecmath::distance(p, centre), 320.f);
                EXPECT_GE(p.x, 48.f);
                EXPECT_GE(p.y, 48.f);
                EXPECT_LT(p.x, size.x - 48.f);
                EXPECT_LT(p.y, size.y - 48.f);
                EXPECT_TRUE(Collectible::standsClear(map, reach, p.x, p.y));
                for (std::size_t j = 0; j < i; ++j) {
                    EXPECT_GE(vecmath::distance(p, spots[j]), 200.f) << "to plant " << j;
                }
            }
        }
    }
}

TEST(PlantPlacement, ClearanceBoxAndReachAreBothNeeded) {
    // A 5 x 5 room in the middle of stone: the room is reachable, the stone
    // is not, and the box (20 px each side, 34 px up and down) must stay off
    // the stone.
    const TileMap map = stoneWithRoom(11, 11, 3, 3, 5, 5);
    const std::vector<bool> reach = reachFromCentre(map);
    const float left = 3 * kTile, top = 3 * kTile;
    EXPECT_TRUE(Collectible::standsClear(map, reach, left + 20.f, top + 34.f));
    EXPECT_FALSE(Collectible::standsClear(map, reach, left + 19.f, top + 34.f));
    EXPECT_FALSE(Collectible::standsClear(map, reach, left + 20.f, top + 33.f));
    EXPECT_FALSE(Collectible::standsClear(map, reach, 32.f, 32.f));  // in the stone

    // Grass cut off from the centre by stone does not count.
    TileMap island = map;
    island.tiles[1 * island.width + 1] = TileMap::Grass;
    EXPECT_FALSE(Collectible::standsClear(island, reachFromCentre(island), 96.f, 96.f));
    // Outside the grid nothing stands.
    EXPECT_FALSE(Collectible::standsClear(map, reach, -10.f, 100.f));
    EXPECT_FALSE(Collectible::standsClear(map, reach, 100.f, 11 * kTile + 5.f));
}

TEST(PlantPlacement, CrampedMapFallsBackToTheScanPoint) {
    // The only open room is around the centre: nothing there is 320 px from
    // the centre, so every plant takes the scan's first clear, reachable point.
    const TileMap map = stoneWithRoom(21, 21, 8, 8, 5, 5);
    const sf::Vector2f size = worldSize(map);
    std::mt19937 rng(7);
    const Collectible::Positions spots = Collectible::choosePositions(map, rng, size.x, size.y);
    // The room starts at 512 px. Scan points are 48, 80, ... 528, 560: at 528
    // the box (528 - 34, 528 - 20) still reaches into the stone, at 560 it
    // does not, in both directions.
    for (const sf::Vector2f& p : spots) {
        EXPECT_EQ(p, sf::Vector2f(560.f, 560.f));
    }
}

TEST(PlantPlacement, NoReachableGroundPutsEveryPlantAtTheCentre) {
    // The centre tile is stone, so nothing is reachable. A large map checks
    // that this ends at once rather than scanning in vain.
    TileMap map{TileMap::Headless{}};
    map.resize(400, 300, TileMap::Stone);
    map.decorations.clear();
    const sf::Vector2f size = worldSize(map);
    std::mt19937 rng(3);
    const Collectible::Positions spots = Collectible::choosePositions(map, rng, size.x, size.y);
    for (const sf::Vector2f& p : spots) {
        EXPECT_EQ(p, sf::Vector2f(size.x / 2.f, size.y / 2.f));
    }
}

// ---- with textures (a display is needed)

class Plants : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::haveDisplay()) GTEST_SKIP() << "needs a display";
        // Stone everywhere: every plant stands at the world centre.
        map = std::make_unique<TileMap>(TileMap::Headless{});
        map->resize(11, 11, TileMap::Stone);
        map->decorations.clear();
        World::setSize(11 * kTile, 11 * kTile);
        plants = std::make_unique<Collectible>();
        plants->resetSpawns(*map);
        centre = {World::Width / 2.f, World::Height / 2.f};
    }
    void TearDown() override { World::resetToDefaults(); }

    std::unique_ptr<TileMap> map;
    std::unique_ptr<Collectible> plants;
    sf::Vector2f centre;
};

TEST_F(Plants, ResetLeavesThemUncollectedAndInactive) {
    EXPECT_EQ(plants->collectedCount(), 0);
    EXPECT_FALSE(plants->isActive());
    EXPECT_FALSE(plants->tryCollect(centre));  // inactive, even at distance 0
    plants->setActive(true);
    EXPECT_TRUE(plants->tryCollect(centre));
    plants->forceCollect(5);
    EXPECT_EQ(plants->collectedCount(), 2);
    plants->resetSpawns(*map);
    EXPECT_EQ(plants->collectedCount(), 0);
    EXPECT_FALSE(plants->isActive());
}

TEST_F(Plants, OnePlantPerCallLowestIndexFirstStrictlyInsideThirtyPixels) {
    plants->setActive(true);
    EXPECT_FALSE(plants->tryCollect(centre + sf::Vector2f(30.f, 0.f)));
    EXPECT_FALSE(plants->tryCollect(centre + sf::Vector2f(0.f, -30.f)));
    for (int i = 0; i < Collectible::kPlantCount; ++i) {
        ASSERT_TRUE(plants->tryCollect(centre + sf::Vector2f(29.9f, 0.f)));
        EXPECT_EQ(plants->collectedCount(), i + 1);
        EXPECT_TRUE(plants->isCollected(i));
        EXPECT_EQ(plants->isCollected(i + 1), i + 1 == Collectible::kPlantCount) << i;
    }
    EXPECT_TRUE(plants->allCollected());
    EXPECT_FALSE(plants->tryCollect(centre));
}

TEST_F(Plants, IndicesOutsideTheEightCountAsCollected) {
    EXPECT_TRUE(plants->isCollected(8));
    EXPECT_TRUE(plants->isCollected(-1));
    plants->forceCollect(8);
    plants->forceCollect(-1);
    EXPECT_EQ(plants->collectedCount(), 0);
}

TEST_F(Plants, CaveMushroomsBobBetweenTwelveAndFourPixelsUpFieldPlantsStandStill) {
    plants->setBiome(TileMap::Fields);
    EXPECT_EQ(plants->pictureOffsetY(0, 1.234f), 0.f);
    plants->setBiome(TileMap::Cave);
    float lowest = 0.f, highest = -100.f;
    for (int i = 0; i < Collectible::kPlantCount; ++i) {
        for (float t = 0.f; t < 5.f; t += 0.01f) {
            const float y = plants->pictureOffsetY(i, t);
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
    }
    EXPECT_NEAR(lowest, -12.f, 0.01f);
    EXPECT_NEAR(highest, -4.f, 0.01f);
    // Each mushroom has its own phase.
    EXPECT_NE(plants->pictureOffsetY(0, 0.f), plants->pictureOffsetY(1, 0.f));
}

TEST_F(Plants, CaveDrawsAPurpleGlowFieldsDoNotAndInactivePlantsNothing) {
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(11 * 64, 11 * 64));
    auto glowAt = [&](TileMap::Biome biome, bool active) {
        plants->setBiome(biome);
        plants->setActive(active);
        target.clear(sf::Color::Black);
        plants->draw(target, 0.f);
        target.display();
        // 25 px right of the centre: inside the glow (radius 30), outside the
        // mushroom (24 px wide after scaling) and the field plant (32 px).
        return target.getTexture().copyToImage().getPixel(static_cast<unsigned>(centre.x + 25.f),
                                                          static_cast<unsigned>(centre.y));
    };
    const sf::Color cave = glowAt(TileMap::Cave, true);
    EXPECT_GT(cave.b, 0);
    EXPECT_GT(cave.b, cave.g);
    EXPECT_EQ(glowAt(TileMap::Fields, true), sf::Color::Black);
    EXPECT_EQ(glowAt(TileMap::Cave, false), sf::Color::Black);
}

}  // namespace
