// The game object in a real window: screens, event dispatch, the window
// follow-up and the frame update's skip rules.
#include "GameProbe.hpp"
#include "GameTestSupport.hpp"

#include "app/WindowSettings.hpp"
#include "audio/SoundManager.hpp"

#include <algorithm>
#include <cmath>

using K = sf::Keyboard;

// The fixture writes the settings file before the test body runs, so the size checked here comes
// from that file. The view matches the window's 16:9 shape, so its viewport covers the whole
// window with no bars.
TEST_F(GameFixture, StartsOnTitleWithSavedWindow) {
    Game game("");
    EXPECT_EQ(game.getScreen(), Game::Screen::Title);
    EXPECT_TRUE(game.getWindow().isOpen());
    EXPECT_EQ(game.getWindow().getSize(), sf::Vector2u(1280, 720));
    EXPECT_FALSE(game.isFullscreenActive());
    EXPECT_EQ(game.getUiView().getSize(), sf::Vector2f(1280.f, 720.f));
    EXPECT_EQ(game.getUiView().getViewport(), sf::FloatRect(0.f, 0.f, 1.f, 1.f));
}

TEST_F(GameFixture, TitleMenuStartsAndEndScreenRestarts) {
    Game game("");
    // Down and Up cancel out, so Enter lands on the start item and the test also shows that the
    // title cursor moves both ways.
    press(game, K::Down);  // SETTINGS
    press(game, K::Up);    // START
    press(game, K::Enter);
    ASSERT_EQ(game.getScreen(), Game::Screen::Playing);
    EXPECT_EQ(game.getLevel(), 1);
    EXPECT_EQ(game.getMapPath(), "maps/default.zarvi");

    // Death: switches to the end screen in the same frame.
    GameProbe::player(game).takeDamage(100.f);
    // The damage changes the player alone. The game notices the death during an update, so the
    // checks below need this one frame.
    game.update(0.016f);
    EXPECT_EQ(game.getScreen(), Game::Screen::Over);
    EXPECT_TRUE(GameProbe::dead(game));
    EXPECT_GT(GameProbe::camera(game).getShakeTimer(), 0.f);

    // On the end screen the play keys do nothing; R restarts (Escape goes
    // to the title: EndScreenKeys).
    press(game, K::E);
    press(game, K::Space);
    EXPECT_EQ(game.getScreen(), Game::Screen::Over);
    EXPECT_FALSE(game.isPaused());
    press(game, K::R);
    EXPECT_EQ(game.getScreen(), Game::Screen::Playing);
    EXPECT_FALSE(GameProbe::dead(game));
    EXPECT_EQ(game.getLevel(), 1);
}

TEST_F(GameFixture, ConsoleKeyTogglesOncePerPressAndOwnsKeys) {
    Game game("");
    press(game, K::Tilde);
    EXPECT_TRUE(game.isConsoleOpen());
    press(game, K::Tilde);  // a repeat while held: ignored
    EXPECT_TRUE(game.isConsoleOpen());
    // Key repeat is looked at after this call because the window follow-up brings the repeat
    // setting in line with the console state.
    game.syncWindowSize();
    EXPECT_TRUE(game.isKeyRepeatOn());
    // Keys go to the console, not to the title menu.
    press(game, K::Enter);
    EXPECT_EQ(game.getScreen(), Game::Screen::Title);
    // The release re-arms the key. Without it the next press would count as another repeat and the
    // console would stay open.
    release(game, K::Tilde);
    press(game, K::Tilde);
    EXPECT_FALSE(game.isConsoleOpen());
    game.syncWindowSize();
    EXPECT_FALSE(game.isKeyRepeatOn());
}

