/*
 * Passes key queries to a replaceable function pointer that is never null: setReader(nullptr) puts
 * the live SFML keyboard back.
 */
#include "actors/KeyInput.hpp"

namespace {

bool readLiveKeyboard(sf::Keyboard::Key key) { return sf::Keyboard::isKeyPressed(key); }

}  // namespace

KeyInput::Reader KeyInput::reader = &readLiveKeyboard;

bool KeyInput::isPressed(sf::Keyboard::Key key) { return reader(key); }

void KeyInput::setReader(Reader newReader) {
    reader = newReader != nullptr ? newReader : &readLiveKeyboard;
}

KeyInput::Reader KeyInput::getReader() { return reader; }
