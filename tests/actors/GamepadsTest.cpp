// The gamepads: dead zone and full tilt, the d-pad, which pads count, press
// edges, unplugging while a button is held, the focus; and the duck steered,
// hopping and sprinting with a pad or with moved keys.
#include "TestSupport.hpp"

#include "actors/Gamepads.hpp"
#include "actors/PlayInput.hpp"
#include "support/FakePad.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

using namespace actors_test;
using testsupport::FakePads;

namespace {

constexpr int kA = 0;
constexpr int kB = 1;

std::vector<int> buttonsPressed(Gamepads& pads, bool focused = true) {
    std::vector<int> out;
    for (const Gamepads::Press& p : pads.update(focused)) {
        if (p.button >= 0) out.push_back(p.button);
    }
    return out;
}

std::vector<unsigned> directionsPushed(Gamepads& pads) {
    std::vector<unsigned> out;
    for (const Gamepads::Press& p : pads.update(true)) {
        if (p.button < 0) out.push_back(p.direction);
    }
    return out;
}

}  // namespace

TEST(GamepadsTest, StickDeadZoneFullTiltAndDiagonals) {
    struct Case {
        float x, y;
        float expectX, expectY;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {0.f, 0.f, 0.f, 0.f},
        {24.f, 0.f, 0.f, 0.f},      // inside the dead zone
        {15.f, -15.f, 0.f, 0.f},    // 21 from the centre: still inside
        {100.f, 0.f, 1.f, 0.f},     // full tilt
        {90.f, 0.f, 1.f, 0.f},      // full speed is reached before the end
        {0.f, -57.5f, 0.f, -0.5f},  // half way between dead zone and full tilt
        {100.f, 100.f, d, d},       // a corner: full speed, not faster
        {-100.f, 100.f, -d, d},
        {nan, 50.f, 0.f, (50.f - 25.f) / 65.f},  // a broken axis counts as centred
    };
    for (const Case& c : cases) {
        const sf::Vector2f v = Gamepads::stickVector(c.x, c.y);
        EXPECT_NEAR(v.x, c.expectX, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(v.y, c.expectY, 1e-4f) << c.x << "," << c.y;
        EXPECT_LE(vecmath::length(v), 1.f + 1e-5f);
    }
    const sf::Vector2f diag = Gamepads::dpadVector(100.f, -100.f);
    EXPECT_NEAR(diag.x, d, 1e-5f);
    EXPECT_NEAR(diag.y, -d, 1e-5f);
    EXPECT_EQ(Gamepads::dpadVector(40.f, 0.f), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(Gamepads::dpadVector(-100.f, 0.f), sf::Vector2f(-1.f, 0.f));
}

TEST(GamepadsTest, OddPadsAreIgnored) {
    struct Case {
        const char* name;
        PadInput::State state;
        bool usable;
    };
    PadInput::State pad;
    pad.connected = true;
    pad.buttonCount = 11;
    pad.hasStick = true;
    pad.hasDpad = true;
    auto with = [&](auto change) {
        PadInput::State s = pad;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"xbox-style pad", pad, true},
        {"not connected", with([](auto& s) { s.connected = false; }), false},
        {"three buttons", with([](auto& s) { s.buttonCount = 3; }), false},
        {"no stick, no d-pad", with([](auto& s) { s.hasStick = s.hasDpad = false; }), false},
        {"d-pad only", with([](auto& s) { s.hasStick = false; }), true},
        {"more buttons than SFML has", with([](auto& s) { s.buttonCount = 40; }), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Gamepads::usable(c.state), c.usable) << c.name;
    EXPECT_TRUE(Gamepads::atRest(pad));
    EXPECT_FALSE(Gamepads::atRest(with([](auto& s) { s.stickX = -100.f; })));
    EXPECT_FALSE(Gamepads::atRest(with([](auto& s) { s.dpadY = 100.f; })));
    EXPECT_FALSE(Gamepads::atRest(with([](auto& s) { s.buttons = 1; })));

    // A pad whose stick is stuck at its end (or a button that always reads
    // as held) never counts; once it has been seen at rest, it does.
    FakePads fake;
    Gamepads pads;
    fake.plugIn(0);
    fake.stick(100.f, -100.f);
    fake.hold(kB);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(buttonsPressed(pads).empty());
    EXPECT_FALSE(pads.counts(0));
    EXPECT_EQ(pads.steering(), sf::Vector2f(0.f, 0.f));
    EXPECT_FALSE(pads.buttonHeld(kB));
    fake.stick(0.f, 0.f);
    fake.release(kB);
    pads.update(true);
    EXPECT_TRUE(pads.counts(0));
    fake.hold(kB);
    EXPECT_EQ(buttonsPressed(pads), std::vector<int>{kB});
    EXPECT_TRUE(pads.buttonHeld(kB));

    // A pad with too few buttons never counts, at rest or not.
    fake.plugIn(1).buttonCount = 2;
    pads.update(true);
    EXPECT_FALSE(pads.counts(1));
}

TEST(GamepadsTest, OnePressPerPushOfAButtonOrTheStick) {
    FakePads fake;
    Gamepads pads;
    fake.plugIn(0);
    pads.update(true);
    fake.hold(kA);
    EXPECT_EQ(buttonsPressed(pads), std::vector<int>{kA});
    EXPECT_TRUE(buttonsPressed(pads).empty());  // still held
    fake.release(kA);
    EXPECT_TRUE(buttonsPressed(pads).empty());
    fake.hold(kA);
    fake.hold(kB);
    EXPECT_EQ(buttonsPressed(pads), (std::vector<int>{kA, kB}));

    // The stick moves a menu cursor once per push; wobbling around the
    // threshold does not repeat it, coming back to the middle does.
    fake.release(kA);
    fake.release(kB);
    const float pushY = 25.f + 65.f * 0.7f;  // 70 % of the travel
    fake.stick(0.f, pushY);
    EXPECT_EQ(directionsPushed(pads), std::vector<unsigned>{Commands::Down});
    fake.stick(0.f, 25.f + 65.f * 0.55f);
    EXPECT_TRUE(directionsPushed(pads).empty());
    fake.stick(0.f, pushY);
    EXPECT_TRUE(directionsPushed(pads).empty());
    fake.stick(0.f, 0.f);
    EXPECT_TRUE(directionsPushed(pads).empty());
    fake.stick(0.f, pushY);
    EXPECT_EQ(directionsPushed(pads), std::vector<unsigned>{Commands::Down});
    fake.stick(0.f, 0.f);
    fake.dpad(-100.f, 0.f);
    EXPECT_EQ(directionsPushed(pads), std::vector<unsigned>{Commands::Left});
}

TEST(GamepadsTest, UnpluggingWhileHeldReleasesEverything) {
    FakePads fake;
    Gamepads pads;
    fake.plugIn(0);
    pads.update(true);
    fake.hold(kA);
    fake.stick(100.f, 0.f);
    pads.update(true);
    ASSERT_TRUE(pads.buttonHeld(kA));
    ASSERT_EQ(pads.steering(), sf::Vector2f(1.f, 0.f));

    fake.unplug(0);
    EXPECT_TRUE(buttonsPressed(pads).empty());
    EXPECT_FALSE(pads.buttonHeld(kA));
    EXPECT_EQ(pads.steering(), sf::Vector2f(0.f, 0.f));

    // Plugged in again with the button down: nothing counts until the pad
    // has been at rest, and then the button needs a fresh press.
    fake.plugIn(0);
    fake.hold(kA);
    EXPECT_TRUE(buttonsPressed(pads).empty());
    EXPECT_FALSE(pads.buttonHeld(kA));
    fake.release(kA);
    EXPECT_TRUE(buttonsPressed(pads).empty());
    fake.hold(kA);
    EXPECT_EQ(buttonsPressed(pads), std::vector<int>{kA});
}

TEST(GamepadsTest, WithoutTheFocusNothingIsHeldOrPressed) {
    FakePads fake;
    Gamepads pads;
    fake.plugIn(0);
    pads.update(true);
    fake.hold(kA);
    fake.stick(0.f, -100.f);
    pads.update(true);
    ASSERT_TRUE(pads.buttonHeld(kA));

    fake.hold(kB);
    EXPECT_TRUE(buttonsPressed(pads, false).empty());
    EXPECT_FALSE(pads.buttonHeld(kA));
    EXPECT_EQ(pads.steering(), sf::Vector2f(0.f, 0.f));

    // Back in front: what is held counts as held again, but a button held
    // all along is not a new press.
    EXPECT_TRUE(buttonsPressed(pads).empty());
    EXPECT_TRUE(pads.buttonHeld(kB));
    EXPECT_EQ(pads.steering(), sf::Vector2f(0.f, -1.f));
    fake.release(kB);
    pads.update(true);
    fake.hold(kB);
    EXPECT_EQ(buttonsPressed(pads), std::vector<int>{kB});

    // A pad plugged in while the focus was away counts from its first look at
    // rest, and its first press is not lost.
    fake.plugIn(1);
    pads.update(false);
    pads.update(true);
    fake.hold(kA, 1);
    EXPECT_EQ(buttonsPressed(pads), std::vector<int>{kA});
}

// ---------------------------------------------------------------------------
// The duck with a pad, with moved keys and without the focus.

namespace {

class DuckControls : public ::testing::Test {
protected:
    void TearDown() override { World::resetToDefaults(); }

    // One frame: the pads are read, then the duck moves.
    void step(int frames = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) {
            PlayInput::pads().update(PlayInput::focused());
            frame(player, map, dt, PlayInput::held(Controls::Action::Crouch));
        }
    }
    float speed() const { return vecmath::length(player.getPosition() - before) / (1.f / 60.f); }

    TempDir workDir;
    WorkingDir inWorkDir{workDir.path};
    FakeKeyboard keys;
    FakePads pads;
    TileMap map = openMap(43, 43);
    Player player = quietPlayer();
    sf::Vector2f before;
};

}  // namespace

TEST_F(DuckControls, TheStickSteersInProportionAndDiagonalsAreNotFaster) {
    pads.plugIn(0);
    step();
    struct Case {
        float x, y, expectedSpeed;
    };
    const Case cases[] = {
        {100.f, 0.f, 240.f},
        {100.f, 100.f, 240.f},
        {-57.5f, 0.f, 120.f},
        {0.f, 20.f, 0.f},  // inside the dead zone
    };
    for (const Case& c : cases) {
        player.setPosition({1376.f, 1376.f});
        pads.stick(c.x, c.y);
        step(60);
        before = player.getPosition();
        step();
        EXPECT_NEAR(speed(), c.expectedSpeed, 1.f) << c.x << "," << c.y;
        pads.stick(0.f, 0.f);
        step(30);
    }
    // A sideways push turns the duck; a stick pushed up with a little lean
    // does not.
    pads.stick(-100.f, 0.f);
    step();
    EXPECT_FALSE(player.isFacingRight());
    pads.stick(15.f, -100.f);
    step();
    EXPECT_FALSE(player.isFacingRight());
}

TEST_F(DuckControls, PadButtonsHopOncePerPressAndSprint) {
    pads.plugIn(0);
    step();
    pads.hold(0);  // A: hop
    step();
    EXPECT_TRUE(player.isJumping());
    step(40);  // past the hop, still held
    EXPECT_FALSE(player.isJumping());
    pads.release(0);
    step();
    pads.hold(0);
    step();
    EXPECT_TRUE(player.isJumping());
    pads.release(0);
    step(40);

    pads.hold(5);  // RB: sprint
    pads.dpad(100.f, 0.f);
    step(60);
    before = player.getPosition();
    step();
    EXPECT_NEAR(speed(), 360.f, 1.f);

    // Unplugged mid-sprint: the duck coasts to a stop, nothing stays held.
    pads.unplug(0);
    step(30);
    before = player.getPosition();
    step();
    EXPECT_EQ(speed(), 0.f);
    EXPECT_FALSE(PlayInput::held(Controls::Action::Sprint));
}

TEST_F(DuckControls, PadCrouchHasTheSameDelayAsTheKey) {
    pads.plugIn(0);
    step();
    pads.hold(4);  // LB
    step(30);
    EXPECT_FALSE(player.isCrouching());
    step(15);
    EXPECT_TRUE(player.isCrouching());
    pads.release(4);
    step();
    EXPECT_FALSE(player.isCrouching());
}

TEST_F(DuckControls, MovedKeysSteerAndTheOldOnesDoNot) {
    Controls zqsd;
    std::istringstream file("move_up=Z\nmove_left=Q\nhop=LShift\nsprint=Space\n");
    zqsd.read(file, "controls.cfg");
    PlayInput::setControls(zqsd);

    const sf::Vector2f start = player.getPosition();
    keys.press(sf::Keyboard::W);
    keys.press(sf::Keyboard::A);
    step(10);
    EXPECT_EQ(player.getPosition(), start);
    keys.releaseAll();
    keys.press(sf::Keyboard::Z);
    keys.press(sf::Keyboard::Q);
    step(10);
    EXPECT_LT(player.getPosition().y, start.y);
    EXPECT_LT(player.getPosition().x, start.x);
    EXPECT_FALSE(player.isFacingRight());
    keys.press(sf::Keyboard::LShift);
    step();
    EXPECT_TRUE(player.isJumping());
}

TEST_F(DuckControls, WithoutTheFocusHeldKeysAndButtonsCountAsReleased) {
    pads.plugIn(0);
    step();
    keys.press(sf::Keyboard::D);
    step(30);
    ASSERT_TRUE(player.isMoving());

    PlayInput::setFocused(false);
    step(30);  // coasts to a stop
    const sf::Vector2f stopped = player.getPosition();
    keys.press(sf::Keyboard::Space);
    keys.press(sf::Keyboard::LControl);
    pads.stick(100.f, 0.f);
    pads.hold(0);
    step(60);
    EXPECT_EQ(player.getPosition(), stopped);
    EXPECT_FALSE(player.isJumping());
    EXPECT_FALSE(player.isCrouching());
    EXPECT_FALSE(player.isMoving());

    PlayInput::setFocused(true);
    keys.releaseAll();
    pads.release(0);
    step(10);
    EXPECT_GT(player.getPosition().x, stopped.x);  // the stick, still pushed
}