// The wanted size lives in globals that syncWindowSize reads. Each of the first two sizes is one
// pixel short in one dimension, 639 wide or 359 high, and leaves the window as it was. Exactly 640
// x 360 is accepted, so the lower limit is inclusive and both dimensions must meet it.
TEST_F(GameFixture, WindowFollowsWantedSizeFromFloorUp) {
    Game game("");
    gFullscreen = false;
    gWindowWidth = 639;
    gWindowHeight = 720;
    game.syncWindowSize();
    EXPECT_EQ(game.getWindow().getSize(), sf::Vector2u(1280, 720));
    gWindowWidth = 1280;
    gWindowHeight = 359;
    game.syncWindowSize();
    EXPECT_EQ(game.getWindow().getSize(), sf::Vector2u(1280, 720));
    gWindowWidth = 640;
    gWindowHeight = 360;
    game.syncWindowSize();
    EXPECT_EQ(game.getWindow().getSize(), sf::Vector2u(640, 360));
}

TEST_F(GameFixture, FullscreenSwitchRecreatesWindowOnce) {
    Game game("");
    ASSERT_FALSE(game.isFullscreenActive());
    gFullscreen = true;
    game.syncWindowSize();
    EXPECT_TRUE(game.isFullscreenActive());
    // The system handle identifies the native window, so an unchanged handle after two more calls
    // proves that the switch happens once and not on each call.
    const sf::WindowHandle first = game.getWindow().getSystemHandle();
    game.syncWindowSize();
    game.syncWindowSize();
    EXPECT_EQ(game.getWindow().getSystemHandle(), first);
    EXPECT_EQ(game.getWindow().getSize(), sf::Vector2u(sf::VideoMode::getDesktopMode().width,
                                                       sf::VideoMode::getDesktopMode().height));
    gFullscreen = false;
    gWindowWidth = 1280;
    gWindowHeight = 720;
    game.syncWindowSize();
    EXPECT_FALSE(game.isFullscreenActive());
    // Going back to windowed mode builds a new native window too, so code that keeps the old
    // handle across a switch would hold a stale one.
    EXPECT_NE(game.getWindow().getSystemHandle(), first);
    EXPECT_EQ(game.getWindow().getSize(), sf::Vector2u(1280, 720));
}

TEST_F(GameFixture, VisibleToPlayerHasSixteenPixelMargin) {
    Game game("");
    const sf::View v = game.getCamera().getView();
    const sf::Vector2f c = v.getCenter();
    // The view is 1280 x 720, so its edges lie 640 and 360 px from the centre. The margin is
    // exclusive: 15 px past an edge still counts as visible, 16 px does not.
    const float right = c.x + 640.f;
    const float bottom = c.y + 360.f;
    EXPECT_TRUE(game.isVisibleToPlayer({right + 15.f, c.y}));
    EXPECT_FALSE(game.isVisibleToPlayer({right + 16.f, c.y}));
    EXPECT_TRUE(game.isVisibleToPlayer({c.x, bottom + 15.f}));
    EXPECT_FALSE(game.isVisibleToPlayer({c.x, bottom + 16.f}));
    // The left edge follows the same rule: 640 + 16 = 656 px left of the centre is already
    // outside.
    EXPECT_FALSE(game.isVisibleToPlayer({c.x - 640.f - 16.f, c.y}));
}

TEST_F(GamePlaying, DuckWalksAndCameraFollows) {
    Game& g = *game;
    const sf::Vector2f start = g.getPlayer().getPosition();
    const sf::Vector2f camStart = g.getCamera().getView().getCenter();
    // Walking reads the held state from the simulated keyboard, while press() sends a single key
    // event. A test that moves the duck needs this one.
    keys.press(K::D);
    // Thirty frames of 1/60 s make half a second, so the 50 px asked for below mean an average of
    // more than 100 px per second.
    for (int i = 0; i < 30; ++i) g.update(1.f / 60.f);
    keys.releaseAll();
    EXPECT_GT(g.getPlayer().getPosition().x, start.x + 50.f);
    EXPECT_GT(g.getCamera().getView().getCenter().x, camStart.x);
}

