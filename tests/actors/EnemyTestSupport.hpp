#pragma once

// A small level for enemy tests: an open 43 x 43 grass map (2752 px square),
// the duck in its middle and a list of enemies, with the enemies' steps of a
// frame as the game runs them. Enemies load their sheets from the build
// folder, where the tests run.

#include "TestSupport.hpp"

#include "actors/Enemy.hpp"
#include "actors/SpatialGrid.hpp"
#include "app/VectorMath.hpp"
#include "gameplay/Collision.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace actors_test {

class EnemyScene : public ::testing::Test {
protected:
    void TearDown() override { World::resetToDefaults(); }

    sf::Vector2f playerAt() const { return player.getPosition(); }

    Enemy& add(Enemy::Type type, sf::Vector2f position) {
        enemies.emplace_back(type, position);
        return enemies.back();
    }
    // An enemy `distance` px from the duck along `angleDegrees` (atan2, y down).
    Enemy& addAt(Enemy::Type type, float distance, float angleDegrees = 0.f) {
        const float a = angleDegrees * 3.14159265f / 180.f;
        return add(type, playerAt() + sf::Vector2f(std::cos(a), std::sin(a)) * distance);
    }

    void buildGrid() {
        grid.build(enemies, map.width * TileMap::kTileSize, map.height * TileMap::kTileSize);
    }

    // Grid, roles and every enemy's update, without the collision pass.
    void act(float dt) {
        buildGrid();
        Enemy::coordinate(enemies, playerAt());
        for (Enemy& e : enemies) e.update(enemies, player, map, grid, dt);
    }

    // A whole enemy step: act(), then the collision pass.
    void step(float dt) {
        act(dt);
        collision::resolveEnemies(enemies, playerAt(), npcPosition, map, collisionGrid);
    }

    // Blocks tile (x, y) with stone or water.
    void wall(int x, int y, TileMap::Tile t = TileMap::Stone) { setTile(map, x, y, t); }

    FakeKeyboard keys;  // no key is down
    TileMap map = openMap(43, 43);
    Player player = quietPlayer();
    // Far from everything unless a test moves it.
    sf::Vector2f npcPosition{100.f, 100.f};
    std::vector<Enemy> enemies;
    SpatialGrid grid;
    SpatialGrid collisionGrid;
};

inline bool finite(sf::Vector2f p) { return std::isfinite(p.x) && std::isfinite(p.y); }

using vecmath::distance;

}  // namespace actors_test
