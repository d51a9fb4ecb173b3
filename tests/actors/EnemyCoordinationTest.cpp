// The roles around the duck: two attackers, six flank slots by bearing,
// roles that stick, and who gets none.

#include "EnemyTestSupport.hpp"

#include <gtest/gtest.h>

using namespace actors_test;
using Type = Enemy::Type;

namespace {

constexpr float kStep = vecmath::kPi / 3.f;

class CoordinationTest : public EnemyScene {
protected:
    void coordinate() { Enemy::coordinate(enemies, playerAt()); }

    // The flank slot an enemy holds, or -1 for none or an attacker.
    int slotOf(const Enemy& e) const {
        if (!e.hasRole() || e.isAttacking()) return -1;
        return static_cast<int>(std::lround(e.getSlotAngle() / kStep));
    }
};

TEST_F(CoordinationTest, TheTwoNearestAttackAndTheThirdFlanksByBearing) {
    addAt(Type::Skeleton, 200.f, 90.f);  // south
    addAt(Type::Skeleton, 100.f, 0.f);
    addAt(Type::Skeleton, 150.f, 180.f);
    coordinate();
    EXPECT_TRUE(enemies[1].isAttacking());
    EXPECT_TRUE(enemies[2].isAttacking());
    EXPECT_FLOAT_EQ(enemies[1].getSlotAngle(), 0.f);
    EXPECT_TRUE(enemies[0].hasRole());
    EXPECT_FALSE(enemies[0].isAttacking());
    // South is 90 degrees: between slots 1 (60) and 2 (120), the lower wins.
    EXPECT_EQ(slotOf(enemies[0]), 1);
}

TEST_F(CoordinationTest, RolesStickWhenAFlankerComesClosest) {
    addAt(Type::Skeleton, 100.f, 0.f);
    addAt(Type::Skeleton, 150.f, 180.f);
    addAt(Type::Skeleton, 200.f, 90.f);  // south: slot 1
    coordinate();
    ASSERT_EQ(slotOf(enemies[2]), 1);
    enemies[2].setPosition(playerAt() + sf::Vector2f(0.f, 50.f));
    coordinate();
    EXPECT_TRUE(enemies[0].isAttacking());
    EXPECT_TRUE(enemies[1].isAttacking());
    EXPECT_FALSE(enemies[2].isAttacking());
    EXPECT_EQ(slotOf(enemies[2]), 1);
    // A flanker keeps its slot while it is free, wherever it wanders.
    enemies[2].setPosition(playerAt() + sf::Vector2f(-300.f, 0.f));
    coordinate();
    EXPECT_EQ(slotOf(enemies[2]), 1);
}

TEST_F(CoordinationTest, AnAttackerThatLeavesLosesItsRoleAndANewOneIsChosen) {
    addAt(Type::Skeleton, 100.f, 0.f);
    addAt(Type::Skeleton, 150.f, 180.f);
    addAt(Type::Skeleton, 200.f, 90.f);
    coordinate();
    enemies[0].setPosition(playerAt() + sf::Vector2f(380.f, 0.f));
    coordinate();
    EXPECT_FALSE(enemies[0].hasRole());
    EXPECT_FALSE(enemies[0].isAttacking());
    EXPECT_TRUE(enemies[1].isAttacking());
    EXPECT_TRUE(enemies[2].isAttacking());
}

struct BearingCase {
    const char* name;
    float degrees;
    int slot;
};

TEST_F(CoordinationTest, FlankersTakeTheFreeSlotNearestTheirBearing) {
    const BearingCase cases[] = {
        {"east", 0.f, 0},
        {"due west, h = pi", 180.f, 3},
        {"-100 degrees", -100.f, 4},
        {"halfway between 3 and 4", -150.f, 3},
        {"just below east", 29.f, 0},
        {"just past half a slot", 31.f, 1},
    };
    for (const BearingCase& c : cases) {
        SCOPED_TRACE(c.name);
        enemies.clear();
        addAt(Type::Skeleton, 60.f, 0.f);
        addAt(Type::Skeleton, 70.f, 0.f);
        addAt(Type::Skeleton, 200.f, c.degrees);
        coordinate();
        EXPECT_EQ(slotOf(enemies[2]), c.slot);
    }
}

TEST_F(CoordinationTest, ATakenSlotSendsTheNextFlankerToTheNearestFreeOne) {
    addAt(Type::Skeleton, 60.f, 0.f);
    addAt(Type::Skeleton, 70.f, 0.f);
    addAt(Type::Skeleton, 200.f, 180.f);  // slot 3
    addAt(Type::Skeleton, 210.f, 170.f);  // 3 is taken: 2 (120) is nearer than 4 (240)
    addAt(Type::Skeleton, 220.f, 180.f);  // 3 and 2 are taken: 4 (60 away) beats 1
    coordinate();
    EXPECT_EQ(slotOf(enemies[2]), 3);
    EXPECT_EQ(slotOf(enemies[3]), 2);
    EXPECT_EQ(slotOf(enemies[4]), 4);
}

TEST_F(CoordinationTest, SixFlankSlotsThenSlotZeroForTheRest) {
    addAt(Type::Skeleton, 50.f, 0.f);
    addAt(Type::Skeleton, 55.f, 0.f);
    // Seven flankers all due east, farther and farther.
    for (int i = 0; i < 7; ++i) addAt(Type::Skeleton, 100.f + 20.f * i, 0.f);
    coordinate();
    std::vector<int> slots;
    for (int i = 2; i < 9; ++i) slots.push_back(slotOf(enemies[i]));
    // Nearest first: 0, then the neighbours 1 and 5, then 2, 4, 3; the
    // seventh gets slot 0 although it is taken.
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 5, 2, 4, 3, 0}));
}

TEST_F(CoordinationTest, WhoGetsNoRole) {
    addAt(Type::Slime, 50.f);
    Enemy& boss = addAt(Type::Boss, 60.f);
    boss.setBossSheet(0);
    addAt(Type::Skeleton, 70.f).defeat();
    addAt(Type::Skeleton, 380.f, 90.f);
    addAt(Type::Bat, 379.f, 180.f);
    addAt(Type::Brute, 300.f, -90.f);
    // A stale role is cleared for all of them.
    for (Enemy& e : enemies) e.assignCoordination(true, 1.f);
    enemies[5].clearCoordination();
    coordinate();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(enemies[i].hasRole());
        EXPECT_FALSE(enemies[i].isAttacking());
        EXPECT_FLOAT_EQ(enemies[i].getSlotAngle(), 0.f);
    }
    // The bat just inside the radius and the brute attack.
    EXPECT_TRUE(enemies[4].isAttacking());
    EXPECT_TRUE(enemies[5].isAttacking());
}

TEST_F(CoordinationTest, NobodyNearIsNothingToHandOut) {
    coordinate();
    addAt(Type::Skeleton, 1000.f);
    coordinate();
    EXPECT_FALSE(enemies[0].hasRole());
}

}  // namespace
