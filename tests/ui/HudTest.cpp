// The HUD: heart arithmetic and heartbeat, the arrow's rules, what the texts
// read and where the pieces are drawn.
#include "ui/Hud.hpp"

#include "support/Display.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const sf::Color kClear(255, 0, 255);
const sf::Color kSpeedBar(120, 200, 255);
const sf::Color kShieldBar(150, 230, 255);
const sf::Color kArrow(255, 220, 90);

class HudDraw : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::haveDisplay()) GTEST_SKIP() << "needs a display";
        ASSERT_TRUE(target.create(1280, 720));
    }
    sf::Image drawn(const Hud& hud) {
        target.clear(kClear);
        hud.draw(target);
        target.display();
        return target.getTexture().copyToImage();
    }
    // Pixels of exactly `colour` in the rectangle [left, right) x [top, bottom).
    static int count(const sf::Image& img, sf::Color colour, unsigned left, unsigned top,
                     unsigned right, unsigned bottom) {
        int n = 0;
        for (unsigned y = top; y < bottom; ++y) {
            for (unsigned x = left; x < right; ++x) n += img.getPixel(x, y) == colour;
        }
        return n;
    }
    static int notClear(const sf::Image& img, unsigned left, unsigned top, unsigned right,
                        unsigned bottom) {
        const int area = static_cast<int>((right - left) * (bottom - top));
        return area - count(img, kClear, left, top, right, bottom);
    }
    sf::RenderTexture target;
};

}  // namespace