TEST_F(GamePlaying, PauseFreezesWorldButFogStillEndsLevel) {
    Game& g = *game;
    press(g, K::Escape);
    ASSERT_TRUE(g.isPaused());
    const sf::Vector2f start = g.getPlayer().getPosition();
    // The key is held during the pause on purpose: without it the duck would stand still anyway
    // and the position check would prove nothing.
    keys.press(K::D);
    GameProbe::fogActive(g) = true;
    GameProbe::fogTimer(g) = 0.1f;
    // Three steps of 0.05 s add up to 0.15 s, past the 0.1 s on the fog timer. Two steps would end
    // right on the limit, where float rounding could decide the result.
    for (int i = 0; i < 3; ++i) g.update(0.05f);
    keys.releaseAll();
    // The level change at the end of the fog puts the duck at the world's centre, so this equality
    // also relies on the game having started there.
    EXPECT_EQ(g.getPlayer().getPosition(), start);
    EXPECT_FALSE(GameProbe::fogActive(g));
    EXPECT_EQ(g.getLevel(), 2);
    EXPECT_GT(GameProbe::transitionTimer(g), 0.f);
    EXPECT_EQ(GameProbe::transitionText(g).getString().toAnsiString(), "DESERT!");
    EXPECT_EQ(GameProbe::tileMap(g).getBiome(), TileMap::Desert);
}

TEST_F(GamePlaying, HitStopAndBannerSkipGameplay) {
    Game& g = *game;
    const sf::Vector2f start = g.getPlayer().getPosition();
    keys.press(K::D);
    // Traced with steps of 0.02 s, 0.045 falls to 0.025 and then 0.005, so two frames stand still
    // and the third one uses up the rest.
    GameProbe::hitStopTimer(g) = 0.045f;
    g.update(0.02f);
    g.update(0.02f);
    EXPECT_EQ(g.getPlayer().getPosition(), start);
    g.update(0.02f);  // the hit stop ends in this frame's countdown: play resumes
    EXPECT_GT(g.getPlayer().getPosition().x, start.x);

    const sf::Vector2f before = g.getPlayer().getPosition();
    // The banner blocks play in the same way. After one step of 0.02 s it still has 0.48 s left,
    // so the duck must not move although D is held.
    GameProbe::transitionTimer(g) = 0.5f;
    g.update(0.02f);
    EXPECT_EQ(g.getPlayer().getPosition(), before);
    keys.releaseAll();
}

TEST_F(GamePlaying, InventoryLocksPlayerAndEscapeClosesIt) {
    Game& g = *game;
    press(g, K::I);
    ASSERT_TRUE(GameProbe::inventory(g).isOpen());
    const sf::Vector2f start = g.getPlayer().getPosition();
    keys.press(K::D);
    for (int i = 0; i < 10; ++i) g.update(0.016f);
    keys.releaseAll();
    EXPECT_EQ(g.getPlayer().getPosition(), start);
    // Escape closes the innermost thing first: with the inventory open it shuts that and does not
    // reach the pause menu. A second Escape then pauses.
    press(g, K::Escape);
    EXPECT_FALSE(GameProbe::inventory(g).isOpen());
    EXPECT_FALSE(g.isPaused());

    // I while paused does nothing.
    press(g, K::Escape);
    ASSERT_TRUE(g.isPaused());
    press(g, K::I);
    EXPECT_FALSE(GameProbe::inventory(g).isOpen());
}

TEST_F(GamePlaying, EscapeDuringTalkEndsTalkInsteadOfPausing) {
    Game& g = *game;
    // The talk state is set directly, which spares the walk to the NPC and the dialogue. The case
    // under test is just which use of Escape wins.
    GameProbe::talkState(g) = Game::TalkState::Topics;
    press(g, K::Escape);
    EXPECT_EQ(GameProbe::talkState(g), Game::TalkState::None);
    EXPECT_FALSE(g.isPaused());
}

