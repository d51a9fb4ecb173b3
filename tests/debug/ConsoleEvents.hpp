/*
 * Builds the SFML events that tests pass to handleEvent(), so no window has to produce them,
 * filling in the type and the union member that belongs to it.
 */
#pragma once

// Window events as the console and the game's dispatch receive them.

#include <SFML/Window/Event.hpp>

namespace consoletest {

inline sf::Event textEvent(sf::Uint32 code) {
    sf::Event e;
    e.type = sf::Event::TextEntered;
    e.text.unicode = code;
    return e;
}

inline sf::Event keyEvent(sf::Keyboard::Key key) {
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    e.key.code = key;
    // A plain sf::Event starts with indeterminate contents, so the modifiers are cleared
    // explicitly.
    e.key.alt = e.key.control = e.key.shift = e.key.system = false;
    return e;
}

inline sf::Event wheelEvent(float delta) {
    sf::Event e;
    e.type = sf::Event::MouseWheelScrolled;
    e.mouseWheelScroll.wheel = sf::Mouse::VerticalWheel;
    e.mouseWheelScroll.delta = delta;
    e.mouseWheelScroll.x = e.mouseWheelScroll.y = 0;
    return e;
}

}  // namespace consoletest
