#pragma once

#include "app/Commands.hpp"
#include "app/Controls.hpp"
#include "ui/ControlsPage.hpp"
#include "ui/OptionsPage.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <string>
#include <utility>
#include <vector>

// The title screen with its settings and how-to pages, and the CONTROLS and
// OPTIONS pages under the settings page. The settings page and the pages
// under it are also opened from the pause menu.
class MainMenu {
public:
    enum class Page : int { Main = 0, HowTo = 1, Settings = 2, Controls = 3, Options = 4 };
    // Rows of the settings page.
    static constexpr int kControlsRow = 4;
    static constexpr int kOptionsRow = 5;
    static constexpr int kSettingsBackRow = 6;
    static constexpr int kSettingsRowCount = 7;
    // The colour behind every page.
    static inline const sf::Color kBackground{18, 22, 16};
    enum class Action : int {
        NoAction = 0,
        Start = 1,
        HowToPlay = 2,
        OpenSettings = 3,
        Quit = 4,
        Continue = 5
    };
    // An entry of the title's main page.
    struct Entry {
        const char* text;
        Action action;
    };
    // The main page's entries by index: as a new profile sees them, and with
    // CONTINUE on top once a saved run exists (the others one lower).
    static constexpr Entry kTitleEntries[] = {{"START", Action::Start},
                                              {"SETTINGS", Action::OpenSettings},
                                              {"HOW TO PLAY", Action::HowToPlay},
                                              {"QUIT", Action::Quit}};
    static constexpr Entry kTitleEntriesWithContinue[] = {{"CONTINUE", Action::Continue},
                                                          {"START", Action::Start},
                                                          {"SETTINGS", Action::OpenSettings},
                                                          {"HOW TO PLAY", Action::HowToPlay},
                                                          {"QUIT", Action::Quit}};

    MainMenu();

    void reset();
    // Shows CONTINUE as the first entry, or not; a change highlights the
    // first entry.
    void offerContinue(bool offered);
    bool continueOffered() const { return withContinue; }
    // The main page's entries as shown now.
    int entryCount() const;
    const Entry& entry(int index) const;
    void moveUp();
    void moveDown();
    int selected() const;
    Action activate() const;
    void adjustSetting(float delta);
    void enterSettings();
    void enterHowTo();
    // E on a how-to page: the next page, or false on the last one.
    bool nextHowToPage();
    int getHowToPage() const { return howToPage; }
    static constexpr int kHowToPages = 2;
    // The play keys the first how-to page lists, naming the keys in use.
    void setControlLines(std::vector<std::string> lines) { controlLines = std::move(lines); }
    // The lines of a how-to page, its last one the green prompt.
    std::vector<std::string> howToLines(int howTo) const;
    void goBack();
    // On the settings page or a page under it.
    bool onSettings() const {
        return page == Page::Settings || page == Page::Controls || page == Page::Options;
    }
    bool showingHowTo() const { return page == Page::HowTo; }
    bool settingsBackSelected() const { return settingsSelection == kSettingsBackRow; }
    void setSettingsSelection(int i) {
        settingsSelection = ((i % kSettingsRowCount) + kSettingsRowCount) % kSettingsRowCount;
    }
    // A press on the settings page or a page under it; false once the player
    // has gone back from the settings page.
    bool handleSettingsCommands(const Commands& commands);
    // The CONTROLS page waits for the key or button to bind: raw presses go
    // to captureKey and captureButton.
    bool capturing() const { return page == Page::Controls && controlsPage.capturing(); }
    void captureKey(sf::Keyboard::Key key) { controlsPage.captureKey(key); }
    void captureButton(int button) { controlsPage.captureButton(button); }
    const ControlsPage& getControlsPage() const { return controlsPage; }
    const OptionsPage& getOptionsPage() const { return optionsPage; }
    // The RESOLUTION row's value: the chosen windowed size, or in full screen
    // the display's own size.
    std::string resolutionText() const;
    Page getPage() const { return page; }
    int getResolutionIndex() const { return resolutionIndex; }
    bool getFullscreenChoice() const { return fullscreenChoice; }

    void draw(sf::RenderTarget& target) const;
    // The same picture on a target already cleared to kBackground: the page
    // without the fill under it. On a software renderer the fill also costs
    // a drawing pipeline of its own, made before the first title frame.
    void drawOnBackground(sf::RenderTarget& target) const { drawPage(target); }
    // The settings page (or the page under it) over a running game: its
    // background lets the paused game show faintly.
    void drawOverGame(sf::RenderTarget& target) const;

private:
    void drawSettings(sf::RenderTarget& target) const;
    void drawHowTo(sf::RenderTarget& target) const;
    void drawPage(sf::RenderTarget& target) const;

    sf::Font font;
    sf::Texture trackTexture;
    sf::Texture fillTexture;
    sf::Text titleText;
    sf::Text subtitleText;
    sf::RectangleShape background;
    bool withContinue = false;
    int selection = 0;
    Page page = Page::Main;
    int settingsSelection = 0;
    int howToPage = 0;
    // The default keys until the game names the ones in use.
    std::vector<std::string> controlLines = Controls().howToLines();
    std::vector<std::pair<int, int>> resolutions{
        {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};
    int resolutionIndex = 0;
    bool fullscreenChoice = true;
    ControlsPage controlsPage;
    OptionsPage optionsPage;
};
