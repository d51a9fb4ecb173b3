#pragma once

#include "world/TileMap.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <random>

// The eight plants of a level: where they stand, which have been picked up,
// whether picking up is possible yet (only after the NPC's introduction), and
// how they look in the level's biome. The level flow places them with
// resetSpawns once the map is ready; the frame update offers the duck's
// position to tryCollect every frame.
class Collectible {
public:
    static constexpr int kPlantCount = 8;
    // The duck's feet must be closer than this to pick a plant up.
    static constexpr float kPickupRadius = 30.f;
    // Random spots keep this far from the world's edges.
    static constexpr float kEdgeMargin = 48.f;
    // Half the size of the box around a plant that must be free of stone.
    static constexpr float kClearHalfWidth = 20.f;
    static constexpr float kClearHalfHeight = 34.f;
    // A randomly placed plant keeps this far from the world centre (where the
    // duck starts) and from the other plants.
    static constexpr float kCentreDistance = 320.f;
    static constexpr float kSpacing = 200.f;
    static constexpr int kAttempts = 200;
    // Step of the scan that takes over when the random attempts fail.
    static constexpr float kScanStep = 32.f;
    // The translucent purple glow under a cave mushroom.
    static const sf::Color kGlowColor;

    using Positions = std::array<sf::Vector2f, kPlantCount>;

    Collectible();

    void setBiome(TileMap::Biome b) { biome = b; }
    TileMap::Biome getBiome() const { return biome; }
    void setActive(bool on) { active = on; }
    bool isActive() const { return active; }

    // Plants outside 0..7 count as collected.
    bool isCollected(int i) const;
    int collectedCount() const;
    bool allCollected() const { return collectedCount() == kPlantCount; }
    // Collects plant i (console); other indices are ignored.
    void forceCollect(int i);
    // Picks up the first uncollected plant within reach of `p`, at most one
    // per call. False while inactive.
    bool tryCollect(const sf::Vector2f& p);
    sf::Vector2f getPosition(int i) const;
    int count() const { return kPlantCount; }

    // New spots for the level, all uncollected and inactive.
    void resetSpawns(const TileMap& map);

    // Where the plants of a level stand on `map` in a world of worldWidth x
    // worldHeight pixels: random spots on ground reachable from the centre,
    // clear of stone, away from the centre and from each other; when a plant
    // finds no such spot, the first clear reachable point of a scan, and when
    // there is none, the world centre.
    static Positions choosePositions(const TileMap& map, std::mt19937& rng, float worldWidth,
                                     float worldHeight);
    // The box around (x, y) is clear and the tile under it reachable.
    static bool standsClear(const TileMap& map, const std::vector<bool>& reach, float x, float y);

    // `time` is the game's running seconds; it drives the mushrooms' bobbing.
    void draw(sf::RenderTarget& target, float time) const;
    // The vertical offset of plant i's picture from its spot at `time`: in
    // the cave between 12 and 4 px up, elsewhere 0.
    float pictureOffsetY(int i, float time) const;

private:
    sf::Texture plantTexture;
    sf::Texture mushroomTexture;
    TileMap::Biome biome = TileMap::Fields;
    Positions positions{};
    std::array<bool, kPlantCount> collected{};
    bool active = false;
};
