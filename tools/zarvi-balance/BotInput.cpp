/*
 * Plays the part of the input devices by installing two plain functions as the readers of KeyInput
 * and PadInput. Those functions carry no object, so the pad, the held keys and the read counts sit
 * in one static shared by the whole process; BotInput's methods write it and the readers answer
 * from it. Two instances alive at once would share one pad, and the first to be destroyed would
 * unhook both.
 */
#include "BotInput.hpp"

#include "actors/Gamepads.hpp"
#include "actors/KeyInput.hpp"

#include <algorithm>
#include <cmath>

namespace {

struct Hands {
    PadInput::State pad;
    std::set<int> held;
    std::set<int> everHeld;
    long keyReads = 0;
    long padReads = 0;
};

Hands& hands() {
    static Hands h;
    return h;
}

bool readKey(sf::Keyboard::Key key) {
    ++hands().keyReads;
    return hands().held.count(static_cast<int>(key)) > 0;
}

PadInput::State readPad(unsigned slot) {
    ++hands().padReads;
    return slot == 0 ? hands().pad : PadInput::State{};
}

}  // namespace

// Only the pad and the held keys start afresh; the read counts and everHeld carry on from earlier
// instances in the same process.
BotInput::BotInput() {
    Hands& h = hands();
    h.pad = {};
    h.pad.connected = true;
    h.pad.buttonCount = 11;
    h.pad.hasStick = true;
    h.pad.hasDpad = true;
    h.held.clear();
    KeyInput::setReader(&readKey);
    PadInput::setReader(&readPad);
}

BotInput::~BotInput() {
    KeyInput::setReader(nullptr);
    PadInput::setReader(nullptr);
    hands().held.clear();
}

PadInput::State& BotInput::pad() { return hands().pad; }

void BotInput::setStick(sf::Vector2f tilt) {
    // The share of full speed asked for becomes the stick's travel past the
    // dead zone, as a thumb would tilt it.
    const float share = std::min(1.f, std::sqrt(tilt.x * tilt.x + tilt.y * tilt.y));
    if (share <= 0.f) {
        pad().stickX = pad().stickY = 0.f;
        return;
    }
    // The extra 0.5 puts even the smallest tilt past the dead zone. Half speed lands 0.5 beyond
    // the midpoint between kDeadZone and kFullTilt.
    const float travel =
        Gamepads::kDeadZone + 0.5f + share * (Gamepads::kFullTilt - Gamepads::kDeadZone);
    // Divides by the raw length, not the clamped share, so a tilt of (3, 4) is scaled by travel /
    // 5 and still ends at full travel.
    const float scale = travel / std::sqrt(tilt.x * tilt.x + tilt.y * tilt.y);
    pad().stickX = tilt.x * scale;
    pad().stickY = tilt.y * scale;
}

void BotInput::setDpad(int x, int y) {
    pad().dpadX = static_cast<float>(x) * 100.f;
    pad().dpadY = static_cast<float>(y) * 100.f;
}

void BotInput::holdKey(sf::Keyboard::Key key, bool held) {
    if (held) {
        hands().held.insert(static_cast<int>(key));
        hands().everHeld.insert(static_cast<int>(key));
    } else {
        hands().held.erase(static_cast<int>(key));
    }
}

long BotInput::keyReads() { return hands().keyReads; }
long BotInput::padReads() { return hands().padReads; }
const std::set<int>& BotInput::keysEverHeld() { return hands().everHeld; }
