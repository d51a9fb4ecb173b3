#pragma once

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The text lines of the debug HUD at the top left of the screen: frames per
// second, the duck's position and tile, counts of enemies and plants, and the
// run's seed.
struct DebugHud {
    static constexpr float kLeft = 12.f;
    static constexpr float kFirstLineY = 8.f;
    static constexpr float kLineStep = 22.f;

    // What the lines show, and which of them are switched on.
    struct Facts {
        bool showFps = false;
        bool showPos = false;
        bool showEntities = false;
        float frameTime = 0.016f;
        sf::Vector2f playerPosition;
        int enemiesAlive = 0;
        int enemiesTotal = 0;
        int plantsCollected = 0;
        int plantsTotal = 8;
        // The run's seed, on a line of its own below the others.
        bool showSeed = false;
        std::uint32_t seed = 0;
    };

    struct Line {
        float y;
        std::string text;
    };

    // The switched-on lines, top to bottom, with their y in the screen view.
    static std::vector<Line> lines(const Facts& facts);
};
