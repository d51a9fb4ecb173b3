// The duck's movement model with simulated keys: walking, sprinting,
// crouching, hopping, dashing, knock-back, fog form and the margin box.

#include "TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

using namespace actors_test;
using Key = sf::Keyboard::Key;

namespace {

// Drives a Player frame by frame with simulated keys and compares its position, speed and timers
// with worked-out numbers. A test sets keys or flags, advances time with frame() or run(), and
// reads the result. The player sees the keys through the shared reader that FakeKeyboard stands
// behind, so a second Player in the same test reacts to the same keys. World's size is static and
// is put back after each test. Order matters in many tests: a release must be seen by a frame
// before a new press counts, and a lock or fog form must come after the hop or dash it is meant to
// meet.
class PlayerMovementTest : public ::testing::Test {
protected:
    void TearDown() override { World::resetToDefaults(); }

    // Adds to the keys already down and releases none. A test that changes direction has to call
    // releaseAll() first, or the old and new keys act together.
    void hold(std::initializer_list<Key> list) {
        for (Key k : list) {
            keys.press(k);
        }
    }

    // Skin calls look for assets under the working folder: an empty one.
    TempDir workDir;
    // Declared after workDir, whose path it needs, and before the player, so that the player is
    // made inside the empty folder.
    WorkingDir inWorkDir{workDir.path};
    FakeKeyboard keys;
    TileMap map = openMap(43, 43);
    Player player = quietPlayer();
};

// ---------------------------------------------------------------------------
// Walking

struct TopSpeedCase {
    const char* name;
    bool sprint;
    bool crouch;
    bool boost;
    float expected;
};

class TopSpeedTest : public PlayerMovementTest,
                     public ::testing::WithParamInterface<TopSpeedCase> {};

// The factors multiply: sprint 1.5, crouch 0.5 and boost 1.35 on a base of 240. All three together
// give 240 * 1.5 * 0.5 * 1.35 = 243.
TEST_P(TopSpeedTest, ReachesTopSpeed) {
    const TopSpeedCase& c = GetParam();
    if (c.crouch) {
        // Hold the crouch key for the delay before walking.
        run(player, map, 0.75f, 0.01f, true);
        ASSERT_TRUE(player.isCrouching());
    }
    if (c.boost) {
        // Long enough to outlast the test, so the boost cannot end while the speed is being
        // measured.
        player.setSpeedBoost(100.f);
    }
    hold({Key::D});
    if (c.sprint) {
        hold({Key::LShift});
    }
    // One second leaves ample time to level off: at 2600 per second even 486 is reached in about
    // 0.19 s.
    run(player, map, 1.f, 0.01f, c.crouch);
    EXPECT_NEAR(player.getVelocity().x, c.expected, 1e-2f);
    EXPECT_FLOAT_EQ(player.getVelocity().y, 0.f);
    // One more frame moves the duck by exactly top speed times dt.
    const float before = player.getPosition().x;
    // The crouch flag has to be passed on here too, since a frame without it would stand the duck
    // up and change its speed.
    frame(player, map, 0.01f, c.crouch);
    EXPECT_NEAR(player.getPosition().x - before, c.expected * 0.01f, 1e-2f);
    EXPECT_TRUE(player.isMoving());
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, TopSpeedTest,
    ::testing::Values(TopSpeedCase{"Walk", false, false, false, 240.f},
                      TopSpeedCase{"Sprint", true, false, false, 360.f},
                      TopSpeedCase{"CrouchWalk", false, true, false, 120.f},
                      TopSpeedCase{"CrouchSprint", true, true, false, 180.f},
                      TopSpeedCase{"BoostWalk", false, false, true, 324.f},
                      TopSpeedCase{"BoostSprint", true, false, true, 486.f},
                      TopSpeedCase{"BoostCrouchWalk", false, true, true, 162.f},
                      TopSpeedCase{"BoostCrouchSprint", true, true, true, 243.f}),
    [](const ::testing::TestParamInfo<TopSpeedCase>& testInfo) {
        // The generator must return a std::string, so the plain character pointer is converted.
        return std::string(testInfo.param.name);
    });

// Each frame of 0.01 s adds 2600 * 0.01 = 26. Ten frames would make 260, so the last check also
// shows the cap at 240.
TEST_F(PlayerMovementTest, AccelerationIsAtMost2600PerSecond) {
    hold({Key::D});
    frame(player, map, 0.01f);
    EXPECT_NEAR(player.getVelocity().x, 26.f, 1e-3f);
    frame(player, map, 0.01f);
    EXPECT_NEAR(player.getVelocity().x, 52.f, 1e-3f);
    // 240 / 2600 s to full walking speed.
    run(player, map, 0.08f, 0.01f);
    EXPECT_NEAR(player.getVelocity().x, 240.f, 1e-3f);
}

// Two keys give the same speed as one, split into 240 / sqrt(2), about 170, on each axis. The y
// axis points down, so W makes the vertical part negative.
TEST_F(PlayerMovementTest, DiagonalsAreNormalised) {
    const sf::Vector2f start = player.getPosition();
    hold({Key::W, Key::D});
    run(player, map, 1.f, 0.01f);
    const sf::Vector2f v = player.getVelocity();
    EXPECT_NEAR(length(v), 240.f, 1e-2f);
    EXPECT_NEAR(v.x, 240.f / std::sqrt(2.f), 1e-2f);
    EXPECT_NEAR(v.y, -240.f / std::sqrt(2.f), 1e-2f);
    EXPECT_LT(player.getPosition().y, start.y);
    EXPECT_GT(player.getPosition().x, start.x);
}

TEST_F(PlayerMovementTest, BrakingStopsAfterTheExpectedTime) {
    hold({Key::D});
    // Steps of one millisecond keep the measured braking time fine enough for the tolerance of two
    // steps below.
    run(player, map, 0.5f, 0.001f);
    ASSERT_NEAR(player.getVelocity().x, 240.f, 1e-3f);
    keys.releaseAll();
    float t = 0.f;
    const float dt = 0.001f;
    // The limit of one second ends the loop if the duck never comes to rest, so a failure shows as
    // a wrong time and not as a hang.
    while (length(player.getVelocity()) > 0.f && t < 1.f) {
        frame(player, map, dt);
        t += dt;
        if (length(player.getVelocity()) > 0.f) {
            EXPECT_TRUE(player.isMoving());  // still coasting
        }
    }
    // Stops dead below 10 px/s: (240 - 10) / 3200 s of braking.
    EXPECT_NEAR(t, (240.f - 10.f) / 3200.f, 2 * dt);
    EXPECT_FALSE(player.isMoving());
}

TEST_F(PlayerMovementTest, CoastingDistanceMatchesBraking) {
    hold({Key::D});
    run(player, map, 0.5f, 0.01f);
    keys.releaseAll();
    frame(player, map, 0.01f);
    // One frame of braking takes 3200 * 0.01 = 32 from 240, and the duck counts as moving although
    // no key is down.
    EXPECT_NEAR(player.getVelocity().x, 208.f, 1e-3f);
    EXPECT_TRUE(player.isMoving());
}

TEST_F(PlayerMovementTest, ReversingBrakesFirstThenAccelerates) {
    hold({Key::D});
    run(player, map, 0.5f, 0.01f);
    keys.releaseAll();
    hold({Key::A});
    // Against the motion: brake by 3200 dt, then steer by at most 2600 dt.
    frame(player, map, 0.01f);
    // Both effects fall in the same frame: 240 - 32 - 26 = 182, and 124 after the next one.
    EXPECT_NEAR(player.getVelocity().x, 240.f - 32.f - 26.f, 1e-3f);
    frame(player, map, 0.01f);
    EXPECT_NEAR(player.getVelocity().x, 240.f - 2 * 58.f, 1e-3f);
    // Once the motion has turned, only the 2600 per second acceleration is left.
    run(player, map, 0.03f, 0.01f);
    const float turned = player.getVelocity().x;
    ASSERT_LT(turned, 0.f);
    frame(player, map, 0.01f);
    EXPECT_NEAR(player.getVelocity().x, turned - 26.f, 1e-3f);
    run(player, map, 1.f, 0.01f);
    EXPECT_NEAR(player.getVelocity().x, -240.f, 1e-3f);
    EXPECT_FALSE(player.isFacingRight());
}

// Opposite keys leave no direction to walk in, yet the facing still changes: left wins when both
// are down.
TEST_F(PlayerMovementTest, LeftAndRightTogetherCancelAndFaceLeft) {
    ASSERT_TRUE(player.isFacingRight());
    const sf::Vector2f start = player.getPosition();
    hold({Key::A, Key::D});
    run(player, map, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(player.getPosition().x, start.x);
    EXPECT_FALSE(player.isFacingRight());
    EXPECT_FALSE(player.isMoving());
}

TEST_F(PlayerMovementTest, FacingOnlyChangesWithHorizontalKeys) {
    hold({Key::A});
    frame(player, map, 0.01f);
    EXPECT_FALSE(player.isFacingRight());
    keys.releaseAll();
    hold({Key::S});
    run(player, map, 0.2f, 0.01f);
    EXPECT_FALSE(player.isFacingRight());
    // S is still held here, so this also shows that a vertical key does not stop a horizontal one
    // from turning the duck.
    hold({Key::D});
    frame(player, map, 0.01f);
    EXPECT_TRUE(player.isFacingRight());
}

TEST_F(PlayerMovementTest, LockedDuckDoesNotMoveButTimersRun) {
    player.setSpeedBoost(1.f);
    player.setLocked(true);
    hold({Key::D, Key::Space});
    const sf::Vector2f start = player.getPosition();
    run(player, map, 0.5f, 0.01f);
    EXPECT_EQ(player.getPosition(), start);
    EXPECT_FALSE(player.isMoving());
    EXPECT_FALSE(player.isJumping());
    // The boost of 1 s has lost the 0.5 s spent locked.
    EXPECT_NEAR(player.getSpeedTimer(), 0.5f, 1e-3f);
    EXPECT_EQ(player.getAnimState(), AnimState::Idle);
    // Space held through the lock still counts as a fresh press afterwards.
    player.setLocked(false);
    frame(player, map, 0.01f);
    EXPECT_TRUE(player.isJumping());
}

// The keys pile up from step to step, so each stage adds one thing to the last: walking, then
// sprinting, then hopping while sprinting. The later clip has to win over the earlier one.
TEST_F(PlayerMovementTest, AnimationStateFollowsTheMotion) {
    frame(player, map, 0.01f);
    EXPECT_EQ(player.getAnimState(), AnimState::Idle);
    hold({Key::D});
    frame(player, map, 0.01f);
    EXPECT_EQ(player.getAnimState(), AnimState::Walk);
    hold({Key::LShift});
    frame(player, map, 0.01f);
    EXPECT_EQ(player.getAnimState(), AnimState::Run);
    hold({Key::Space});
    frame(player, map, 0.01f);
    EXPECT_EQ(player.getAnimState(), AnimState::Jump);
    keys.releaseAll();
    // Long enough for both the 0.5 s hop and the braking from the sprint to finish, so that
    // neither hides the idle clip.
    run(player, map, 0.6f, 0.01f);
    EXPECT_EQ(player.getAnimState(), AnimState::Idle);
    player.tryStartDash();
    frame(player, map, 0.01f);
    EXPECT_EQ(player.getAnimState(), AnimState::Run);
}

// Which clip plays while locked or in fog form, where the usual order does not
// hold: a lock keeps a dash or hop on show, fog form outranks both.
struct AnimChoiceCase {
    const char* name;
    bool hop;
    bool dash;
    bool fog;
    bool locked;
    bool steer;
    AnimState expected;
};

class AnimChoiceTest : public PlayerMovementTest,
                       public ::testing::WithParamInterface<AnimChoiceCase> {};

// The hop or dash is started first, because fog form and a lock refuse to start either one. The
// flags are set on a motion already under way, and a single frame then picks the clip.
TEST_P(AnimChoiceTest, PicksTheClip) {
    const AnimChoiceCase& c = GetParam();
    if (c.hop) {
        hold({Key::Space});
        frame(player, map, 0.01f);
        // Released so that Space plays no further part and steering depends on c.steer alone.
        keys.releaseAll();
        ASSERT_TRUE(player.isJumping());
    }
    if (c.dash) {
        player.tryStartDash();
        ASSERT_TRUE(player.isDashing());
    }
    // Set in every case, also to false, so the flags match the table row whatever came before.
    player.setFog(c.fog);
    player.setLocked(c.locked);
    if (c.steer) {
        hold({Key::D});
    }
    frame(player, map, 0.01f);
    EXPECT_EQ(player.getAnimState(), c.expected);
}

// In the fog rows without a lock, steering alone decides between Run and Idle, and a hop or dash
// under way makes no difference. With a lock added, fog form shows Idle.
INSTANTIATE_TEST_SUITE_P(
    States, AnimChoiceTest,
    ::testing::Values(
        AnimChoiceCase{"LockedDashing", false, true, false, true, false, AnimState::Run},
        AnimChoiceCase{"LockedHopping", true, false, false, true, false, AnimState::Jump},
        AnimChoiceCase{"LockedWithKeys", false, false, false, true, true, AnimState::Idle},
        AnimChoiceCase{"LockedFogDashing", false, true, true, true, false, AnimState::Idle},
        AnimChoiceCase{"LockedFogHopping", true, false, true, true, false, AnimState::Idle},
        AnimChoiceCase{"FogSteering", false, false, true, false, true, AnimState::Run},
        AnimChoiceCase{"FogHoppingStill", true, false, true, false, false, AnimState::Idle},
        AnimChoiceCase{"FogDashingStill", false, true, true, false, false, AnimState::Idle}),
    [](const ::testing::TestParamInfo<AnimChoiceCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

// ---------------------------------------------------------------------------
// Hop

TEST_F(PlayerMovementTest, HoldingSpaceHopsOnce) {
    hold({Key::Space});
    frame(player, map, 0.01f);
    EXPECT_TRUE(player.isJumping());
    // The timer is still full after the first frame, so the frame that starts a hop does not also
    // count it down.
    EXPECT_FLOAT_EQ(player.getHopTimer(), Player::kJumpDuration);
    // Leaves about 0.02 s of the hop. The next 0.05 s go past its end.
    run(player, map, 0.48f, 0.01f);
    EXPECT_TRUE(player.isJumping());
    run(player, map, 0.05f, 0.01f);
    EXPECT_FALSE(player.isJumping());
    run(player, map, 1.f, 0.01f);
    EXPECT_FALSE(player.isJumping());
    keys.release(Key::Space);
    // This frame lets the player see Space up. Without it the key would seem never to have been
    // released and the next press would not count.
    frame(player, map, 0.01f);
    hold({Key::Space});
    frame(player, map, 0.01f);
    EXPECT_TRUE(player.isJumping());
}

// The frames after the start add up to 0.1 + 0.1 + 0.35 = 0.55 s, just past the 0.5 s hop. Had the
// second press restarted it at 0.1 s, the duck would still be in the air at the check.
TEST_F(PlayerMovementTest, SecondPressDuringHopIsIgnored) {
    hold({Key::Space});
    frame(player, map, 0.01f);
    keys.release(Key::Space);
    run(player, map, 0.1f, 0.01f);
    hold({Key::Space});
    run(player, map, 0.1f, 0.01f);
    keys.release(Key::Space);
    run(player, map, 0.35f, 0.01f);
    EXPECT_FALSE(player.isJumping());
    // A fresh press after landing hops again.
    hold({Key::Space});
    frame(player, map, 0.01f);
    EXPECT_TRUE(player.isJumping());
}

TEST_F(PlayerMovementTest, HopArcRisesToJumpHeightAndEnds) {
    EXPECT_FLOAT_EQ(player.hopOffset(), 0.f);
    hold({Key::Space});
    frame(player, map, 0.01f);
    EXPECT_NEAR(player.hopOffset(), 0.f, 1e-3f);
    keys.releaseAll();
    frame(player, map, 0.25f);
    EXPECT_NEAR(player.getHopTimer(), 0.25f, 1e-6f);
    EXPECT_NEAR(player.hopOffset(), Player::kJumpHeight, 1e-3f);
    frame(player, map, 0.125f);
    // After 0.375 s of the 0.5 s hop the arc is at three quarters of a half turn: 40 * sin(135
    // degrees), about 28.3 px.
    EXPECT_NEAR(player.hopOffset(), 40.f * std::sin(0.375f * 2.f * 3.14159f), 1e-3f);
    // Steps over the end on purpose: 0.125 - 0.2 leaves -0.075, and the offset must still be 0 and
    // not a dip below the ground.
    frame(player, map, 0.2f);
    EXPECT_LT(player.getHopTimer(), 0.f);  // the hop timer alone may run below 0
    EXPECT_FLOAT_EQ(player.hopOffset(), 0.f);
    EXPECT_FALSE(player.isJumping());
}

// One reason at a time for refusing a hop. Each row sets a single flag, so every refusal has to
// work without help from the others.
struct HopBlockCase {
    const char* name;
    bool blocked;
    bool fog;
    bool locked;
};

class HopBlockTest : public PlayerMovementTest,
                     public ::testing::WithParamInterface<HopBlockCase> {};

TEST_P(HopBlockTest, NoHopStarts) {
    const HopBlockCase& c = GetParam();
    player.setJumpBlocked(c.blocked);
    player.setFog(c.fog);
    player.setLocked(c.locked);
    hold({Key::Space});
    // Space stays down for many frames, so a hop that merely started late would be noticed as
    // well.
    run(player, map, 0.2f, 0.01f);
    EXPECT_FALSE(player.isJumping());
}

INSTANTIATE_TEST_SUITE_P(Blocks, HopBlockTest,
                         ::testing::Values(HopBlockCase{"NearTheNpc", true, false, false},
                                           HopBlockCase{"FogForm", false, true, false},
                                           HopBlockCase{"Locked", false, false, true}),
                         [](const ::testing::TestParamInfo<HopBlockCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// The block is checked when a hop starts, not while one runs. A press made under it is used up,
// unlike one made under a lock, which still counts once the lock is gone.
TEST_F(PlayerMovementTest, HopBlockOnlyStopsNewHops) {
    hold({Key::Space});
    frame(player, map, 0.01f);
    ASSERT_TRUE(player.isJumping());
    player.setJumpBlocked(true);
    frame(player, map, 0.01f);
    EXPECT_TRUE(player.isJumping());
    // A press made while blocked needs a new press once free.
    keys.releaseAll();
    // Lets the first hop land, so that the checks below are about a new hop and not the old one.
    run(player, map, 0.6f, 0.01f);
    hold({Key::Space});
    frame(player, map, 0.01f);
    EXPECT_FALSE(player.isJumping());
    player.setJumpBlocked(false);
    frame(player, map, 0.01f);
    EXPECT_FALSE(player.isJumping());
    keys.releaseAll();
    frame(player, map, 0.01f);
    hold({Key::Space});
    frame(player, map, 0.01f);
    EXPECT_TRUE(player.isJumping());
}

// ---------------------------------------------------------------------------
// Crouch

TEST_F(PlayerMovementTest, CrouchNeedsTheKeyHeldForTheDelay) {
    frame(player, map, 0.01f, false);
    // Released: the delay was set to 0.7 and this frame's update counted it down.
    EXPECT_NEAR(player.getCrouchCooldown(), 0.69f / 0.7f, 1e-5f);
    int held = 0;
    // Stops at 200 frames, or 2 s, so that a duck that never crouches fails the check below and
    // does not loop forever.
    while (!player.isCrouching() && held < 200) {
        frame(player, map, 0.01f, true);
        ++held;
    }
    // The tolerance is one and a half frames, because the count goes in whole steps of 0.01 s and
    // rounding can shift the last one.
    EXPECT_NEAR(held * 0.01f, 0.7f, 0.015f);
    EXPECT_TRUE(player.setCrouchInput(true));
    // Released: up in the same frame, and the delay starts over.
    EXPECT_FALSE(player.setCrouchInput(false));
    EXPECT_FALSE(player.isCrouching());
    EXPECT_FLOAT_EQ(player.getCrouchCooldown(), 1.f);
}

// Each tap of 0.6 s falls short of the 0.7 s delay. Together they make 3 s, so the test would fail
// if the time of separate taps were added up.
TEST_F(PlayerMovementTest, ShortTapsNeverCrouch) {
    frame(player, map, 0.01f, false);
    for (int tap = 0; tap < 5; ++tap) {
        run(player, map, 0.6f, 0.01f, true);
        EXPECT_FALSE(player.isCrouching());
        frame(player, map, 0.01f, false);
    }
}

// The delay is run out first, so that a refusal can only come from the lock, the fog form or the
// dash.
TEST_F(PlayerMovementTest, CrouchRefusedWhileLockedFogOrDashing) {
    frame(player, map, 0.01f, false);
    // These 60 frames bring the delay from 0.69 to about 0.09 s, just short of a crouch.
    for (int i = 0; i < 60; ++i) {
        frame(player, map, 0.01f, true);
    }
    // Let the delay run out without asking to crouch.
    player.update(0.2f, map);
    ASSERT_FALSE(player.isCrouching());
    ASSERT_FLOAT_EQ(player.getCrouchCooldown(), 0.f);

    player.setLocked(true);
    EXPECT_FALSE(player.setCrouchInput(true));
    player.setLocked(false);
    player.setFog(true);
    EXPECT_FALSE(player.setCrouchInput(true));
    player.setFog(false);
    player.tryStartDash();
    ASSERT_TRUE(player.isDashing());
    EXPECT_FALSE(player.setCrouchInput(true));
    EXPECT_FALSE(player.isCrouching());
    // Ends the 0.2 s dash, but passing false also sets the crouch delay again. The single long
    // update after it runs that delay out.
    run(player, map, 0.3f, 0.05f, false);
    player.update(1.f, map);
    EXPECT_TRUE(player.setCrouchInput(true));
    EXPECT_TRUE(player.isCrouching());
}

// A lock refuses a new crouch but does not end one already held, even with the key still reported
// as down.
TEST_F(PlayerMovementTest, CrouchHoldsWhenLockedAfterwards) {
    run(player, map, 0.1f, 0.01f, false);
    run(player, map, 0.75f, 0.01f, true);
    ASSERT_TRUE(player.isCrouching());
    player.setLocked(true);
    frame(player, map, 0.01f, true);
    EXPECT_TRUE(player.isCrouching());
}

// ---------------------------------------------------------------------------
// Dash

TEST_F(PlayerMovementTest, DashDirectionFromKeysOrFacing) {
    player.tryStartDash();
    EXPECT_TRUE(player.isDashing());
    EXPECT_EQ(player.getDashDir(), sf::Vector2f(1.f, 0.f));

    Player other = quietPlayer();
    hold({Key::A});
    // A frame is needed here because the facing changes in the update. The diagonal case below
    // needs none, as tryStartDash() reads the keys itself.
    frame(other, map, 0.01f);
    keys.releaseAll();
    other.tryStartDash();
    EXPECT_EQ(other.getDashDir(), sf::Vector2f(-1.f, 0.f));

    Player diagonal = quietPlayer();
    hold({Key::S, Key::A});
    diagonal.tryStartDash();
    EXPECT_NEAR(diagonal.getDashDir().x, -1.f / std::sqrt(2.f), 1e-6f);
    EXPECT_NEAR(diagonal.getDashDir().y, 1.f / std::sqrt(2.f), 1e-6f);
}

TEST_F(PlayerMovementTest, DashCoversItsDistanceInTheOpen) {
    const sf::Vector2f start = player.getPosition();
    player.tryStartDash();
    // The value is a share of the whole cooldown, so 1 means that it has just begun.
    EXPECT_FLOAT_EQ(player.getDashCooldown(), 1.f);
    int frames = 0;
    while (player.isDashing() && frames < 100) {
        frame(player, map, 0.05f);
        ++frames;
    }
    // 45 px per frame until the 0.2 s are up (the last frame ends the dash
    // before moving, unless rounding left a sliver of time).
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 5);
    // Four frames mean three moves, or 135 px, and five frames mean four moves, or 180 px. The
    // next check holds the total to 900 * 0.2 = 180.
    EXPECT_NEAR(player.getPosition().x - start.x, 45.f * (frames - 1), 1e-3f);
    EXPECT_LE(player.getPosition().x - start.x, Player::kDashSpeed * Player::kDashDuration);
    EXPECT_FLOAT_EQ(player.getPosition().y, start.y);
}

// A frame's 45 px are walked in parts of at most 32, and each part is tested before it is taken.
// With the box reaching 30 px to each side, x = 622 would put its edge at 652, past the wall at
// 640, so the duck stays at 590.
TEST_F(PlayerMovementTest, DashStopsAtTheLastFreeStepBeforeAWall) {
    // A wall of stone in column 10 (x from 640).
    for (int y = 0; y < map.height; ++y) {
        setTile(map, 10, y, TileMap::Stone);
    }
    player.setPosition({500.f, 300.f});
    player.tryStartDash();
    frame(player, map, 0.05f);  // 532, 545
    EXPECT_FLOAT_EQ(player.getPosition().x, 545.f);
    frame(player, map, 0.05f);  // 577, 590
    EXPECT_FLOAT_EQ(player.getPosition().x, 590.f);
    EXPECT_TRUE(player.isDashing());
    frame(player, map, 0.05f);  // 622 would touch the wall
    EXPECT_FALSE(player.isDashing());
    EXPECT_FLOAT_EQ(player.getPosition().x, 590.f);
    EXPECT_FALSE(player.boxCollides(map, player.getPosition()));
    EXPECT_TRUE(player.boxCollides(map, player.getPosition() + sf::Vector2f(32.f, 0.f)));
    // The cooldown runs from the start of the dash.
    EXPECT_NEAR(player.getDashCooldown(), (0.6f - 0.15f) / 0.6f, 1e-5f);
    // Refused because 0.45 s of the cooldown are left, although the dash itself is over. The run
    // below takes 0.5 s and clears it.
    player.tryStartDash();
    EXPECT_FALSE(player.isDashing());
    run(player, map, 0.5f, 0.05f);
    player.tryStartDash();
    EXPECT_TRUE(player.isDashing());
}

// Walking leaves the box flush with a wall: its edge exactly on the tile
// border. A dash along that wall runs its full length on every side.
struct DashAlongWallCase {
    const char* name;
    bool wallIsRow;      // a row of stone (the duck dashes right), else a column (it dashes down)
    int wall;            // the row or column of stone
    sf::Vector2f start;  // feet with the box flush against the wall
};

class DashAlongWallTest : public PlayerMovementTest,
                          public ::testing::WithParamInterface<DashAlongWallCase> {};

TEST_P(DashAlongWallTest, RunsItsFullLength) {
    const DashAlongWallCase& c = GetParam();
    // The width serves for rows and columns alike because the map is square.
    for (int i = 0; i < map.width; ++i) {
        if (c.wallIsRow) {
            setTile(map, i, c.wall, TileMap::Stone);
        } else {
            setTile(map, c.wall, i, TileMap::Stone);
        }
    }
    player.setPosition(c.start);
    // Confirms the starting point: with a direction given, a touching edge is not a collision. The
    // dash would otherwise end in its first frame.
    ASSERT_FALSE(
        player.boxCollidesMoving(map, c.start, {c.wallIsRow ? 1.f : 0.f, c.wallIsRow ? 0.f : 1.f}));
    // A dash to the right needs no key, since the duck faces that way from the start.
    if (!c.wallIsRow) hold({Key::S});
    player.tryStartDash();
    ASSERT_TRUE(player.isDashing());
    int frames = 0;
    while (player.isDashing() && frames < 100) {
        frame(player, map, 1.f / 60.f);
        ++frames;
    }
    const sf::Vector2f moved = player.getPosition() - c.start;
    // 900 px/s for 0.2 s, less the part of the last frame that ends it.
    EXPECT_GE(c.wallIsRow ? moved.x : moved.y, 165.f);
    EXPECT_FLOAT_EQ(c.wallIsRow ? moved.y : moved.x, 0.f);
    // Flush is still not inside: the plain test counts the touch, the dash
    // into the wall stops at once.
    EXPECT_TRUE(player.boxCollides(map, player.getPosition()) ==
                (c.name == std::string("Below") || c.name == std::string("Right")));
}

INSTANTIATE_TEST_SUITE_P(Sides, DashAlongWallTest,
                         ::testing::Values(DashAlongWallCase{"Below", true, 8, {600.f, 512.f}},
                                           DashAlongWallCase{"Above", true, 4, {600.f, 380.f}},
                                           DashAlongWallCase{"Right", false, 10, {610.f, 600.f}},
                                           DashAlongWallCase{"Left", false, 3, {286.f, 600.f}}),
                         [](const ::testing::TestParamInfo<DashAlongWallCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// The same touching position as in the Below case, but now the dash points into the stone. No part
// of the first 15 px is taken, so the position must be exactly the starting one.
TEST_F(PlayerMovementTest, DashIntoAFlushWallStopsAtOnce) {
    for (int i = 0; i < map.width; ++i) setTile(map, i, 8, TileMap::Stone);
    player.setPosition({600.f, 512.f});
    hold({Key::S});
    player.tryStartDash();
    frame(player, map, 1.f / 60.f);
    EXPECT_FALSE(player.isDashing());
    EXPECT_EQ(player.getPosition(), sf::Vector2f(600.f, 512.f));
}

// A refused attempt must not start the cooldown, or the third call, right after the lock and the
// fog form, would fail too.
TEST_F(PlayerMovementTest, DashRefusals) {
    player.setLocked(true);
    player.tryStartDash();
    EXPECT_FALSE(player.isDashing());
    player.setLocked(false);
    player.setFog(true);
    player.tryStartDash();
    EXPECT_FALSE(player.isDashing());
    player.setFog(false);
    player.tryStartDash();
    ASSERT_TRUE(player.isDashing());
    const sf::Vector2f dir = player.getDashDir();
    // Makes a second start visible: if it were accepted, the direction would change from right to
    // up.
    hold({Key::W});
    player.tryStartDash();  // already dashing
    EXPECT_EQ(player.getDashDir(), dir);
}

// takeDashHit() uses up the hit it reports, so a caller can score at most once in a dash. Without
// a dash it gives false.
TEST_F(PlayerMovementTest, DashScoresOneHit) {
    EXPECT_FALSE(player.takeDashHit());
    player.tryStartDash();
    EXPECT_TRUE(player.takeDashHit());
    EXPECT_FALSE(player.takeDashHit());
    // Longer than the 0.6 s cooldown, so the second dash is allowed and brings a new hit with it.
    run(player, map, 0.7f, 0.05f);
    player.tryStartDash();
    EXPECT_TRUE(player.takeDashHit());
}

// The dash moves 900 * 0.01 = 9 px straight up. The walking speed of 240 adds nothing to x
// meanwhile but is kept for afterwards.
TEST_F(PlayerMovementTest, DashIgnoresWalkingButKeepsVelocity) {
    hold({Key::D});
    run(player, map, 0.5f, 0.01f);
    keys.releaseAll();
    hold({Key::W});
    player.tryStartDash();
    const sf::Vector2f start = player.getPosition();
    frame(player, map, 0.01f);
    EXPECT_NEAR(player.getPosition().y, start.y - 9.f, 1e-3f);
    EXPECT_FLOAT_EQ(player.getPosition().x, start.x);
    EXPECT_NEAR(player.getVelocity().x, 240.f, 1e-3f);
}

TEST_F(PlayerMovementTest, DashTurnsTheDuck) {
    hold({Key::A, Key::W});
    frame(player, map, 0.01f);
    keys.releaseAll();
    ASSERT_FALSE(player.isFacingRight());
    hold({Key::W});
    player.tryStartDash();
    frame(player, map, 0.01f);
    EXPECT_FALSE(player.isFacingRight());  // straight up leaves the facing
    run(player, map, 0.7f, 0.05f);
    keys.releaseAll();
    // Dash to the right without horizontal keys held afterwards.
    Player right = quietPlayer();
    hold({Key::A});
    frame(right, map, 0.01f);
    keys.releaseAll();
    ASSERT_FALSE(right.isFacingRight());
    hold({Key::D, Key::S});
    right.tryStartDash();
    // Released after the start and before the frame, so the turn can only come from the direction
    // stored in the dash.
    keys.releaseAll();
    frame(right, map, 0.01f);
    EXPECT_TRUE(right.isFacingRight());
}

// ---------------------------------------------------------------------------
// Knock-back

TEST_F(PlayerMovementTest, KnockBackPushesAwayFromTheMuzzleAndDecays) {
    const sf::Vector2f start = player.getPosition();
    player.applyRecoil(260.f);
    EXPECT_FLOAT_EQ(player.getRecoilTilt(), 14.f);
    frame(player, map, 0.01f);
    // The duck faces right, so it is pushed left by 260 * 0.01 = 2.6 px. The push uses the speed
    // from before this frame's decay.
    EXPECT_NEAR(player.getPosition().x, start.x - 2.6f, 1e-3f);
    // The speed shrinks by 22 percent in a frame of 0.01 s, to 202.8, while the tilt drops by a
    // fixed 0.9 degrees.
    EXPECT_NEAR(player.getRecoilSpeed(), 260.f * (1.f - 0.22f), 1e-3f);
    EXPECT_NEAR(player.getRecoilTilt(), 14.f - 0.9f, 1e-4f);
    run(player, map, 1.f, 0.01f);
    // Shrinking by a share never reaches zero by itself, so an exact 0 needs the small remainder
    // to be cut off.
    EXPECT_FLOAT_EQ(player.getRecoilSpeed(), 0.f);
    EXPECT_FLOAT_EQ(player.getRecoilTilt(), 0.f);
    EXPECT_FLOAT_EQ(player.getPosition().y, start.y);

    // Facing left pushes to the right; a weaker recoil keeps the stronger.
    hold({Key::A});
    frame(player, map, 0.01f);
    keys.releaseAll();
    // Lets the short step to the left come to rest, so that the shift measured below is due to the
    // recoil alone.
    run(player, map, 0.2f, 0.01f);
    const float x = player.getPosition().x;
    player.applyRecoil(260.f);
    player.applyRecoil(100.f);
    EXPECT_FLOAT_EQ(player.getRecoilSpeed(), 260.f);
    frame(player, map, 0.01f);
    EXPECT_NEAR(player.getPosition().x, x + 2.6f, 1e-3f);
}

// The push is held back, not lost: its speed is still 260 after the lock. The tilt runs on
// regardless, 14 - 90 * 0.1 = 5 degrees.
TEST_F(PlayerMovementTest, KnockBackWaitsWhileLocked) {
    player.applyRecoil(260.f);
    player.setLocked(true);
    const sf::Vector2f start = player.getPosition();
    run(player, map, 0.1f, 0.01f);
    EXPECT_EQ(player.getPosition(), start);
    EXPECT_FLOAT_EQ(player.getRecoilSpeed(), 260.f);
    EXPECT_NEAR(player.getRecoilTilt(), 5.f, 1e-3f);  // the tilt still falls
}

// ---------------------------------------------------------------------------
// Fog form

TEST_F(PlayerMovementTest, FogFormMovesAtFixedSpeedThroughWalls) {
    for (int y = 0; y < map.height; ++y) {
        setTile(map, 25, y, TileMap::Stone);
    }
    player.setFog(true);
    hold({Key::D, Key::S});
    const sf::Vector2f start = player.getPosition();
    frame(player, map, 0.1f);
    const sf::Vector2f moved = player.getPosition() - start;
    EXPECT_NEAR(length(moved), 42.f, 1e-3f);  // no acceleration
    EXPECT_NEAR(moved.x, moved.y, 1e-4f);
    EXPECT_EQ(player.getVelocity(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(player.getAnimState(), AnimState::Run);
    keys.releaseAll();
    hold({Key::D});
    run(player, map, 1.f, 0.05f);
    EXPECT_GT(player.getPosition().x, 25 * 64.f + 64.f);  // straight through the wall
    keys.releaseAll();
    const sf::Vector2f still = player.getPosition();
    frame(player, map, 0.1f);
    EXPECT_EQ(player.getPosition(), still);
    EXPECT_EQ(player.getAnimState(), AnimState::Idle);
}

// ---------------------------------------------------------------------------
// Margin box

TEST_F(PlayerMovementTest, MarginHoldsWhileWalkingAndInFog) {
    // A world smaller than the map, so that only the margin stops the duck.
    World::setSize(640.f, 480.f);
    player.setPosition({320.f, 240.f});
    hold({Key::W, Key::A, Key::LShift});
    // Sprinting on a diagonal gives about 255 px/s on each axis. The 304 px to the left margin
    // take some 1.2 s, so the duck presses against both limits for the rest of the run.
    run(player, map, 3.f, 0.02f);
    EXPECT_EQ(player.getPosition(), sf::Vector2f(16.f, 16.f));
    keys.releaseAll();
    player.setFog(true);
    hold({Key::S, Key::D});
    // From one corner to the other is 608 px across, about 2 s at 297 px/s on each axis.
    run(player, map, 3.f, 0.02f);
    EXPECT_EQ(player.getPosition(), sf::Vector2f(640.f - 16.f, 480.f - 16.f));
}

TEST_F(PlayerMovementTest, MarginHoldsDuringADash) {
    World::setSize(640.f, 480.f);
    player.setPosition({600.f, 240.f});
    // Only 24 px are free up to 640 - 16 = 624, far fewer than the 180 px of a full dash.
    player.tryStartDash();
    run(player, map, 0.2f, 0.02f);
    EXPECT_FLOAT_EQ(player.getPosition().x, 640.f - 16.f);
    // Waits out the rest of the cooldown before the second dash.
    run(player, map, 0.6f, 0.02f);
    player.setPosition({300.f, 440.f});
    hold({Key::S});
    player.tryStartDash();
    // The dash keeps its direction without the key. Holding S would let the duck walk on to the
    // margin and hide a dash that fell short.
    keys.releaseAll();
    run(player, map, 0.2f, 0.02f);
    EXPECT_FLOAT_EQ(player.getPosition().y, 480.f - 16.f);
}

TEST_F(PlayerMovementTest, MarginHoldsUnderKnockBack) {
    World::setSize(640.f, 480.f);
    player.setPosition({30.f, 240.f});
    // Strong enough that the first frame alone asks for 20 px, with 14 px left before the margin.
    player.applyRecoil(2000.f);
    run(player, map, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(player.getPosition().x, 16.f);
}

// With 16 px kept free on both sides of a 20 px world the limits cross, 16 on the low side and 4
// on the high side. The middle, 10, is used instead.
TEST_F(PlayerMovementTest, TinyWorldKeepsTheDuckInItsMiddle) {
    World::setSize(20.f, 20.f);
    hold({Key::D});
    frame(player, map, 0.01f);
    EXPECT_EQ(player.getPosition(), sf::Vector2f(10.f, 10.f));
}

// A value that is not a number fails every comparison, so a plain clamp would let it through. Both
// it and minus infinity must end at the low limit of 16.
TEST_F(PlayerMovementTest, APositionThatIsNotANumberComesBackInsideTheMargin) {
    World::setSize(640.f, 480.f);
    player.setPosition({std::nanf(""), -INFINITY});
    frame(player, map, 0.01f);
    EXPECT_EQ(player.getPosition(), sf::Vector2f(16.f, 16.f));
}

// ---------------------------------------------------------------------------
// Body boxes and the tile test

TEST_F(PlayerMovementTest, BoxesStandOnTheFeetPoint) {
    player.setPosition({100.f, 200.f});
    EXPECT_EQ(player.getCollisionBox(), sf::FloatRect(70.f, 140.f, 60.f, 60.f));
    // Asked for another point while the duck stands at (100, 200), so the result must not depend
    // on the current position.
    EXPECT_EQ(player.collisionBoxAt({0.f, 0.f}), sf::FloatRect(-30.f, -60.f, 60.f, 60.f));
    EXPECT_EQ(player.getDuckedCollisionBox(), sf::FloatRect(78.f, 180.f, 44.f, 20.f));
    EXPECT_EQ(player.getMuzzle(), sf::Vector2f(155.f, 162.f));
    hold({Key::A});
    frame(player, map, 0.001f);
    // The frame that turns the duck also moves it a little, so the muzzle is compared with the
    // position it has now.
    EXPECT_NEAR(player.getMuzzle().x, player.getPosition().x - 55.f, 1e-4f);
    EXPECT_NEAR(player.getMuzzle().y, player.getPosition().y - 38.f, 1e-4f);
}

TEST_F(PlayerMovementTest, BoxTestIncludesTilesTouchedByTheEdges) {
    setTile(map, 3, 2, TileMap::Stone);
    // Box [34, 94] x [68, 128]: its right edge lies inside column 1; clear.
    EXPECT_FALSE(player.boxCollides(map, {64.f, 128.f}));
    // Right edge exactly on the border of column 3 (x = 192) tests column 3.
    EXPECT_TRUE(player.boxCollides(map, {162.f, 150.f}));
    // The right edge is now at 191.9, still in column 2.
    EXPECT_FALSE(player.boxCollides(map, {161.9f, 150.f}));
    // Bottom edge exactly on the border of row 2 (y = 128) tests row 2.
    EXPECT_TRUE(player.boxCollides(map, {200.f, 128.f}));
    EXPECT_FALSE(player.boxCollides(map, {200.f, 127.9f}));
    // Outside the map counts as solid.
    EXPECT_TRUE(player.boxCollides(map, {20.f, 300.f}));
    // The box reaches from y = -10 to 50, so its top lies above the map.
    EXPECT_TRUE(player.boxCollides(map, {300.f, 50.f}));
}

TEST_F(PlayerMovementTest, WaterBlocksTheDashLikeStone) {
    for (int y = 0; y < map.height; ++y) {
        setTile(map, 10, y, TileMap::Water);
    }
    player.setPosition({580.f, 300.f});
    player.tryStartDash();
    // The first part of 32 px would put the box edge at 642, inside the water from 640, so it has
    // to be refused.
    run(player, map, 0.2f, 0.05f);
    EXPECT_LT(player.getPosition().x + 30.f, 640.f);
}

TEST_F(PlayerMovementTest, KeyboardSeamRestoresTheLiveReader) {
    const KeyInput::Reader fake = KeyInput::getReader();
    EXPECT_EQ(fake, FakeKeyboard::reader());
    // A null reader stands for the live keyboard: getReader() must then return a usable function
    // that is not the fake one.
    KeyInput::setReader(nullptr);
    EXPECT_NE(KeyInput::getReader(), nullptr);
    EXPECT_NE(KeyInput::getReader(), fake);
    // The fixture's FakeKeyboard is still alive at this point, so its reader is put back before
    // the test ends.
    KeyInput::setReader(fake);
}

}  // namespace
