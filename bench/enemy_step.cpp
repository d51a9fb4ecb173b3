// Cost of the enemies' part of one frame of play: the spatial grid, the
// coordination pass, every enemy's update and the collision resolution, on
// the generated cave map. Needs a display for the duck's and the enemies'
// pictures (run under xvfb-run, from the build folder so that assets/ is
// found). The budget at 60 frames per second is 16.7 ms.
//
// For medians: --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include "actors/Enemy.hpp"
#include "actors/Player.hpp"
#include "actors/SpatialGrid.hpp"
#include "app/World.hpp"
#include "gameplay/Collision.hpp"
#include "world/TileMap.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr float kDt = 1.f / 60.f;

struct Scene {
    TileMap map{TileMap::Headless{}};
    Player player;
    sf::Vector2f npcPosition;
    std::vector<Enemy> enemies;
    SpatialGrid grid;
    SpatialGrid collisionGrid;

    Scene() : player(World(World::Width, World::Height)) {
        map.setBiome(TileMap::Cave);
        World::setSize(static_cast<float>(map.width * TileMap::kTileSize),
                       static_cast<float>(map.height * TileMap::kTileSize));
        player.setPosition({World::Width / 2.f, World::Height / 2.f});
        npcPosition = player.getPosition() + sf::Vector2f(0.f, 200.f);
    }

    // Adds `count` enemies of `type` on free ground, `near` px or less from
    // the player, or anywhere on the map when `near` is 0.
    void add(Enemy::Type type, int count, float near, std::mt19937& rng) {
        std::uniform_real_distribution<float> unit(0.f, 1.f);
        const sf::Vector2f centre = player.getPosition();
        while (count > 0) {
            sf::Vector2f p;
            if (near > 0.f) {
                const float angle = unit(rng) * 6.2831853f;
                const float radius = 80.f + unit(rng) * (near - 80.f);
                p = centre + sf::Vector2f(std::cos(angle), std::sin(angle)) * radius;
            } else {
                p = {unit(rng) * World::Width, unit(rng) * World::Height};
            }
            if (type != Enemy::Type::Bat && map.squareTouchesSolid(p, Enemy::kHalfBody)) continue;
            enemies.emplace_back(type, Enemy::clampToWorld(p));
            if (type == Enemy::Type::Boss) enemies.back().setBossSheet(2);
            --count;
        }
    }

    // The enemies' steps of one frame, as the game runs them.
    void step() {
        grid.build(enemies, map.width * TileMap::kTileSize, map.height * TileMap::kTileSize);
        Enemy::coordinate(enemies, player.getPosition());
        for (Enemy& e : enemies) e.update(enemies, player, map, grid, kDt);
        collision::resolveEnemies(enemies, player.getPosition(), npcPosition, map, collisionGrid);
    }
};

// How many of a type a population has.
using Population = std::vector<std::pair<Enemy::Type, int>>;

// Steps a scene of `population`, all within `near` px of the duck or, with
// `near` 0, spread over the whole map.
void run(benchmark::State& state, const Population& population, float near, unsigned seed) {
    Scene scene;
    std::mt19937 rng(seed);
    for (const auto& [type, count] : population) scene.add(type, count, near, rng);
    for (auto _ : state) {
        scene.step();
        benchmark::DoNotOptimize(scene.enemies.data());
    }
    state.counters["enemies"] = static_cast<double>(scene.enemies.size());
}

// The third level's population around the duck: 28 skeletons, 14 brutes,
// 12 bats, 6 slimes and the boss, all within 700 px.
void BM_Level3Step(benchmark::State& state) {
    run(state,
        {{Enemy::Type::Skeleton, 28},
         {Enemy::Type::Brute, 14},
         {Enemy::Type::Bat, 12},
         {Enemy::Type::Slime, 6},
         {Enemy::Type::Boss, 1}},
        700.f, 3u);
}
BENCHMARK(BM_Level3Step)->Unit(benchmark::kMicrosecond);

// A thousand enemies in the third level's mix, spread over the whole map.
void BM_ThousandStep(benchmark::State& state) {
    run(state,
        {{Enemy::Type::Skeleton, 467},
         {Enemy::Type::Brute, 233},
         {Enemy::Type::Bat, 200},
         {Enemy::Type::Slime, 100}},
        0.f, 1000u);
}
BENCHMARK(BM_ThousandStep)->Unit(benchmark::kMicrosecond);

}  // namespace
