// The game shell's pure rules: command line, letter-box, resize floor, world
// bounds, the camera, the level table, the HUD's objective and the menu keys.
#include "app/Camera.hpp"
#include "app/CommandLine.hpp"
#include "app/Game.hpp"
#include "app/MenuKeys.hpp"
#include "app/World.hpp"
#include "gameplay/LevelTable.hpp"
#include "ui/Objective.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace {

struct WorldReset : ::testing::Test {
    void SetUp() override { World::resetToDefaults(); }
    void TearDown() override { World::resetToDefaults(); }
};

}  // namespace

TEST(CommandLineTest, MapArgumentTable) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{"--map"}, ""},  // last argument: skipped
        {{"--map", "a.zarvi"}, "a.zarvi"},
        {{"--map=b.zarvi"}, "b.zarvi"},
        {{"--map="}, ""},                  // empty path on purpose
        {{"--map", "A", "--map=B"}, "A"},  // first match wins
        {{"--map=B", "--map", "A"}, "B"},
        {{"-m", "x", "--mapx", "--map", "C"}, "C"},  // others are skipped
        {{"--map", "--map=D"}, "--map=D"},           // next argument, whatever it is
        {{"stray", "--map"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandLine::mapPath(c.args), c.expected) << ::testing::PrintToString(c.args);
    }
}

// A good seed is taken; a bad one costs one line on the error stream and
// leaves the seed random.
TEST(CommandLineTest, SeedArgumentTable) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::uint32_t> expected;
        bool complains;
    };
    const Case cases[] = {
        {{}, std::nullopt, false},
        {{"--map", "a.zarvi"}, std::nullopt, false},
        {{"--seed", "42"}, 42u, false},
        {{"--seed=7"}, 7u, false},
        {{"--seed", "0"}, 0u, false},
        {{"--seed", "4294967295"}, 4294967295u, false},
        {{"--map", "a.zarvi", "--seed", "9", "--seed", "10"}, 9u, false},  // first match wins
        {{"--seed"}, std::nullopt, true},                                  // last argument
        {{"--seed", "4294967296"}, std::nullopt, true},                    // too large
        {{"--seed", "99999999999999999999"}, std::nullopt, true},
        {{"--seed", "-1"}, std::nullopt, true},
        {{"--seed", "+1"}, std::nullopt, true},
        {{"--seed", "12abc"}, std::nullopt, true},
        {{"--seed", ""}, std::nullopt, true},
        {{"--seed="}, std::nullopt, true},
        {{"--seed", " 5"}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        std::ostringstream errors;
        EXPECT_EQ(CommandLine::seed(c.args, errors), c.expected)
            << ::testing::PrintToString(c.args);
        const std::string text = errors.str();
        if (c.complains) {
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
            EXPECT_NE(text.find("the seed is random"), std::string::npos) << text;
        } else {
            EXPECT_TRUE(text.empty()) << text;
        }
    }
}

TEST(LetterboxTest, Viewports) {
    struct Case {
        unsigned w, h;
        float left, top, width, height;
    };
    const Case cases[] = {
        {1280, 720, 0.f, 0.f, 1.f, 1.f},
        {1920, 1080, 0.f, 0.f, 1.f, 1.f},
        // Scale 1, bars of 152 pixels above and below.
        {1280, 1024, 0.f, 152.f / 1024.f, 1.f, 720.f / 1024.f},
        // Wider than 16:9: bars left and right.
        {2560, 720, 640.f / 2560.f, 0.f, 0.5f, 1.f},
    };
    for (const Case& c : cases) {
        sf::FloatRect r = Game::letterboxViewport(c.w, c.h);
        EXPECT_NEAR(r.left, c.left, 1e-6f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.top, c.top, 1e-6f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.width, c.width, 1e-6f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.height, c.height, 1e-6f) << c.w << "x" << c.h;
    }
}

TEST(LetterboxTest, ResizeFloor) {
    EXPECT_FALSE(Game::windowSizeAllowed(639, 720));
    EXPECT_FALSE(Game::windowSizeAllowed(1280, 359));
    EXPECT_TRUE(Game::windowSizeAllowed(640, 360));
    EXPECT_TRUE(Game::windowSizeAllowed(2560, 1440));
}

