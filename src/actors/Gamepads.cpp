/*
 * Turns raw pad readings into steering, held buttons and this frame's presses. With the focus,
 * update() reads each slot, passes over pads that are not usable or not yet seen at rest, and
 * compares the new reading with the stored one to find fresh presses. steering(), sideways() and
 * buttonHeld() answer from the stored slots, so they show the state left by the last update() or
 * releaseAll().
 */
#include "actors/Gamepads.hpp"

#include "app/VectorMath.hpp"

#include <algorithm>
#include <cmath>

namespace {

float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.f; }

}  // namespace

sf::Vector2f Gamepads::stickVector(float x, float y) {
    x = finiteOrZero(x);
    y = finiteOrZero(y);
    const float travel = std::sqrt(x * x + y * y);
    // Below the dead zone the result is zero, which also keeps the division by travel away from 0.
    // Past it the tilt starts again from 0, so there is no jump at the edge: a travel of 57.5
    // gives (57.5 - 25) / (90 - 25) = 0.5, and 90 or more gives 1.
    if (travel < kDeadZone) return {0.f, 0.f};
    const float tilt = std::min(1.f, (travel - kDeadZone) / (kFullTilt - kDeadZone));
    return sf::Vector2f(x, y) / travel * tilt;
}

sf::Vector2f Gamepads::dpadVector(float x, float y) {
    const auto axis = [](float v) {
        v = finiteOrZero(v);
        return v > kDpadPushed ? 1.f : v < -kDpadPushed ? -1.f : 0.f;
    };
    const sf::Vector2f v(axis(x), axis(y));
    if (v.x == 0.f && v.y == 0.f) return v;
    return vecmath::withLength(v, 1.f);
}

sf::Vector2f Gamepads::padSteering(const PadInput::State& state) {
    if (state.hasDpad) {
        const sf::Vector2f dpad = dpadVector(state.dpadX, state.dpadY);
        if (dpad.x != 0.f || dpad.y != 0.f) return dpad;
    }
    if (state.hasStick) return stickVector(state.stickX, state.stickY);
    return {0.f, 0.f};
}

bool Gamepads::usable(const PadInput::State& state) {
    // The held buttons live in a 32-bit mask, so a pad reporting more than 32 is left out.
    return state.connected && (state.hasStick || state.hasDpad) &&
           state.buttonCount >= kMinButtons && state.buttonCount <= 32;
}

bool Gamepads::atRest(const PadInput::State& state) {
    const sf::Vector2f steer = padSteering(state);
    return steer.x == 0.f && steer.y == 0.f && state.buttons == 0;
}

unsigned Gamepads::pushedDirections(sf::Vector2f steer, unsigned before) {
    unsigned now = 0;
    const auto push = [&](Commands::Bit bit, float amount) {
        // A direction already pushed holds until it falls to kReleaseAt, while a new one has to
        // pass kPushAt: a tilt of 0.5 keeps an old push but starts none, so a stick trembling near
        // one limit gives no string of presses.
        const float threshold = (before & bit) != 0 ? kReleaseAt : kPushAt;
        if (amount > threshold) now |= bit;
    };
    push(Commands::Up, -steer.y);
    push(Commands::Down, steer.y);
    push(Commands::Left, -steer.x);
    push(Commands::Right, steer.x);
    return now;
}

const std::vector<Gamepads::Press>& Gamepads::update(bool focused) {
    presses.clear();
    if (!focused) {
        releaseAll();
        return presses;
    }
    for (unsigned i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        const PadInput::State state = PadInput::read(i);
        if (!usable(state)) {
            slot = Slot{};
            continue;
        }
        if (!slot.armed) {
            // Not a press: a pad plugged in (or woken) counts from its first
            // look at rest, when nothing on it is held.
            slot.armed = atRest(state);
            slot.reseed = false;
            continue;
        }
        const unsigned directions = pushedDirections(padSteering(state), slot.directions);
        if (slot.reseed) {
            slot.reseed = false;
        } else {
            // Bits set now but not in the last reading: 0110 after 0010 leaves 0100, a press of
            // button 2.
            const std::uint32_t pressed = state.buttons & ~slot.state.buttons;
            for (int b = 0; b < 32; ++b) {
                if ((pressed >> b) & 1u) presses.push_back({b, Commands::Up});
            }
            for (Commands::Bit bit :
                 {Commands::Up, Commands::Down, Commands::Left, Commands::Right}) {
                if ((directions & bit) != 0 && (slot.directions & bit) == 0) {
                    presses.push_back({-1, bit});
                }
            }
        }
        slot.state = state;
        slot.directions = directions;
    }
    return presses;
}

void Gamepads::releaseAll() {
    for (Slot& slot : slots) {
        // `armed` stays as it is, so the pad need not be seen at rest again; reseed makes the next
        // reading a baseline that yields no presses.
        slot.state.buttons = 0;
        slot.state.stickX = slot.state.stickY = 0.f;
        slot.state.dpadX = slot.state.dpadY = 0.f;
        slot.directions = 0;
        slot.reseed = true;
    }
}

sf::Vector2f Gamepads::steering() const {
    sf::Vector2f best;
    for (const Slot& slot : slots) {
        if (!slot.armed) continue;
        const sf::Vector2f steer = padSteering(slot.state);
        if (vecmath::lengthSquared(steer) > vecmath::lengthSquared(best)) best = steer;
    }
    return best;
}

bool Gamepads::sideways() const { return std::abs(steering().x) >= kFacingTilt; }

bool Gamepads::buttonHeld(int button) const {
    if (button < 0 || button >= 32) return false;
    for (const Slot& slot : slots) {
        if (slot.armed && ((slot.state.buttons >> button) & 1u)) return true;
    }
    return false;
}
