// The options a player reaches from the pause menu and the title: SETTINGS
// over the paused run, the confirmations, the CONTROLS and OPTIONS pages and
// what they change in play, the end screen's keys, and the window that keeps
// the size a window manager gives it, in the middle of the display.
#include "GameProbe.hpp"
#include "GameTestSupport.hpp"

#include "actors/PlayInput.hpp"
#include "app/WindowSettings.hpp"
#include "audio/SoundManager.hpp"
#include "support/FakePad.hpp"
#include "support/Files.hpp"
#include "support/StderrCapture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace {

using K = sf::Keyboard;
using Page = MainMenu::Page;
using testsupport::FakePads;

constexpr int kB = 1, kStart = 7;

class PauseOptions : public GameFixture {
protected:
    void TearDown() override {
        game.reset();
        GameFixture::TearDown();
    }
    std::filesystem::path controlsFile() const { return profile.path() / "Zarvi" / "controls.cfg"; }
    std::filesystem::path optionsFile() const { return profile.path() / "Zarvi" / "options.cfg"; }

    Game& open() {
        game = std::make_unique<Game>("");
        focus(*game);
        return *game;
    }
    Game& play() {
        Game& g = open();
        g.startGame();
        GameProbe::transitionTimer(g) = 0.f;
        spawn = g.getPlayer().getPosition();
        return g;
    }
    void keys(std::initializer_list<K::Key> list) {
        for (K::Key k : list) press(*game, k);
    }
    void tap(int button) {
        pads.hold(button);
        game->pollGamepads();
        pads.release(button);
        game->pollGamepads();
    }
    // Opens the pause menu's SETTINGS page.
    void pauseSettings() {
        keys({K::Escape, K::Down, K::Enter});
        ASSERT_TRUE(game->pauseSettingsShown());
    }
    // How far the duck walks right in `n` frames of 1/60 s.
    // The duck starts from rest at its spawn point.
    float walk(int n) {
        for (int i = 0; i < 60; ++i) game->update(1.f / 60.f);
        GameProbe::player(*game).setPosition(spawn);
        keyboard().press(K::D);
        for (int i = 0; i < n; ++i) game->update(1.f / 60.f);
        keyboard().release(K::D);
        return game->getPlayer().getPosition().x - spawn.x;
    }
    testsupport::FakeKeyboard& keyboard() { return GameFixture::keys; }
    MainMenu& menu() { return GameProbe::mainMenu(*game); }

    FakePads pads;
    std::unique_ptr<Game> game;
    sf::Vector2f spawn;
};

}  // namespace

TEST_F(PauseOptions, SettingsOverThePausedRunAndBackToThePauseMenu) {
    Game& g = play();
    const sf::Vector2f start = g.getPlayer().getPosition();
    pauseSettings();
    EXPECT_EQ(menu().getPage(), Page::Settings);
    keyboard().press(K::D);
    for (int i = 0; i < 10; ++i) g.update(1.f / 60.f);
    keyboard().releaseAll();
    EXPECT_EQ(g.getPlayer().getPosition(), start);  // still paused
    EXPECT_TRUE(g.isPaused());

    // Escape goes back one page at a time: OPTIONS, SETTINGS, pause menu.
    keys({K::Up, K::Up, K::Enter});  // OPTIONS
    EXPECT_EQ(menu().getPage(), Page::Options);
    press(g, K::Escape);
    EXPECT_EQ(menu().getPage(), Page::Settings);
    press(g, K::Escape);
    EXPECT_FALSE(g.pauseSettingsShown());
    EXPECT_TRUE(g.isPaused());
    EXPECT_EQ(GameProbe::pauseSelection(g), 1);
    // BACK does the same; the pad's B too.
    keys({K::Enter, K::Up, K::Enter});
    EXPECT_FALSE(g.pauseSettingsShown());
    pads.plugIn(0);
    g.pollGamepads();
    press(g, K::Enter);
    tap(kB);
    EXPECT_FALSE(g.pauseSettingsShown());
    EXPECT_TRUE(g.isPaused());
    press(g, K::Escape);
    EXPECT_FALSE(g.isPaused());
}

