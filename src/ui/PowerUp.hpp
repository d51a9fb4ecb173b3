#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

// A pick-up lying in the world. Placeholder until the items work lands: it
// holds its type and position and is never collected.
class PowerUp {
public:
    enum class Type : int { Speed = 0, Ghost = 1, Heart = 2, Weed = 3 };

    PowerUp(Type type, sf::Vector2f position) : type(type), position(position) {}

    Type getType() const { return type; }
    sf::Vector2f getPosition() const { return position; }
    bool isActive() const { return active; }
    void update(float) {}
    bool tryCollect(sf::Vector2f) const { return false; }
    void collect() { active = false; }
    void draw(sf::RenderTarget&) const {}

private:
    Type type;
    sf::Vector2f position;
    bool active = true;
};
