#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

// The plants of a level. Placeholder until the plant work lands: a level has
// no plants yet, so nothing is ever collected.
class Collectible {
public:
    static constexpr int kPlantCount = 8;

    void setActive(bool on) { active = on; }
    bool isActive() const { return active; }
    bool tryCollect(sf::Vector2f) { return false; }
    bool allCollected() const { return false; }
    int collectedCount() const { return 0; }
    bool isCollected(int) const { return false; }
    sf::Vector2f getPosition(int) const { return {-1.f, -1.f}; }
    int count() const { return 0; }
    void draw(sf::RenderTarget&, float) const {}

private:
    bool active = false;
};
