#pragma once

// Simulated gamepads for the code that reads pads through PadInput.

#include "actors/PadInput.hpp"

#include <array>

namespace testsupport {

// While alive, PadInput reads these pads instead of the real ones. Starts with
// nothing plugged in.
class FakePads {
public:
    FakePads() {
        pads() = {};
        PadInput::setReader(&read);
    }
    ~FakePads() {
        PadInput::setReader(nullptr);
        pads() = {};
    }
    FakePads(const FakePads&) = delete;
    FakePads& operator=(const FakePads&) = delete;

    // An Xbox-style pad at rest in `slot`: a stick, a d-pad, 11 buttons.
    PadInput::State& plugIn(unsigned slot = 0) {
        PadInput::State& p = pads()[slot];
        p = {};
        p.connected = true;
        p.buttonCount = 11;
        p.hasStick = true;
        p.hasDpad = true;
        return p;
    }
    void unplug(unsigned slot = 0) { pads()[slot] = {}; }
    PadInput::State& operator[](unsigned slot) { return pads()[slot]; }

    void hold(int button, unsigned slot = 0) { pads()[slot].buttons |= 1u << button; }
    void release(int button, unsigned slot = 0) { pads()[slot].buttons &= ~(1u << button); }
    void stick(float x, float y, unsigned slot = 0) {
        pads()[slot].stickX = x;
        pads()[slot].stickY = y;
    }
    void dpad(float x, float y, unsigned slot = 0) {
        pads()[slot].dpadX = x;
        pads()[slot].dpadY = y;
    }

private:
    static std::array<PadInput::State, PadInput::kSlots>& pads() {
        static std::array<PadInput::State, PadInput::kSlots> all{};
        return all;
    }
    static PadInput::State read(unsigned slot) {
        return slot < PadInput::kSlots ? pads()[slot] : PadInput::State{};
    }
};

}  // namespace testsupport