// Restart, Main Menu and Quit ask first, NO highlighted: each way of saying
// no leaves the run paused on the same row, YES runs the row.
TEST_F(PauseOptions, RunThrowingRowsAskFirst) {
    Game& g = play();
    pads.plugIn(0);
    g.pollGamepads();
    struct No {
        const char* how;
        std::function<void()> say;
    };
    const No noes[] = {
        {"Enter on NO", [&] { press(g, K::Enter); }},
        {"E on NO after moving twice",
         [&] {
             keys({K::Right, K::Left, K::E});
         }},
        {"Escape", [&] { press(g, K::Escape); }},
        {"pad back", [&] { tap(kB); }},
        {"pad Start", [&] { tap(kStart); }},
    };
    for (int row : {2, 3, 4}) {
        for (const No& no : noes) {
            press(g, K::Escape);
            for (int i = 0; i < row; ++i) press(g, K::Down);
            press(g, K::Enter);
            ASSERT_TRUE(g.pauseConfirmShown()) << row << " " << no.how;
            no.say();
            EXPECT_FALSE(g.pauseConfirmShown()) << row << " " << no.how;
            EXPECT_TRUE(g.isPaused()) << row << " " << no.how;
            EXPECT_EQ(GameProbe::pauseSelection(g), row) << no.how;
            EXPECT_TRUE(g.getWindow().isOpen());
            EXPECT_EQ(g.getScreen(), Game::Screen::Playing);
            press(g, K::Escape);  // resume
            ASSERT_FALSE(g.isPaused());
        }
    }
    // Quit, YES: the window closes.
    keys({K::Escape, K::Up, K::Enter, K::Up, K::Enter});
    EXPECT_FALSE(g.getWindow().isOpen());
}

// The player changes the volume, binds the moves to Z Q S D and turns the
// shake off without leaving the run; a new start of the game keeps it all.
TEST_F(PauseOptions, ChoicesFromThePauseMenuHoldAfterARestartOfTheGame) {
    Game& g = play();
    pauseSettings();
    ASSERT_EQ(menu().selected(), 0);                       // MUSIC VOLUME
    keys({K::Right, K::Right});                            // 35 -> 45
    keys({K::Down, K::Down, K::Down, K::Down, K::Enter});  // CONTROLS
    ASSERT_EQ(menu().getPage(), Page::Controls);
    // move up, down, left, right: rows 0 to 3.
    const K::Key zqsd[] = {K::Z, K::S, K::Q, K::D};
    press(g, K::Enter);
    press(g, K::Z);
    press(g, K::Down);
    // S is move down's own key already; binding it again is fine.
    press(g, K::Enter);
    press(g, K::S);
    press(g, K::Down);
    press(g, K::Enter);
    press(g, K::Q);
    press(g, K::Down);
    press(g, K::Enter);
    press(g, K::D);
    EXPECT_FALSE(menu().capturing());
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(ControlsPage::keyText(PlayInput::controls(), row), Controls::keyName(zqsd[row]));
    }
    // The menus follow the new keys: Z moves up now.
    press(g, K::Escape);
    ASSERT_EQ(menu().getPage(), Page::Settings);
    press(g, K::S);  // OPTIONS (S is still move down)
    press(g, K::Enter);
    ASSERT_EQ(menu().getPage(), Page::Options);
    press(g, K::Enter);  // SCREEN SHAKE: off
    EXPECT_EQ(OptionsPage::value(0), "OFF");
    keys({K::Escape, K::Escape, K::Escape});
    EXPECT_FALSE(g.isPaused());

    // In play: Z walks up.
    const float y = g.getPlayer().getPosition().y;
    keyboard().press(K::Z);
    for (int i = 0; i < 20; ++i) g.update(1.f / 60.f);
    keyboard().releaseAll();
    EXPECT_LT(g.getPlayer().getPosition().y, y - 20.f);
    EXPECT_FALSE(GameProbe::camera(g).isShakeEnabled());

    // A new start of the game reads the same.
    game.reset();
    PlayInput::reset();
    SoundManager::instance()->loadSettings();
    Game& again = open();
    EXPECT_EQ(SoundManager::instance()->getMusicVolume(), 45.f);
    EXPECT_EQ(PlayInput::controls().key(Controls::Action::MoveUp), K::Z);
    EXPECT_EQ(PlayInput::controls().key(Controls::Action::MoveLeft), K::Q);
    EXPECT_FALSE(PlayInput::controls().screenShake());
    EXPECT_NE(testsupport::readText(controlsFile()).find("move_up=Z\n"), std::string::npos);
    EXPECT_EQ(again.getScreen(), Game::Screen::Title);
    SoundManager::instance()->setMusicVolume(35.f);
}

