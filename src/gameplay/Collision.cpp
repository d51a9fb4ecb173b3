/*
 * Moves overlapping or crowded bodies apart and works out what a dash hits. For walls,
 * pushOutOfTiles repeatedly finds a blocking tile and applies pushOutOf. For enemies,
 * resolveEnemies runs removal, shoving, separation and unwedging in that order, changing the list
 * in place. scoreDash relies on hit marks kept in the enemies between frames, and leaves those it
 * kills in the list, where removeDead later drops them.
 */
#include "gameplay/Collision.hpp"

#include "actors/SpatialGrid.hpp"
#include "app/VectorMath.hpp"
#include "world/TileMap.hpp"

#include <algorithm>
#include <cmath>

namespace collision {

namespace {

int tileOf(float v) {
    // Rounds down rather than towards zero, so with 64 px tiles -10 falls in tile -1; a plain cast
    // would confuse it with tile 0.
    return static_cast<int>(std::floor(v / static_cast<float>(TileMap::kTileSize)));
}

// The first tile (row by row) under `box` that blocks the body and overlaps it.
bool findBlockingTile(const sf::FloatRect& box, const TileMap& map, bool waterPassable,
                      sf::FloatRect& tileBox) {
    constexpr float kTile = static_cast<float>(TileMap::kTileSize);
    const int c0 = tileOf(box.left), c1 = tileOf(box.left + box.width);
    const int r0 = tileOf(box.top), r1 = tileOf(box.top + box.height);
    for (int row = r0; row <= r1; ++row) {
        for (int col = c0; col <= c1; ++col) {
            // Water is let through before the solid test, so a water tile that also counts as
            // solid does not block.
            if (waterPassable && map.isWater(col, row)) continue;
            if (!map.isSolid(col, row)) continue;
            const sf::FloatRect square(static_cast<float>(col) * kTile,
                                       static_cast<float>(row) * kTile, kTile, kTile);
            // The tile span can include a tile the box merely touches: with 64 px tiles, a box
            // ending at 128 reaches column 2, which starts there. intersects needs a real overlap
            // and rejects it.
            if (square.intersects(box)) {
                tileBox = square;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Needs boxes that overlap; apart, a depth turns negative and the mover would be drawn towards the
// obstacle. For a mover at (20, 0) sized 40 x 50 and an obstacle at (50, 30) sized 64 x 64, the
// depths are left 10, right 94, up 20 and down 94, so x drops by 10.
void pushOutOf(sf::Vector2f& position, const sf::FloatRect& mover, const sf::FloatRect& obstacle) {
    const float left = (mover.left + mover.width) - obstacle.left;
    const float right = (obstacle.left + obstacle.width) - mover.left;
    const float up = (mover.top + mover.height) - obstacle.top;
    const float down = (obstacle.top + obstacle.height) - mover.top;
    const float m = std::min({left, right, up, down});
    // Exact comparison works because m is a copy of one of the four; the order of the tests
    // settles ties.
    if (m == left) {
        position.x -= left;
    } else if (m == right) {
        position.x += right;
    } else if (m == up) {
        position.y -= up;
    } else {
        position.y += down;
    }
}

sf::FloatRect bodyBox(sf::Vector2f feet, sf::Vector2f size) {
    return {feet.x - size.x / 2.f, feet.y - size.y, size.x, size.y};
}

sf::Vector2f pushOutOfTiles(sf::Vector2f feet, sf::Vector2f size, const TileMap& map,
                            bool waterPassable) {
    sf::FloatRect tile;
    // A push can lead into another tile, so the box is rebuilt from the new feet each time. The
    // limit ends the case of two tiles pushing the body back and forth, and the body may then
    // still overlap one.
    for (int push = 0; push < kMaxTilePushes; ++push) {
        const sf::FloatRect box = bodyBox(feet, size);
        if (!findBlockingTile(box, map, waterPassable, tile)) break;
        pushOutOf(feet, box, tile);
    }
    return feet;
}

void removeDead(std::vector<Enemy>& enemies) {
    enemies.erase(
        std::remove_if(enemies.begin(), enemies.end(), [](const Enemy& e) { return !e.isAlive(); }),
        enemies.end());
}

void shoveAway(std::vector<Enemy>& enemies, sf::Vector2f from, float radius) {
    for (Enemy& e : enemies) {
        const sf::Vector2f away = e.getPosition() - from;
        const float d = vecmath::length(away);
        // An enemy 30 px away with a radius of 48 moves 18 further out. One exactly on the point
        // has no direction, and the d > 0 test also prevents a division by zero.
        if (d > 0.f && d < radius) e.setPosition(e.getPosition() + away / d * (radius - d));
    }
}

void separate(std::vector<Enemy>& enemies, SpatialGrid& grid, int widthPx, int heightPx,
              int passes) {
    // The passes work on a packed copy of the positions (an Enemy is large,
    // its position a few bytes of it) and clamp every move to the world as
    // Enemy::setPosition does; the enemies take the result at the end.
    std::vector<sf::Vector2f> at(enemies.size());
    for (std::size_t i = 0; i < enemies.size(); ++i) at[i] = enemies[i].getPosition();
    // Pairs clearly beyond the spacing are dropped before the square root.
    constexpr float kBeyondSq = kEnemySpacing * kEnemySpacing * 1.001f;
    for (int pass = 0; pass < passes; ++pass) {
        // The enemies have moved since the last pass, so they are filed again from their current
        // positions.
        grid.build(at, widthPx, heightPx);
        for (std::size_t k = 0; k < at.size(); ++k) {
            grid.forEachNear(at[k], [&](int index) {
                const std::size_t j = static_cast<std::size_t>(index);
                // Handles each pair once, from its lower index, and keeps an enemy from being
                // paired with itself.
                if (j <= k) return;
                const sf::Vector2f v = at[j] - at[k];
                const float dSq = vecmath::lengthSquared(v);
                // The bound is 3600 * 1.001 = 3603.6; the small excess leaves pairs near the limit
                // to the exact test after the root.
                if (dSq >= kBeyondSq) return;
                const float d = std::sqrt(dSq);
                if (d >= kEnemySpacing) return;
                // Two on one spot part sideways, the way set by the first's index.
                const sf::Vector2f dir =
                    d > 0.f ? v / d : sf::Vector2f(k % 2 == 1 ? 1.f : -1.f, 0.f);
                // Each of the two takes half of the missing distance: at 40 px apart both move 10.
                // A clamp at the world's edge can cut one half short, leaving the pair closer than
                // 60.
                const sf::Vector2f shift = dir * (kEnemySpacing - std::max(d, 0.0001f)) * 0.5f;
                at[k] = Enemy::clampToWorld(at[k] - shift);
                at[j] = Enemy::clampToWorld(at[j] + shift);
            });
        }
    }
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (at[i] != enemies[i].getPosition()) enemies[i].setPosition(at[i]);
    }
}

void resolveEnemies(std::vector<Enemy>& enemies, sf::Vector2f playerPosition,
                    sf::Vector2f npcPosition, const TileMap& map, SpatialGrid& grid) {
    // The dead go first so that they take no part in the spacing of the living.
    removeDead(enemies);
    shoveAway(enemies, playerPosition, kPlayerShoveRadius);
    shoveAway(enemies, npcPosition, kNpcShoveRadius);
    const int widthPx = map.width * TileMap::kTileSize;
    const int heightPx = map.height * TileMap::kTileSize;
    separate(enemies, grid, widthPx, heightPx, kSeparationPasses);
    // Comes last because shoving and separating take no account of walls.
    for (Enemy& e : enemies) {
        if (e.isAlive()) e.unwedge(map);
    }
}

DashHits scoreDash(std::vector<Enemy>& enemies, const sf::FloatRect& playerBox,
                   sf::Vector2f playerPosition, bool firstFrame) {
    // Without this, marks from the previous dash would shield enemies from the new one.
    if (firstFrame) {
        for (Enemy& e : enemies) e.resetDashHit();
    }
    DashHits result;
    for (Enemy& e : enemies) {
        if (!e.isAlive() || e.wasDashHit() || !e.getCollisionBox().intersects(playerBox)) continue;
        // The mark outlasts this frame, so a dash overlapping the same enemy for several frames
        // costs it one hit.
        e.markDashHit();
        e.takeHit();
        ++result.hits;
        // Taken before the knock-back moves the enemy; with several hits, the last in list order
        // counts.
        result.lastHit = e.getPosition();
        if (e.isAlive()) {
            e.knockback(playerPosition, kDashKnockback);
        } else {
            // Position and type are copied, so the record stays usable after the enemy leaves the
            // list.
            result.kills.push_back({e.getPosition(), e.getType()});
        }
    }
    // With no hit, lastHit is still (0, 0), and the alarm would wake enemies around the world's
    // corner.
    if (result.hits > 0) {
        // The noise wakes everything near the last hit, dead ones harmlessly.
        for (Enemy& e : enemies) {
            if (vecmath::distance(e.getPosition(), result.lastHit) < kDashAlarmRadius) e.awaken();
        }
    }
    return result;
}

}  // namespace collision
