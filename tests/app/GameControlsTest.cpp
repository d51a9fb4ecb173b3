// The controls as the game runs them: the controls file at start, moved keys
// in the menus and in play, a gamepad through every screen, the focus, and
// the screen-shake switch.
#include "GameProbe.hpp"
#include "GameTestSupport.hpp"

#include "actors/PlayInput.hpp"
#include "support/FakePad.hpp"
#include "support/Files.hpp"
#include "support/StderrCapture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using K = sf::Keyboard;
using testsupport::FakePads;

constexpr int kA = 0, kB = 1, kY = 3, kBack = 6, kStart = 7;

class GameControls : public GameFixture {
protected:
    void TearDown() override {
        game.reset();
        GameFixture::TearDown();
    }

    std::filesystem::path controlsFile() const { return profile.path() / "Zarvi" / "controls.cfg"; }
    // A game on the title screen, started after the player wrote `controls`
    // (none: the game writes the defaults).
    Game& open(const char* controls = nullptr) {
        if (controls) testsupport::writeText(controlsFile(), controls);
        game = std::make_unique<Game>("");
        focus(*game);
        return *game;
    }
    Game& play(const char* controls = nullptr) {
        Game& g = open(controls);
        g.startGame();
        return g;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            game->pollGamepads();
            game->update(1.f / 60.f);
        }
    }
    // A press of a pad button, as one frame sees it, then its release.
    void tap(int button) {
        pads.hold(button);
        game->pollGamepads();
        pads.release(button);
        game->pollGamepads();
    }
    void pushDpad(float x, float y) {
        pads.dpad(x, y);
        game->pollGamepads();
        pads.dpad(0.f, 0.f);
        game->pollGamepads();
    }
    sf::Vector2f duck() const { return game->getPlayer().getPosition(); }

    FakePads pads;
    std::unique_ptr<Game> game;
};

}  // namespace

TEST_F(GameControls, FirstStartWritesTheDefaultsBesideTheUntouchedSettings) {
    const std::string settings = testsupport::readText(profile.settingsFile());
    open();
    std::ostringstream defaults;
    Controls().write(defaults);
    EXPECT_EQ(testsupport::readText(controlsFile()), defaults.str());
    EXPECT_EQ(testsupport::readText(profile.settingsFile()), settings);
    EXPECT_EQ(GameProbe::inventory(*game).getKeyHint(), "W/S select   ENTER use   I/ESC close");
}

TEST_F(GameControls, ZqsdFromTheFileAfterARestart) {
    {
        // The first run writes the defaults; the player edits the file.
        open();
        game.reset();
    }
    testsupport::writeText(controlsFile(), "move_up=Z\nmove_left=Q\nmove_down=S\nmove_right=D\n");
    Game& g = open();
    // The title menu follows the moved keys.
    press(g, K::S);
    EXPECT_EQ(GameProbe::mainMenu(g).selected(), 1);
    press(g, K::Z);
    EXPECT_EQ(GameProbe::mainMenu(g).selected(), 0);
    press(g, K::W);
    EXPECT_EQ(GameProbe::mainMenu(g).selected(), 0);
    press(g, K::Enter);
    ASSERT_EQ(g.getScreen(), Game::Screen::Playing);

    const sf::Vector2f start = duck();
    keys.press(K::W);
    keys.press(K::A);
    frames(20);
    EXPECT_EQ(duck(), start);
    keys.releaseAll();
    keys.press(K::Z);
    keys.press(K::Q);
    frames(20);
    EXPECT_LT(duck().x, start.x);
    EXPECT_LT(duck().y, start.y);
    keys.releaseAll();
    EXPECT_EQ(GameProbe::inventory(g).getKeyHint(), "Z/S select   ENTER use   I/ESC close");
}

TEST_F(GameControls, TheFixedKeysStayWhateverTheFileSays) {
    testsupport::CerrCapture quiet;
    Game& g = play("inventory=Escape\ntalk=Grave\n");
    EXPECT_NE(quiet.text().find("line 1: Escape is kept for the pause menu"), std::string::npos);
    EXPECT_NE(quiet.text().find("line 2: Grave opens the console"), std::string::npos);
    press(g, K::Escape);
    EXPECT_TRUE(g.isPaused());
    press(g, K::Escape);
    press(g, K::I);
    EXPECT_TRUE(GameProbe::inventory(g).isOpen());
    press(g, K::Escape);
    press(g, K::Tilde);
    EXPECT_TRUE(g.isConsoleOpen());
}

