// The strike tells: who winds up, when and how near, and that the enemies of
// a running level show it (or not) as the rule says.

#include "EnemyTestSupport.hpp"

#include "actors/StrikeTell.hpp"

#include <gtest/gtest.h>

using namespace actors_test;
using Type = Enemy::Type;

namespace {

struct TellCase {
    const char* name;
    Type type;
    bool attacker;
    float distance;
    float cooldownLeft;
    bool inSight;
    bool shows;
};

TEST(StrikeTellRule, ByTypeRoleReachCooldownAndSight) {
    const TellCase cases[] = {
        // Attackers of the three walking kinds: 1.5 x 60 px, 0.3 s.
        {"skeleton in reach, ready", Type::Skeleton, true, 50.f, 0.f, true, true},
        {"skeleton at 1.5 x reach", Type::Skeleton, true, 90.f, 0.3f, true, true},
        {"skeleton just beyond", Type::Skeleton, true, 90.5f, 0.f, true, false},
        {"skeleton cooling down", Type::Skeleton, true, 50.f, 0.31f, true, false},
        {"skeleton behind a wall", Type::Skeleton, true, 50.f, 0.f, false, false},
        {"brute attacker", Type::Brute, true, 80.f, 0.1f, true, true},
        {"bat attacker", Type::Bat, true, 89.f, 0.2f, true, true},
        // Flankers never strike, so they never wind up.
        {"skeleton flanker", Type::Skeleton, false, 50.f, 0.f, true, false},
        {"brute flanker", Type::Brute, false, 50.f, 0.f, true, false},
        {"bat flanker", Type::Bat, false, 50.f, 0.f, true, false},
        // The boss: 1.5 x 76 px, role or not.
        {"boss at 1.5 x reach", Type::Boss, false, 114.f, 0.3f, true, true},
        {"boss beyond", Type::Boss, false, 114.5f, 0.f, true, false},
        {"boss cooling down", Type::Boss, false, 60.f, 0.5f, true, false},
        {"boss unseen", Type::Boss, false, 60.f, 0.f, false, false},
        // The slime: its ball is due and the duck is in its range.
        {"slime in range, due", Type::Slime, false, 480.f, 0.3f, true, true},
        {"slime out of range", Type::Slime, false, 481.f, 0.f, true, false},
        {"slime not yet due", Type::Slime, false, 200.f, 0.4f, true, false},
        {"slime unseen", Type::Slime, false, 200.f, 0.f, false, false},
    };
    for (const TellCase& c : cases) {
        EXPECT_EQ(tells::showsTell(c.type, c.attacker, c.distance, c.cooldownLeft, c.inSight),
                  c.shows)
            << c.name;
    }
}

class StrikeTellScene : public EnemyScene {};

// Two attackers and a flanker around the duck: the attackers in reach wind
// up (the skeleton with its club drawn back), the flanker never does.
TEST_F(StrikeTellScene, AttackersWindUpFlankersDoNot) {
    addAt(Type::Skeleton, 85.f, 0.f);
    addAt(Type::Skeleton, 86.f, 120.f);
    addAt(Type::Skeleton, 87.f, 240.f);
    act(0.001f);
    int attackers = 0;
    for (const Enemy& e : enemies) {
        if (e.isAttacking()) {
            ++attackers;
            EXPECT_TRUE(e.showsStrikeTell());
            EXPECT_EQ(e.getSprite().getTextureRect(), sf::IntRect(0, 20, 16, 16));
        } else {
            EXPECT_FALSE(e.showsStrikeTell());
        }
    }
    EXPECT_EQ(attackers, 2);
}

// After its strike the attacker shows nothing until the last 0.3 s of its
// 1.3 s cooldown.
TEST_F(StrikeTellScene, TellComesBackForTheLastMomentsOfTheCooldown) {
    Enemy& skeleton = addAt(Type::Skeleton, 50.f);
    act(0.001f);
    ASSERT_GT(skeleton.getAttackCooldown(), 1.f) << "it should have struck";
    EXPECT_FALSE(skeleton.showsStrikeTell());
    // Keep it next to the duck while the cooldown runs out.
    float shownAt = -1.f;
    for (int i = 0; i < 140 && shownAt < 0.f; ++i) {
        skeleton.setPosition(playerAt() + sf::Vector2f(70.f, 0.f));
        act(0.01f);
        if (skeleton.showsStrikeTell()) shownAt = skeleton.getAttackCooldown();
    }
    EXPECT_GE(shownAt, 0.f);
    EXPECT_LE(shownAt, tells::kLeadTime);
}

// A wall between them hides the wind-up like it stops the strike.
TEST_F(StrikeTellScene, NoTellWithoutSight) {
    const sf::Vector2i duckTile(static_cast<int>(playerAt().x) / TileMap::kTileSize,
                                static_cast<int>(playerAt().y) / TileMap::kTileSize);
    for (int dy = -2; dy <= 2; ++dy) wall(duckTile.x + 1, duckTile.y + dy);
    Enemy& slime = add(Type::Slime, playerAt() + sf::Vector2f(200.f, 0.f));
    act(0.001f);
    EXPECT_FALSE(slime.showsStrikeTell());
}

TEST_F(StrikeTellScene, HitFlashesForATenthOfASecond) {
    Enemy& brute = addAt(Type::Brute, 300.f);
    brute.takeHit();
    EXPECT_FLOAT_EQ(brute.getHitFlash(), Enemy::kHitFlashTime);
    act(0.06f);
    EXPECT_GT(brute.getHitFlash(), 0.f);
    act(0.05f);
    EXPECT_EQ(brute.getHitFlash(), 0.f);
}

}  // namespace