TEST_F(WorldReset, SizeAndContains) {
    World::setSize(0.f, -5.f);
    EXPECT_EQ(World::Width, 1.f);
    EXPECT_EQ(World::Height, 1.f);
    World w(640.f, 480.f);
    EXPECT_EQ(World::Width, 640.f);
    World::resetToDefaults();
    EXPECT_EQ(World::Width, 2800.f);
    EXPECT_TRUE(World::contains({10.f, 10.f}, 10.f));
    EXPECT_TRUE(World::contains({2790.f, 2790.f}, 10.f));
    EXPECT_FALSE(World::contains({9.99f, 100.f}, 10.f));
    EXPECT_FALSE(World::contains({100.f, 2790.5f}, 10.f));
}

TEST_F(WorldReset, ClampInside) {
    World::setSize(2800.f, 2800.f);
    EXPECT_EQ(World::clampInside({0.f, 5000.f}, 30.f), sf::Vector2f(30.f, 2770.f));
    EXPECT_EQ(World::clampInside({500.f, 600.f}, 30.f), sf::Vector2f(500.f, 600.f));
    EXPECT_EQ(World::clampInside({std::nanf(""), -INFINITY}, 30.f), sf::Vector2f(30.f, 30.f));
    // A side shorter than two margins: its middle.
    World::setSize(40.f, 2800.f);
    EXPECT_EQ(World::clampInside({100.f, 100.f}, 30.f), sf::Vector2f(20.f, 100.f));
}

TEST_F(WorldReset, LookAhead) {
    Camera cam;
    // No previous target: nothing.
    EXPECT_EQ(cam.computeLookAhead({100.f, 100.f}, 0.1f), sf::Vector2f(0.f, 0.f));
    cam.update({1400.f, 1400.f}, 0.016f);
    // Standing still: nothing.
    EXPECT_EQ(cam.computeLookAhead({1400.f, 1400.f}, 0.016f), sf::Vector2f(0.f, 0.f));
    // dt of 0: nothing.
    EXPECT_EQ(cam.computeLookAhead({1500.f, 1400.f}, 0.f), sf::Vector2f(0.f, 0.f));
    // 300 px/s gives a tenth of a second ahead: 30 px.
    sf::Vector2f a = cam.computeLookAhead({1403.f, 1400.f}, 0.01f);
    EXPECT_NEAR(a.x, 30.f, 1e-3f);
    EXPECT_NEAR(a.y, 0.f, 1e-6f);
    // 1000 px/s is capped at 90 px, in the direction of motion.
    sf::Vector2f b = cam.computeLookAhead({1400.f, 1410.f}, 0.01f);
    EXPECT_NEAR(b.y, 90.f, 1e-3f);
    sf::Vector2f diag = cam.computeLookAhead({1400.f - 30.f, 1400.f - 40.f}, 0.05f);  // 1000 px/s
    EXPECT_NEAR(std::hypot(diag.x, diag.y), 90.f, 1e-3f);
    EXPECT_NEAR(diag.x / diag.y, 0.75f, 1e-5f);
    // Forgetting the target drops the look-ahead.
    cam.resetLookAhead();
    EXPECT_EQ(cam.computeLookAhead({1500.f, 1500.f}, 0.01f), sf::Vector2f(0.f, 0.f));
}

TEST_F(WorldReset, FollowAndDtZero) {
    Camera cam;
    cam.update({1400.f, 1400.f}, 0.f);
    EXPECT_EQ(cam.getView().getCenter(), sf::Vector2f(1400.f, 1400.f));
    // At dt 0 the view does not move at all.
    cam.update({2000.f, 2000.f}, 0.f);
    EXPECT_EQ(cam.getView().getCenter(), sf::Vector2f(1400.f, 1400.f));
    // 99 % of the distance closed after one second of steps (no look-ahead
    // because the target stands still from the second step on): from the
    // world's centre at 1400 to 1100, 3 pixels are left.
    Camera c2;
    c2.update({1100.f, 1400.f}, 0.f);
    EXPECT_EQ(c2.getView().getCenter().x, 1400.f);
    for (int i = 0; i < 100; ++i) c2.update({1100.f, 1400.f}, 0.01f);
    EXPECT_NEAR(c2.getView().getCenter().x, 1103.f, 0.05f);
}