TEST_F(GameControls, APadGoesThroughTheTitleScreenAndItsPages) {
    Game& g = open();
    pads.plugIn(0);
    g.pollGamepads();
    pushDpad(0.f, 100.f);  // SETTINGS
    EXPECT_EQ(GameProbe::mainMenu(g).selected(), 1);
    tap(kA);
    ASSERT_TRUE(GameProbe::mainMenu(g).onSettings());
    tap(kB);
    EXPECT_FALSE(GameProbe::mainMenu(g).onSettings());
    pushDpad(0.f, 100.f);  // HOW TO PLAY
    tap(kA);
    ASSERT_TRUE(GameProbe::mainMenu(g).showingHowTo());
    tap(kA);  // the second page
    ASSERT_TRUE(GameProbe::mainMenu(g).showingHowTo());
    EXPECT_EQ(GameProbe::mainMenu(g).getHowToPage(), 1);
    tap(kA);
    EXPECT_FALSE(GameProbe::mainMenu(g).showingHowTo());
    // The stick moves the cursor as the d-pad does.
    pads.stick(0.f, -100.f);
    g.pollGamepads();
    pads.stick(0.f, 0.f);
    g.pollGamepads();
    pads.stick(0.f, -100.f);
    g.pollGamepads();
    pads.stick(0.f, 0.f);
    g.pollGamepads();
    EXPECT_EQ(GameProbe::mainMenu(g).selected(), 0);
    tap(kA);
    EXPECT_EQ(g.getScreen(), Game::Screen::Playing);
}

TEST_F(GameControls, APadPlays) {
    Game& g = play();
    pads.plugIn(0);
    frames(1);

    // Steering with the stick.
    const sf::Vector2f start = duck();
    pads.stick(100.f, 0.f);
    frames(30);
    EXPECT_GT(duck().x, start.x + 50.f);
    pads.stick(0.f, 0.f);
    frames(30);

    // Start pauses, the pause menu takes the d-pad and A, B resumes.
    tap(kStart);
    ASSERT_TRUE(g.isPaused());
    pushDpad(0.f, 100.f);
    EXPECT_EQ(GameProbe::pauseSelection(g), 1);
    tap(kB);
    EXPECT_FALSE(g.isPaused());
    // B in free play dashes; it never opens the pause menu.
    tap(kB);
    EXPECT_TRUE(g.getPlayer().isDashing());
    EXPECT_FALSE(g.isPaused());
    frames(60);

    // Back opens the inventory, B closes it.
    tap(kBack);
    ASSERT_TRUE(GameProbe::inventory(g).isOpen());
    tap(kB);
    EXPECT_FALSE(GameProbe::inventory(g).isOpen());
    EXPECT_FALSE(g.isPaused());

    // Y talks to the NPC (hops are blocked that close, so A would not hop).
    GameProbe::player(g).setPosition(GameProbe::npc(g).getPosition() + sf::Vector2f(0.f, 40.f));
    frames(1);
    tap(kY);
    EXPECT_EQ(GameProbe::talkState(g), Game::TalkState::Intro);
    tap(kB);
    EXPECT_EQ(GameProbe::talkState(g), Game::TalkState::None);
    // The topic menu: the d-pad moves its cursor, A picks.
    GameProbe::introDone(g) = true;
    tap(kY);
    ASSERT_TRUE(GameProbe::menu(g).isOpen());
    pushDpad(0.f, 100.f);
    EXPECT_EQ(GameProbe::menu(g).selected(), 1);
    tap(kA);
    EXPECT_EQ(GameProbe::talkState(g), Game::TalkState::Answer);
    tap(kB);
    EXPECT_EQ(GameProbe::talkState(g), Game::TalkState::None);

    // On the end screen Start starts again.
    GameProbe::player(g).takeDamage(100.f);
    frames(1);
    ASSERT_EQ(g.getScreen(), Game::Screen::Over);
    tap(kStart);
    EXPECT_EQ(g.getScreen(), Game::Screen::Playing);
}

