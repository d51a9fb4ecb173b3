#pragma once

#include <SFML/Window/VideoMode.hpp>

// The window the game opens with: the saved resolution and mode, read once
// before the window exists and kept for the life of the process.
struct WindowSetup {
    sf::VideoMode mode;
    bool fullscreen = true;
};

const WindowSetup& initialWindowSetup();
