#pragma once

// The OPTIONS page under the settings page: comfort options, one row each,
// changed with left and right (or confirm) and saved at once. Screen shake
// is the controls file's line; the others are the options file's. The rows
// are a table: a new option is one more entry.

#include "app/Commands.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <string>

class OptionsPage {
public:
    // The options, then BACK.
    static int rowCount();
    static int backRow() { return rowCount() - 1; }

    void enter() { selection = 0; }
    // A press while the page shows; false when it leaves the page.
    bool handle(const Commands& commands);
    int selected() const { return selection; }
    void select(int row);

    // What a row shows ("GAME SPEED", "85%"); BACK has no value.
    static std::string label(int row);
    static std::string value(int row);
    // Moves the row's option to its next (direction > 0) or previous choice
    // and saves it.
    static void change(int row, int direction);

    void draw(sf::RenderTarget& target, const sf::Font& font) const;

private:
    int selection = 0;
};
