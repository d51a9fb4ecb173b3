// The title screen: cursor wrapping, item actions, the settings rows and what
// they save, the title-screen keys, and where the pages draw their colours.
#include "GameProbe.hpp"
#include "GameTestSupport.hpp"

#include "app/WindowSettings.hpp"
#include "audio/SoundManager.hpp"
#include "support/Display.hpp"
#include "support/Files.hpp"
#include "ui/MainMenu.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

using K = sf::Keyboard;

namespace {

// Settings come from the fixture's temporary profile; the window globals are
// put back afterwards because the settings rows write them.
class MainMenuTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        savedWidth = gWindowWidth;
        savedHeight = gWindowHeight;
        savedFullscreen = gFullscreen;
        SoundManager::instance()->loadSettings();
    }
    void TearDown() override {
        gWindowWidth = savedWidth;
        gWindowHeight = savedHeight;
        gFullscreen = savedFullscreen;
        GameFixture::TearDown();
    }
    unsigned savedWidth = 0;
    unsigned savedHeight = 0;
    bool savedFullscreen = false;
};

// Whether any pixel of the rows [top, bottom), left of column right, has
// exactly this colour.
bool rowsHaveColour(const sf::Image& img, unsigned top, unsigned bottom, sf::Color colour,
                    unsigned right = 1280) {
    for (unsigned y = top; y < bottom; ++y) {
        for (unsigned x = 0; x < right; ++x) {
            if (img.getPixel(x, y) == colour) return true;
        }
    }
    return false;
}

sf::Image drawn(const MainMenu& menu) {
    sf::RenderTexture target;
    target.create(1280, 720);
    target.clear(sf::Color::Magenta);
    menu.draw(target);
    target.display();
    return target.getTexture().copyToImage();
}

const sf::Color kSelected(120, 220, 90);
const sf::Color kBackground(18, 22, 16);

}  // namespace

TEST_F(MainMenuTest, MainPageWrapsAndMapsItemsToActions) {
    MainMenu menu;
    EXPECT_EQ(menu.getPage(), MainMenu::Page::Main);
    const MainMenu::Action actions[] = {MainMenu::Action::Start, MainMenu::Action::OpenSettings,
                                        MainMenu::Action::HowToPlay, MainMenu::Action::Quit};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menu.selected(), i);
        EXPECT_EQ(menu.activate(), actions[i]) << "item " << i;
        menu.moveDown();
    }
    EXPECT_EQ(menu.selected(), 0);  // S on QUIT wraps to START
    menu.moveUp();
    EXPECT_EQ(menu.selected(), 3);  // W on START wraps to QUIT
}

// The main page's index table, without and with CONTINUE: every entry's
// text and action by index, the wrap at both ends, and CONTINUE highlighted
// once it is offered.
TEST_F(MainMenuTest, TitleIndexTableWithAndWithoutContinue) {
    using A = MainMenu::Action;
    struct Case {
        bool continueOffered;
        std::vector<std::pair<std::string, A>> entries;
    };
    const Case cases[] = {
        {false,
         {{"START", A::Start},
          {"SETTINGS", A::OpenSettings},
          {"HOW TO PLAY", A::HowToPlay},
          {"QUIT", A::Quit}}},
        {true,
         {{"CONTINUE", A::Continue},
          {"START", A::Start},
          {"SETTINGS", A::OpenSettings},
          {"HOW TO PLAY", A::HowToPlay},
          {"QUIT", A::Quit}}},
    };
    for (const Case& c : cases) {
        MainMenu menu;
        menu.moveDown();
        menu.offerContinue(c.continueOffered);
        EXPECT_EQ(menu.continueOffered(), c.continueOffered);
        // A change of entries highlights the first one.
        EXPECT_EQ(menu.selected(), c.continueOffered ? 0 : 1);
        menu.reset();
        const int n = static_cast<int>(c.entries.size());
        ASSERT_EQ(menu.entryCount(), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(menu.entry(i).text, c.entries[static_cast<std::size_t>(i)].first);
            EXPECT_EQ(menu.selected(), i);
            EXPECT_EQ(menu.activate(), c.entries[static_cast<std::size_t>(i)].second) << i;
            menu.moveDown();
        }
        EXPECT_EQ(menu.selected(), 0);  // S on QUIT wraps to the first entry
        menu.moveUp();
        EXPECT_EQ(menu.selected(), n - 1);  // W on the first entry wraps to QUIT
    }
    EXPECT_EQ(std::size(MainMenu::kTitleEntries), 4u);
    EXPECT_EQ(std::size(MainMenu::kTitleEntriesWithContinue), 5u);
}

