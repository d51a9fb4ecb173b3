// The duck's health, timed effects, fog form, shells and reset.

#include "TestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace actors_test;

namespace {

// Exercises a Player through its public calls and checks what its getters report afterwards. Each
// test starts from a fresh fixture holding its own player and open map, so tests share no duck
// state. Timers move only when a test passes time through run or update, which lets a test place a
// hit just before or just after a protection ends. The order of setup calls matters throughout,
// since a lock, fog form, a dash, invulnerability or a recent hit each makes takeDamage refuse.
class PlayerStateTest : public ::testing::Test {
protected:
    // World is shared by the whole test program, so it is put back after each test. GoogleTest
    // calls TearDown before the fixture's members are destroyed.
    void TearDown() override { World::resetToDefaults(); }

    // Skin calls look for assets under the working folder: an empty one.
    TempDir workDir;
    // Must stay declared after workDir: members are built in declaration order, and this
    // initializer reads workDir.path. Destruction runs in reverse, so this object goes before the
    // folder object does.
    WorkingDir inWorkDir{workDir.path};
    FakeKeyboard keys;
    TileMap map = openMap(43, 43);
    Player player = quietPlayer();
};

TEST_F(PlayerStateTest, StartsAsANewDuck) {
    EXPECT_EQ(player.getMaxHearts(), 5);
    EXPECT_FLOAT_EQ(player.getHealth(), 5.f);
    EXPECT_EQ(player.getPosition(), sf::Vector2f(World::Width / 2.f, World::Height / 2.f));
    EXPECT_TRUE(player.isFacingRight());
    EXPECT_FALSE(player.isLocked());
    EXPECT_FALSE(player.isJumping());
    EXPECT_FALSE(player.isDashing());
    EXPECT_FALSE(player.isFog());
    EXPECT_FLOAT_EQ(player.getFogDuration(), 7.f);
    EXPECT_FALSE(player.hasGun());
    EXPECT_EQ(player.getWeapon(), Player::Weapon::Shotgun);
    // Pins the numeric value, so adding an enumerator ahead of Shotgun or renumbering it fails
    // here.
    EXPECT_EQ(static_cast<int>(Player::Weapon::Shotgun), 1);
    EXPECT_EQ(player.getAmmo(), 0);
    EXPECT_EQ(player.getDashDir(), sf::Vector2f(1.f, 0.f));
    EXPECT_EQ(player.getCollisionBox().width, 60.f);
    EXPECT_EQ(player.getCollisionBox().height, 60.f);
    EXPECT_FLOAT_EQ(Player::kDashSpeed, 900.f);
    EXPECT_FLOAT_EQ(Player::kDashDuration, 0.2f);
    EXPECT_FLOAT_EQ(Player::kDashCooldown, 0.6f);
    EXPECT_FLOAT_EQ(Player::kJumpHeight, 40.f);
    EXPECT_FLOAT_EQ(Player::kJumpDuration, 0.5f);
}

// ---------------------------------------------------------------------------
// Damage

struct RefusalCase {
    // Becomes the last part of the generated test name, so it must be unique in the list and use
    // only characters GoogleTest accepts there.
    const char* name;
    // Takes the player by reference, so it puts the fixture's own duck into the protected state.
    std::function<void(Player&)> arrange;
};

class DamageRefusalTest : public PlayerStateTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DamageRefusalTest, RefusedAndNothingChanges) {
    GetParam().arrange(player);
    // Read after arrange because HurtGrace and AllAtOnce have already started this timer. A
    // refused hit must leave it alone, as well as the health.
    const float hurt = player.getHurtTimer();
    EXPECT_FALSE(player.takeDamage(1.f));
    EXPECT_FLOAT_EQ(player.getHealth(), 5.f);
    EXPECT_FLOAT_EQ(player.getHurtTimer(), hurt);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, DamageRefusalTest,
    ::testing::Values(RefusalCase{"Locked", [](Player& p) { p.setLocked(true); }},
                      RefusalCase{"Invulnerable", [](Player& p) { p.setInvulnerable(2.f); }},
                      RefusalCase{"Dashing", [](Player& p) { p.tryStartDash(); }},
                      RefusalCase{"HurtGrace",
                                  [](Player& p) {
                                      // A hit of 0 is accepted and starts the 0.6 second grace
                                      // period, yet health stays at 5 as the shared test body
                                      // expects. A failed ASSERT here leaves only this lambda, not
                                      // the test that called it.
                                      ASSERT_TRUE(p.takeDamage(0.f));
                                      ASSERT_FLOAT_EQ(p.getHurtTimer(), 0.6f);
                                  }},
                      RefusalCase{"FogForm", [](Player& p) { p.setFog(true); }},
                      RefusalCase{"AllAtOnce",
                                  [](Player& p) {
                                      // Has to come first: each protection set below would refuse
                                      // this hit, and the grace period would never start.
                                      p.takeDamage(0.f);
                                      p.setInvulnerable(1.f);
                                      p.tryStartDash();
                                      p.setFog(true);
                                      p.setLocked(true);
                                  }}),
    [](const ::testing::TestParamInfo<RefusalCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

TEST_F(PlayerStateTest, DamageTakenStartsTheGracePeriod) {
    EXPECT_TRUE(player.takeDamage(1.f));
    EXPECT_FLOAT_EQ(player.getHealth(), 4.f);
    EXPECT_FLOAT_EQ(player.getHurtTimer(), 0.6f);
    EXPECT_FALSE(player.takeDamage(1.f));
    // Leaves about 0.01 of the 0.6 seconds, so the next hit is still refused. The further 0.02
    // seconds passes the end, and a hit of 0.5 takes 4 to 3.5. If a refused hit restarted the
    // timer, that last hit would fail.
    run(player, map, 0.59f, 0.01f);
    EXPECT_FALSE(player.takeDamage(1.f));
    run(player, map, 0.02f, 0.01f);
    EXPECT_TRUE(player.takeDamage(0.5f));
    EXPECT_FLOAT_EQ(player.getHealth(), 3.5f);
}

TEST_F(PlayerStateTest, DamageIsClampedIntoTheHearts) {
    player.setLocked(false);
    ASSERT_TRUE(player.takeDamage(3.5f));
    EXPECT_FLOAT_EQ(player.getHealth(), 1.5f);
    // Outlasts the 0.6 second grace period; otherwise the next hit would be refused.
    run(player, map, 0.7f, 0.05f);
    // A hit of 2 at 1.5 hearts leaves 0.
    ASSERT_TRUE(player.takeDamage(2.f));
    EXPECT_FLOAT_EQ(player.getHealth(), 0.f);
    // A negative hit heals, but never above the containers.
    run(player, map, 0.7f, 0.05f);
    // A duck at 0 health still accepts a hit. Here 0 - (-100) gives 100, which is cut to the 5
    // containers.
    ASSERT_TRUE(player.takeDamage(-100.f));
    EXPECT_FLOAT_EQ(player.getHealth(), 5.f);
}

TEST_F(PlayerStateTest, ProtectionsEndWithTheirTimers) {
    player.setInvulnerable(0.3f);
    player.setInvulnerable(0.1f);  // the longer time stays
    EXPECT_FLOAT_EQ(player.getInvulnTimer(), 0.3f);
    EXPECT_TRUE(player.isInvulnerable());
    // Runs past the 0.3 seconds left, and the timer must stop at exactly 0 instead of going
    // negative.
    run(player, map, 0.35f, 0.05f);
    EXPECT_FALSE(player.isInvulnerable());
    EXPECT_FLOAT_EQ(player.getInvulnTimer(), 0.f);
    player.tryStartDash();
    EXPECT_FALSE(player.takeDamage(1.f));
    // Longer than the 0.2 second dash but shorter than the 0.6 second grace period, so the final
    // hit also proves that the one refused during the dash started no grace.
    run(player, map, 0.25f, 0.05f);
    EXPECT_FALSE(player.isDashing());
    EXPECT_TRUE(player.takeDamage(1.f));
}

// ---------------------------------------------------------------------------
// Healing and heart containers

TEST_F(PlayerStateTest, HealFillsToExactlyMaxHearts) {
    player.takeDamage(3.25f);
    // Healing works during the grace period that the hit just started: 5 - 3.25 + 1 = 2.75.
    player.heal(1.f);
    EXPECT_FLOAT_EQ(player.getHealth(), 2.75f);
    player.heal(1000.f);
    EXPECT_FLOAT_EQ(player.getHealth(), 5.f);
    // A negative amount lowers health and stops at 0. AddHeartTest relies on this to set an exact
    // health.
    player.heal(-1000.f);
    EXPECT_FLOAT_EQ(player.getHealth(), 0.f);
}

struct HeartCase {
    const char* name;
    int containers;  // containers before addHeart
    float health;    // health before addHeart
    int expectedMax;
    float expectedHealth;
};

class AddHeartTest : public PlayerStateTest, public ::testing::WithParamInterface<HeartCase> {};

TEST_P(AddHeartTest, AddsAContainerUpToTen) {
    const HeartCase& c = GetParam();
    // Counts up from the 5 starting containers. A case must ask for 5 to 10: fewer fails the
    // assertion below, and more would loop forever because addHeart stops at 10.
    while (player.getMaxHearts() < c.containers) {
        player.addHeart();
    }
    ASSERT_EQ(player.getMaxHearts(), c.containers);
    // Empties the health first, so the next heal sets exactly c.health. Using takeDamage would
    // start the grace period as well.
    player.heal(-1000.f);
    player.heal(c.health);
    // A new container arrives filled: 2.5 of 5 becomes 3.5 of 6. At ten containers the call
    // changes neither number, so 7 of 10 stays 7 and is not healed.
    player.addHeart();
    EXPECT_EQ(player.getMaxHearts(), c.expectedMax);
    EXPECT_FLOAT_EQ(player.getHealth(), c.expectedHealth);
}

INSTANTIATE_TEST_SUITE_P(Hearts, AddHeartTest,
                         ::testing::Values(HeartCase{"FromFiveFull", 5, 5.f, 6, 6.f},
                                           HeartCase{"FromFiveHurt", 5, 2.5f, 6, 3.5f},
                                           HeartCase{"NineToTen", 9, 9.f, 10, 10.f},
                                           HeartCase{"NineHurt", 9, 4.f, 10, 5.f},
                                           HeartCase{"TenChangesNothing", 10, 7.f, 10, 7.f},
                                           HeartCase{"TenFullStays", 10, 10.f, 10, 10.f}),
                         [](const ::testing::TestParamInfo<HeartCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST_F(PlayerStateTest, ContainersNeverPassTen) {
    for (int i = 0; i < 20; ++i) {
        player.addHeart();
    }
    EXPECT_EQ(player.getMaxHearts(), 10);
    player.heal(1000.f);
    EXPECT_FLOAT_EQ(player.getHealth(), 10.f);
}

// ---------------------------------------------------------------------------
// Timed effects and fog form

TEST_F(PlayerStateTest, SpeedBoostKeepsTheLongerTime) {
    player.setSpeedBoost(5.f);
    player.setSpeedBoost(2.f);
    // The two times are neither added nor replaced: 5 and then 2 gives 5, not 7 or 2.
    EXPECT_FLOAT_EQ(player.getSpeedTimer(), 5.f);
    run(player, map, 1.f, 0.05f);
    // Twenty float steps of 0.05 gather rounding error, hence the tolerance. The later check for 0
    // can be exact because the timer is clamped there.
    EXPECT_NEAR(player.getSpeedTimer(), 4.f, 1e-4f);
    run(player, map, 5.f, 0.05f);
    EXPECT_FLOAT_EQ(player.getSpeedTimer(), 0.f);
}

TEST_F(PlayerStateTest, FogUsesTheLastDuration) {
    player.setFog(true);
    EXPECT_TRUE(player.isFog());
    EXPECT_FLOAT_EQ(player.getFogTimer(), 7.f);
    run(player, map, 2.f, 0.05f);
    // The weed and the handover: fog on, then 8 seconds.
    player.setFogDuration(8.f);
    // In fog form the new duration also overwrites the running timer, which was down to about 5.
    EXPECT_FLOAT_EQ(player.getFogTimer(), 8.f);
    player.setFog(false);
    EXPECT_FALSE(player.isFog());
    player.setFog(true);
    EXPECT_FLOAT_EQ(player.getFogTimer(), 8.f);
    // Setting the duration while not in fog form only stores it.
    player.setFog(false);
    // Only the lack of change is checked, so the test does not fix what the timer holds after fog
    // form is left.
    const float left = player.getFogTimer();
    player.setFogDuration(3.f);
    EXPECT_FLOAT_EQ(player.getFogTimer(), left);
    EXPECT_FALSE(player.isFog());
}

TEST_F(PlayerStateTest, FogRunsOutByItself) {
    player.setFog(true);
    // Must follow setFog, which loads the timer with the stored 7 seconds; this call then cuts it
    // to 0.5. A shorter time therefore replaces a longer one, unlike with setSpeedBoost and
    // setInvulnerable.
    player.setFogDuration(0.5f);
    run(player, map, 0.45f, 0.05f);
    EXPECT_TRUE(player.isFog());
    run(player, map, 0.1f, 0.05f);
    EXPECT_FALSE(player.isFog());
    EXPECT_FLOAT_EQ(player.getFogTimer(), 0.f);
}

TEST_F(PlayerStateTest, FogTimerRunsWhileLocked) {
    player.setFog(true);
    player.setLocked(true);
    run(player, map, 1.f, 0.05f);
    // A lock does not pause the fog: 7 - 1 leaves about 6 seconds.
    EXPECT_NEAR(player.getFogTimer(), 6.f, 1e-3f);
    EXPECT_EQ(player.getAnimState(), AnimState::Idle);
}

// ---------------------------------------------------------------------------
// Shotgun and shells

TEST_F(PlayerStateTest, AmmoIsNeverNegative) {
    player.setAmmo(-5);
    EXPECT_EQ(player.getAmmo(), 0);
    EXPECT_FALSE(player.hasAmmo());
    EXPECT_FALSE(player.tryConsumeAmmo());
    EXPECT_EQ(player.getAmmo(), 0);
    player.setAmmo(2);
    EXPECT_TRUE(player.hasAmmo());
    // Returns true only when a shell was there to take, so two shells give two successes, and the
    // third call fails without going below 0.
    EXPECT_TRUE(player.tryConsumeAmmo());
    EXPECT_TRUE(player.tryConsumeAmmo());
    EXPECT_FALSE(player.tryConsumeAmmo());
    EXPECT_EQ(player.getAmmo(), 0);
}

TEST_F(PlayerStateTest, GunAndWeapon) {
    QuietStderr quiet;  // the skins are missing here
    player.setHasGun(true);
    EXPECT_TRUE(player.hasGun());
    player.setWeapon(Player::Weapon::Shotgun);
    EXPECT_EQ(player.getWeapon(), Player::Weapon::Shotgun);
    player.setHasGun(false);
    EXPECT_FALSE(player.hasGun());
    player.setHasGun(true);
    player.loadDefaultSkin();  // the default skin puts the gun away
    EXPECT_FALSE(player.hasGun());
    player.setHasGun(true);
    player.setSkin("sprites/Duck/Desert");  // another skin keeps it
    EXPECT_TRUE(player.hasGun());
}

// ---------------------------------------------------------------------------
// Reset

TEST_F(PlayerStateTest, ResetRestoresTheNewDuckButKeepsSomeValues) {
    QuietStderr quiet;  // the skins are missing here
    for (int i = 0; i < 3; ++i) {
        player.addHeart();
    }
    // Comes before the invulnerability, fog and lock below, which would refuse it. It leaves 6 of
    // 8 hearts and a running hurt timer for reset to clear.
    player.takeDamage(2.f);
    player.setPosition({100.f, 100.f});
    player.setSpeedBoost(3.f);
    player.setInvulnerable(3.f);
    player.setFogDuration(8.f);
    player.setFog(true);
    player.setHasGun(true);
    player.setAmmo(7);
    player.applyRecoil(200.f);
    player.setJumpBlocked(true);
    player.setLocked(true);
    // One short step lets the tilt begin to fall, so the check at the end can tell a kept tilt
    // from one set afresh.
    player.update(0.01f, map);

    player.reset();
    EXPECT_EQ(player.getMaxHearts(), 5);
    EXPECT_FLOAT_EQ(player.getHealth(), 5.f);
    EXPECT_EQ(player.getPosition(), sf::Vector2f(World::Width / 2.f, World::Height / 2.f));
    EXPECT_FLOAT_EQ(player.getSpeedTimer(), 0.f);
    EXPECT_FLOAT_EQ(player.getInvulnTimer(), 0.f);
    EXPECT_FLOAT_EQ(player.getHurtTimer(), 0.f);
    EXPECT_FALSE(player.isFog());
    EXPECT_FLOAT_EQ(player.getFogTimer(), 0.f);
    EXPECT_FALSE(player.hasGun());
    EXPECT_EQ(player.getAmmo(), 0);
    EXPECT_FALSE(player.isJumpBlocked());
    EXPECT_FALSE(player.isDashing());
    EXPECT_EQ(player.getVelocity(), sf::Vector2f(0.f, 0.f));
    EXPECT_TRUE(player.isFacingRight());
    // Kept: the fog duration, the lock, the knock-back and the tilt.
    EXPECT_FLOAT_EQ(player.getFogDuration(), 8.f);
    // Callers have to unlock the duck themselves after a reset; until then it refuses damage.
    EXPECT_TRUE(player.isLocked());
    EXPECT_FLOAT_EQ(player.getRecoilSpeed(), 200.f);
    // The tilt has dropped from 14 to 13.1 while the recoil speed is still the full 200.
    EXPECT_NEAR(player.getRecoilTilt(), 14.f - 0.9f, 1e-4f);
}

TEST_F(PlayerStateTest, ResetEndsADashAndClearsItsCooldown) {
    QuietStderr quiet;  // the skins are missing here
    player.tryStartDash();
    // Only 0.05 of the 0.2 seconds has passed, so reset meets a dash in progress.
    player.update(0.05f, map);
    player.reset();
    EXPECT_FALSE(player.isDashing());
    EXPECT_FLOAT_EQ(player.getDashCooldown(), 0.f);
    EXPECT_EQ(player.getDashDir(), sf::Vector2f(1.f, 0.f));
    // No time passes between the reset and this call, so the new dash depends on the cooldown
    // having been cleared.
    player.tryStartDash();
    EXPECT_TRUE(player.isDashing());
}

TEST_F(PlayerStateTest, MovedDuckKeepsItsState) {
    player.setAmmo(3);
    player.takeDamage(1.f);
    Player moved(std::move(player));
    EXPECT_EQ(moved.getAmmo(), 3);
    EXPECT_FLOAT_EQ(moved.getHealth(), 4.f);
    // A second complete duck whose own state, with no shells, must be overwritten by the move
    // assignment.
    Player assigned = quietPlayer();
    assigned = std::move(moved);
    EXPECT_EQ(assigned.getAmmo(), 3);
    // No update has run since the hit, so the timer must arrive with its full 0.6 seconds after
    // both moves.
    EXPECT_FLOAT_EQ(assigned.getHurtTimer(), 0.6f);
}

}  // namespace
