/*
 * Holds the world's size in static members and tests or clamps points against it. Constructing a
 * World therefore changes the size for everyone.
 */
#include "app/World.hpp"

#include <algorithm>

float World::Width = World::kDefaultSize;
float World::Height = World::kDefaultSize;

World::World(float width, float height) { setSize(width, height); }

void World::setSize(float width, float height) {
    Width = std::max(width, 1.f);
    Height = std::max(height, 1.f);
}

void World::resetToDefaults() {
    Width = kDefaultSize;
    Height = kDefaultSize;
}

// The borders count as inside.
bool World::contains(sf::Vector2f point, float margin) {
    return point.x >= margin && point.x <= Width - margin && point.y >= margin &&
           point.y <= Height - margin;
}

float World::clampAxis(float v, float lo, float hi) {
    // The margins overlap: width 100 with margin 60 gives 60 to 40, so the middle, 50, is used.
    if (hi < lo) return (lo + hi) * 0.5f;
    if (!(v >= lo)) return lo;  // also not a number
    return v > hi ? hi : v;
}

sf::Vector2f World::clampInside(sf::Vector2f point, float margin) {
    return {clampAxis(point.x, margin, Width - margin),
            clampAxis(point.y, margin, Height - margin)};
}