TEST_F(PauseOptions, BindingsAreRefusedWithTheActionNamedAndResetAsksFirst) {
    Game& g = open();
    keys({K::Down, K::Enter});              // SETTINGS
    keys({K::Up, K::Up, K::Up, K::Enter});  // CONTROLS
    ASSERT_EQ(menu().getPage(), Page::Controls);
    keys({K::Down, K::Down, K::Down, K::Down});  // SPRINT
    press(g, K::Enter);
    ASSERT_TRUE(menu().capturing());
    press(g, K::Space);
    EXPECT_EQ(menu().getControlsPage().message(), "SPACE IS ALREADY BOUND TO HOP");
    EXPECT_TRUE(menu().capturing());
    press(g, K::Tilde);  // refused, and no console
    EXPECT_FALSE(g.isConsoleOpen());
    EXPECT_EQ(menu().getControlsPage().message(), "GRAVE OPENS THE CONSOLE AND CANNOT BE BOUND");
    press(g, K::Escape);  // cancels the capture, stays on the page
    EXPECT_FALSE(menu().capturing());
    EXPECT_EQ(menu().getPage(), Page::Controls);
    EXPECT_EQ(PlayInput::controls().key(Controls::Action::Sprint), K::LShift);

    // A pad button for sprint; B is the dash's.
    pads.plugIn(0);
    g.pollGamepads();
    press(g, K::Enter);
    tap(kB);
    EXPECT_EQ(menu().getControlsPage().message(), "B IS ALREADY BOUND TO PAD_DASH");
    tap(kStart);  // Start cancels on the pad
    EXPECT_FALSE(menu().capturing());
    press(g, K::Enter);
    press(g, K::J);
    EXPECT_EQ(PlayInput::controls().key(Controls::Action::Sprint), K::J);

    // RESET TO DEFAULTS: no, then yes.
    for (int i = 0; i < 9; ++i) press(g, K::Down);
    ASSERT_EQ(menu().getControlsPage().selected(), ControlsPage::resetRow());
    press(g, K::Enter);
    ASSERT_TRUE(menu().getControlsPage().confirmOpen());
    press(g, K::Escape);
    EXPECT_FALSE(menu().getControlsPage().confirmOpen());
    EXPECT_EQ(menu().getPage(), Page::Controls);
    EXPECT_EQ(PlayInput::controls().key(Controls::Action::Sprint), K::J);
    keys({K::Enter, K::Down, K::Enter});
    EXPECT_EQ(PlayInput::controls().key(Controls::Action::Sprint), K::LShift);
    EXPECT_NE(testsupport::readText(controlsFile()).find("sprint=LShift\n"), std::string::npos);
    press(g, K::Down);  // BACK
    press(g, K::Enter);
    EXPECT_EQ(menu().getPage(), Page::Settings);
}