TEST_F(WorldReset, Clamping) {
    Camera cam;
    // Player in a corner of a 2800 world: view centre stays (640, 360) from it.
    EXPECT_EQ(cam.clamp({0.f, 0.f}), sf::Vector2f(640.f, 360.f));
    EXPECT_EQ(cam.clamp({2800.f, 2800.f}), sf::Vector2f(2160.f, 2440.f));
    EXPECT_EQ(cam.clamp({1000.f, 1000.f}), sf::Vector2f(1000.f, 1000.f));
    // A world narrower than the view: the bounds swap and the view reaches
    // past both edges around the middle.
    World::setSize(1000.f, 720.f);
    EXPECT_EQ(cam.clamp({0.f, 0.f}), sf::Vector2f(360.f, 360.f));
    EXPECT_EQ(cam.clamp({1000.f, 9999.f}), sf::Vector2f(640.f, 360.f));
    EXPECT_EQ(cam.clamp({500.f, 100.f}), sf::Vector2f(500.f, 360.f));
}

// Each camera has its own shake generator: a new one sees the sequence from
// its start.
TEST_F(WorldReset, ShakeDrawRules) {
    Camera cam;
    // No shake: zero displacement and the random sequence is untouched.
    EXPECT_EQ(cam.computeShakeOffset(), sf::Vector2f(0.f, 0.f));

    // Reproduce the fixed-seed sequence to check which draw goes where.
    std::mt19937 rng(Camera::kShakeSeed);
    std::uniform_real_distribution<float> dist(-1.f, 1.f);
    const float r1 = dist(rng);
    const float r2 = dist(rng);

    cam.triggerShake(10.f, 0.2f);
    // At the start f = 1, envelope = strength, shakeTime = 0: wave = (0, 10).
    sf::Vector2f o = cam.computeShakeOffset();
    EXPECT_NEAR(o.x, 0.35f * r2 * 10.f + 0.65f * 0.f, 1e-4f);
    EXPECT_NEAR(o.y, 0.35f * r1 * 10.f + 0.65f * 10.f, 1e-4f);

    // Once the timer has run out, nothing is drawn any more: the next shake
    // continues the sequence exactly where it stopped.
    const float r3 = dist(rng);
    const float r4 = dist(rng);
    // This step runs the timer out before the offset is taken: no draw.
    cam.update({1400.f, 1400.f}, 0.3f);
    EXPECT_EQ(cam.getShakeTimer(), 0.f);
    EXPECT_EQ(cam.computeShakeOffset(), sf::Vector2f(0.f, 0.f));
    cam.triggerShake(4.f, 1.f);
    sf::Vector2f p = cam.computeShakeOffset();
    // shakeTime advanced by 0.3 s during the update: phase = 13.5.
    const float phase = 45.f * 0.3f;
    EXPECT_NEAR(p.x, 0.35f * r4 * 4.f + 0.65f * std::sin(phase) * 4.f, 1e-4f);
    EXPECT_NEAR(p.y, 0.35f * r3 * 4.f + 0.65f * std::cos(0.6f * phase) * 4.f, 1e-4f);
}

TEST_F(WorldReset, ShakeFadesOut) {
    Camera cam;
    cam.update({1400.f, 1400.f}, 0.f);
    cam.triggerShake(12.f, 0.22f);
    // The view shakes while the timer runs, and settles back on its target
    // once it has run out.
    float maxOffset = 0.f;
    for (int i = 0; i < 22; ++i) {
        cam.update({1400.f, 1400.f}, 0.01f);
        sf::Vector2f d = cam.getView().getCenter() - sf::Vector2f(1400.f, 1400.f);
        maxOffset = std::max(maxOffset, std::hypot(d.x, d.y));
    }
    EXPECT_GT(maxOffset, 5.f);
    EXPECT_EQ(cam.getShakeTimer(), 0.f);
    for (int i = 0; i < 300; ++i) cam.update({1400.f, 1400.f}, 0.01f);
    EXPECT_NEAR(cam.getView().getCenter().x, 1400.f, 1e-2f);
    EXPECT_NEAR(cam.getView().getCenter().y, 1400.f, 1e-2f);
}

