/*
 * Chooses where a level's plants stand, records which are taken, and draws the rest. resetSpawns
 * starts a level: it clears the record, switches the plants off and stores the spots from
 * choosePositions, which tests candidates with standsClear against the map's reachable tiles.
 * Positions and collected flags share one index. Since tryCollect and draw do nothing while
 * inactive, setActive(true) has to come after resetSpawns, not before it.
 */
#include "gameplay/Collectible.hpp"

#include "app/Assets.hpp"
#include "app/Resources.hpp"
#include "app/VectorMath.hpp"
#include "app/World.hpp"
#include "gameplay/RunRandom.hpp"
#include "world/RandomDraw.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <cmath>
#include <optional>

const sf::Color Collectible::kGlowColor(160, 120, 255, 60);

namespace {

// The cast cuts towards zero, which equals rounding down only from zero up. The spots tried in
// this file keep to that: the smallest coordinate is 48 and the largest half size 34, leaving at
// least 14 in a world larger than its margins.
int tileOf(float v) { return static_cast<int>(v / static_cast<float>(TileMap::kTileSize)); }

// The first point of the fallback scan that stands clear, if any.
std::optional<sf::Vector2f> firstScanSpot(const TileMap& map, const std::vector<bool>& reach,
                                          float w, float h) {
    bool anyReach = false;
    for (bool r : reach) anyReach = anyReach || r;
    // With no reachable tile every point would fail standsClear, so the whole scan is skipped.
    if (!anyReach) return std::nullopt;
    const float m = Collectible::kEdgeMargin;
    // Runs row by row from the top left margin in steps of 32 px (48, 80, 112 and so on), so the
    // same map and size give the same point.
    for (float y = m; y < h - m; y += Collectible::kScanStep) {
        for (float x = m; x < w - m; x += Collectible::kScanStep) {
            if (Collectible::standsClear(map, reach, x, y)) return sf::Vector2f(x, y);
        }
    }
    return std::nullopt;
}

}  // namespace

Collectible::Collectible() {
    resources::load(plantTexture, assets::kWeedPlant, "Failed to load weed plant texture\n");
    resources::load(mushroomTexture, assets::kMushroom, "Failed to load mushroom texture\n");
}

bool Collectible::isCollected(int i) const {
    if (i < 0 || i >= kPlantCount) return true;
    return collected[static_cast<std::size_t>(i)];
}

int Collectible::collectedCount() const {
    int n = 0;
    for (bool c : collected) n += c ? 1 : 0;
    return n;
}

void Collectible::forceCollect(int i) {
    if (i < 0 || i >= kPlantCount) return;
    collected[static_cast<std::size_t>(i)] = true;
}

bool Collectible::tryCollect(const sf::Vector2f& p) {
    if (!active) return false;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (collected[i]) continue;
        if (vecmath::distance(p, positions[i]) < kPickupRadius) {
            collected[i] = true;
            return true;
        }
    }
    return false;
}

sf::Vector2f Collectible::getPosition(int i) const {
    // An unknown index gets a point just outside the world instead of a read past the array.
    if (i < 0 || i >= kPlantCount) return {-1.f, -1.f};
    return positions[static_cast<std::size_t>(i)];
}

bool Collectible::standsClear(const TileMap& map, const std::vector<bool>& reach, float x,
                              float y) {
    const int col = tileOf(x), row = tileOf(y);
    // This has to precede the lookup below, which has no bounds check of its own. The flags lie
    // row after row: on a map 40 wide, row 3, column 5 is entry 125.
    if (col < 0 || row < 0 || col >= map.width || row >= map.height) return false;
    if (!reach[static_cast<std::size_t>(row) * static_cast<std::size_t>(map.width) +
               static_cast<std::size_t>(col)]) {
        return false;
    }
    // Tests every tile the box touches. With 64 px tiles, the point (100, 100) spans x 80 to 120,
    // which is column 1, and y 66 to 134, which is rows 1 and 2.
    for (int r = tileOf(y - kClearHalfHeight); r <= tileOf(y + kClearHalfHeight); ++r) {
        for (int c = tileOf(x - kClearHalfWidth); c <= tileOf(x + kClearHalfWidth); ++c) {
            if (map.isSolid(c, r)) return false;
        }
    }
    return true;
}

