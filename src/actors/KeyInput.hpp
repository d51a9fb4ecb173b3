#pragma once

#include <SFML/Window/Keyboard.hpp>

// Where the actors read the real-time keyboard state. By default this is the
// live keyboard; tests install a reader of their own to simulate held keys.
class KeyInput {
public:
    using Reader = bool (*)(sf::Keyboard::Key key);

    // Whether `key` is held down right now, as the current reader sees it.
    static bool isPressed(sf::Keyboard::Key key);

    // Installs `reader`; nullptr restores the live keyboard.
    static void setReader(Reader reader);
    static Reader getReader();

private:
    static Reader reader;
};
