#include "gameplay/Drops.hpp"

#include "app/World.hpp"
#include "world/TileMap.hpp"

#include <array>

namespace drops {

namespace {

constexpr int kPlacementAttempts = 12;

// Pick-ups: 68 px squares, up to 20 px off the kill.
constexpr float kPickupHalf = 34.f;
constexpr int kPickupJitter = 20;
// Shells: 56 px squares, up to 22 px off; dropped for rolls 0..44 of 100.
constexpr float kShellHalf = 28.f;
constexpr int kShellJitter = 22;
constexpr unsigned kShellChance = 45;

// Upper ends of the rolls (0..99) of the pick-ups after a kill.
struct PickupOdds {
    int lastRoll;
    PowerUp::Type type;
};
const std::array<PickupOdds, 4> kPickupOdds = {{
    {34, PowerUp::Type::Speed},
    {67, PowerUp::Type::Ghost},
    {87, PowerUp::Type::Heart},
    {99, PowerUp::Type::Weed},
}};

// Offsets of the lattice searched around a kill when the jittered spots all
// lie in walls, as rows and columns.
constexpr std::array<float, 6> kLattice = {-60.f, -36.f, -12.f, 12.f, 36.f, 60.f};

// The first of twelve jittered spots that is free, or the twelfth; `free`
// tells which.
sf::Vector2f jitteredSpot(std::mt19937& rng, sf::Vector2f kill, const TileMap& map, float half,
                          int jitter, bool& free) {
    std::uniform_int_distribution<int> offset(-jitter, jitter);
    sf::Vector2f spot = kill;
    for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
        const float dy = static_cast<float>(offset(rng));
        const float dx = static_cast<float>(offset(rng));
        spot = World::clampInside(kill + sf::Vector2f(dx, dy), half);
        free = !map.squareTouchesSolid(spot, half);
        if (free) break;
    }
    return spot;
}

}  // namespace

PowerUp::Type pickupFor(Enemy::Type enemyType, int roll) {
    if (enemyType == Enemy::Type::Brute) return PowerUp::Type::Heart;
    for (const PickupOdds& odds : kPickupOdds) {
        if (roll <= odds.lastRoll) return odds.type;
    }
    return kPickupOdds.back().type;
}

PowerUp::Type rollPickup(std::mt19937& rng, Enemy::Type enemyType) {
    return pickupFor(enemyType, std::uniform_int_distribution<int>(0, 99)(rng));
}

sf::Vector2f placePickup(std::mt19937& rng, sf::Vector2f kill, const TileMap& map) {
    bool free = false;
    const sf::Vector2f spot = jitteredSpot(rng, kill, map, kPickupHalf, kPickupJitter, free);
    if (free) return spot;
    for (float dy : kLattice) {
        for (float dx : kLattice) {
            const sf::Vector2f candidate =
                World::clampInside(kill + sf::Vector2f(dx, dy), kPickupHalf);
            if (!map.squareTouchesSolid(candidate, kPickupHalf)) return candidate;
        }
    }
    return spot;
}

std::optional<sf::Vector2f> placeShells(std::mt19937& rng, sf::Vector2f kill, const TileMap& map) {
    if (rng() % 100 >= kShellChance) return std::nullopt;
    bool free = false;
    return jitteredSpot(rng, kill, map, kShellHalf, kShellJitter, free);
}

}  // namespace drops
