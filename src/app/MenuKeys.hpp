#pragma once

// The keys every menu of the game shares: the title menu, its settings page,
// the pause menu, the inventory panel and the topic menu.

#include <SFML/Window/Keyboard.hpp>

namespace menukeys {

// E or Enter picks the selected row.
inline bool isConfirm(sf::Keyboard::Key key) {
    return key == sf::Keyboard::E || key == sf::Keyboard::Enter;
}

// W or Up moves the cursor up.
inline bool isUp(sf::Keyboard::Key key) {
    return key == sf::Keyboard::W || key == sf::Keyboard::Up;
}

// S or Down moves the cursor down.
inline bool isDown(sf::Keyboard::Key key) {
    return key == sf::Keyboard::S || key == sf::Keyboard::Down;
}

// A or Left lowers a setting.
inline bool isLeft(sf::Keyboard::Key key) {
    return key == sf::Keyboard::A || key == sf::Keyboard::Left;
}

// D or Right raises a setting.
inline bool isRight(sf::Keyboard::Key key) {
    return key == sf::Keyboard::D || key == sf::Keyboard::Right;
}

}  // namespace menukeys
