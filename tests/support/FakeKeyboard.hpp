#pragma once

// A simulated keyboard for the code that reads held keys through KeyInput.

#include "actors/KeyInput.hpp"
#include "actors/PlayInput.hpp"

#include <set>

namespace testsupport {

// While alive, KeyInput reads this keyboard: the keys pressed here (and not
// yet released) count as held. Starts with no key held, the default controls
// and the focus on the game (PlayInput::reset), and puts them back at the end.
class FakeKeyboard {
public:
    FakeKeyboard() {
        held().clear();
        KeyInput::setReader(&read);
        PlayInput::reset();
    }
    ~FakeKeyboard() {
        KeyInput::setReader(nullptr);
        held().clear();
        PlayInput::reset();
    }
    FakeKeyboard(const FakeKeyboard&) = delete;
    FakeKeyboard& operator=(const FakeKeyboard&) = delete;

    void press(sf::Keyboard::Key key) { held().insert(key); }
    void release(sf::Keyboard::Key key) { held().erase(key); }
    void releaseAll() { held().clear(); }

    // The reader installed in KeyInput while a FakeKeyboard lives.
    static KeyInput::Reader reader() { return &read; }

private:
    static std::set<sf::Keyboard::Key>& held() {
        static std::set<sf::Keyboard::Key> keys;
        return keys;
    }
    static bool read(sf::Keyboard::Key key) { return held().count(key) > 0; }
};

}  // namespace testsupport
