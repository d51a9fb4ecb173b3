#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>

// A pick-up lying in the world, left by a killed enemy. It bobs and glows
// until the duck walks over it; the frame update then puts it into the
// inventory (it never acts by itself).
class PowerUp {
public:
    enum class Type : std::int32_t { Speed = 0, Ghost = 1, Heart = 2, Weed = 3 };

    // The duck's feet must be closer than this to take it.
    static constexpr float kPickupRadius = 34.f;
    // The ring drawn under a pick-up.
    static const sf::Color kRingColor;

    PowerUp(Type type, const sf::Vector2f& position);

    Type getType() const { return type; }
    const sf::Vector2f& getPosition() const { return position; }
    bool isActive() const { return active; }
    float getTime() const { return time; }

    void collect() { active = false; }
    // Whether the pick-up is active and `playerPosition` within reach. Does
    // not change the pick-up.
    bool tryCollect(const sf::Vector2f& playerPosition) const;
    void update(float dt) { time += dt; }
    void draw(sf::RenderTarget& target) const;

private:
    Type type;
    sf::Vector2f position;
    bool active = true;
    float time = 0.f;
};
