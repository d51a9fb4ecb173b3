#include "talk/Npc.hpp"

#include <iostream>

Npc::Npc() {
    if (!texture.loadFromFile("assets/sprites/npc_stoner.png")) {
        std::cerr << "Failed to load npc texture\n";
    }
    sprite.setTexture(texture, true);
    sprite.setOrigin(16.f, 48.f);
    sprite.setScale(2.f, 2.f);
}

void Npc::setPosition(sf::Vector2f p) {
    position = p;
    sprite.setPosition(p);
}

bool Npc::isNear(sf::Vector2f point, float radius) const {
    sf::Vector2f d = point - position;
    return d.x * d.x + d.y * d.y < radius * radius;
}

void Npc::draw(sf::RenderTarget& target) const { target.draw(sprite); }
