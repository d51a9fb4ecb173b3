/*
 * Plain arithmetic on the caller's values with no state kept here: what carries over between calls
 * is the caller's random engine, which shotgunVelocities advances, and the position and velocity
 * that fall updates in place.
 */
#include "gameplay/Projectiles.hpp"

#include "app/VectorMath.hpp"
#include "app/World.hpp"

#include <algorithm>
#include <cmath>

namespace projectiles {

std::array<sf::Vector2f, kPelletsPerShot> shotgunVelocities(bool facingRight, std::mt19937& rng) {
    const float base = facingRight ? 0.f : vecmath::kPi;
    std::array<sf::Vector2f, kPelletsPerShot> out{};
    for (int i = -2; i <= 2; ++i) {
        const float r = static_cast<float>(rng() % 100u);
        // The fan steps by 0.07 rad, so i = 2 lies 0.14 rad from the base; r runs from 0 to 99,
        // which adds between -0.05 and 0.049 rad.
        const float angle =
            base + (static_cast<float>(i) / 5.f) * kSpread + (r / 100.f - 0.5f) * kJitter;
        out[static_cast<std::size_t>(i + 2)] =
            sf::Vector2f(std::cos(angle), std::sin(angle)) * kPelletSpeed;
    }
    return out;
}

void fall(sf::Vector2f& position, sf::Vector2f& velocity, float dt) {
    velocity.y += kPelletGravity * dt;
    position += velocity * dt;
}

sf::FloatRect squareAround(sf::Vector2f centre, float radius) {
    return {centre.x - radius, centre.y - radius, 2.f * radius, 2.f * radius};
}

bool leavesWorld(sf::Vector2f c, float radius) {
    return c.x - radius < 0.f || c.y - radius < 0.f || c.x + radius > World::Width ||
           c.y + radius > World::Height;
}

std::optional<sf::Vector2f> slimeBallVelocity(sf::Vector2f duckFeet, sf::Vector2f muzzle) {
    const sf::Vector2f aim = sf::Vector2f(duckFeet.x, duckFeet.y - kSlimeAimHeight) - muzzle;
    const float len = vecmath::length(aim);
    // Dividing by a length at or near zero would give no usable direction.
    if (len < 1.f) return std::nullopt;
    return aim / len * kSlimeBallSpeed;
}

bool takesShells(int ammo) { return ammo < kMaxShells; }

// With 29 shells a pack gives min(32, 30) = 30, and the surplus is lost.
int shellsAfterPack(int ammo) { return std::min(ammo + kShellsPerPack, kMaxShells); }

}  // namespace projectiles