TEST_F(MainMenuTest, SettingsRowsWrapAndResetReturnsToStart) {
    MainMenu menu;
    menu.moveDown();
    menu.enterSettings();
    ASSERT_TRUE(menu.onSettings());
    EXPECT_EQ(menu.selected(), 0);
    menu.moveUp();  // W on MUSIC VOLUME: BACK
    EXPECT_TRUE(menu.settingsBackSelected());
    menu.moveDown();
    EXPECT_EQ(menu.selected(), 0);
    // Seven rows: the four settings, CONTROLS, OPTIONS, BACK.
    menu.setSettingsSelection(-1);
    EXPECT_EQ(menu.selected(), 6);
    menu.setSettingsSelection(7);
    EXPECT_EQ(menu.selected(), 0);
    for (int i = 0; i < 6; ++i) menu.moveDown();
    EXPECT_TRUE(menu.settingsBackSelected());

    menu.goBack();
    EXPECT_EQ(menu.getPage(), MainMenu::Page::Main);
    EXPECT_EQ(menu.selected(), 1);  // the main selection is kept
    menu.enterHowTo();
    menu.reset();
    EXPECT_EQ(menu.getPage(), MainMenu::Page::Main);
    EXPECT_EQ(menu.selected(), 0);
}

TEST_F(MainMenuTest, VolumesStepByFiveWithinZeroToHundred) {
    SoundManager* sound = SoundManager::instance();
    MainMenu menu;
    menu.adjustSetting(5.f);  // not on the settings page: nothing
    EXPECT_EQ(sound->getMusicVolume(), 35.f);

    menu.enterSettings();
    struct Case {
        int row;
        float start;
        float delta;
        int presses;
        float expected;
    };
    const Case cases[] = {
        {0, 35.f, -5.f, 2, 25.f}, {0, 100.f, 5.f, 1, 100.f}, {0, 0.f, -5.f, 1, 0.f},
        {1, 80.f, 5.f, 1, 85.f},  {1, 100.f, 5.f, 3, 100.f}, {1, 3.f, -5.f, 1, 0.f},
    };
    for (const Case& c : cases) {
        menu.setSettingsSelection(c.row);
        if (c.row == 0) sound->setMusicVolume(c.start);
        else sound->setSfxVolume(c.start);
        for (int i = 0; i < c.presses; ++i) menu.adjustSetting(c.delta);
        const float got = c.row == 0 ? sound->getMusicVolume() : sound->getSfxVolume();
        EXPECT_EQ(got, c.expected) << "row " << c.row << " from " << c.start;
    }
    // The file holds the new value at once.
    sound->setMusicVolume(35.f);
    menu.setSettingsSelection(0);
    menu.adjustSetting(-5.f);
    sound->loadSettings();
    EXPECT_EQ(sound->getMusicVolume(), 30.f);
}

TEST_F(MainMenuTest, ResolutionCyclesBothWaysAndDisplayToggles) {
    SoundManager* sound = SoundManager::instance();
    sound->setResolution(1366, 768);  // not a preset
    MainMenu menu;
    menu.enterSettings();
    EXPECT_EQ(menu.getResolutionIndex(), 0);

    menu.setSettingsSelection(2);
    menu.adjustSetting(-5.f);  // A on 1280x720
    EXPECT_EQ(menu.getResolutionIndex(), 3);
    EXPECT_EQ(sound->getResolution(), std::make_pair(2560, 1440));
    menu.adjustSetting(5.f);  // D on 2560x1440
    EXPECT_EQ(menu.getResolutionIndex(), 0);
    EXPECT_EQ(sound->getResolution(), std::make_pair(1280, 720));
    menu.adjustSetting(5.f);
    EXPECT_EQ(sound->getResolution(), std::make_pair(1600, 900));

    // A saved preset is found again when the page opens.
    menu.goBack();
    menu.enterSettings();
    EXPECT_EQ(menu.getResolutionIndex(), 1);

    const bool start = sound->getFullscreen();
    EXPECT_EQ(menu.getFullscreenChoice(), start);
    menu.setSettingsSelection(3);
    menu.adjustSetting(-5.f);
    EXPECT_EQ(menu.getFullscreenChoice(), !start);
    EXPECT_EQ(sound->getFullscreen(), !start);
    menu.adjustSetting(5.f);  // either direction inverts
    EXPECT_EQ(sound->getFullscreen(), start);

    // CONTROLS, OPTIONS and BACK adjust nothing.
    for (int row : {4, 5, 6}) {
        menu.setSettingsSelection(row);
        menu.adjustSetting(5.f);
        EXPECT_EQ(menu.getResolutionIndex(), 1);
        EXPECT_EQ(sound->getFullscreen(), start);
        EXPECT_TRUE(menu.onSettings());
    }
    sound->setResolution(1280, 720);
}

