// The enemies of a level: spawning them out of the duck's sight, and each
// frame the grid, the roles and every enemy's own update.
#include "app/Game.hpp"

#include "app/VectorMath.hpp"
#include "gameplay/LevelTable.hpp"
#include "gameplay/RunRandom.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// New enemies keep the mode's distance from the duck and the NPC; the boss
// this far.
constexpr float kBossSpawnDistance = 420.f;
// Random spots lie this far inside the world's edges.
constexpr float kSpawnInset = 100.f;
constexpr int kSpotAttempts = 96;
// The lattice searched when the random spots all fail.
constexpr float kSpotScanStep = 40.f;
// Half the side of the square a walking enemy's spot must have free; flyers
// are only kept this far inside the world.
constexpr float kSpotHalf = 36.f;

// Spawn coordinates along a world side of `size` px, 100 px in from both ends
// (the middle of a side too short for that).
std::uniform_real_distribution<float> spawnRange(float size) {
    const float lo = kSpawnInset, hi = size - kSpawnInset;
    return hi >= lo ? std::uniform_real_distribution<float>(lo, hi)
                    : std::uniform_real_distribution<float>(size / 2.f, size / 2.f);
}

// A new enemy on `spot`, kept inside the world (the last-resort spot of
// findSpot may lie past its edge on a small map).
Enemy spawnedAt(Enemy::Type type, sf::Vector2f spot) {
    Enemy enemy(type, spot);
    enemy.setPosition(spot);
    return enemy;
}

}  // namespace

struct Game::SpotScans {
    struct Found {
        float minDist;
        bool mustBeFree;
        sf::Vector2f spot;
    };
    std::vector<Found> found;

    const sf::Vector2f* lookup(float minDist, bool mustBeFree) const {
        for (const Found& f : found) {
            if (f.minDist == minDist && f.mustBeFree == mustBeFree) return &f.spot;
        }
        return nullptr;
    }
};

void Game::updateEnemies(float dt) {
    wakeWaves(dt);
    coordinateEnemies();
    for (Enemy& e : enemies) {
        if (!e.isAsleep()) e.update(enemies, player, tileMap, enemyGrid, dt);
    }
}

// The way of playing's strike for every enemy, and its waves: the enemies
// are dealt out in turn, and the waves not yet awake sleep.
void Game::dealWaves() {
    wavesAwake = rules().wavesAwakeAtStart();
    waveClock = 0.f;
    int dealt = 0;
    for (Enemy& e : enemies) {
        e.setStrikeWindUp(rules().strikeWindUp, rules().missRecovery);
        const int wave = rules().waveOf(dealt++);
        e.setWave(wave);
        e.setAsleep(wave >= wavesAwake);
    }
}

void Game::wakeWaves(float dt) {
    if (rules().waves <= 1) return;
    if (!talking()) waveClock += dt;
    const bool awakeBeaten = std::none_of(enemies.begin(), enemies.end(), [&](const Enemy& e) {
        return e.isAlive() && e.getType() != Enemy::Type::Boss && e.getWave() < wavesAwake;
    });
    if (wavesAwake < rules().waves &&
        rules().waveWakes(wavesAwake, waveClock, wavesAwake, awakeBeaten)) {
        for (Enemy& e : enemies) {
            if (e.getWave() == wavesAwake) e.setAsleep(false);
        }
        ++wavesAwake;
    }
    for (Enemy& e : enemies) {
        if (e.isAsleep() &&
            vecmath::distance(e.getPosition(), player.getPosition()) < rules().wakeRadius)
            e.setAsleep(false);
    }
}

// Files the enemies into the grid and hands out the attacker and flank roles.
void Game::coordinateEnemies() {
    enemyGrid.build(enemies, tileMap.width * TileMap::kTileSize,
                    tileMap.height * TileMap::kTileSize);
    Enemy::coordinate(enemies, player.getPosition());
}

