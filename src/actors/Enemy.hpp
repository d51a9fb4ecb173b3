#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

// Enemies of a level. For now only what the game shell reads: type, position
// and hit points; behaviour and looks arrive with the enemy work.
class Enemy {
public:
    enum class Type : int { Skeleton = 0, Brute = 1, Bat = 2, Slime = 3, Boss = 4 };

    Enemy(Type type, sf::Vector2f position) : type(type), position(position) {}

    Type getType() const { return type; }
    sf::Vector2f getPosition() const { return position; }
    bool isDead() const { return hp <= 0.f; }
    float getHp() const { return hp; }
    float getMaxHp() const { return maxHp; }
    std::string bossName() const { return "???"; }
    void draw(sf::RenderTarget&) const {}

private:
    Type type;
    sf::Vector2f position;
    float hp = 1.f;
    float maxHp = 1.f;
};
