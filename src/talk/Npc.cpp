#include "talk/Npc.hpp"

#include "app/Assets.hpp"
#include "app/Resources.hpp"
#include "app/VectorMath.hpp"

Npc::Npc() {
    resources::load(texture, assets::kNpc, "Failed to load npc texture\n");
    sprite.setTexture(texture, true);
    sprite.setOrigin(16.f, 48.f);
    sprite.setScale(2.f, 2.f);
}

void Npc::setPosition(sf::Vector2f p) {
    position = p;
    sprite.setPosition(p);
}

bool Npc::isNear(sf::Vector2f point, float radius) const {
    return vecmath::distanceSquared(point, position) < radius * radius;
}

void Npc::draw(sf::RenderTarget& target) const { target.draw(sprite); }
