// The saved run in play: level 2 and 3 save it, the title offers CONTINUE
// and lands on the saved level with the saved state, START leaves it until
// the new run saves its own, the win removes it, a map file's run leaves it
// alone, and a bad progress file costs only CONTINUE.
#include "GameProbe.hpp"
#include "GameTestSupport.hpp"

#include "app/ProfileFiles.hpp"
#include "gameplay/Progress.hpp"
#include "support/Files.hpp"
#include "support/StderrCapture.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

using K = sf::Keyboard;

namespace {

namespace fs = std::filesystem;

class ProgressFlowTest : public GameFixture {
protected:
    void TearDown() override {
        game.reset();
        GameFixture::TearDown();
    }
    Game& newGame(const std::string& mapPath = "") {
        game.reset();
        game = std::make_unique<Game>(mapPath);
        focus(*game);
        return *game;
    }
    static std::string progressFile() { return profilefiles::progressFile(); }
    static std::optional<Progress> saved() { return Progress::load(progressFile()); }
    // The title's entries as their texts.
    static std::vector<std::string> titleEntries(Game& g) {
        std::vector<std::string> texts;
        const MainMenu& menu = GameProbe::mainMenu(g);
        for (int i = 0; i < menu.entryCount(); ++i) texts.push_back(menu.entry(i).text);
        return texts;
    }
    static const std::vector<std::string>& withoutContinue() {
        static const std::vector<std::string> entries{"START", "SETTINGS", "HOW TO PLAY", "QUIT"};
        return entries;
    }
    static const std::vector<std::string>& withContinue() {
        static const std::vector<std::string> entries{"CONTINUE", "START", "SETTINGS",
                                                      "HOW TO PLAY", "QUIT"};
        return entries;
    }

    std::unique_ptr<Game> game;
};

Progress savedAt(int level) {
    Progress p;
    p.level = level;
    p.hearts = 3;
    p.maxHearts = 6;
    p.gun = true;
    p.shells = 12;
    p.items = {0, 1, 0, 2};
    return p;
}

}  // namespace

// Quit on level 2 (or 3), start the game again, CONTINUE: the same level,
// with the hearts, gun, shells and items brought into it.
TEST_F(ProgressFlowTest, ASavedLevelIsContinuedWithItsState) {
    for (int target : {2, 3}) {
        fs::remove(progressFile());
        Game& first = newGame();
        EXPECT_EQ(titleEntries(first), withoutContinue());
        first.startGame();
        Player& duck = GameProbe::player(first);
        duck.setHasGun(true);
        duck.setAmmo(12);
        duck.restoreHearts(3, 6);
        GameProbe::inventory(first).add(PowerUp::Type::Ghost);
        GameProbe::inventory(first).add(PowerUp::Type::Weed);
        GameProbe::inventory(first).add(PowerUp::Type::Weed);
        while (first.getLevel() < target) {
            // The level before the target ends with the duck's state as set.
            if (first.getLevel() == target - 1) duck.restoreHearts(3, 6);
            first.advanceLevel();
        }
        ASSERT_EQ(saved(), savedAt(target)) << "level " << target;
        const std::string text = testsupport::readText(progressFile());
        first.returnToTitle();
        EXPECT_EQ(titleEntries(first), withContinue());

        Game& again = newGame();  // the game started anew
        EXPECT_EQ(titleEntries(again), withContinue());
        EXPECT_EQ(GameProbe::mainMenu(again).activate(), MainMenu::Action::Continue);
        press(again, K::Return);
        ASSERT_EQ(again.getScreen(), Game::Screen::Playing);
        EXPECT_EQ(again.getLevel(), target);
        const Player& back = again.getPlayer();
        EXPECT_EQ(back.getMaxHearts(), 6);
        EXPECT_EQ(back.getHealth(), 5.f);  // the three brought in and the level's two
        EXPECT_TRUE(back.hasGun());
        EXPECT_EQ(back.getAmmo(), 12);
        const Inventory& bag = GameProbe::inventory(again);
        EXPECT_EQ(bag.count(PowerUp::Type::Speed), 0);
        EXPECT_EQ(bag.count(PowerUp::Type::Ghost), 1);
        EXPECT_EQ(bag.count(PowerUp::Type::Heart), 0);
        EXPECT_EQ(bag.count(PowerUp::Type::Weed), 2);
        EXPECT_GT(GameProbe::transitionTimer(again), 0.f);  // the level's banner
        EXPECT_EQ(testsupport::readText(progressFile()), text);
    }
}