TEST_F(MainMenuTest, TitleKeysFollowThePage) {
    Game game("");
    MainMenu& menu = GameProbe::mainMenu(game);

    press(game, K::Escape);  // ignored on the main page
    EXPECT_EQ(menu.getPage(), MainMenu::Page::Main);

    press(game, K::S);
    press(game, K::Enter);  // SETTINGS
    ASSERT_TRUE(menu.onSettings());
    press(game, K::E);  // E on MUSIC VOLUME: nothing
    EXPECT_TRUE(menu.onSettings());
    press(game, K::Up);  // BACK
    press(game, K::E);
    EXPECT_EQ(menu.getPage(), MainMenu::Page::Main);
    EXPECT_EQ(menu.selected(), 1);

    press(game, K::Enter);
    press(game, K::Escape);  // Escape leaves the settings page from any row
    EXPECT_EQ(menu.getPage(), MainMenu::Page::Main);

    // E and Enter turn the how-to page, and on the last one go back; Escape
    // goes back from any page.
    for (K::Key back : {K::E, K::Enter, K::Escape}) {
        press(game, K::S);
        press(game, K::E);  // HOW TO PLAY
        ASSERT_TRUE(menu.showingHowTo());
        EXPECT_EQ(menu.getHowToPage(), 0);
        if (back != K::Escape) {
            press(game, back);
            ASSERT_TRUE(menu.showingHowTo());
            EXPECT_EQ(menu.getHowToPage(), 1);
        }
        press(game, back);
        EXPECT_EQ(menu.getPage(), MainMenu::Page::Main);
        press(game, K::W);
    }
    EXPECT_EQ(game.getScreen(), Game::Screen::Title);

    press(game, K::Down);
    press(game, K::Down);
    ASSERT_EQ(menu.selected(), 3);
    press(game, K::E);  // QUIT
    EXPECT_FALSE(game.getWindow().isOpen());
}

TEST_F(MainMenuTest, PagesDrawOnTheMenuBackground) {
    MainMenu menu;
    // Main page: the four items at y 386, 442, 498, 554; only the selected one
    // is green.
    sf::Image main = drawn(menu);
    EXPECT_EQ(main.getPixel(2, 2), kBackground);
    EXPECT_EQ(main.getPixel(1277, 717), kBackground);
    EXPECT_TRUE(rowsHaveColour(main, 374, 398, kSelected));
    EXPECT_FALSE(rowsHaveColour(main, 430, 454, kSelected));
    menu.moveDown();
    menu.moveDown();
    sf::Image third = drawn(menu);
    EXPECT_FALSE(rowsHaveColour(third, 374, 398, kSelected));
    EXPECT_TRUE(rowsHaveColour(third, 486, 510, kSelected));

    // Settings page: the selected row's label (left of the sliders) is green,
    // CONTROLS at y 510, OPTIONS at 570 and BACK at 630 only when chosen.
    menu.enterSettings();
    sf::Image settings = drawn(menu);
    EXPECT_EQ(settings.getPixel(2, 2), kBackground);
    EXPECT_TRUE(rowsHaveColour(settings, 260, 281, kSelected, 540));
    EXPECT_FALSE(rowsHaveColour(settings, 320, 341, kSelected, 540));
    EXPECT_FALSE(rowsHaveColour(settings, 500, 641, kSelected));
    for (int row : {4, 5, 6}) {
        menu.setSettingsSelection(row);
        sf::Image link = drawn(menu);
        const int y = 270 + 60 * row;
        EXPECT_TRUE(rowsHaveColour(link, y - 10, y + 11, kSelected)) << row;
        EXPECT_FALSE(rowsHaveColour(link, 260, 281, kSelected, 540)) << row;
        for (int other : {4, 5, 6}) {
            if (other == row) continue;
            const int oy = 270 + 60 * other;
            EXPECT_FALSE(rowsHaveColour(link, oy - 10, oy + 11, kSelected)) << row;
        }
    }

    // How-to pages: the last line, in its own green, starts at 505 on each.
    menu.goBack();
    menu.enterHowTo();
    for (int page = 0; page < MainMenu::kHowToPages; ++page) {
        ASSERT_EQ(menu.getHowToPage(), page);
        sf::Image howTo = drawn(menu);
        EXPECT_EQ(howTo.getPixel(2, 2), kBackground);
        EXPECT_TRUE(rowsHaveColour(howTo, 504, 522, sf::Color(140, 220, 120))) << page;
        EXPECT_FALSE(rowsHaveColour(howTo, 90, 503, sf::Color(140, 220, 120))) << page;
        EXPECT_EQ(menu.nextHowToPage(), page + 1 < MainMenu::kHowToPages);
    }
}

