#pragma once

// The keys every menu of the game shares: the title menu, its settings page,
// the pause menu, the inventory panel and the topic menu. The arrows and
// Enter always work; the letter beside each is the play key bound to that
// move (W, S, A, D and E unless the controls file moves them).

#include <SFML/Window/Keyboard.hpp>

namespace menukeys {

// E (the talk key) or Enter picks the selected row.
inline bool isConfirm(sf::Keyboard::Key key, sf::Keyboard::Key talk = sf::Keyboard::E) {
    return key == talk || key == sf::Keyboard::Enter;
}

// W (the move-up key) or Up moves the cursor up.
inline bool isUp(sf::Keyboard::Key key, sf::Keyboard::Key moveUp = sf::Keyboard::W) {
    return key == moveUp || key == sf::Keyboard::Up;
}

// S (the move-down key) or Down moves the cursor down.
inline bool isDown(sf::Keyboard::Key key, sf::Keyboard::Key moveDown = sf::Keyboard::S) {
    return key == moveDown || key == sf::Keyboard::Down;
}

// A (the move-left key) or Left lowers a setting.
inline bool isLeft(sf::Keyboard::Key key, sf::Keyboard::Key moveLeft = sf::Keyboard::A) {
    return key == moveLeft || key == sf::Keyboard::Left;
}

// D (the move-right key) or Right raises a setting.
inline bool isRight(sf::Keyboard::Key key, sf::Keyboard::Key moveRight = sf::Keyboard::D) {
    return key == moveRight || key == sf::Keyboard::Right;
}

}  // namespace menukeys
