// What enemies do each frame: chasing, striking with line of sight, backing
// off, steering and separation, moving against walls and water, unwedging,
// wandering, the boss's charge and the slime's decision to fire.

#include "EnemyTestSupport.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace actors_test;
using Type = Enemy::Type;

namespace {

class EnemyBehaviourTest : public EnemyScene {};

TEST_F(EnemyBehaviourTest, ChasesInsideTheChaseRadiusOnly) {
    addAt(Type::Skeleton, 380.f);
    addAt(Type::Skeleton, 379.f, 180.f);  // may move the first: look them up after
    act(0.f);
    const Enemy& far = enemies[0];
    const Enemy& near = enemies[1];
    EXPECT_FALSE(far.isChasing());
    EXPECT_FALSE(far.hasRole());
    EXPECT_TRUE(near.isChasing());
    EXPECT_TRUE(near.hasRole());
}

TEST_F(EnemyBehaviourTest, AnAlarmLastsThreeSecondsCountedFromTheFrameBefore) {
    Enemy& e = addAt(Type::Skeleton, 1000.f);
    e.awaken();
    // The frame that uses up the whole alarm still chases on it.
    act(3.f);
    EXPECT_TRUE(enemies[0].isChasing());
    EXPECT_FLOAT_EQ(enemies[0].getAwakenTimer(), 0.f);
    act(0.016f);
    EXPECT_FALSE(enemies[0].isChasing());
}

TEST_F(EnemyBehaviourTest, AnAlertedEnemyChasesFromAfar) {
    Enemy& e = addAt(Type::Skeleton, 1000.f);
    e.awaken();
    const float before = distance(e.getPosition(), playerAt());
    act(0.5f);
    EXPECT_TRUE(enemies[0].isChasing());
    EXPECT_NEAR(distance(enemies[0].getPosition(), playerAt()), before - 135.f * 0.5f, 0.01f);
}

TEST_F(EnemyBehaviourTest, AStrikeHurtsThenBacksOffAndWaits) {
    addAt(Type::Skeleton, 50.f, 180.f);  // west of the duck
    act(0.01f);
    Enemy& e = enemies[0];
    EXPECT_FLOAT_EQ(player.getHealth(), 4.f);
    EXPECT_FLOAT_EQ(e.getAttackCooldown(), 1.3f);
    EXPECT_FLOAT_EQ(e.getAttackAnimTimer(), 0.35f);
    EXPECT_FLOAT_EQ(e.getRetreatTimer(), 0.3f);
    // The strike is the whole frame: it does not move.
    EXPECT_EQ(e.getPosition(), playerAt() - sf::Vector2f(50.f, 0.f));
    EXPECT_FALSE(e.isMoving());

    // Backing off for 0.3 s at 220 px/s, facing away from the duck.
    act(0.01f);
    EXPECT_TRUE(e.isMoving());
    EXPECT_FALSE(e.isFacingRight());
    EXPECT_NEAR(e.getPosition().x, playerAt().x - 50.f - 2.2f, 1e-3f);
    for (int i = 0; i < 29; ++i) act(0.01f);
    EXPECT_NEAR(e.getPosition().x, playerAt().x - 50.f - 220.f * 0.3f, 2.3f);
    EXPECT_NEAR(e.getRetreatTimer(), 0.f, 1e-6f);

    // Held right next to the duck, it strikes again only 1.3 s after the
    // first strike (0.3 s have gone by).
    player.update(1.f, map);  // the duck's own hurt grace runs out
    for (int i = 0; i < 95; ++i) {
        e.setPosition(playerAt() - sf::Vector2f(50.f, 0.f));
        act(0.01f);
    }
    EXPECT_FLOAT_EQ(player.getHealth(), 4.f);
    EXPECT_GT(e.getAttackCooldown(), 0.f);
    for (int i = 0; i < 10; ++i) {
        e.setPosition(playerAt() - sf::Vector2f(50.f, 0.f));
        act(0.01f);
    }
    EXPECT_FLOAT_EQ(player.getHealth(), 3.f);
}

TEST_F(EnemyBehaviourTest, AStrikeNeedsLineOfSight) {
    // The duck stands in tile 21; a wall fills the next column east.
    const sf::Vector2f duck(21 * 64.f + 4.f, 21 * 64.f + 32.f);
    player.setPosition(duck);
    wall(22, 20);
    wall(22, 21);
    wall(22, 22);
    add(Type::Skeleton, duck + sf::Vector2f(50.f, 0.f));
    act(0.016f);
    EXPECT_FLOAT_EQ(player.getHealth(), 5.f);
    EXPECT_FLOAT_EQ(enemies[0].getAttackCooldown(), 0.f);
    EXPECT_TRUE(enemies[0].isAttacking());
    // It keeps steering instead.
    EXPECT_TRUE(enemies[0].isMoving());
}

TEST_F(EnemyBehaviourTest, FlankersNeverStrike) {
    addAt(Type::Skeleton, 30.f, 0.f);
    addAt(Type::Skeleton, 35.f, 120.f);
    addAt(Type::Skeleton, 40.f, 240.f);
    act(0.016f);
    EXPECT_FALSE(enemies[2].isAttacking());
    EXPECT_FLOAT_EQ(enemies[2].getAttackCooldown(), 0.f);
    EXPECT_FLOAT_EQ(enemies[2].getAttackAnimTimer(), 0.f);
}

// ---------------------------------------------------------------------------
// Steering

TEST_F(EnemyBehaviourTest, ChaseSteeringHeadsInThenCircles) {
    Enemy& e = addAt(Type::Skeleton, 300.f);  // east of the duck
    buildGrid();
    const sf::Vector2f in(-300.f, 0.f);
    EXPECT_EQ(e.computeSteer(in, 300.f, enemies, grid), sf::Vector2f(-135.f, 0.f));
    // At the flank radius it heads in at full weight with a little orbit
    // (0.45), at striking range it mostly circles (orbit 1, chase 0.35);
    // both are capped at 135 px/s. With orbit sign +1 an enemy east of the
    // duck veers north.
    ASSERT_EQ(e.getOrbitSign(), 1);
    sf::Vector2f s = e.computeSteer({-110.f, 0.f}, 110.f, enemies, grid);
    EXPECT_NEAR(length(s), 135.f, 1e-3f);
    EXPECT_NEAR(s.y / s.x, 0.45f, 1e-4f);
    EXPECT_LT(s.x, 0.f);
    s = e.computeSteer({-60.f, 0.f}, 60.f, enemies, grid);
    EXPECT_NEAR(length(s), 135.f, 1e-3f);
    EXPECT_NEAR(s.y / s.x, 1.f / 0.35f, 1e-3f);
    // Farther in than 60 px the blend stays at the striking-range weights.
    const sf::Vector2f closer = e.computeSteer({-30.f, 0.f}, 30.f, enemies, grid);
    EXPECT_NEAR(closer.x, s.x, 1e-3f);
    EXPECT_NEAR(closer.y, s.y, 1e-3f);
    // On top of the duck there is nowhere to go.
    EXPECT_EQ(e.computeSteer({0.f, 0.f}, 0.f, enemies, grid), sf::Vector2f(0.f, 0.f));
}

TEST_F(EnemyBehaviourTest, TwoOnOneSpotPushApartAlongTheDiagonal) {
    const sf::Vector2f spot = playerAt() + sf::Vector2f(600.f, 0.f);
    add(Type::Skeleton, spot);
    add(Type::Skeleton, spot);
    buildGrid();
    for (const Enemy& e : enemies) {
        sf::Vector2f v(0.f, 0.f);
        e.addSeparation(v, enemies, grid, 1.f);
        EXPECT_NEAR(v.x, 50.f, 0.001f);
        EXPECT_NEAR(v.y, -50.f, 0.001f);
        EXPECT_TRUE(finite(v));
    }
    // Slot steering pushes with 0.65 of that.
    sf::Vector2f v(0.f, 0.f);
    enemies[0].addSeparation(v, enemies, grid, 0.65f);
    EXPECT_NEAR(v.x, 32.5f, 0.001f);
}

TEST_F(EnemyBehaviourTest, SeparationIgnoresTheDeadAndTheFar) {
    const sf::Vector2f spot = playerAt() + sf::Vector2f(600.f, 0.f);
    add(Type::Skeleton, spot);
    add(Type::Skeleton, spot + sf::Vector2f(45.f, 0.f)).defeat();
    add(Type::Skeleton, spot + sf::Vector2f(0.f, 90.f));
    add(Type::Skeleton, spot + sf::Vector2f(-45.f, 0.f));
    buildGrid();
    sf::Vector2f v(0.f, 0.f);
    enemies[0].addSeparation(v, enemies, grid, 1.f);
    // Only the live one 45 px west counts: half strength, pushing east.
    EXPECT_NEAR(v.x, 25.f, 1e-3f);
    EXPECT_NEAR(v.y, 0.f, 1e-3f);
}

TEST_F(EnemyBehaviourTest, SlotSteeringGoesToTheRingAndStops) {
    Enemy& e = addAt(Type::Skeleton, 300.f, 90.f);    // south of the duck
    e.assignCoordination(false, vecmath::kPi / 2.f);  // slot south
    buildGrid();
    sf::Vector2f s = e.steerToSlot(playerAt(), enemies, grid);
    EXPECT_NEAR(s.x, 0.f, 1e-3f);
    EXPECT_NEAR(s.y, -135.f, 1e-3f);
    e.setPosition(playerAt() + sf::Vector2f(0.f, 106.f + 13.f));
    s = e.steerToSlot(playerAt(), enemies, grid);
    EXPECT_EQ(s, sf::Vector2f(0.f, 0.f));
}

// ---------------------------------------------------------------------------
// Moving against the level

TEST_F(EnemyBehaviourTest, SkeletonSlidesAlongAWall) {
    // A wall column at tile 10; the skeleton stands just left of it.
    for (int y = 0; y < 43; ++y) wall(10, y);
    Enemy e(Type::Skeleton, {640.f - 31.f, 600.f});
    e.moveAndCollide({10.f, 10.f}, map);
    EXPECT_EQ(e.getPosition(), sf::Vector2f(609.f, 610.f));
}

TEST_F(EnemyBehaviourTest, BatsCrossWaterThatStopsASkeleton) {
    // A river column at tile 12.
    for (int y = 0; y < 43; ++y) wall(12, y, TileMap::Water);
    Enemy skeleton(Type::Skeleton, {12 * 64.f - 40.f, 600.f});
    Enemy bat(Type::Bat, {12 * 64.f - 40.f, 600.f});
    for (int i = 0; i < 60; ++i) {
        skeleton.moveAndCollide({5.f, 0.f}, map);
        bat.moveAndCollide({5.f, 0.f}, map);
    }
    EXPECT_LT(skeleton.getPosition().x, 12 * 64.f - 30.f);
    EXPECT_GT(bat.getPosition().x, 13 * 64.f + 100.f);
    // Bats fly over walls too, but never out of the world.
    wall(20, 9);
    Enemy high(Type::Bat, {20 * 64.f + 32.f, 9 * 64.f + 32.f});
    high.moveAndCollide({0.f, -5000.f}, map);
    EXPECT_EQ(high.getPosition(), sf::Vector2f(20 * 64.f + 32.f, 30.f));
}

struct UnwedgeCase {
    const char* name;
    sf::Vector2f start;
    sf::Vector2f expected;
};

TEST_F(EnemyBehaviourTest, UnwedgeTakesTheSmallestFreeStepLeftRightUpDown) {
    // One stone tile (10, 9) spans x 640..703 and y 576..639. A 60 px body
    // at x touches it while x + 30 >= 640 and x - 30 < 704 (rows alike).
    wall(10, 9);
    const UnwedgeCase cases[] = {
        {"one px left", {610.f, 600.f}, {609.f, 600.f}},
        {"fifteen px left", {624.f, 600.f}, {609.f, 600.f}},
        {"thirty px left", {639.f, 600.f}, {609.f, 600.f}},
        {"one px right", {733.f, 600.f}, {734.f, 600.f}},
        {"one px up", {672.f, 546.f}, {672.f, 545.f}},
        {"one px down", {672.f, 669.f}, {672.f, 670.f}},
        {"left before up", {610.f, 546.f}, {609.f, 546.f}},
        {"right before up", {733.f, 546.f}, {734.f, 546.f}},
        {"free bodies stay", {600.f, 600.f}, {600.f, 600.f}},
        // Shoved deeper than 30 px: farther out along the same order.
        {"seventy-five px left", {672.f, 608.f}, {597.f, 608.f}},
    };
    for (const UnwedgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy e(Type::Skeleton, c.start);
        e.unwedge(map);
        EXPECT_EQ(e.getPosition(), c.expected);
        Enemy bat(Type::Bat, c.start);
        bat.unwedge(map);
        EXPECT_EQ(bat.getPosition(), c.start);
    }
}

TEST_F(EnemyBehaviourTest, UnwedgeLooksUpToThreeTilesOutAndDiagonally) {
    // A block of stone 4 x 4 tiles (x and y 320..575) with free ground all
    // round: from its middle the first free body is 165 px to the left.
    for (int y = 5; y < 9; ++y)
        for (int x = 5; x < 9; ++x) wall(x, y);
    Enemy boss(Type::Boss, {448.f, 448.f});
    boss.unwedge(map);
    EXPECT_EQ(boss.getPosition(), sf::Vector2f(448.f - 165.f, 448.f));

    // Rock everywhere but the corner x, y < 384 (less the block above, which
    // still stands from 320): only the diagonal up-left leads out, 165 px
    // along each axis.
    for (int y = 0; y < 43; ++y)
        for (int x = 0; x < 43; ++x)
            if (x >= 6 || y >= 6) wall(x, y);
    Enemy skeleton(Type::Skeleton, {448.f, 448.f});
    skeleton.unwedge(map);
    EXPECT_EQ(skeleton.getPosition(), sf::Vector2f(448.f - 165.f, 448.f - 165.f));
}

TEST_F(EnemyBehaviourTest, UnwedgeGivesUpInsideSolidRock) {
    for (int y = 0; y < 43; ++y)
        for (int x = 0; x < 43; ++x) wall(x, y);
    Enemy e(Type::Skeleton, {700.f, 700.f});
    e.unwedge(map);
    EXPECT_EQ(e.getPosition(), sf::Vector2f(700.f, 700.f));
    Enemy bat(Type::Bat, {700.f, 700.f});
    bat.unwedge(map);
    EXPECT_EQ(bat.getPosition(), sf::Vector2f(700.f, 700.f));
}

TEST_F(EnemyBehaviourTest, WanderGoalsStayOffTheEdgesAndTheWalls) {
    wall(1, 1);
    add(Type::Skeleton, {31.f, 31.f});
    for (int i = 0; i < 2000; ++i) {
        enemies[0].wander(map, 0.5f);
        if (!enemies[0].hasWanderGoal()) continue;
        const sf::Vector2f g = enemies[0].getWanderGoal();
        ASSERT_GE(g.x, 30.f);
        ASSERT_GE(g.y, 30.f);
        ASSERT_LE(g.x, World::Width - 30.f);
        ASSERT_LE(g.y, World::Height - 30.f);
        ASSERT_FALSE(map.squareTouchesSolid(g, 30.f));
    }
    EXPECT_TRUE(World::contains(enemies[0].getPosition(), 30.f));
}

TEST_F(EnemyBehaviourTest, WanderingWalksSlowlyToItsGoal) {
    // The first call picks a goal and walks 40 px/s towards it, unless the
    // goal lies within 8 px: that counts as reached at once, the goal is
    // dropped and the enemy stays put. The goal is random, so run it often
    // enough to see both.
    int walkedToAGoal = 0;
    for (int run = 0; run < 200; ++run) {
        enemies.clear();
        Enemy& e = addAt(Type::Skeleton, 1000.f);
        const sf::Vector2f start = e.getPosition();
        e.wander(map, 0.016f);
        const float walked = distance(start, e.getPosition());
        if (!e.hasWanderGoal()) {
            EXPECT_EQ(walked, 0.f);
            continue;
        }
        const sf::Vector2f goal = e.getWanderGoal();
        ASSERT_GE(distance(start, goal), 8.f);
        EXPECT_NEAR(walked, 40.f * 0.016f, 1e-3f);
        EXPECT_NEAR(distance(e.getPosition(), goal), distance(start, goal) - walked, 1e-2f);
        ++walkedToAGoal;
    }
    EXPECT_GT(walkedToAGoal, 100);
}

TEST_F(EnemyBehaviourTest, NowhereToWanderMeansStandingStill) {
    // Rock all round: no goal can be found, the enemy waits a second.
    for (int y = 0; y < 43; ++y)
        for (int x = 0; x < 43; ++x)
            if (x != 5 || y != 5) wall(x, y);
    Enemy e(Type::Skeleton, {5 * 64.f + 32.f, 5 * 64.f + 32.f});
    e.wander(map, 0.016f);
    EXPECT_FALSE(e.hasWanderGoal());
    EXPECT_EQ(e.getPosition(), sf::Vector2f(5 * 64.f + 32.f, 5 * 64.f + 32.f));
}

// ---------------------------------------------------------------------------
// The boss and the slime

TEST_F(EnemyBehaviourTest, TheBossChargesAndStrikesOnItsOwnTerms) {
    Enemy& boss = addAt(Type::Boss, 300.f);
    boss.setBossSheet(0);
    act(0.5f);
    EXPECT_NEAR(distance(enemies[0].getPosition(), playerAt()), 300.f - 85.f, 0.01f);
    EXPECT_FALSE(enemies[0].hasRole());
    EXPECT_TRUE(enemies[0].isMoving());

    // Within 76 px it strikes, then waits 1.1 s; it never backs off.
    enemies[0].setPosition(playerAt() + sf::Vector2f(75.f, 0.f));
    act(0.001f);
    EXPECT_FLOAT_EQ(player.getHealth(), 4.f);
    EXPECT_FLOAT_EQ(enemies[0].getAttackCooldown(), 1.1f);
    EXPECT_FLOAT_EQ(enemies[0].getRetreatTimer(), 0.f);
    EXPECT_FLOAT_EQ(enemies[0].getAttackAnimTimer(), 0.f);
    EXPECT_LT(distance(enemies[0].getPosition(), playerAt()), 75.f);
}

TEST_F(EnemyBehaviourTest, TheBossNeedsSightWithItsBulk) {
    // A wall one tile away from the line between them: a 12 px square
    // passes, the boss's 16 px one does not.
    const sf::Vector2f duck(21 * 64.f + 32.f, 21 * 64.f + 50.f);
    player.setPosition(duck);
    wall(21, 22);
    Enemy& boss = add(Type::Boss, duck + sf::Vector2f(70.f, 0.f));
    boss.setBossSheet(1);
    EXPECT_TRUE(map.hasLineOfSight(boss.getPosition(), duck, 12.f));
    ASSERT_FALSE(map.hasLineOfSight(boss.getPosition(), duck, 16.f));
    act(0.001f);
    EXPECT_FLOAT_EQ(player.getHealth(), 5.f);
}

TEST_F(EnemyBehaviourTest, ABossWithoutASheetStaysPut) {
    Enemy& boss = addAt(Type::Boss, 300.f);
    const sf::Vector2f start = boss.getPosition();
    act(0.5f);
    EXPECT_EQ(enemies[0].getPosition(), start);
    EXPECT_EQ(enemies[0].getSprite().getTextureRect(), sf::IntRect(0, 2, 16, 16));
}

TEST_F(EnemyBehaviourTest, SlimeFiresWithinRangeThenWaits) {
    Enemy& slime = add(Type::Slime, {1000.f, 1000.f});
    EXPECT_FALSE(slime.wantsToShoot({1000.f + 481.f, 1000.f}, map));
    EXPECT_TRUE(slime.wantsToShoot({1000.f + 480.f, 1000.f}, map));
    EXPECT_FLOAT_EQ(slime.getFireCooldown(), 1.8f);
    EXPECT_FALSE(slime.wantsToShoot({1000.f + 100.f, 1000.f}, map));
    // The cooldown runs down in its update: after 1.8 s it may fire again.
    act(0.9f);
    EXPECT_FALSE(enemies[0].wantsToShoot({1100.f, 1000.f}, map));
    act(0.9f);
    EXPECT_TRUE(enemies[0].wantsToShoot({1100.f, 1000.f}, map));
}

TEST_F(EnemyBehaviourTest, SlimeNeedsSightFromItsMuzzle) {
    Enemy slime(Type::Slime, {10 * 64.f + 32.f, 10 * 64.f + 32.f});
    wall(13, 10);
    EXPECT_FALSE(slime.wantsToShoot({15 * 64.f, 10 * 64.f + 4.f}, map));
    EXPECT_FLOAT_EQ(slime.getFireCooldown(), 0.f);
    // Only live slimes shoot.
    Enemy skeleton(Type::Skeleton, {1000.f, 1000.f});
    EXPECT_FALSE(skeleton.wantsToShoot({1100.f, 1000.f}, map));
    Enemy dead(Type::Slime, {1000.f, 1000.f});
    dead.defeat();
    EXPECT_FALSE(dead.wantsToShoot({1100.f, 1000.f}, map));
}

// ---------------------------------------------------------------------------
// Odd states

TEST_F(EnemyBehaviourTest, CrowdsInCornersStayInsideTheWorldAndFinite) {
    const sf::Vector2f corners[] = {
        {0.f, 0.f}, {World::Width, 0.f}, {0.f, World::Height}, {World::Width, World::Height}};
    for (sf::Vector2f c : corners) {
        for (int i = 0; i < 6; ++i) add(Type::Skeleton, c);
        for (int i = 0; i < 3; ++i) add(Type::Bat, c);
    }
    for (int i = 0; i < 8; ++i) add(Type::Brute, playerAt());
    for (Enemy& e : enemies) e.awaken();
    for (int frame = 0; frame < 240; ++frame) step(1.f / 60.f);
    for (const Enemy& e : enemies) {
        ASSERT_TRUE(finite(e.getPosition()));
        ASSERT_TRUE(World::contains(e.getPosition(), 30.f))
            << e.getPosition().x << "," << e.getPosition().y;
    }
}

TEST_F(EnemyBehaviourTest, AnEmptyListIsNothingToDo) {
    act(0.016f);
    step(0.016f);
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(grid.getCols(), 22);
}

TEST_F(EnemyBehaviourTest, TheDeadDoNothing) {
    Enemy& e = addAt(Type::Skeleton, 40.f);
    e.defeat();
    act(0.016f);
    EXPECT_FLOAT_EQ(player.getHealth(), 5.f);
    EXPECT_EQ(enemies[0].getPosition(), playerAt() + sf::Vector2f(40.f, 0.f));
    EXPECT_FALSE(enemies[0].hasRole());
}

}  // namespace
