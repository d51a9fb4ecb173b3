#pragma once

// The CONTROLS page under the settings page: every play action and the two
// menu buttons with their key and pad button. Pick a row and press a key or
// a pad button to bind it (Escape or Start cancels); a key already bound to
// another action is refused with a line naming that action. Each change is
// in force at once and written to the controls file.

#include "app/Commands.hpp"
#include "app/Controls.hpp"
#include "ui/ConfirmBox.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <string>

class ControlsPage {
public:
    // The bindings, then RESET TO DEFAULTS, then BACK.
    static int rowCount();
    static int resetRow() { return rowCount() - 2; }
    static int backRow() { return rowCount() - 1; }

    void enter();
    // A press while the page shows and no binding is being captured; false
    // when it leaves the page.
    bool handle(const Commands& commands);
    // While capturing, the raw key or pad button goes here instead.
    bool capturing() const { return capture; }
    void captureKey(sf::Keyboard::Key key);
    void captureButton(int button);

    int selected() const { return selection; }
    void select(int row);
    // The line under the rows: what to press, or why a binding was refused.
    const std::string& message() const { return note; }
    bool confirmOpen() const { return confirm.isOpen(); }

    // The label, key and pad button shown on a row ("MOVE UP", "W", "STICK").
    static std::string label(int row);
    static std::string keyText(const Controls& controls, int row);
    static std::string padText(const Controls& controls, int row);

    void draw(sf::RenderTarget& target, const sf::Font& font) const;

private:
    // Puts the changed controls in force and saves them.
    void apply(const Controls& controls);

    int selection = 0;
    bool capture = false;
    std::string note;
    ConfirmBox confirm;
};
