#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>
#include <vector>

// The topic menu of a conversation: one row per question, a cursor that wraps
// at both ends, drawn at the bottom of the 1280 x 720 interface view.
class Menu {
public:
    static constexpr float kBoxLeft = 290.f;
    static constexpr float kBoxWidth = 700.f;
    static constexpr float kBottomMargin = 24.f;  // box bottom above the view's bottom
    static constexpr float kRowStep = 34.f;
    static constexpr float kBoxPadding = 52.f;       // box height beyond the rows
    static constexpr float kFirstRow = 26.f + 17.f;  // middle of row 0 below the box top
    static constexpr float kLabelLeft = 350.f;
    static constexpr float kMarkerGap = 26.f;  // ">" stands this far left of the row
    static constexpr unsigned kCharacterSize = 16;

    Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Replaces the rows by `labels`, puts the cursor on the first and shows
    // the menu.
    void open(const std::vector<std::string>& labels);
    void close() { visible = false; }
    bool isOpen() const { return visible; }
    void moveUp();
    void moveDown();
    void paintSelection();
    int selected() const { return selectedIndex; }
    int count() const { return static_cast<int>(items.size()); }
    void draw(sf::RenderTarget& target) const;

    // ---- read-only views for tests
    const sf::RectangleShape& getBox() const { return box; }
    const sf::Text& getItem(int i) const { return items[static_cast<std::size_t>(i)]; }

private:
    sf::Font font;
    sf::RectangleShape box;
    std::vector<sf::Text> items;
    int selectedIndex = 0;
    bool visible = false;
};