TEST(LevelTableTest, EachLevelsBiomeSkinBannerAndMusic) {
    struct Case {
        int level;
        TileMap::Biome biome;
        const char* skin;
        const char* banner;
        SoundManager::Track music;
    };
    const Case cases[] = {
        {1, TileMap::Fields, nullptr, "FRESH FIELDS!", SoundManager::Track::Fields},
        {2, TileMap::Desert, "sprites/Duck/Desert", "DESERT!", SoundManager::Track::Desert},
        {3, TileMap::Cave, nullptr, "THE CAVE!", SoundManager::Track::Cave},
        // Outside 1..3: level 1's biome, skin and banner; the music stays
        // within the levels there are.
        {0, TileMap::Fields, nullptr, "FRESH FIELDS!", SoundManager::Track::Fields},
        {4, TileMap::Fields, nullptr, "FRESH FIELDS!", SoundManager::Track::Cave},
        {-7, TileMap::Fields, nullptr, "FRESH FIELDS!", SoundManager::Track::Fields},
    };
    for (const Case& c : cases) {
        const LevelInfo& info = levelInfo(c.level);
        EXPECT_EQ(info.biome, c.biome) << c.level;
        EXPECT_STREQ(info.skin, c.skin) << c.level;
        EXPECT_STREQ(info.banner, c.banner) << c.level;
        EXPECT_EQ(levelMusic(c.level), c.music) << c.level;
    }
    EXPECT_EQ(kLevelCount, 3);
}

TEST(LevelTableTest, EnemiesPerLevel) {
    struct Case {
        int level;
        int skeletons, brutes, bats, slimes;
    };
    const Case cases[] = {
        {1, 26, 4, 0, 0},   {2, 34, 16, 0, 0},
        {3, 28, 14, 12, 6}, {4, 28, 14, 12, 6},  // beyond the last level: the last level's
        {0, 28, 14, 0, 0},                       // below level 1: skeletons and brutes only
        {-3, 28, 14, 0, 0},
    };
    for (const Case& c : cases) {
        const EnemyCounts n = enemyCounts(c.level);
        EXPECT_EQ(n.skeletons, c.skeletons) << c.level;
        EXPECT_EQ(n.brutes, c.brutes) << c.level;
        EXPECT_EQ(n.bats, c.bats) << c.level;
        EXPECT_EQ(n.slimes, c.slimes) << c.level;
    }
}

TEST(ObjectiveTest, NearestEnemyOnceAllPlantsAreInElseTheNpc) {
    // Before any level places them, the eight plants stand at (0, 0).
    const Collectible unplaced;
    Collectible noPlants;
    for (int i = 0; i < Collectible::kPlantCount; ++i) noPlants.forceCollect(i);
    const sf::Vector2f npc(500.f, 600.f);
    const sf::Vector2f duck(100.f, 100.f);
    struct Case {
        const char* name;
        std::vector<sf::Vector2f> enemies;
        bool allPlants;
        sf::Vector2f expected;
    };
    const Case cases[] = {
        {"nearest of three", {{400, 100}, {130, 140}, {100, 300}}, true, {130, 140}},
        {"tie: the first wins", {{150, 100}, {100, 150}}, true, {150, 100}},
        {"no enemies: the npc", {}, true, npc},
        {"plants still missing, none left uncollected", {{130, 140}}, false, {-1, -1}},
    };
    for (const Case& c : cases) {
        std::vector<Enemy> enemies;
        for (sf::Vector2f p : c.enemies) enemies.emplace_back(Enemy::Type::Skeleton, p);
        EXPECT_EQ(objectiveTarget(duck, c.allPlants, enemies, noPlants, npc), c.expected) << c.name;
    }
    EXPECT_EQ(objectiveTarget(duck, false, {}, unplaced, npc), sf::Vector2f(0.f, 0.f));
}

TEST(MenuKeysTest, ConfirmUpDownLeftRight) {
    using K = sf::Keyboard;
    struct Case {
        K::Key key;
        bool confirm, up, down, left, right;
    };
    const Case cases[] = {
        {K::E, true, false, false, false, false},
        {K::Enter, true, false, false, false, false},
        {K::W, false, true, false, false, false},
        {K::Up, false, true, false, false, false},
        {K::S, false, false, true, false, false},
        {K::Down, false, false, true, false, false},
        {K::A, false, false, false, true, false},
        {K::Left, false, false, false, true, false},
        {K::D, false, false, false, false, true},
        {K::Right, false, false, false, false, true},
        {K::Space, false, false, false, false, false},
        {K::Escape, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menukeys::isConfirm(c.key), c.confirm) << c.key;
        EXPECT_EQ(menukeys::isUp(c.key), c.up) << c.key;
        EXPECT_EQ(menukeys::isDown(c.key), c.down) << c.key;
        EXPECT_EQ(menukeys::isLeft(c.key), c.left) << c.key;
        EXPECT_EQ(menukeys::isRight(c.key), c.right) << c.key;
    }
}
