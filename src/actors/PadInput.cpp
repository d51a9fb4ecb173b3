/*
 * Takes one snapshot of a pad through a replaceable reader, by default the SFML one, and
 * setReader(nullptr) puts that one back.
 */
#include "actors/PadInput.hpp"

#include <SFML/Window/Joystick.hpp>

namespace {

PadInput::State readLivePad(unsigned slot) {
    using J = sf::Joystick;
    PadInput::State s;
    // An empty or out-of-range slot gives the default state, with connected false and nothing
    // held.
    if (slot >= J::Count || !J::isConnected(slot)) return s;
    s.connected = true;
    s.buttonCount = J::getButtonCount(slot);
    s.hasStick = J::hasAxis(slot, J::X) && J::hasAxis(slot, J::Y);
    s.hasDpad = J::hasAxis(slot, J::PovX) && J::hasAxis(slot, J::PovY);
    if (s.hasStick) {
        s.stickX = J::getAxisPosition(slot, J::X);
        s.stickY = J::getAxisPosition(slot, J::Y);
    }
    if (s.hasDpad) {
        s.dpadX = J::getAxisPosition(slot, J::PovX);
        s.dpadY = J::getAxisPosition(slot, J::PovY);
    }
    // The mask has 32 bits; buttons past that show up in buttonCount but not in buttons.
    for (unsigned b = 0; b < s.buttonCount && b < 32; ++b) {
        if (J::isButtonPressed(slot, b)) s.buttons |= std::uint32_t(1) << b;
    }
    return s;
}

}  // namespace

PadInput::Reader PadInput::reader = &readLivePad;

PadInput::State PadInput::read(unsigned slot) { return reader(slot); }

void PadInput::setReader(Reader newReader) {
    reader = newReader != nullptr ? newReader : &readLivePad;
}

PadInput::Reader PadInput::getReader() { return reader; }
