// Enemy types: hit points, sheets, frames, sizes, tints, the boss sheets and
// names, placement in the world and the small combat operations.

#include "EnemyTestSupport.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

using namespace actors_test;
using Type = Enemy::Type;

namespace {

// The base fixture resets the World after each test, which the tests that call World::setSize
// depend on.
class EnemyTypeTest : public EnemyScene {};

struct TypeCase {
    Type type;
    int hp;
    sf::IntRect firstFrame;
    sf::Vector2f origin;
    float scale;
    // The colour straight from the constructor. The first update replaces it: a brute goes from
    // (240, 120, 55) to (225, 110, 50) when calm.
    sf::Color tint;
    bool flies;
};

TEST_F(EnemyTypeTest, EachTypeStartsWithItsNumbersAndLook) {
    // Walkers and the slime have their origin at the bottom centre of the frame, the bat at its
    // centre. A boss without a boss sheet has the skeleton's frame, no name and sheet -1.
    const TypeCase cases[] = {
        {Type::Skeleton, 1, {0, 2, 16, 16}, {8.f, 16.f}, 4.f, sf::Color::White, false},
        {Type::Brute, 3, {0, 2, 16, 16}, {8.f, 16.f}, 4.f, sf::Color(240, 120, 55), false},
        {Type::Bat, 1, {0, 0, 32, 32}, {16.f, 16.f}, 2.5f, sf::Color::White, true},
        {Type::Slime, 8, {0, 0, 208, 159}, {104.f, 159.f}, 0.34f, sf::Color::White, false},
        {Type::Boss, 30, {0, 2, 16, 16}, {8.f, 16.f}, 4.f, sf::Color::White, false},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const Enemy e(c.type, {500.f, 600.f});
        EXPECT_EQ(e.getType(), c.type);
        EXPECT_EQ(e.getHp(), c.hp);
        EXPECT_EQ(e.getMaxHp(), c.hp);
        EXPECT_TRUE(e.isAlive());
        EXPECT_EQ(e.isFlying(), c.flies);
        EXPECT_EQ(e.getPosition(), sf::Vector2f(500.f, 600.f));
        EXPECT_EQ(e.getToPlayer(), sf::Vector2f(0.f, 1.f));
        EXPECT_EQ(e.getSprite().getTextureRect(), c.firstFrame);
        EXPECT_EQ(e.getSprite().getOrigin(), c.origin);
        EXPECT_EQ(e.getSprite().getScale(), sf::Vector2f(c.scale, c.scale));
        EXPECT_EQ(e.getSprite().getColor(), c.tint);
        EXPECT_EQ(e.getSprite().getPosition(), sf::Vector2f(500.f, 600.f));
        // The box is 60 px square and centred on the position for every type, whatever the
        // sprite's origin or scale: 500 - 30 = 470.
        EXPECT_EQ(e.getCollisionBox(), sf::FloatRect(470.f, 570.f, 60.f, 60.f));
        EXPECT_STREQ(e.bossName(), "");
        EXPECT_EQ(e.getBossSheet(), -1);
    }
}

TEST_F(EnemyTypeTest, SheetsAreLoadedOnceAndShared) {
    const Enemy a(Type::Skeleton, {100.f, 100.f});
    const Enemy b(Type::Brute, {200.f, 100.f});
    const Enemy boss(Type::Boss, {300.f, 100.f});
    const Enemy bat(Type::Bat, {100.f, 100.f});
    const Enemy slime(Type::Slime, {100.f, 100.f});
    // Comparing addresses, not contents, is what proves that the texture is shared.
    EXPECT_EQ(a.getSheet(), b.getSheet());
    EXPECT_EQ(a.getSheet(), boss.getSheet());
    EXPECT_EQ(a.getSheet(), Enemy::loadSheet().get());
    EXPECT_EQ(bat.getSheet(), Enemy::loadBatSheet().get());
    EXPECT_EQ(slime.getSheet(), Enemy::loadSlimeSheet().get());
    EXPECT_NE(a.getSheet(), bat.getSheet());
    EXPECT_EQ(Enemy::loadBossSheet(1).get(), Enemy::loadBossSheet(1).get());
    // The generator's sheets are there to draw from.
    EXPECT_EQ(a.getSheet()->getSize(), sf::Vector2u(90, 110));
    // Four flap frames of 32 px side by side.
    EXPECT_EQ(bat.getSheet()->getSize(), sf::Vector2u(128, 32));
    EXPECT_EQ(slime.getSheet()->getSize(), sf::Vector2u(2120, 159));
    // A copy shares the sheet instead of loading it again.
    const Enemy copy = a;
    EXPECT_EQ(copy.getSheet(), a.getSheet());
    // An sf::Sprite only points at its texture, so the copy's sprite must point at a sheet that
    // the copy itself keeps. Enemies live in a vector and may be relocated as it grows.
    EXPECT_EQ(copy.getSprite().getTexture(), a.getSheet());
}

TEST_F(EnemyTypeTest, HitsToKill) {
    const std::pair<Type, int> cases[] = {
        {Type::Skeleton, 1}, {Type::Bat, 1}, {Type::Brute, 3}, {Type::Slime, 8}, {Type::Boss, 30}};
    for (const auto& [type, hits] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        Enemy e(type, {400.f, 400.f});
        // Deals one hit fewer than needed, so none at all for a type that dies at the first.
        for (int i = 1; i < hits; ++i) e.takeHit();
        EXPECT_TRUE(e.isAlive());
        EXPECT_EQ(e.getHp(), 1);
        e.takeHit();
        EXPECT_FALSE(e.isAlive());
    }
}

TEST_F(EnemyTypeTest, DefeatKillsWithoutTouchingHitPoints) {
    Enemy brute(Type::Brute, {400.f, 400.f});
    brute.defeat();
    EXPECT_FALSE(brute.isAlive());
    // Hit points can be above 0 on a dead enemy, so code has to ask isAlive() and not compare
    // getHp() with 0.
    EXPECT_EQ(brute.getHp(), 3);
}

struct BossCase {
    int index;
    // The index after the fallback: 7 and -1 are out of range and both end up as sheet 0.
    int expected;
    const char* name;
    sf::IntRect frame;
    // Chosen by drawn height: 120 px for the first two sheets (500 * 120 / 500) and 110 px for the
    // third.
    float scale;
    int frames;
};

TEST_F(EnemyTypeTest, BossSheetsNamesAndFrameCycles) {
    const BossCase cases[] = {
        {0, 0, "King Chomp", {0, 0, 376, 500}, 120.f / 500.f, 2},
        {1, 1, "Sarlacc", {0, 0, 459, 507}, 120.f / 507.f, 8},
        {2, 2, "Boulder", {0, 0, 64, 64}, 110.f / 64.f, 7},
        {7, 0, "King Chomp", {0, 0, 376, 500}, 120.f / 500.f, 2},
        {-1, 0, "King Chomp", {0, 0, 376, 500}, 120.f / 500.f, 2},
    };
    for (const BossCase& c : cases) {
        SCOPED_TRACE(c.index);
        enemies.clear();
        Enemy& boss = add(Type::Boss, playerAt() + sf::Vector2f(300.f, 0.f));
        boss.setBossSheet(c.index);
        EXPECT_EQ(boss.getBossSheet(), c.expected);
        EXPECT_STREQ(boss.bossName(), c.name);
        EXPECT_EQ(boss.getSheet(), Enemy::loadBossSheet(c.expected).get());
        EXPECT_EQ(boss.getSprite().getTextureRect(), c.frame);
        EXPECT_EQ(boss.getSprite().getOrigin(),
                  sf::Vector2f(c.frame.width / 2.f, c.frame.height / 2.f));
        // Only y is compared, because the sign of x carries the facing.
        EXPECT_FLOAT_EQ(boss.getSprite().getScale().y, c.scale);

        // One frame every 0.12 s, round the whole cycle and back to 0.
        std::vector<int> seen;
        // Each step of 0.125 s passes the 0.12 s limit once. Even if the excess were carried over,
        // eight steps add only 0.04 s, too little for an extra frame.
        for (int i = 0; i < c.frames; ++i) {
            act(0.125f);
            seen.push_back(enemies[0].getFrame());
        }
        std::vector<int> expected;
        // Frame 0 is showing before the first step, so the list starts at 1 and ends with the
        // return to 0: {1, 0} for two frames.
        for (int i = 1; i < c.frames; ++i) expected.push_back(i);
        expected.push_back(0);
        EXPECT_EQ(seen, expected);
    }
    EXPECT_STREQ(Enemy::kBossNames[3], "???");
}

TEST_F(EnemyTypeTest, BossSheetIsForBossesOnly) {
    Enemy skeleton(Type::Skeleton, {400.f, 400.f});
    // Ignored for any type but Boss: index, name, sheet and frame all stay as they were.
    skeleton.setBossSheet(1);
    EXPECT_EQ(skeleton.getBossSheet(), -1);
    EXPECT_STREQ(skeleton.bossName(), "");
    EXPECT_EQ(skeleton.getSheet(), Enemy::loadSheet().get());
    EXPECT_EQ(skeleton.getSprite().getTextureRect(), sf::IntRect(0, 2, 16, 16));
}

TEST_F(EnemyTypeTest, BossLooksTheOtherWay) {
    // The boss pictures face left: looking right flips the sprite.
    Enemy& right = add(Type::Boss, playerAt() - sf::Vector2f(300.f, 0.f));
    // Has to come before the next add(): growing the vector may move the enemies and leave this
    // reference dangling. For the same reason the checks below go through enemies[].
    right.setBossSheet(2);
    Enemy& left = add(Type::Boss, playerAt() + sf::Vector2f(300.f, 0.f));
    left.setBossSheet(2);
    act(0.016f);
    EXPECT_TRUE(enemies[0].isFacingRight());
    EXPECT_LT(enemies[0].getSprite().getScale().x, 0.f);
    EXPECT_FALSE(enemies[1].isFacingRight());
    EXPECT_GT(enemies[1].getSprite().getScale().x, 0.f);
    // No mood tint here, although this boss has been through an update.
    EXPECT_EQ(enemies[0].getSprite().getColor(), sf::Color::White);
}

TEST_F(EnemyTypeTest, OrbitDirectionComesFromWhereItWasBorn) {
    World::setSize(2800.f, 2800.f);
    EXPECT_EQ(Enemy(Type::Skeleton, {100.f, 100.f}).getOrbitSign(), -1);
    EXPECT_EQ(Enemy(Type::Skeleton, {2000.f, 2000.f}).getOrbitSign(), 1);
    // The boundary belongs to the positive side.
    EXPECT_EQ(Enemy(Type::Skeleton, {700.f, 700.f}).getOrbitSign(), 1);  // on the line
}

TEST_F(EnemyTypeTest, PositionsStayThirtyPixelsInsideTheWorld) {
    World::setSize(2800.f, 2800.f);
    Enemy e(Type::Skeleton, {400.f, 400.f});
    // Each axis is limited on its own: 0 rises to 30, and 5000 drops to 2800 - 30 = 2770.
    e.setPosition({0.f, 5000.f});
    EXPECT_EQ(e.getPosition(), sf::Vector2f(30.f, 2770.f));
    EXPECT_EQ(e.getSprite().getPosition(), sf::Vector2f(30.f, 2770.f));
    // A NaN fails every comparison, so a plain std::clamp would hand it back unchanged; here it
    // has to end at the lower limit, like minus infinity.
    e.setPosition({std::nanf(""), -std::numeric_limits<float>::infinity()});
    EXPECT_EQ(e.getPosition(), sf::Vector2f(30.f, 30.f));
    // A world narrower than a body keeps the enemy in its middle.
    World::setSize(40.f, 2800.f);
    // In a width of 40 the limits would cross, 30 on the left and 40 - 30 = 10 on the right, so x
    // becomes 40 / 2 = 20 while y keeps its normal range.
    e.setPosition({100.f, 100.f});
    EXPECT_EQ(e.getPosition(), sf::Vector2f(20.f, 100.f));
}

TEST_F(EnemyTypeTest, KnockbackPushesStraightAway) {
    Enemy e(Type::Brute, {500.f, 500.f});
    // The offset from the source is (30, 40), 50 long, so the direction is (0.6, 0.8) and 30 px of
    // push add (18, 24).
    e.knockback({470.f, 460.f}, 30.f);  // from 50 px up-left
    EXPECT_NEAR(e.getPosition().x, 518.f, 1e-3f);
    EXPECT_NEAR(e.getPosition().y, 524.f, 1e-3f);
    // From its own spot there is no direction: it stays.
    e.knockback(e.getPosition(), 30.f);
    EXPECT_NEAR(e.getPosition().x, 518.f, 1e-3f);
    EXPECT_NEAR(e.getPosition().y, 524.f, 1e-3f);
    // Against the world's edge it stops 30 px inside.
    Enemy edge(Type::Skeleton, {40.f, 500.f});
    // The push alone would end at 40 - 90 = -50; knockback obeys the same limits as setPosition.
    edge.knockback({100.f, 500.f}, 90.f);
    EXPECT_EQ(edge.getPosition(), sf::Vector2f(30.f, 500.f));
}

TEST_F(EnemyTypeTest, DashMarksAndAlarm) {
    Enemy e(Type::Skeleton, {500.f, 500.f});
    EXPECT_FALSE(e.wasDashHit());
    e.markDashHit();
    // The mark stays until resetDashHit() clears it.
    EXPECT_TRUE(e.wasDashHit());
    e.resetDashHit();
    EXPECT_FALSE(e.wasDashHit());
    e.awaken();
    EXPECT_FLOAT_EQ(e.getAwakenTimer(), 3.f);
    // The muzzle sits 28 px above the position.
    EXPECT_EQ(e.getMuzzle(), sf::Vector2f(500.f, 472.f));
}

TEST_F(EnemyTypeTest, OnlyTheLivingAreDrawn) {
    sf::RenderTexture target;
    // An ASSERT, because without a target the pixel counts below would mean nothing.
    ASSERT_TRUE(target.create(200, 200));
    auto litPixels = [&](const Enemy& e) {
        target.clear(sf::Color::Black);
        e.draw(target);
        // display() finishes the drawing; the texture must not be read before it.
        target.display();
        const sf::Image shot = target.getTexture().copyToImage();
        int lit = 0;
        for (unsigned y = 0; y < 200; ++y)
            for (unsigned x = 0; x < 200; ++x) lit += shot.getPixel(x, y) != sf::Color::Black;
        return lit;
    };
    Enemy e(Type::Skeleton, {100.f, 150.f});
    // The 16 px frame at scale 4 covers 64 x 64 px, from (68, 86) to (132, 150), so it lies wholly
    // inside the target.
    EXPECT_GT(litPixels(e), 200);
    e.defeat();
    EXPECT_EQ(litPixels(e), 0);
    // The box outlives the enemy, so whoever tests for overlap has to check isAlive() as well.
    EXPECT_EQ(e.getCollisionBox(), sf::FloatRect(70.f, 120.f, 60.f, 60.f));
}

// ---------------------------------------------------------------------------
// Looks refreshed by the update

TEST_F(EnemyTypeTest, SkeletonClipsFollowWhatItDoes) {
    // Far away it wanders (walk row) or stands (idle row); its tint is calm.
    Enemy& e = addAt(Type::Skeleton, 1000.f);
    act(0.016f);
    const int row = enemies[0].getSprite().getTextureRect().top;
    // Either row is right, depending on whether the enemy is walking at that moment; what counts
    // is that the row agrees with isMoving().
    EXPECT_EQ(row, enemies[0].isMoving() ? 92 : 2);
    EXPECT_EQ(e.getSprite().getColor(), sf::Color(175, 175, 175));

    // Next to the duck as an attacker it strikes: attack row, chase tint.
    enemies.clear();
    addAt(Type::Skeleton, 40.f);
    act(0.016f);
    EXPECT_EQ(enemies[0].getAnimState(), 2);
    EXPECT_EQ(enemies[0].getSprite().getTextureRect(), sf::IntRect(0, 20, 16, 16));
    EXPECT_EQ(enemies[0].getSprite().getColor(), sf::Color(255, 235, 235));
    // The attack clip steps every 0.08 s, 18 px apart on the sheet.
    act(0.085f);
    // The two updates add up to 0.101 s, past one step of 0.08 s but short of the second at 0.16
    // s. The frames are 16 px wide with a 2 px gap, hence 18.
    EXPECT_EQ(enemies[0].getSprite().getTextureRect(), sf::IntRect(18, 20, 16, 16));
}

TEST_F(EnemyTypeTest, TintsByTypeAndMood) {
    struct TintCase {
        Type type;
        sf::Color calm;
        sf::Color chasing;
    };
    const TintCase cases[] = {
        {Type::Skeleton, {175, 175, 175}, {255, 235, 235}},
        {Type::Brute, {225, 110, 50}, {255, 140, 60}},
        {Type::Bat, {200, 200, 210}, {255, 240, 240}},
        {Type::Slime, {150, 220, 160}, {200, 255, 210}},
    };
    for (const TintCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        enemies.clear();
        addAt(c.type, 1000.f);
        // The chase tint does not need a role: a slime gets none from Enemy::coordinate, yet it is
        // tinted at this distance.
        addAt(c.type, 200.f, 90.f);
        act(0.016f);
        EXPECT_EQ(enemies[0].getSprite().getColor(), c.calm);
        EXPECT_EQ(enemies[1].getSprite().getColor(), c.chasing);
    }
}

TEST_F(EnemyTypeTest, BatFlapsThroughFourFramesAndTurns) {
    addAt(Type::Bat, 200.f, 180.f);  // west of the duck: flies right
    for (int i = 0; i < 6; ++i) act(0.1f);
    const sf::IntRect rect = enemies[0].getSprite().getTextureRect();
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.width, 32);
    // Together with the limit of 128 this allows only 0, 32, 64 and 96, so the rectangle can never
    // straddle two frames.
    EXPECT_EQ(rect.left % 32, 0);
    EXPECT_LT(rect.left, 128);
    EXPECT_EQ(enemies[0].getSprite().getScale(), sf::Vector2f(2.5f, 2.5f));
}

