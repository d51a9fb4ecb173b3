#pragma once

#include <SFML/System/Vector2.hpp>

// Size of the playable area in pixels, shared by the whole process. The level
// set-up sets it to the tile map's size; everything that keeps things inside
// the level reads it.
class World {
public:
    static float Width;
    static float Height;

    World(float width, float height);

    static void setSize(float width, float height);
    static void resetToDefaults();
    static bool contains(sf::Vector2f point, float margin);
    // `point` moved the least so that it lies `margin` px inside the world;
    // along a side shorter than two margins it goes to the middle, and a
    // coordinate that is not a number becomes `margin`.
    static sf::Vector2f clampInside(sf::Vector2f point, float margin);
    // v kept within [lo, hi]: a range too small (hi below lo) gives its
    // middle, and a value that is not a number gives lo.
    static float clampAxis(float v, float lo, float hi);

    static constexpr float kDefaultSize = 2800.f;
};