TEST(HudRules, WholeHeartsOnly) {
    struct Case {
        float health;
        int maxHearts;
        int shown;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {{2.5f, 4, 2}, {0.f, 4, 0},  {0.99f, 4, 0}, {7.f, 5, 5},  {5.f, 5, 5},
                          {3.f, 0, 0},  {-2.f, 5, 0}, {nan, 5, 0},   {1e30f, 5, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(Hud::heartsShown(c.health, c.maxHearts), c.shown)
            << c.health << " of " << c.maxHearts;
    }
}

TEST(HudRules, HeartbeatTwiceASecond) {
    struct Case {
        float time;
        float pulse;
    };
    const Case cases[] = {{0.f, 1.f},  {0.06f, 1.22f}, {0.18f, 1.f},   {0.30f, 1.22f},
                          {0.5f, 1.f}, {0.99f, 1.f},   {7.06f, 1.22f}, {0.36f, 1.f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Hud::heartbeat(c.time), c.pulse, 1e-4f) << "t=" << c.time;
    }
}

// The arrow circles the middle of the duck's body (40 px over its feet) at
// 80 px, so pointing up it stands clear of the duck's head.
TEST(HudRules, ArrowOnARingAroundTheDuckTowardsTheObjectiveInsideTheEdges) {
    const sf::Vector2f centre(640.f, 360.f);
    EXPECT_FALSE(Hud::arrowFor({100.f, 100.f}, {100.5f, 100.f}, centre));
    EXPECT_FALSE(Hud::arrowFor({100.f, 100.f}, {101.f, 100.f}, centre));  // 1 px: still none

    struct Case {
        sf::Vector2f objective;
        sf::Vector2f screen;
        sf::Vector2f position;
        float rotation;
    };
    const Case cases[] = {
        {{600.f, 100.f}, centre, {720.f, 320.f}, 90.f},          // right: pointing right
        {{100.f, 900.f}, centre, {640.f, 400.f}, 180.f},         // below: pointing down
        {{100.f, -900.f}, centre, {640.f, 240.f}, 0.f},          // above: over the head
        {{-400.f, 100.f}, {20.f, 300.f}, {40.f, 260.f}, 270.f},  // clamped at the left edge
        {{100.f, -900.f}, {640.f, 60.f}, {640.f, 40.f}, 0.f},    // clamped at the top
        {{900.f, 900.f}, {1270.f, 710.f}, {1240.f, 680.f}, 135.f},
    };
    for (const Case& c : cases) {
        const auto arrow = Hud::arrowFor({100.f, 100.f}, c.objective, c.screen);
        ASSERT_TRUE(arrow);
        EXPECT_NEAR(arrow->position.x, c.position.x, 1e-3f);
        EXPECT_NEAR(arrow->position.y, c.position.y, 1e-3f);
        EXPECT_NEAR(arrow->rotation, c.rotation, 1e-3f);
    }
}

TEST(HudRules, TextsFollowTheSetters) {
    Hud hud;
    EXPECT_EQ(hud.getLevelText().getString().toAnsiString(), "LEVEL 1");
    for (int level : {1, 3, 12}) {
        hud.setLevel(level);
        const sf::Text& t = hud.getLevelText();
        EXPECT_EQ(t.getString().toAnsiString(), "LEVEL " + std::to_string(level));
        EXPECT_FLOAT_EQ(t.getPosition().x + t.getLocalBounds().width, 1240.f);
        EXPECT_FLOAT_EQ(t.getPosition().y, 16.f);
    }
    hud.setAmmo(7, false, true);
    EXPECT_EQ(hud.getAmmoText().getString().toAnsiString(), "");
    hud.setAmmo(17, true, true);
    const sf::Text& ammo = hud.getAmmoText();
    EXPECT_EQ(ammo.getString().toAnsiString(), "17");
    EXPECT_FLOAT_EQ(ammo.getPosition().x + ammo.getLocalBounds().width, 1252.f);
    EXPECT_FLOAT_EQ(ammo.getPosition().y, 52.f);

    hud.setPlantProgress(3, 8);
    EXPECT_EQ(hud.getPlantText().getString().toAnsiString(), "3 / 8");
    EXPECT_EQ(hud.getPlantText().getPosition(), sf::Vector2f(68.f, 70.f));
}

TEST_F(HudDraw, HeartsPlantsAndAmmoOnlyWhenThereIsSomethingToShow) {
    Hud hud;
    hud.setShowObjective(false);
    hud.update(3.f, 0);  // no heart capacity: no hearts whatever the health
    hud.setPlantProgress(0, 0);
    hud.setAmmo(5, false, true);
    sf::Image empty = drawn(hud);
    EXPECT_EQ(notClear(empty, 0, 0, 300, 130), 0);      // hearts, plant icon and count
    EXPECT_EQ(notClear(empty, 1150, 36, 1280, 90), 0);  // shells
    EXPECT_GT(notClear(empty, 1100, 10, 1245, 36), 0);  // the level label always

    // Two and a half hearts of four: two hearts, 38 px apart from x 20, then
    // two empty containers, dark, up to the maximum, and nothing past it.
    hud.update(2.5f, 4);
    hud.setTime(0.5f);
    sf::Image hearts = drawn(hud);
    EXPECT_GT(notClear(hearts, 20, 2, 57, 38), 0);
    EXPECT_GT(notClear(hearts, 58, 2, 95, 38), 0);
    EXPECT_GT(notClear(hearts, 96, 2, 133, 38), 0);
    EXPECT_GT(notClear(hearts, 134, 2, 171, 38), 0);
    EXPECT_EQ(notClear(hearts, 173, 0, 300, 60), 0);
    const auto brightness = [](sf::Color c) { return c.r + c.g + c.b; };
    const int fullHeart = brightness(hearts.getPixel(39, 20));
    const int emptyHeart = brightness(hearts.getPixel(39 + 2 * 38, 20));
    EXPECT_LT(emptyHeart * 2, fullHeart) << "an empty container looks like a full heart";

    hud.setPlantProgress(2, 8);
    hud.setAmmo(5, true, true);
    sf::Image full = drawn(hud);
    EXPECT_GT(notClear(full, 14, 64, 54, 104), 0);     // the plant icon around (34, 84)
    EXPECT_GT(notClear(full, 68, 70, 200, 90), 0);     // "2 / 8"
    EXPECT_GT(notClear(full, 1172, 48, 1220, 72), 0);  // the shell around (1196, 60)
    EXPECT_GT(notClear(full, 1225, 52, 1252, 70), 0);  // "5"
}

TEST_F(HudDraw, BuffBarsStackFromY140) {
    Hud hud;
    hud.setShowObjective(false);
    // Only the shield: its bar at y 140, half full after 2 of 4 seconds.
    hud.setBuffs(0.f, 2.f);
    sf::Image shield = drawn(hud);
    EXPECT_EQ(count(shield, kShieldBar, 70, 140, 160, 147), 45 * 7);
    EXPECT_EQ(count(shield, kSpeedBar, 0, 130, 200, 170), 0);

    // Both: SPEED at 140 (full after 6 of 6 seconds), SHIELD at 154.
    hud.setBuffs(6.f, 9.f);
    sf::Image both = drawn(hud);
    EXPECT_EQ(count(both, kSpeedBar, 70, 140, 160, 147), 90 * 7);
    EXPECT_EQ(count(both, kShieldBar, 70, 154, 160, 161), 90 * 7);
    EXPECT_GT(count(both, kSpeedBar, 16, 140, 64, 148), 0);  // the label in the bar's colour
}

TEST_F(HudDraw, ArrowOnlyForAnObjectiveWhileShown) {
    Hud hud;
    hud.setObjectiveScreen({640.f, 360.f});
    hud.setObjective({100.f, 100.f}, {600.f, 100.f});  // to the right: arrow around (720, 320)
    sf::Image shown = drawn(hud);
    EXPECT_GT(count(shown, kArrow, 700, 300, 740, 340), 50);
    // A dark edge all round it.
    EXPECT_GT(count(shown, sf::Color(20, 14, 4), 695, 295, 745, 345), 50);

    hud.setShowObjective(false);
    EXPECT_EQ(count(drawn(hud), kArrow, 0, 0, 1280, 720), 0);
    hud.setShowObjective(true);
    hud.setObjective({100.f, 100.f}, {-1.f, -1.f});  // no objective
    EXPECT_EQ(count(drawn(hud), kArrow, 0, 0, 1280, 720), 0);
}

// "ENEMIES LEFT n" once every plant is in and while any enemy lives: under
// the boss bar while it shows, in its place once the boss is down.
TEST(HudRules, EnemiesLeftPlace) {
    using Place = Hud::EnemiesLeftPlace;
    struct Case {
        int count;
        bool allPlants, bossBar;
        Place place;
    };
    const Case cases[] = {
        {12, false, false, Place::Hidden},         {12, false, true, Place::Hidden},
        {12, true, true, Place::UnderBossBar},     {1, true, true, Place::UnderBossBar},
        {12, true, false, Place::InBossBarsPlace}, {1, true, false, Place::InBossBarsPlace},
        {0, true, false, Place::Hidden},           {0, true, true, Place::Hidden},
        {-1, true, false, Place::Hidden},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hud::enemiesLeftPlace(c.count, c.allPlants, c.bossBar), c.place)
            << c.count << " left, all plants " << c.allPlants << ", boss bar " << c.bossBar;
    }
    // Under the bar (y 26 to 42 with its outline), or where the bar stood.
    EXPECT_GT(Hud::enemiesLeftCentre(Place::UnderBossBar).y, 42.f + 6.f);
    EXPECT_EQ(Hud::enemiesLeftCentre(Place::InBossBarsPlace), sf::Vector2f(640.f, 33.f));

    Hud hud;
    hud.setEnemiesLeft(12, true, false);
    EXPECT_EQ(hud.getEnemiesText().getString().toAnsiString(), "ENEMIES LEFT 12");
    EXPECT_EQ(hud.getEnemiesLeftPlace(), Place::InBossBarsPlace);
    hud.setEnemiesLeft(0, true, false);
    EXPECT_EQ(hud.getEnemiesLeftPlace(), Place::Hidden);
}
