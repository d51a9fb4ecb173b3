#include "actors/PlayInput.hpp"

#include "actors/KeyInput.hpp"

namespace {

struct Hub {
    Controls controls;
    bool focused = true;
    Gamepads pads;
};

Hub& hub() {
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