TEST_F(PauseOptions, GameSpeedSprintAndCrouchToggles) {
    Game& g = play();
    const float normal = walk(30);
    ASSERT_GT(normal, 50.f);

    Options slow;
    slow.setGameSpeed(70);
    PlayInput::setOptions(slow);
    EXPECT_NEAR(walk(30), normal * 0.7f, normal * 0.03f);

    // Sprint toggles: one tap, then walking is sprinting until the next tap.
    Options toggles;
    toggles.setSprintToggles(true);
    toggles.setCrouchToggles(true);
    PlayInput::setOptions(toggles);
    keyboard().press(K::LShift);
    g.update(1.f / 60.f);
    keyboard().release(K::LShift);
    g.update(1.f / 60.f);
    EXPECT_TRUE(PlayInput::active(Controls::Action::Sprint));
    const float fast = walk(30);
    EXPECT_GT(fast, normal * 1.3f);
    keyboard().press(K::LShift);
    g.update(1.f / 60.f);
    keyboard().release(K::LShift);
    EXPECT_NEAR(walk(30), normal, normal * 0.05f);

    // Crouch toggles the same way (the duck crouches once the crouch key has
    // counted as held for the crouch delay).
    keyboard().press(K::LControl);
    g.update(1.f / 60.f);
    keyboard().release(K::LControl);
    for (int i = 0; i < 60; ++i) g.update(1.f / 60.f);
    EXPECT_TRUE(g.getPlayer().isCrouching());
    keyboard().press(K::LControl);
    g.update(1.f / 60.f);
    keyboard().release(K::LControl);
    g.update(1.f / 60.f);
    EXPECT_FALSE(g.getPlayer().isCrouching());

    // A tap while paused switches nothing.
    press(g, K::Escape);
    keyboard().press(K::LShift);
    g.update(1.f / 60.f);
    keyboard().release(K::LShift);
    g.update(1.f / 60.f);
    EXPECT_FALSE(PlayInput::active(Controls::Action::Sprint));
}

TEST_F(PauseOptions, TheOptionsPageSavesEachChange) {
    Game& g = open();
    keys({K::Down, K::Enter});       // SETTINGS
    keys({K::Up, K::Up, K::Enter});  // OPTIONS
    ASSERT_EQ(menu().getPage(), Page::Options);
    struct Step {
        K::Key key;
        int row;
        const char* value;
    };
    const Step steps[] = {
        {K::Down, 1, "100%"},    {K::Right, 1, "85%"},     {K::Right, 1, "70%"},
        {K::Left, 1, "85%"},     {K::Down, 2, "HOLD"},     {K::Enter, 2, "TOGGLE"},
        {K::Down, 3, "HOLD"},    {K::Down, 4, "FULL"},     {K::Left, 4, "REDUCED"},
        {K::Down, 5, "CLASSIC"}, {K::Right, 5, "RELAXED"}, {K::Down, 6, ""},
        {K::Down, 0, "ON"},      {K::Up, 6, ""},
    };
    for (const Step& s : steps) {
        press(g, s.key);
        EXPECT_EQ(menu().getOptionsPage().selected(), s.row);
        EXPECT_EQ(OptionsPage::value(s.row), s.value);
    }
    EXPECT_TRUE(Game::reducedFlashes());
    EXPECT_EQ(testsupport::readText(optionsFile()),
              "# Zarvi options: one \"name=value\" line each (the README lists them).\n"
              "game_speed=85\nsprint=toggle\ncrouch=hold\nflashes=reduced\nmode=relaxed\n"
              "relaxed_offered=no\n");
    press(g, K::Enter);  // BACK
    EXPECT_EQ(menu().getPage(), Page::Settings);
}

// The end screen: R and the pad's Start restart at level 1, Escape and the
// pad's back button go to the title, other keys do nothing.
TEST_F(PauseOptions, EndScreenKeys) {
    struct Case {
        bool won;
        std::function<void()> input;
        Game::Screen screen;
    };
    Game& g = play();
    const Case cases[] = {
        {false, [&] { press(g, K::R); }, Game::Screen::Playing},
        {true, [&] { press(g, K::R); }, Game::Screen::Playing},
        {false, [&] { tap(kStart); }, Game::Screen::Playing},
        {false, [&] { press(g, K::Escape); }, Game::Screen::Title},
        {true, [&] { press(g, K::Escape); }, Game::Screen::Title},
        {true, [&] { tap(kB); }, Game::Screen::Title},
        {false, [&] { press(g, K::E); }, Game::Screen::Over},
        {false, [&] { press(g, K::Enter); }, Game::Screen::Over},
    };
    pads.plugIn(0);
    g.pollGamepads();
    for (const Case& c : cases) {
        if (g.getScreen() != Game::Screen::Playing) g.startGame();
        g.advanceLevel();
        GameProbe::transitionTimer(g) = 0.f;
        if (c.won) GameProbe::won(g) = true;
        else GameProbe::player(g).takeDamage(100.f);
        g.update(1.f / 60.f);
        ASSERT_EQ(g.getScreen(), Game::Screen::Over);
        c.input();
        EXPECT_EQ(g.getScreen(), c.screen);
        for (int i = 0; i < 3; ++i) g.update(1.f / 60.f);
        EXPECT_EQ(g.getScreen(), c.screen);
        if (c.screen == Game::Screen::Playing) {
            EXPECT_EQ(g.getLevel(), 1);
        }
        if (c.screen == Game::Screen::Title) {
            EXPECT_EQ(SoundManager::instance()->getCurrentTrack(), SoundManager::Track::Menu);
        }
    }
    // The prompt names both ways.
    g.drawDeathScreen();
    EXPECT_EQ(GameProbe::deathPromptText(g).getString().toAnsiString(),
              "R / START: RESTART      ESC / B: TITLE");
}

