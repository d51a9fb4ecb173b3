// Where the HUD's arrow points: the rule on plants and enemies laid out by
// hand (the game's own enemies and plants are checked in the app tests).
#include "ui/Objective.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct FakePlant {
    sf::Vector2f position;
    bool collected = false;
};

struct FakePlants {
    std::vector<FakePlant> plants;
    int count() const { return static_cast<int>(plants.size()); }
    bool isCollected(int i) const { return plants[static_cast<std::size_t>(i)].collected; }
    sf::Vector2f getPosition(int i) const { return plants[static_cast<std::size_t>(i)].position; }
};

struct FakeEnemy {
    sf::Vector2f position;
    bool dead = false;
    bool isDead() const { return dead; }
    sf::Vector2f getPosition() const { return position; }
};

const sf::Vector2f kPlayer(1000.f, 1000.f);
const sf::Vector2f kNpc(1400.f, 1600.f);
// sqrt(1.0e9) is about 31623: a plant that far is out of the search.
constexpr float kFar = 31700.f;

}  // namespace

TEST(ObjectiveRule, PlantsFirstThenEnemiesThenTheNpc) {
    struct Case {
        const char* what;
        bool allPlantsCollected;
        std::vector<FakePlant> plants;
        std::vector<FakeEnemy> enemies;
        sf::Vector2f expected;
    };
    const Case cases[] = {
        {"nearest plant not yet collected",
         false,
         {{{1100.f, 1050.f}, true}, {{1500.f, 1000.f}}, {{1100.f, 1100.f}}, {{900.f, 2000.f}}},
         {},
         {1100.f, 1100.f}},
        {"tie: the first found",
         false,
         {{{1000.f, 1300.f}}, {{1300.f, 1000.f}}},
         {},
         {1000.f, 1300.f}},
        {"plants before enemies",
         false,
         {{{3000.f, 1000.f}}},
         {{{1010.f, 1000.f}}},
         {3000.f, 1000.f}},
        {"a plant beyond the search start", false, {{{1000.f + kFar, 1000.f}}}, {}, kNoObjective},
        {"just inside the search start",
         false,
         {{{1000.f + 31600.f, 1000.f}}},
         {},
         {1000.f + 31600.f, 1000.f}},
        {"every plant collected but the level not done",
         false,
         {{{1200.f, 1000.f}, true}},
         {{{1200.f, 1000.f}}},
         kNoObjective},
        {"all collected: nearest live enemy",
         true,
         {},
         {{{1010.f, 1000.f}, true}, {{4000.f, 4000.f}}, {{1200.f, 900.f}}},
         {1200.f, 900.f}},
        {"all collected: a far enemy still counts",
         true,
         {},
         {{{1000.f + 4.f * kFar, 1000.f}}},
         {1000.f + 4.f * kFar, 1000.f}},
        {"all collected, every enemy dead: the NPC", true, {}, {{{1200.f, 900.f}, true}}, kNpc},
    };
    for (const Case& c : cases) {
        const FakePlants plants{c.plants};
        EXPECT_EQ(objectiveTarget(kPlayer, c.allPlantsCollected, c.enemies, plants, kNpc),
                  c.expected)
            << c.what;
    }
}

TEST(ObjectiveRule, TheGameTypesByDefault) {
    // An empty braced list stands for the game's own enemy list.
    const FakePlants plants{{{{1200.f, 1000.f}}}};
    EXPECT_EQ(objectiveTarget(kPlayer, false, {}, plants, kNpc), sf::Vector2f(1200.f, 1000.f));
    EXPECT_EQ(objectiveTarget(kPlayer, true, {}, plants, kNpc), kNpc);
}

// Until the NPC's introduction has been heard the arrow leads to him, whatever
// the level holds; after it, the plants, the enemies and the NPC in turn.
TEST(ObjectiveRule, TheNpcUntilTheIntroductionIsHeard) {
    const FakePlants plants{{{{1200.f, 1000.f}}}};
    const std::vector<FakeEnemy> enemies{{{1100.f, 1000.f}}};
    for (bool allPlants : {false, true}) {
        EXPECT_EQ(currentObjective(false, kPlayer, allPlants, enemies, plants, kNpc), kNpc);
    }
    EXPECT_EQ(currentObjective(true, kPlayer, false, enemies, plants, kNpc),
              sf::Vector2f(1200.f, 1000.f));
    EXPECT_EQ(currentObjective(true, kPlayer, true, enemies, plants, kNpc),
              sf::Vector2f(1100.f, 1000.f));
}
