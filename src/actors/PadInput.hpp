#pragma once

// Where the game reads the gamepads. By default these are the pads SFML sees;
// tests install a reader of their own to simulate a pad, as KeyInput does for
// the keyboard.

#include <cstdint>

class PadInput {
public:
    // SFML's number of pad slots.
    static constexpr unsigned kSlots = 8;

    // One pad as it is right now. Axes run from -100 to 100 as SFML reports
    // them, y pointing down (also the d-pad's, as Linux reports it).
    struct State {
        bool connected = false;
        unsigned buttonCount = 0;
        // The left stick (SFML's X and Y axes) and the d-pad (PovX, PovY).
        bool hasStick = false;
        bool hasDpad = false;
        float stickX = 0.f;
        float stickY = 0.f;
        float dpadX = 0.f;
        float dpadY = 0.f;
        // Bit i: button i is held.
        std::uint32_t buttons = 0;
    };

    using Reader = State (*)(unsigned slot);

    static State read(unsigned slot);

    // Installs `reader`; nullptr restores the real pads.
    static void setReader(Reader reader);
    static Reader getReader();

private:
    static Reader reader;
};
