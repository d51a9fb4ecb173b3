// The gentler game's wind-up: a blow (a fighter's, the boss's) or a slime's
// ball waits for it, the enemy shows its tell meanwhile, and a duck that got
// out of reach is not hit. Without a wind-up everything lands at once.

#include "EnemyTestSupport.hpp"

#include <gtest/gtest.h>

using namespace actors_test;
using Type = Enemy::Type;

namespace {

constexpr float kWindUp = 0.35f;
constexpr float kRecovery = 0.5f;

class StrikeWindUpTest : public EnemyScene {
protected:
    // Runs the wind-up out in steps of 0.01 s, the duck staying or leaving.
    void windUp(Enemy& e, bool duckLeaves) {
        for (int i = 0; i < 36; ++i) {
            if (duckLeaves) e.setPosition(playerAt() - sf::Vector2f(150.f, 0.f));
            act(0.01f);
        }
    }
};

TEST_F(StrikeWindUpTest, AFightersBlowLandsOnlyAfterItsWindUpAndOnlyInReach) {
    for (const bool duckLeaves : {false, true}) {
        SCOPED_TRACE(duckLeaves ? "the duck gets away" : "the duck stays");
        enemies.clear();
        player.restoreHearts(5, 5);
        Enemy& e = addAt(Type::Skeleton, 50.f, 180.f);
        e.setStrikeWindUp(kWindUp, kRecovery);
        act(0.01f);
        // Winding up: the tell shows, nothing has landed, it stands.
        EXPECT_TRUE(enemies[0].isWindingUp());
        EXPECT_TRUE(enemies[0].showsStrikeTell());
        EXPECT_FLOAT_EQ(player.getHealth(), 5.f);
        EXPECT_FALSE(enemies[0].isMoving());
        windUp(enemies[0], duckLeaves);
        EXPECT_FALSE(enemies[0].isWindingUp());
        if (duckLeaves) {
            EXPECT_FLOAT_EQ(player.getHealth(), 5.f);
            EXPECT_LE(enemies[0].getAttackCooldown(), kRecovery);
            EXPECT_GT(enemies[0].getAttackCooldown(), 0.f);
        } else {
            EXPECT_FLOAT_EQ(player.getHealth(), 4.f);
            EXPECT_GT(enemies[0].getAttackCooldown(), 1.f);
        }
    }
}

TEST_F(StrikeWindUpTest, TheBossWindsUpToo) {
    Enemy& boss = addAt(Type::Boss, 70.f);
    boss.setBossSheet(0);
    boss.setStrikeWindUp(kWindUp, kRecovery);
    act(0.01f);
    EXPECT_TRUE(enemies[0].isWindingUp());
    EXPECT_FLOAT_EQ(player.getHealth(), 5.f);
    for (int i = 0; i < 36; ++i) {
        enemies[0].setPosition(playerAt() + sf::Vector2f(70.f, 0.f));
        act(0.01f);
    }
    EXPECT_FLOAT_EQ(player.getHealth(), 4.f);
}

TEST_F(StrikeWindUpTest, ASlimesBallFliesAfterItsWindUpAtADuckStillInRange) {
    for (const bool duckLeaves : {false, true}) {
        SCOPED_TRACE(duckLeaves ? "the duck gets away" : "the duck stays");
        enemies.clear();
        Enemy& slime = add(Type::Slime, {1000.f, 1000.f});
        slime.setStrikeWindUp(kWindUp, kRecovery);
        const sf::Vector2f near(1100.f, 1000.f), far(1600.f, 1000.f);
        EXPECT_FALSE(enemies[0].wantsToShoot(near, map));  // the wind-up starts
        EXPECT_TRUE(enemies[0].isWindingUp());
        act(0.2f);
        EXPECT_FALSE(enemies[0].wantsToShoot(near, map));
        act(0.2f);
        EXPECT_EQ(enemies[0].wantsToShoot(duckLeaves ? far : near, map), !duckLeaves);
        EXPECT_FLOAT_EQ(enemies[0].getFireCooldown(), duckLeaves ? kRecovery : 1.8f);
    }
}

TEST_F(StrikeWindUpTest, AHeldFireDropsTheWindUp) {
    Enemy& slime = add(Type::Slime, {1000.f, 1000.f});
    slime.setStrikeWindUp(kWindUp, kRecovery);
    EXPECT_FALSE(enemies[0].wantsToShoot({1100.f, 1000.f}, map));
    act(0.4f);
    enemies[0].holdFire();
    EXPECT_FALSE(enemies[0].isWindingUp());
    // Back in view, it winds up anew before it fires.
    EXPECT_FALSE(enemies[0].wantsToShoot({1100.f, 1000.f}, map));
    EXPECT_TRUE(enemies[0].isWindingUp());
}

TEST_F(StrikeWindUpTest, ABossOfFewerHitPointsKeepsTheFewer) {
    Enemy boss(Type::Boss, {500.f, 500.f});
    const int full = boss.getMaxHp();
    boss.setMaxHp(full / 3);
    EXPECT_EQ(boss.getMaxHp(), full / 3);
    EXPECT_EQ(boss.getHp(), full / 3);
    boss.setMaxHp(0);
    EXPECT_EQ(boss.getMaxHp(), 1);
}

}  // namespace