Collectible::Positions Collectible::choosePositions(const TileMap& map, std::mt19937& rng, float w,
                                                    float h) {
    const sf::Vector2f centre(w * 0.5f, h * 0.5f);
    const std::vector<bool> reach = map.computeReachable(tileOf(centre.x), tileOf(centre.y));
    // The scan gives the same point to every plant that needs it: look once.
    bool scanned = false;
    std::optional<sf::Vector2f> scanSpot;

    Positions placed{};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        bool found = false;
        for (int attempt = 0; attempt < kAttempts && !found; ++attempt) {
            // Each attempt takes two draws, y before x; swapping them would give other layouts for
            // the same seed. In a world 1000 high, a draw of 0.5 gives 48 + 904 * 0.5 = 500.
            const float y = kEdgeMargin + (h - 2.f * kEdgeMargin) * RandomDraw::uniformFloat(rng);
            const float x = kEdgeMargin + (w - 2.f * kEdgeMargin) * RandomDraw::uniformFloat(rng);
            const sf::Vector2f spot(x, y);
            if (!standsClear(map, reach, x, y)) continue;
            if (vecmath::distance(spot, centre) < kCentreDistance) continue;
            bool spaced = true;
            // Only plants before i have a spot yet, including those that took the fallback.
            for (std::size_t j = 0; j < i && spaced; ++j) {
                spaced = vecmath::distance(spot, placed[j]) >= kSpacing;
            }
            if (!spaced) continue;
            placed[i] = spot;
            found = true;
        }
        if (found) continue;
        if (!scanned) {
            scanSpot = firstScanSpot(map, reach, w, h);
            scanned = true;
        }
        // The fallback point is not held to kCentreDistance or kSpacing, so several plants may
        // share it.
        placed[i] = scanSpot.value_or(centre);
    }
    return placed;
}

void Collectible::resetSpawns(const TileMap& map) {
    collected.fill(false);
    active = false;
    // The Plants engine is passed by reference, and choosePositions advances it with each draw.
    positions = choosePositions(map, RunRandom::engine(RunRandom::User::Plants), World::Width,
                                World::Height);
}

float Collectible::pictureOffsetY(int i, float time) const {
    if (biome != TileMap::Cave) return 0.f;
    // The sine swings between -1 and 1, giving -12 to -4, and negative is up. The 1.3 per index
    // puts neighbours out of step, and the factor 3 makes one bob last about 2.1 seconds.
    return -8.f + 4.f * std::sin(1.3f * static_cast<float>(i) + 3.f * time);
}

void Collectible::draw(sf::RenderTarget& target, float time) const {
    if (!active) return;
    for (int i = 0; i < kPlantCount; ++i) {
        if (collected[static_cast<std::size_t>(i)]) continue;
        const sf::Vector2f p = positions[static_cast<std::size_t>(i)];
        if (biome == TileMap::Cave) {
            sf::CircleShape glow(30.f, 30);
            glow.setFillColor(kGlowColor);
            // A circle is placed by the corner of its bounding box, so its radius is taken off to
            // centre it on the spot.
            glow.setPosition(p.x - 30.f, p.y - 30.f);
            target.draw(glow);
            sf::Sprite mushroom(mushroomTexture);
            mushroom.setOrigin(16.f, 16.f);
            mushroom.setScale(1.5f, 1.5f);
            // Only the picture bobs; the glow and the point tryCollect measures from stay at p.
            mushroom.setPosition(p.x, p.y + pictureOffsetY(i, time));
            target.draw(mushroom);
        } else {
            sf::Sprite plant(plantTexture);
            // Scaling works around the origin, so picture point (16, 32) stays on the spot at
            // double size.
            plant.setOrigin(16.f, 32.f);
            plant.setScale(2.f, 2.f);
            plant.setPosition(p);
            target.draw(plant);
        }
    }
}