TEST_F(ProgressFlowTest, StartLeavesTheSavedRunUntilTheNewRunSavesItsOwn) {
    ASSERT_TRUE(savedAt(3).save(progressFile()));
    Game& g = newGame();
    press(g, K::Down);
    EXPECT_EQ(GameProbe::mainMenu(g).activate(), MainMenu::Action::Start);
    press(g, K::Return);
    EXPECT_EQ(g.getLevel(), 1);
    EXPECT_FALSE(g.getPlayer().hasGun());
    EXPECT_EQ(saved(), savedAt(3));
    // Dying on level 1 and going back to the title: the old run is offered.
    GameProbe::dead(g) = true;
    g.returnToTitle();
    EXPECT_EQ(titleEntries(g), withContinue());
    g.startGame();
    g.advanceLevel();
    Progress fresh;  // a new run brings its full five hearts and nothing else
    fresh.level = 2;
    EXPECT_EQ(saved(), fresh);
}

TEST_F(ProgressFlowTest, TheWinRemovesTheSavedRun) {
    ASSERT_TRUE(savedAt(3).save(progressFile()));
    Game& g = newGame();
    press(g, K::Return);  // CONTINUE: level 3
    ASSERT_EQ(g.getLevel(), 3);
    g.advanceLevel();
    EXPECT_TRUE(GameProbe::won(g));
    EXPECT_FALSE(fs::exists(progressFile()));
    g.returnToTitle();
    EXPECT_EQ(titleEntries(g), withoutContinue());
}

TEST_F(ProgressFlowTest, AMapFilesRunLeavesTheSavedRunAlone) {
    ASSERT_TRUE(savedAt(2).save(progressFile()));
    const std::string text = testsupport::readText(progressFile());
    Game& g = newGame("maps/no-such-map.zarvi");
    EXPECT_EQ(titleEntries(g), withoutContinue());
    g.startGame();
    g.advanceLevel();
    g.advanceLevel();
    g.advanceLevel();
    EXPECT_TRUE(GameProbe::won(g));
    EXPECT_EQ(testsupport::readText(progressFile()), text);
    g.returnToTitle();
    EXPECT_EQ(titleEntries(g), withoutContinue());
}

// A bad progress file: one line naming it, the title without CONTINUE, and
// the settings, controls and options files as they were.
TEST_F(ProgressFlowTest, ABadProgressFileCostsOnlyContinue) {
    const fs::path folder = profile.path() / "Zarvi";
    testsupport::writeText(folder / "controls.cfg", "hop=Space\n");
    testsupport::writeText(folder / "options.cfg", "game_speed=85\n");
    const std::string settings = testsupport::readText(folder / "zarvi.cfg");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* problem;
    };
    const Case cases[] = {
        {"corrupt",
         [](const std::string& p) { testsupport::writeText(p, "zarvi-progress 1\nlevel=2\n"); },
         "it has no \"end\" line: the file was cut short"},
        {"other version",
         [](const std::string& p) { testsupport::writeText(p, "zarvi-progress 9\n"); },
         "it is of format version 9; this game reads version 1"},
        {"folder", [](const std::string& p) { fs::create_directories(p); },
         "it is not a regular file"},
        {"pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "it is not a regular file"},
    };
    for (const Case& c : cases) {
        fs::remove_all(progressFile());
        c.make(progressFile());
        testsupport::CerrCapture capture;
        Game& g = newGame();
        const std::string line =
            "Zarvi: " + progressFile() + ": " + c.problem + "; no CONTINUE on the title\n";
        const std::string errors = capture.text();
        EXPECT_NE(errors.find(line), std::string::npos) << c.what << ": " << errors;
        EXPECT_EQ(errors.find(progressFile()), errors.rfind(progressFile())) << c.what;
        EXPECT_EQ(titleEntries(g), withoutContinue()) << c.what;
        press(g, K::Return);  // START, as on a new profile
        EXPECT_EQ(g.getLevel(), 1) << c.what;
        EXPECT_EQ(testsupport::readText(folder / "zarvi.cfg"), settings) << c.what;
        EXPECT_EQ(testsupport::readText(folder / "controls.cfg"), "hop=Space\n") << c.what;
        EXPECT_EQ(testsupport::readText(folder / "options.cfg"), "game_speed=85\n") << c.what;
    }
}
