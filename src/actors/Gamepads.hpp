#pragma once

// The gamepads as the game uses them: which pads count, where their sticks
// point, which buttons are held, and what was pressed this frame.
//
// A pad counts once it has shown itself at rest (stick centred, d-pad and
// buttons released) with a stick or a d-pad and at least four buttons. A pad
// that never comes to rest (an axis stuck at its end, a button that reads as
// always held, a motion sensor that calls itself a joystick) is ignored
// rather than steering the duck. Unplugging a pad releases everything it
// held; plugged in again, it has to show itself at rest again.

#include "actors/PadInput.hpp"
#include "app/Commands.hpp"

#include <SFML/System/Vector2.hpp>

#include <array>
#include <vector>

class Gamepads {
public:
    // Stick travel (of 100) ignored around the centre, and where full speed
    // is reached.
    static constexpr float kDeadZone = 25.f;
    static constexpr float kFullTilt = 90.f;
    // A d-pad axis counts as pushed beyond this.
    static constexpr float kDpadPushed = 50.f;
    static constexpr unsigned kMinButtons = 4;
    // Menu moves from the stick: a push past kPushAt moves the cursor once;
    // the stick has to come back under kReleaseAt before the next.
    static constexpr float kPushAt = 0.6f;
    static constexpr float kReleaseAt = 0.4f;
    // Sideways tilt that turns the duck (a stick pushed mostly up does not).
    static constexpr float kFacingTilt = 0.25f;

    // One press of this frame: a button (its number), or a push of the stick
    // or d-pad in a direction (button -1).
    struct Press {
        int button = -1;
        Commands::Bit direction = Commands::Up;
    };

    // Reads every pad through PadInput and returns this frame's presses.
    // Without the focus nothing is read and nothing counts as held; a button
    // still held when the focus comes back needs a fresh press.
    const std::vector<Press>& update(bool focused);
    // Everything counts as released (the window lost the focus).
    void releaseAll();

    // The steering of the pads: length 0 to 1, y down; the d-pad wins over
    // the stick, the most tilted pad over the others.
    sf::Vector2f steering() const;
    // The steering has a sideways part that turns the duck.
    bool sideways() const;
    bool buttonHeld(int button) const;
    bool counts(unsigned slot) const { return slot < slots.size() && slots[slot].armed; }

    // The rules, open for tests.
    static sf::Vector2f stickVector(float x, float y);
    static sf::Vector2f dpadVector(float x, float y);
    static sf::Vector2f padSteering(const PadInput::State& state);
    static bool usable(const PadInput::State& state);
    static bool atRest(const PadInput::State& state);

private:
    struct Slot {
        bool armed = false;
        // Needs a fresh look before presses count (after the focus returns).
        bool reseed = false;
        PadInput::State state;
        // Commands bits of the directions pushed now.
        unsigned directions = 0;
    };
    static unsigned pushedDirections(sf::Vector2f steer, unsigned before);

    std::array<Slot, PadInput::kSlots> slots{};
    std::vector<Press> presses;
};
