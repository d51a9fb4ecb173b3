#pragma once

#include "actors/PadInput.hpp"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <cstdint>
#include <set>

// The bot's hands: one gamepad and a keyboard, read by the game through the
// same reader seams as the real ones (PadInput, KeyInput). Nothing else
// reaches the game: no window events, no console. The counts show that the
// game read them.
class BotInput {
public:
    // Installs the readers, with a pad at rest in slot 0 and no key held.
    BotInput();
    ~BotInput();
    BotInput(const BotInput&) = delete;
    BotInput& operator=(const BotInput&) = delete;

    // This frame's input: the stick (its direction, and the share of full
    // speed as its length, up to 1), the buttons held and the d-pad (-1, 0
    // or 1 each way).
    void setStick(sf::Vector2f tilt);
    void setButtons(std::uint32_t buttons) { pad().buttons = buttons; }
    void setDpad(int x, int y);
    void holdKey(sf::Keyboard::Key key, bool held);

    static long keyReads();
    static long padReads();
    // Every key the bot ever held, as a bit per key code.
    static const std::set<int>& keysEverHeld();

private:
    static PadInput::State& pad();
};