TEST_F(GamePlaying, PauseMenuRowsWrapAndMainMenuReturnsToTitle) {
    Game& g = *game;
    press(g, K::Escape);
    press(g, K::Up);
    // The rows run from 0 to 4, so Up from the first row wraps to 4 and Down from there wraps back
    // to 0.
    EXPECT_EQ(GameProbe::pauseSelection(g), 4);
    press(g, K::Down);
    EXPECT_EQ(GameProbe::pauseSelection(g), 0);
    // Three steps down from row 0 reach row 3, Main Menu.
    press(g, K::Down);
    press(g, K::Down);
    press(g, K::Down);
    press(g, K::Enter);  // Main Menu asks first
    ASSERT_TRUE(g.pauseConfirmShown());
    // The question opens with NO highlighted, so a second Enter by itself would not leave the
    // game.
    press(g, K::Down);  // YES
    press(g, K::Enter);
    EXPECT_EQ(g.getScreen(), Game::Screen::Title);
    EXPECT_FALSE(g.isPaused());
    // The selection goes back to the first row on leaving, so the next pause does not open on Main
    // Menu.
    EXPECT_EQ(GameProbe::pauseSelection(g), 0);
}

// Each pause row from a level-2 game, answered YES where it asks: Resume
// carries on, Restart begins level 1 with its music, Main Menu returns to the
// title with the title music and the first item highlighted, Quit closes the
// window.
TEST_F(GamePlaying, PauseActions) {
    Game& g = *game;
    SoundManager* sound = SoundManager::instance();
    using Track = SoundManager::Track;
    struct Case {
        int row;
        Game::Screen screen;
        int level;
        Track music;
        bool open;
    };
    // All rows run on one game object, so their order matters. Quit comes last because it closes
    // the window. Main Menu expects level 2 because going to the title keeps the level number,
    // although the map goes back to the fields.
    const Case cases[] = {
        {0, Game::Screen::Playing, 2, Track::Desert, true},
        {2, Game::Screen::Playing, 1, Track::Fields, true},
        {3, Game::Screen::Title, 2, Track::Menu, true},
        {4, Game::Screen::Playing, 2, Track::Desert, false},
    };
    for (const Case& c : cases) {
        // The Main Menu row leaves the game on the title, so the row after it has to start a game
        // before it can advance and pause.
        if (g.getScreen() == Game::Screen::Title) g.startGame();
        g.advanceLevel();  // level 2, desert music
        // Clears the banner that advanceLevel has just started, so no transition is running while
        // the keys are pressed.
        GameProbe::transitionTimer(g) = 0.f;
        // Moves the title cursor off its first item, so the later check for item 0 proves a reset
        // and not just an untouched cursor.
        GameProbe::mainMenu(g).moveDown();  // a stale title cursor
        press(g, K::Escape);
        ASSERT_TRUE(g.isPaused());
        // S and E stand in for Down and Enter here, which covers the second set of menu keys. The
        // count works because the selection starts at 0 for each case.
        for (int i = 0; i < c.row; ++i) press(g, K::S);
        press(g, K::E);
        // Resume acts at once. The other rows in the table ask first, and D moves the answer from
        // NO to YES.
        if (c.row != 0) {
            ASSERT_TRUE(g.pauseConfirmShown()) << "row " << c.row;
            press(g, K::D);  // YES
            press(g, K::E);
        }
        EXPECT_FALSE(g.isPaused()) << "row " << c.row;
        EXPECT_EQ(GameProbe::pauseSelection(g), 0) << "row " << c.row;
        EXPECT_EQ(g.getScreen(), c.screen) << "row " << c.row;
        EXPECT_EQ(g.getLevel(), c.level) << "row " << c.row;
        EXPECT_EQ(sound->getCurrentTrack(), c.music) << "row " << c.row;
        // The current track could be right while nothing is heard, so the playback status is
        // checked as well.
        EXPECT_EQ(sound->getTrackStatus(c.music), sf::SoundSource::Playing) << "row " << c.row;
        EXPECT_EQ(g.getWindow().isOpen(), c.open) << "row " << c.row;
        if (c.screen == Game::Screen::Title) {
            EXPECT_EQ(GameProbe::mainMenu(g).getPage(), MainMenu::Page::Main);
            EXPECT_EQ(GameProbe::mainMenu(g).selected(), 0);
            EXPECT_EQ(GameProbe::tileMap(g).getBiome(), TileMap::Fields);
        }
        if (c.level == 1) {
            EXPECT_EQ(GameProbe::tileMap(g).getBiome(), TileMap::Fields);
        }
        // Resume leaves the game at level 2, and without this line the next advance would reach
        // level 3 and its cave.
        GameProbe::level(g) = 1;  // the next row advances to level 2 again
    }
}