TEST_F(MainMenuTest, SettingsKeysSaveAtOnceAndTheWindowFollows) {
    Game game("");
    press(game, K::S);
    press(game, K::E);  // SETTINGS
    ASSERT_TRUE(GameProbe::mainMenu(game).onSettings());
    press(game, K::A);  // music 35 -> 30
    press(game, K::Down);
    press(game, K::Right);  // effects 80 -> 85
    press(game, K::Down);
    press(game, K::D);  // 1280x720 -> 1600x900
    game.syncWindowSize();
    EXPECT_EQ(game.getWindow().getSize(), sf::Vector2u(1600, 900));
    EXPECT_EQ(game.getUiView().getViewport(), sf::FloatRect(0.f, 0.f, 1.f, 1.f));

    // What a restarted game reads: the file holds every change.
    const std::string saved = testsupport::readText(profile.settingsFile());
    EXPECT_EQ(saved,
              "music_volume=30\nsfx_volume=85\nres_width=1600\nres_height=900\nfullscreen=0\n");
    SoundManager* sound = SoundManager::instance();

    press(game, K::Down);
    press(game, K::D);  // WINDOWED -> FULLSCREEN
    game.syncWindowSize();
    EXPECT_TRUE(game.isFullscreenActive());
    EXPECT_TRUE(sound->getFullscreen());
    press(game, K::A);  // and back
    game.syncWindowSize();
    EXPECT_FALSE(game.isFullscreenActive());
    EXPECT_EQ(game.getWindow().getSize(), sf::Vector2u(1600, 900));
    sound->setResolution(1280, 720);
    sound->setMusicVolume(35.f);
    sound->setSfxVolume(80.f);
}

// The how-to pages name every play key by the key in use, and the pause key;
// each page fits above the prompt at y 505 (16 lines from y 100).
TEST(HowToPages, NameTheKeysInUse) {
    Controls defaults;
    const std::vector<std::string> lines = defaults.howToLines();
    const std::vector<std::string> expected = {
        "WASD - move",
        "SHIFT - sprint",
        "SPACE - hop",
        "CTRL - crouch",
        "K - dash (hits skeletons of trouble)",
        "F - fire the shotgun (stand still)",
        "E - talk / interact",
        "I - inventory",
        "ESCAPE - pause",
    };
    EXPECT_EQ(lines, expected);

    std::istringstream file("fire=G\ninventory=Tab\ncrouch=C\nmove_up=Up\n");
    Controls rebound;
    rebound.read(file, "controls.cfg");
    const std::vector<std::string> mine = rebound.howToLines();
    EXPECT_EQ(mine[0], "UP/A/S/D - move");
    EXPECT_EQ(mine[3], "C - crouch");
    EXPECT_EQ(mine[5], "G - fire the shotgun (stand still)");
    EXPECT_EQ(mine[7], "TAB - inventory");

    if (!testsupport::haveDisplay()) GTEST_SKIP() << "the menu's textures need a display";
    MainMenu menu;
    menu.setControlLines(mine);
    EXPECT_EQ(menu.howToLines(0).front(), "UP/A/S/D - move");
    for (int page = 0; page < MainMenu::kHowToPages; ++page) {
        EXPECT_LE(menu.howToLines(page).size(), 17u) << page;
    }
    EXPECT_EQ(menu.howToLines(MainMenu::kHowToPages - 1).back(), "PRESS E TO GO BACK");
}