TEST_F(EnemyTypeTest, SlimeFacesTheDuckAndCyclesSixFrames) {
    addAt(Type::Slime, 200.f, 180.f);  // west of the duck
    addAt(Type::Slime, 200.f, 0.f);    // east of it
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        act(0.1f);
        frames.push_back(enemies[0].getFrame());
    }
    // The slime takes one frame per 0.1 s step and wraps after the sixth.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 0}));
    act(0.1f);  // frame 1: 420 wide
    const sf::Sprite& s = enemies[0].getSprite();
    EXPECT_EQ(s.getTextureRect(), Enemy::kSlimeFrames[1]);
    // Half of 420: the origin is worked out again for each frame, because the widths differ and
    // the slime would otherwise jump sideways.
    EXPECT_EQ(s.getOrigin(), sf::Vector2f(210.f, 159.f));
    EXPECT_TRUE(enemies[0].isFacingRight());
    EXPECT_EQ(s.getScale(), sf::Vector2f(0.34f, 0.34f));
    EXPECT_FALSE(enemies[1].isFacingRight());
    // The slime's pictures face right, so looking left is the flipped case, the reverse of the
    // boss sheets.
    EXPECT_EQ(enemies[1].getSprite().getScale(), sf::Vector2f(-0.34f, 0.34f));
    // It never moves.
    EXPECT_EQ(enemies[0].getPosition(), playerAt() - sf::Vector2f(200.f, 0.f));
}

}  // namespace