// Leaving for the title during the fog after a handover: the fog ends there,
// so no level starts behind the title screen.
TEST_F(GamePlaying, MainMenuDuringTheFogStaysOnTheTitle) {
    Game& g = *game;
    GameProbe::fogActive(g) = true;
    GameProbe::fogTimer(g) = 8.f;
    // The fog is kept in two places, the game's flag and timer and the player's own flag. Both are
    // set here because both must be cleared on leaving.
    GameProbe::player(g).setFog(true);
    press(g, K::Escape);
    ASSERT_TRUE(g.isPaused());
    press(g, K::S);
    press(g, K::S);
    press(g, K::S);
    press(g, K::Enter);  // Main Menu, then YES
    press(g, K::Down);
    press(g, K::Enter);
    ASSERT_EQ(g.getScreen(), Game::Screen::Title);
    // 200 steps of 0.05 s make 10 s, longer than the 8 s of fog, so a timer still running behind
    // the title would have run out and raised the level.
    for (int i = 0; i < 200; ++i) g.update(0.05f);
    EXPECT_EQ(g.getScreen(), Game::Screen::Title);
    EXPECT_EQ(g.getLevel(), 1);
    EXPECT_FALSE(GameProbe::fogActive(g));
    EXPECT_FALSE(g.getPlayer().isFog());
    EXPECT_EQ(SoundManager::instance()->getCurrentTrack(), SoundManager::Track::Menu);
}

TEST_F(GamePlaying, GodModeStillFeelsTheHit) {
    Game& g = *game;
    GameProbe::godMode(g) = true;
    const float full = g.getPlayer().getHealth();
    GameProbe::player(g).takeDamage(1.f);
    // The hit is handled in the update: the shake starts there, and by its end the health must
    // read full again.
    g.update(0.016f);
    EXPECT_GT(GameProbe::camera(g).getShakeTimer(), 0.f);
    EXPECT_EQ(g.getPlayer().getHealth(), full);
    EXPECT_EQ(g.getScreen(), Game::Screen::Playing);
}

TEST_F(GamePlaying, IdleHintAfterFifteenSecondsThenEveryEight) {
    Game& g = *game;
    g.update(0.05f);  // settle the last position
    float t = 0.f;
    // Stops at about 14.9 s of idling, just short of the limit. The four frames that follow bring
    // it to about 15.1 s, and the hint appears with its first line.
    while (t < 14.9f) {
        g.update(0.05f);
        t += 0.05f;
    }
    EXPECT_FALSE(GameProbe::afkHintShown(g));
    for (int i = 0; i < 4; ++i) g.update(0.05f);
    EXPECT_TRUE(GameProbe::afkHintShown(g));
    EXPECT_EQ(GameProbe::afkLine(g), 0);
    // 161 steps of 0.05 s make 8.05 s, just over the interval between lines, so the index moves on
    // by exactly one.
    for (int i = 0; i < 161; ++i) g.update(0.05f);
    EXPECT_EQ(GameProbe::afkLine(g), 1);

    // With the inventory open the hint never shows.
    press(g, K::I);
    // Opening the inventory zeroes the idle time in the key event itself, before another update
    // runs.
    EXPECT_EQ(GameProbe::afkTimer(g), 0.f);
    // 20 s of idling is well past the 15 s limit, so the hint would be up by now if time counted
    // while the inventory is open.
    for (int i = 0; i < 400; ++i) g.update(0.05f);
    EXPECT_FALSE(GameProbe::afkHintShown(g));
}