void Game::spawnEnemies(int levelNumber) {
    enemies.clear();
    if (!tileMap.enemySpawns.empty()) {
        // The map file placed its enemies: exactly those, on every level.
        for (const TileMap::EnemySpawn& spawn : tileMap.enemySpawns) {
            const int type = std::clamp(spawn.type, 0, static_cast<int>(Enemy::Type::Slime));
            enemies.push_back(spawnedAt(static_cast<Enemy::Type>(type),
                                        tileToWorldPos(spawn.tile.x, spawn.tile.y)));
        }
        dealWaves();
        return;
    }
    const EnemyCounts counts = rules().enemiesOf(enemyCounts(levelNumber));
    const std::array<std::pair<Enemy::Type, int>, 4> groups = {{
        {Enemy::Type::Skeleton, counts.skeletons},
        {Enemy::Type::Brute, counts.brutes},
        {Enemy::Type::Bat, counts.bats},
        {Enemy::Type::Slime, counts.slimes},
    }};
    std::mt19937& rng = RunRandom::engine(RunRandom::User::EnemySpawns);
    std::uniform_real_distribution<float> distX = spawnRange(World::Width);
    std::uniform_real_distribution<float> distY = spawnRange(World::Height);
    SpotScans scans;
    for (const auto& [type, count] : groups) {
        // Bats fly: they may start over walls and water.
        const bool mustBeFree = type != Enemy::Type::Bat;
        for (int i = 0; i < count; ++i) {
            enemies.push_back(spawnedAt(
                type, findSpot(rng, distX, distY, rules().spawnDistance, mustBeFree, &scans)));
        }
    }
    dealWaves();
}

void Game::spawnBoss() {
    std::mt19937& rng = RunRandom::engine(RunRandom::User::BossSpawn);
    std::uniform_real_distribution<float> distX = spawnRange(World::Width);
    std::uniform_real_distribution<float> distY = spawnRange(World::Height);
    Enemy boss =
        spawnedAt(Enemy::Type::Boss, findSpot(rng, distX, distY, kBossSpawnDistance, true));
    boss.setBossSheet(static_cast<int>(tileMap.getBiome()));
    boss.setMaxHp(rules().bossHealthOf(boss.getMaxHp()));
    boss.setStrikeWindUp(rules().strikeWindUp, rules().missRecovery);
    enemies.push_back(boss);
}

sf::Vector2f Game::findSpot(std::mt19937& rng, std::uniform_real_distribution<float>& distX,
                            std::uniform_real_distribution<float>& distY, float minDist,
                            bool mustBeFree) const {
    return findSpot(rng, distX, distY, minDist, mustBeFree, nullptr);
}

sf::Vector2f Game::findSpot(std::mt19937& rng, std::uniform_real_distribution<float>& distX,
                            std::uniform_real_distribution<float>& distY, float minDist,
                            bool mustBeFree, SpotScans* scans) const {
    auto fits = [&](sf::Vector2f p) {
        if (mustBeFree && tileMap.squareTouchesSolid(p, kSpotHalf)) return false;
        return vecmath::distance(p, player.getPosition()) >= minDist &&
               vecmath::distance(p, npc.getPosition()) >= minDist && !isVisibleToPlayer(p);
    };
    for (int attempt = 0; attempt < kSpotAttempts; ++attempt) {
        sf::Vector2f p;
        p.y = distY(rng);
        p.x = distX(rng);
        if (!mustBeFree) p = World::clampInside(p, kSpotHalf);
        if (fits(p)) return p;
    }
    if (scans) {
        if (const sf::Vector2f* known = scans->lookup(minDist, mustBeFree)) return *known;
    }
    const sf::Vector2f spot = [&]() -> sf::Vector2f {
        for (float y = kSpawnInset; y < World::Height - kSpawnInset; y += kSpotScanStep) {
            for (float x = kSpawnInset; x < World::Width - kSpawnInset; x += kSpotScanStep) {
                if (fits({x, y})) return {x, y};
            }
        }
        return {World::Width * 0.5f, World::Height * 0.5f + 500.f};
    }();
    if (scans) scans->found.push_back({minDist, mustBeFree, spot});
    return spot;
}