TEST_F(GameControls, TheButtonThatConfirmsAMenuDoesNotHopToo) {
    Game& g = open();
    pads.plugIn(0);
    g.pollGamepads();
    pads.hold(kA);  // START, and held on
    frames(10);
    ASSERT_EQ(g.getScreen(), Game::Screen::Playing);
    EXPECT_FALSE(g.getPlayer().isJumping());
    pads.release(kA);
    frames(40);

    tap(kStart);
    ASSERT_TRUE(g.isPaused());
    pads.hold(kA);  // Resume
    frames(10);
    EXPECT_FALSE(g.isPaused());
    EXPECT_FALSE(g.getPlayer().isJumping());
    pads.release(kA);
    frames(1);
    pads.hold(kA);
    frames(1);
    EXPECT_TRUE(g.getPlayer().isJumping());
}

TEST_F(GameControls, PadPressesLeaveTheOpenConsoleAlone) {
    Game& g = play();
    pads.plugIn(0);
    frames(1);
    press(g, K::Tilde);
    ASSERT_TRUE(g.isConsoleOpen());
    tap(kStart);
    tap(kBack);
    EXPECT_FALSE(g.isPaused());
    EXPECT_FALSE(GameProbe::inventory(g).isOpen());
}

TEST_F(GameControls, AnotherProgramInFrontGetsTheKeysNotTheDuck) {
    Game& g = play();
    pads.plugIn(0);
    frames(1);
    focus(g, false);
    const sf::Vector2f start = duck();
    keys.press(K::D);
    keys.press(K::LShift);
    keys.press(K::Space);
    pads.stick(0.f, 100.f);
    frames(60);
    EXPECT_EQ(duck(), start);
    EXPECT_FALSE(g.getPlayer().isJumping());

    // Back in front: what is held now steers again.
    keys.releaseAll();
    pads.stick(0.f, 0.f);
    focus(g, true);
    keys.press(K::D);
    frames(20);
    EXPECT_GT(duck().x, start.x);
    keys.releaseAll();
}

TEST_F(GameControls, TheConsoleKeyIsNotLeftLatchedWhenTheFocusGoes) {
    Game& g = open();
    press(g, K::Tilde);
    ASSERT_TRUE(g.isConsoleOpen());
    // The key's release happens in the other program.
    focus(g, false);
    focus(g, true);
    press(g, K::Tilde);
    EXPECT_FALSE(g.isConsoleOpen());
}

TEST(CameraShakeSwitch, OffLeavesTheViewStillAndTheShakeRunsOut) {
    Camera still;
    Camera steady;
    still.setShakeEnabled(false);
    const sf::Vector2f target(1400.f, 1400.f);
    still.triggerShake(26.f, 0.35f);
    for (int i = 0; i < 10; ++i) {
        still.update(target, 1.f / 60.f);
        steady.update(target, 1.f / 60.f);
        EXPECT_EQ(still.getView().getCenter(), steady.getView().getCenter());
    }
    EXPECT_GT(still.getShakeTimer(), 0.f);
    Camera shaking;
    shaking.triggerShake(26.f, 0.35f);
    shaking.update(target, 1.f / 60.f);
    Camera plain;
    plain.update(target, 1.f / 60.f);
    EXPECT_NE(shaking.getView().getCenter(), plain.getView().getCenter());
}

TEST_F(GameControls, ShakeOffKeepsTheCameraStillOnAHit) {
    Game& g = play("screen_shake=0\n");
    frames(120);  // the camera settles on the standing duck
    const sf::Vector2f settled = GameProbe::camera(g).getView().getCenter();
    GameProbe::player(g).takeDamage(1.f);
    frames(1);
    // The hit is still felt otherwise: the hurt shake is running, unseen.
    EXPECT_GT(GameProbe::camera(g).getShakeTimer(), 0.f);
    EXPECT_FALSE(GameProbe::camera(g).isShakeEnabled());
    for (int i = 0; i < 10; ++i) {
        const sf::Vector2f c = GameProbe::camera(g).getView().getCenter();
        EXPECT_NEAR(c.x, settled.x, 0.5f);
        EXPECT_NEAR(c.y, settled.y, 0.5f);
        frames(1);
    }
}