// The idle line never lies over the talk hint, nor shows under the console.
TEST_F(GamePlaying, IdleHintGivesWayToTheTalkHintAndTheConsole) {
    Game& g = *game;
    const sf::Vector2f npc = GameProbe::npc(g).getPosition();
    GameProbe::player(g).setPosition(npc + sf::Vector2f(0.f, 400.f));
    // The flag says that the hint is due, and afkHintVisible decides whether it may be drawn now.
    // No update runs in this test, so the flag stays set and each change below comes from the
    // second decision.
    GameProbe::afkHintShown(g) = true;
    EXPECT_TRUE(GameProbe::afkHintVisible(g));
    // 40 px from the NPC is within talking range, while the 400 px used before and after is
    // outside it.
    GameProbe::player(g).setPosition(npc + sf::Vector2f(0.f, 40.f));
    ASSERT_TRUE(GameProbe::canTalk(g));
    EXPECT_FALSE(GameProbe::afkHintVisible(g));
    GameProbe::player(g).setPosition(npc + sf::Vector2f(0.f, 400.f));
    press(g, K::Tilde);
    release(g, K::Tilde);
    ASSERT_TRUE(g.isConsoleOpen());
    EXPECT_FALSE(GameProbe::afkHintVisible(g));
    press(g, K::Tilde);
    release(g, K::Tilde);
    ASSERT_FALSE(g.isConsoleOpen());
    EXPECT_TRUE(GameProbe::afkHintVisible(g));
}

TEST_F(GamePlaying, LastLevelWins) {
    Game& g = *game;
    // Level 3 is the last one, so advancing from it wins the game. The screen is checked after an
    // update because that is where it switches.
    GameProbe::level(g) = 3;
    g.advanceLevel();
    g.update(0.016f);
    EXPECT_TRUE(GameProbe::won(g));
    EXPECT_EQ(g.getScreen(), Game::Screen::Over);
}

TEST_F(GamePlaying, RendersEveryScreenWithoutTrouble) {
    Game& g = *game;
    GameProbe::muzzleFlashTimer(g) = 0.1f;  // k = 1.25: alpha must stay in range
    g.render();
    press(g, K::Escape);
    g.render();
    // Leaves the pause first, so that the update after the hit runs normal play and reaches the
    // end screen for the last render.
    press(g, K::Escape);
    GameProbe::player(g).takeDamage(100.f);
    g.update(0.016f);
    g.render();
    SUCCEED();
}

TEST_F(GamePlaying, BossBarFractionOnlyWhileBossFightRuns) {
    Game& g = *game;
    // The new boss has full health, so its bar reads exactly 1 while the fight runs. It stays in
    // the list for all cases, which shows that the two flags decide whether the bar counts.
    GameProbe::enemies(g).emplace_back(Enemy::Type::Boss, sf::Vector2f(100.f, 100.f));
    struct Case {
        bool spawned;
        bool defeated;
        float fraction;
    };
    const Case cases[] = {{false, false, 0.f}, {true, false, 1.f}, {true, true, 0.f}};
    for (const Case& c : cases) {
        GameProbe::bossSpawned(g) = c.spawned;
        GameProbe::bossDefeated(g) = c.defeated;
        EXPECT_EQ(g.bossHpFraction(), c.fraction)
            << "spawned=" << c.spawned << " defeated=" << c.defeated;
    }
}

TEST_F(GamePlaying, EndScreenTextsByOutcome) {
    Game& g = *game;
    struct Case {
        bool won;
        int level;
        const char* title;
        sf::Color outline;
        const char* stats;
    };
    // A death follows the win on purpose: the last row fails if the title, colour or stats of the
    // win are left over.
    const Case cases[] = {
        {false, 2, "YOU DIED", sf::Color(180, 20, 20), "YOU REACHED LEVEL 2"},
        {true, 3, "YOU WIN!", sf::Color(90, 180, 60), "ALL 3 LEVELS CLEARED"},
        {false, 1, "YOU DIED", sf::Color(180, 20, 20), "YOU REACHED LEVEL 1"},
    };
    for (const Case& c : cases) {
        GameProbe::won(g) = c.won;
        GameProbe::dead(g) = !c.won;
        GameProbe::level(g) = c.level;
        // Drawing also fills in the texts, so they can be read back afterwards without an update
        // or a change of screen.
        g.drawDeathScreen();
        EXPECT_EQ(GameProbe::deathTitleText(g).getString().toAnsiString(), c.title);
        EXPECT_EQ(GameProbe::deathTitleText(g).getOutlineColor(), c.outline);
        EXPECT_EQ(GameProbe::deathStatsText(g).getString().toAnsiString(), c.stats);
        EXPECT_EQ(GameProbe::deathPromptText(g).getString().toAnsiString(),
                  "R / START: RESTART      ESC / B: TITLE");
        EXPECT_EQ(GameProbe::deathTitleText(g).getPosition(), sf::Vector2f(640.f, 330.f));
        EXPECT_EQ(GameProbe::deathStatsText(g).getPosition(), sf::Vector2f(640.f, 440.f));
        EXPECT_EQ(GameProbe::deathPromptText(g).getPosition(), sf::Vector2f(640.f, 482.f));
    }
}