TEST(WindowRules, OnlyANewlyChosenSizeIsApplied) {
    struct Case {
        sf::Vector2u wanted, applied;
        bool resize;
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, false},  // unchanged: the window keeps its size
        {{1600, 900}, {1280, 720}, true},   // chosen on the settings page
        {{640, 360}, {1280, 720}, true},    // the floor
        {{639, 720}, {1280, 720}, false},   // under the floor
        {{1280, 359}, {1280, 720}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::resizeWanted(c.wanted, c.applied), c.resize)
            << c.wanted.x << "x" << c.wanted.y;
    }
}

TEST(WindowRules, WindowsSitInTheMiddle) {
    struct Case {
        sf::Vector2u display, window;
        sf::Vector2i at;
    };
    const Case cases[] = {
        {{1920, 1080}, {1280, 720}, {320, 180}}, {{1920, 1080}, {1920, 1080}, {0, 0}},
        {{1920, 1080}, {2560, 1440}, {0, 0}},  // larger: from the corner
        {{1280, 1024}, {640, 360}, {320, 332}},  {{1921, 1081}, {1280, 720}, {320, 180}},
    };
    for (const Case& c : cases) EXPECT_EQ(Game::centredPosition(c.display, c.window), c.at);
}

namespace {

// Lets the X server catch up with a move: waits until the window stands at
// `at`, for at most two seconds.
bool windowReaches(Game& g, sf::Vector2i at) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        sf::Event e;
        while (g.getWindow().pollEvent(e)) {}
        if (g.getWindow().getPosition() == at) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

TEST_F(PauseOptions, TheWindowKeepsAManagersSizeAndSitsInTheMiddle) {
    Game& g = open();
    const sf::VideoMode display = sf::VideoMode::getDesktopMode();
    const sf::Vector2i middle = Game::centredPosition({display.width, display.height}, {1280, 720});
    EXPECT_TRUE(windowReaches(g, middle));

    // A window manager makes it smaller, then larger: it stays so, letter-boxed.
    for (sf::Vector2u size :
         {sf::Vector2u(900, 400), sf::Vector2u(500, 300), sf::Vector2u(1500, 1000)}) {
        g.getWindow().setSize(size);
        for (int i = 0; i < 3; ++i) g.syncWindowSize();
        EXPECT_EQ(g.getWindow().getSize(), size);
        EXPECT_EQ(g.getUiView().getViewport(), Game::letterboxViewport(size.x, size.y));
    }
    // Nothing of it is written to the settings file.
    EXPECT_NE(testsupport::readText(profile.settingsFile()).find("res_width=1280\n"),
              std::string::npos);
    // A size chosen on the settings page is applied at once.
    SoundManager::instance()->setResolution(1600, 900);
    g.syncWindowSize();
    EXPECT_EQ(g.getWindow().getSize(), sf::Vector2u(1600, 900));

    // Back from full screen: the new window sits in the middle too.
    SoundManager::instance()->setFullscreen(true);
    g.syncWindowSize();
    ASSERT_TRUE(g.isFullscreenActive());
    // The settings page shows the display's own size in full screen.
    menu().enterSettings();
    EXPECT_EQ(menu().resolutionText(),
              std::to_string(display.width) + "x" + std::to_string(display.height));
    SoundManager::instance()->setResolution(1280, 720);
    SoundManager::instance()->setFullscreen(false);
    g.syncWindowSize();
    EXPECT_TRUE(windowReaches(g, middle));
    menu().enterSettings();
    EXPECT_EQ(menu().resolutionText(), "1280x720");
}
