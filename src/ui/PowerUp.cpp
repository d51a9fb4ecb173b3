/*
 * Decides whether a pick-up can be taken and draws it. The pictures are shared by all pick-ups,
 * while type, position and age belong to each one. The age that update() adds up drives the
 * bobbing. tryCollect() only answers the question; the caller must then call collect(), after
 * which the pick-up is neither drawn nor takeable.
 */
#include "ui/PowerUp.hpp"

#include "app/Assets.hpp"
#include "app/Resources.hpp"
#include "app/VectorMath.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cmath>

const sf::Color PowerUp::kRingColor(255, 255, 160, 60);

namespace {

// The four pictures, shared by every pick-up and read once, on the first
// drawing. A missing picture is not reported; the ring still shows.
struct PickupTextures {
    sf::Texture speedTex;
    sf::Texture ghostTex;
    sf::Texture heartTex;
    sf::Texture weedTex;
    bool loaded = false;

    void ensureLoaded() {
        if (loaded) return;
        resources::load(speedTex, assets::kPickupSpeed, "");
        resources::load(ghostTex, assets::kPickupGhost, "");
        resources::load(heartTex, assets::kHeartSmall, "");
        resources::load(weedTex, assets::kPickupWeed, "");
        // Set even if a picture failed, so a missing file is not tried again on every frame.
        loaded = true;
    }
};

PickupTextures& sharedTextures() {
    static PickupTextures textures;
    return textures;
}

}  // namespace

PowerUp::PowerUp(Type kind, const sf::Vector2f& at) : type(kind), position(at) {}

bool PowerUp::tryCollect(const sf::Vector2f& playerPosition) const {
    // Comparing squares saves a root: the limit is 34 * 34 = 1156, and a distance of exactly 34 is
    // out of reach.
    return active &&
           vecmath::distanceSquared(position, playerPosition) < kPickupRadius * kPickupRadius;
}

void PowerUp::draw(sf::RenderTarget& target) const {
    if (!active) return;
    PickupTextures& tex = sharedTextures();
    tex.ensureLoaded();

    const sf::Texture* picture = &tex.speedTex;
    sf::Vector2f origin(16.f, 16.f);
    float scale = 1.6f;
    switch (type) {
    case Type::Heart:
        picture = &tex.heartTex;
        origin = {4.5f, 4.5f};
        scale = 4.f;
        break;
    case Type::Weed: picture = &tex.weedTex; break;
    case Type::Ghost: picture = &tex.ghostTex; break;
    default: break;
    }

    sf::CircleShape ring(kPickupRadius, 30);
    ring.setFillColor(kRingColor);
    // A circle shape is placed by its top left corner, so the radius is taken off to centre it.
    ring.setPosition(position.x - kPickupRadius, position.y - kPickupRadius);
    target.draw(ring);

    sf::Sprite sprite(*picture);
    sprite.setOrigin(origin);
    sprite.setScale(scale, scale);
    // The height swings from 18 to 6 units above the position.
    sprite.setPosition(position.x, position.y - 12.f + 6.f * std::sin(5.f * time));
    target.draw(sprite);
}