TEST_F(GamePlaying, BannerGrowsAndFadesOverItsLastSecond) {
    Game& g = *game;
    struct Case {
        float t;
        float scale;
        sf::Uint8 alpha;
    };
    // The scale is 1.5 - t / 2.2 x 0.5, which gives 1 at the start and 1.25 halfway. The alpha
    // stays at 255 until one second is left and then falls with t: 0.5 x 255 = 127.5, cut to 127.
    const Case cases[] = {
        {2.2f, 1.f, 255}, {1.1f, 1.25f, 255}, {0.5f, 1.5f - 0.5f / 2.2f * 0.5f, 127}};
    for (const Case& c : cases) {
        GameProbe::transitionTimer(g) = c.t;
        g.drawTransitionText();
        const sf::Text& text = GameProbe::transitionText(g);
        EXPECT_NEAR(text.getScale().x, c.scale, 1e-5f) << "t=" << c.t;
        EXPECT_NEAR(text.getScale().y, c.scale, 1e-5f) << "t=" << c.t;
        EXPECT_EQ(text.getFillColor().a, c.alpha) << "t=" << c.t;
        // The gold outline fades with the fill, leaving no hollow letters.
        EXPECT_EQ(text.getOutlineColor().a, c.alpha) << "t=" << c.t;
        EXPECT_EQ(text.getPosition(), sf::Vector2f(640.f, 360.f));
    }
}

TEST_F(GamePlaying, HintsFollowTheNpcAndTheDuck) {
    Game& g = *game;
    const sf::Vector2f npc = GameProbe::npc(g).getPosition();
    // introDone picks the wording: the first meeting offers a talk, later ones a chat. The place
    // of the hint does not depend on it.
    for (bool intro : {false, true}) {
        GameProbe::introDone(g) = intro;
        g.drawInteractHint();
        const sf::Text& hint = GameProbe::interactHintText(g);
        EXPECT_EQ(hint.getString().toAnsiString(), intro ? "PRESS E TO CHAT" : "PRESS E TO TALK");
        EXPECT_EQ(hint.getPosition(), Game::interactHintCentre(npc, g.getPlayer().getPosition()));
    }
    // The hint stays off the NPC's face (his sprite spans 96 px over his feet)
    // and off the duck: over his head, or under his feet with the duck above.
    struct HintCase {
        sf::Vector2f duck;
        bool over;
    };
    // The hint sits over the NPC's head unless the duck is up there. The change lies between 90
    // and 92 px above his feet, and the last row shows that a duck 40 px to the side still counts
    // as above.
    const HintCase hintCases[] = {{{npc.x, npc.y + 40.f}, true},
                                  {{npc.x - 60.f, npc.y}, true},
                                  {{npc.x, npc.y - 90.f}, true},
                                  {{npc.x, npc.y - 92.f}, false},
                                  {{npc.x + 40.f, npc.y - 120.f}, false}};
    for (const HintCase& c : hintCases) {
        const sf::Vector2f at = Game::interactHintCentre(npc, c.duck);
        EXPECT_EQ(at.x, npc.x);
        if (c.over) {
            // The 12 px allow for half the height of the text, so its lower edge, and not just its
            // centre, must clear the top of the sprite.
            EXPECT_LT(at.y + 12.f, npc.y - 96.f) << c.duck.y;
        } else {
            EXPECT_GT(at.y - 12.f, npc.y) << c.duck.y;
        }
    }

    // Next to the NPC the hint shows, but not over an end screen, where E
    // does nothing.
    GameProbe::player(g).setPosition({npc.x - 40.f, npc.y});
    EXPECT_TRUE(GameProbe::canTalk(g));
    // Each flag is set alone and cleared again, so either one must be enough to block the talk
    // while the duck stays in range.
    GameProbe::won(g) = true;
    EXPECT_FALSE(GameProbe::canTalk(g));
    GameProbe::won(g) = false;
    GameProbe::dead(g) = true;
    EXPECT_FALSE(GameProbe::canTalk(g));
    GameProbe::dead(g) = false;

    // n = int(1.5 x elapsed); (n + 1) mod 3 + 1 dots; 3 sin(3 elapsed) bob.
    struct Case {
        int line;
        float elapsed;
        const char* text;
    };
    // Traced for elapsed 1.4: n = int(2.1) = 2, and (2 + 1) mod 3 + 1 = 1, so one dot is added to
    // a line that already ends in three. At 0.7, n is 1 and three dots are added.
    const Case cases[] = {
        {0, 0.f, "...you still there?.."},
        {1, 0.7f, "quack? quack??..."},
        {2, 1.4f, "the stoner is waiting...."},
        {7, 2.1f, "don't leave me hanging, man.."},
    };
    const sf::Vector2f duck = g.getPlayer().getPosition();
    for (const Case& c : cases) {
        GameProbe::afkLine(g) = c.line;
        GameProbe::elapsed(g) = c.elapsed;
        g.drawAfkHint();
        const sf::Text& afk = GameProbe::afkText(g);
        EXPECT_EQ(afk.getString().toAnsiString(), c.text);
        EXPECT_NEAR(afk.getPosition().x, duck.x, 1e-3f);
        // The line floats 70 px above the duck and bobs by up to 3 px. At elapsed 0.7 the offset
        // is 3 sin(2.1), about 2.6 px downwards, as y grows towards the bottom.
        EXPECT_NEAR(afk.getPosition().y, duck.y - 70.f + 3.f * std::sin(3.f * c.elapsed), 1e-3f);
    }
}

