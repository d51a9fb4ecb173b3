/*
 * Joins keyboard, pads, options and focus into the answers the duck asks for, all kept in one
 * shared Hub. The steering and held queries give nothing while the focus is away. Toggles work in
 * two steps: latchToggles() turns presses into on/off states and active() reads them, so
 * latchToggles() has to run once a frame for a toggle to respond.
 */
#include "actors/PlayInput.hpp"

#include "actors/KeyInput.hpp"

namespace {

// A toggled action: on or off, and whether its input was held last frame.
struct Latch {
    bool on = false;
    bool wasHeld = false;
};

struct Hub {
    Controls controls;
    Options options;
    Latch sprint;
    Latch crouch;
    bool focused = true;
    Gamepads pads;
};

Hub& hub() {
    // Built on first use, so it does not depend on the order in which other statics are set up.
    static Hub h;
    return h;
}

}  // namespace

const Controls& PlayInput::controls() { return hub().controls; }

void PlayInput::setControls(const Controls& controls) { hub().controls = controls; }

bool PlayInput::focused() { return hub().focused; }

void PlayInput::setFocused(bool focused) {
    hub().focused = focused;
    if (!focused) hub().pads.releaseAll();
}

Gamepads& PlayInput::pads() { return hub().pads; }

const Options& PlayInput::options() { return hub().options; }

void PlayInput::setOptions(const Options& options) {
    Hub& h = hub();
    // Switching to holding drops what was latched.
    if (!options.sprintToggles()) h.sprint.on = false;
    if (!options.crouchToggles()) h.crouch.on = false;
    h.options = options;
}

// Assigns in place, so references handed out by controls(), options() and pads() stay valid.
void PlayInput::reset() { hub() = Hub{}; }

bool PlayInput::keyHeld(Controls::Action action) {
    return focused() && KeyInput::isPressed(controls().key(action));
}

sf::Vector2f PlayInput::steering() {
    using A = Controls::Action;
    const bool left = keyHeld(A::MoveLeft);
    const bool right = keyHeld(A::MoveRight);
    float x = 0.f;
    if (left && !right) x = -1.f;
    else if (right && !left) x = 1.f;
    const float y = (keyHeld(A::MoveDown) ? 1.f : 0.f) - (keyHeld(A::MoveUp) ? 1.f : 0.f);
    // Left and right together cancel to x = 0 but still count as key input, so the pads do not
    // take over.
    if (x != 0.f || y != 0.f || left || !focused()) return {x, y};
    return pads().steering();
}

bool PlayInput::sideways() {
    using A = Controls::Action;
    if (keyHeld(A::MoveLeft) || keyHeld(A::MoveRight)) return true;
    return focused() && pads().sideways();
}

bool PlayInput::held(Controls::Action action) {
    if (keyHeld(action)) return true;
    return focused() && pads().buttonHeld(controls().padButtonFor(action));
}

void PlayInput::latchToggles(bool allowed) {
    Hub& h = hub();
    const auto follow = [allowed](Latch& latch, bool toggles, bool isHeld) {
        if (toggles && allowed && isHeld && !latch.wasHeld) latch.on = !latch.on;
        // Stored even when the press switched nothing; otherwise a key held on from a menu would
        // look like a new press once `allowed` turns true.
        latch.wasHeld = isHeld;
    };
    follow(h.sprint, h.options.sprintToggles(), held(Controls::Action::Sprint));
    follow(h.crouch, h.options.crouchToggles(), held(Controls::Action::Crouch));
}

bool PlayInput::active(Controls::Action action) {
    const Hub& h = hub();
    if (action == Controls::Action::Sprint && h.options.sprintToggles()) return h.sprint.on;
    if (action == Controls::Action::Crouch && h.options.crouchToggles()) return h.crouch.on;
    return held(action);
}
