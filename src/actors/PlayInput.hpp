#pragma once

// Everything the duck reads while it is held: the bound keys (through
// KeyInput), the gamepads, and whether the game window has the focus. With
// another program in front nothing counts as held, so keys typed there never
// steer the duck. The game installs the player's controls and keeps the
// focus up to date; tests do the same through PlayInput::reset and fakes.

#include "actors/Gamepads.hpp"
#include "app/Controls.hpp"
#include "app/Options.hpp"

#include <SFML/System/Vector2.hpp>

class PlayInput {
public:
    static const Controls& controls();
    static void setControls(const Controls& controls);
    static bool focused();
    // Losing the focus releases every held key and button.
    static void setFocused(bool focused);
    static Gamepads& pads();
    // The player's options (hold or toggle, game speed, flashes).
    static const Options& options();
    static void setOptions(const Options& options);
    // The default controls and options, the focus, no pad counted.
    static void reset();

    // The steering input, y down: from the move keys (x and y each -1, 0 or
    // 1, as held) or else from the pads (length up to 1).
    static sf::Vector2f steering();
    // A left or right move key is held, or a pad is tilted sideways: the duck
    // turns to the steering's side (to the left with both keys).
    static bool sideways();
    // The action's key or pad button is held.
    static bool held(Controls::Action action);

    // Sprint and crouch as the player chose them: while held, or switched on
    // and off by each press when they toggle. `latchToggles` follows the
    // presses, once a frame; with `allowed` false (paused, in a menu) a press
    // switches nothing.
    static void latchToggles(bool allowed);
    static bool active(Controls::Action action);

private:
    static bool keyHeld(Controls::Action action);
};