TEST_F(GamePlaying, AdvanceLevelMovesDuckToCentreHealsAndShowsBanner) {
    Game& g = *game;
    struct Case {
        int from;
        const char* banner;
        TileMap::Biome biome;
    };
    const Case cases[] = {{1, "DESERT!", TileMap::Desert}, {2, "THE CAVE!", TileMap::Cave}};
    ASSERT_TRUE(GameProbe::player(g).takeDamage(3.f));  // 2 of 5 hearts left
    for (const Case& c : cases) {
        GameProbe::level(g) = c.from;
        // Intro, talk state and position are all set to values that a new level must not keep, so
        // the checks below show a real reset.
        GameProbe::introDone(g) = true;
        GameProbe::talkState(g) = Game::TalkState::Handover;
        GameProbe::player(g).setPosition({300.f, 300.f});
        const float before = g.getPlayer().getHealth();
        g.advanceLevel();
        EXPECT_EQ(g.getLevel(), c.from + 1);
        EXPECT_EQ(GameProbe::tileMap(g).getBiome(), c.biome);
        EXPECT_EQ(g.getPlayer().getPosition(),
                  sf::Vector2f(World::Width * 0.5f, World::Height * 0.5f));
        // Each new level heals two hearts, up to the maximum: the first case goes from 2 to 4, and
        // the second from 4 to 5 because 6 is capped.
        EXPECT_EQ(g.getPlayer().getHealth(),
                  std::min(before + 2.f, static_cast<float>(g.getPlayer().getMaxHearts())));
        EXPECT_FALSE(GameProbe::introDone(g));
        EXPECT_EQ(GameProbe::talkState(g), Game::TalkState::None);
        EXPECT_FLOAT_EQ(GameProbe::transitionTimer(g), 2.2f);
        EXPECT_EQ(GameProbe::transitionText(g).getString().toAnsiString(), c.banner);
        // Zeroes the timer so that the 2.2 s found in the next case must have been set by its own
        // advance.
        GameProbe::transitionTimer(g) = 0.f;
    }
}
