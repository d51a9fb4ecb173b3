/*
 * Reads the saved resolution and window mode from the SoundManager, copies them to the shared
 * globals and builds the opening setup from them.
 */
#include "app/WindowSetup.hpp"

#include "app/WindowSettings.hpp"
#include "audio/SoundManager.hpp"

namespace {

WindowSetup computeWindowSetup() {
    SoundManager* sound = SoundManager::instance();
    std::pair<int, int> res = sound->getResolution();
    gWindowWidth = static_cast<unsigned>(res.first);
    gWindowHeight = static_cast<unsigned>(res.second);
    gFullscreen = sound->getFullscreen();
    WindowSetup setup;
    setup.fullscreen = gFullscreen;
    // Fullscreen takes the desktop's mode; the saved size then stays only in the globals.
    setup.mode = gFullscreen ? sf::VideoMode::getDesktopMode()
                             : sf::VideoMode(gWindowWidth, gWindowHeight, 32);
    return setup;
}

}  // namespace

const WindowSetup& initialWindowSetup() {
    static const WindowSetup setup = computeWindowSetup();
    return setup;
}
