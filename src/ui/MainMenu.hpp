#pragma once

#include "app/Controls.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <string>
#include <utility>
#include <vector>

// The title screen with its settings and how-to pages.
class MainMenu {
public:
    enum class Page : int { Main = 0, HowTo = 1, Settings = 2 };
    enum class Action : int { NoAction = 0, Start = 1, HowToPlay = 2, OpenSettings = 3, Quit = 4 };

    MainMenu();

    void reset();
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
    bool onSettings() const { return page == Page::Settings; }
    bool showingHowTo() const { return page == Page::HowTo; }
    bool settingsBackSelected() const { return settingsSelection == 4; }
    void setSettingsSelection(int i) { settingsSelection = ((i % 5) + 5) % 5; }
    Page getPage() const { return page; }
    int getResolutionIndex() const { return resolutionIndex; }
    bool getFullscreenChoice() const { return fullscreenChoice; }

    void draw(sf::RenderTarget& target) const;

private:
    void drawSettings(sf::RenderTarget& target) const;
    void drawHowTo(sf::RenderTarget& target) const;

    sf::Font font;
    sf::Texture trackTexture;
    sf::Texture fillTexture;
    sf::Text titleText;
    sf::Text subtitleText;
    sf::RectangleShape background;
    std::vector<std::string> items{"START", "SETTINGS", "HOW TO PLAY", "QUIT"};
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
};
