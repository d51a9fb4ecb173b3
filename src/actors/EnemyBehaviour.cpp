// What an enemy does each frame: wander, chase and orbit, keep apart from the
// others, strike, back off; the boss's charge and the slime's decision to fire.
#include "actors/Enemy.hpp"

#include "actors/Player.hpp"
#include "actors/SpatialGrid.hpp"
#include "actors/StrikeTell.hpp"
#include "app/VectorMath.hpp"
#include "app/World.hpp"
#include "audio/SoundManager.hpp"
#include "gameplay/RunRandom.hpp"
#include "world/TileMap.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <random>

namespace {

// Line-of-sight half-sizes: a strike or a slime ball, and the boss's bulk.
constexpr float kSightRadius = 12.f;
// Below this an enemy stands on the player and has no direction to it.
constexpr float kTouching = 0.001f;
// A boss that is closer than this stands still in its walk cycle.
constexpr float kBossStandRadius = 60.8f;
// How far ahead of the player a flank slot lies, and when it counts as reached.
constexpr float kSlotRadius = 106.f;
constexpr float kSlotArrived = 14.f;
// Slot steering keeps apart less eagerly than chasing.
constexpr float kSlotSeparationWeight = 0.65f;
// A wander goal this close is reached.
constexpr float kWanderArrived = 8.f;
constexpr int kWanderAttempts = 12;

sf::Vector2f limitLength(sf::Vector2f v, float maxLength) {
    const float len = vecmath::length(v);
    return len > maxLength ? v / len * maxLength : v;
}

// One generator for all wandering, the run's.
std::mt19937& wanderRng() { return RunRandom::engine(RunRandom::User::EnemyWander); }

}  // namespace

void Enemy::update(const std::vector<Enemy>& enemies, Player& player, const TileMap& tileMap,
                   const SpatialGrid& grid, float dt) {
    if (!alive) return;
    hitFlashTimer = std::max(hitFlashTimer - dt, 0.f);
    attackCooldown = std::max(attackCooldown - dt, 0.f);
    attackAnimTimer = std::max(attackAnimTimer - dt, 0.f);

    const sf::Vector2f v = player.getPosition() - position;
    const float distance = vecmath::length(v);
    // An alerted enemy chases on the timer it had when this frame began.
    chasing = distance < kChaseRadius || awakenTimer > 0.f;
    moving = false;
    toPlayer = distance > kTouching ? v / distance : sf::Vector2f(0.f, 0.f);

    retreatTimer = std::max(retreatTimer - dt, 0.f);
    awakenTimer = std::max(awakenTimer - dt, 0.f);

    switch (type) {
    case Type::Slime:
        // It never moves; firing is decided by wantsToShoot(), after the
        // wind-up when there is one.
        fireCooldown = std::max(fireCooldown - dt, 0.f);
        if (windUpLeft > 0.f) {
            windUpLeft -= dt;
            if (windUpLeft <= 0.f) {
                windUpLeft = 0.f;
                shotDue = true;
            }
        }
        break;
    case Type::Boss:
        if (bossSheet < 0) return;  // not moved or animated before it has a look
        updateBoss(distance, player, tileMap, dt);
        break;
    case Type::Skeleton:
    case Type::Brute:
    case Type::Bat: updateFighter(v, distance, enemies, player, tileMap, grid, dt); break;
    }
    strikeTell = isWindingUp() || windsUp(player, tileMap);
    updateLooks(dt);
}

bool Enemy::windsUp(const Player& player, const TileMap& tileMap) const {
    const sf::Vector2f duck = player.getPosition();
    const float distance = vecmath::length(duck - position);
    const bool slime = type == Type::Slime;
    const float cooldown = slime ? fireCooldown : attackCooldown;
    if (!tells::inWindUp(type, isAttacker, distance, cooldown)) return false;
    // The same sight the strike or the shot itself needs.
    if (slime) return tileMap.hasLineOfSight(getMuzzle(), duck, kSightRadius);
    const float radius = type == Type::Boss ? kBossSightRadius : kSightRadius;
    return tileMap.hasLineOfSight(position, duck, radius);
}

// A strike in reach and in sight lands at once, or, with a wind-up, once the
// wind-up is over and only if the duck is still in reach and in sight; the
// striker stands still meanwhile and waits a moment after a miss.
Enemy::StrikeStep Enemy::strikeStep(float distance, float reach, float sightRadius,
                                    const Player& player, const TileMap& tileMap, float dt) {
    const auto inReach = [&] {
        return distance < reach &&
               tileMap.hasLineOfSight(position, player.getPosition(), sightRadius);
    };
    if (windUpLeft > 0.f) {
        windUpLeft -= dt;
        if (windUpLeft > 0.f) return StrikeStep::WindingUp;
        windUpLeft = 0.f;
        if (inReach()) return StrikeStep::Lands;
        attackCooldown = missRecovery;
        return StrikeStep::Missed;
    }
    if (attackCooldown > 0.f || !inReach()) return StrikeStep::None;
    if (windUp > 0.f) {
        windUpLeft = windUp;
        return StrikeStep::WindingUp;
    }
    return StrikeStep::Lands;
}

void Enemy::updateBoss(float distance, Player& player, const TileMap& tileMap, float dt) {
    const bool touching = distance <= kTouching;
    facingRight = touching || toPlayer.x >= 0.f;
    if (!isWindingUp()) {
        const sf::Vector2f dir = touching ? sf::Vector2f(1.f, 0.f) : toPlayer;
        moveAndCollide(dir * kBossSpeed * dt, tileMap);
        moving = distance > kBossStandRadius;
    }
    if (strikeStep(distance, kBossReach, kBossSightRadius, player, tileMap, dt) ==
        StrikeStep::Lands) {
        SoundManager::instance()->play(SoundManager::Attack);
        player.takeDamage(kDamage);
        attackCooldown = kBossAttackCooldown;
    }
}

void Enemy::updateFighter(sf::Vector2f toPlayerVector, float distance,
                          const std::vector<Enemy>& enemies, Player& player, const TileMap& tileMap,
                          const SpatialGrid& grid, float dt) {
    if (isAttacker) {
        switch (strikeStep(distance, kAttackRadius, kSightRadius, player, tileMap, dt)) {
        case StrikeStep::Lands:
            SoundManager::instance()->play(SoundManager::Attack);
            player.takeDamage(kDamage);
            attackCooldown = kAttackCooldown;
            attackAnimTimer = kAttackAnimDuration;
            retreatTimer = kRetreatTime;
            return;  // the strike is the whole of this frame
        case StrikeStep::WindingUp:
        case StrikeStep::Missed: return;  // it stands while it winds up
        case StrikeStep::None: break;
        }
        if (retreatTimer > 0.f) {
            moving = true;
            moveAndCollide(toPlayer * -kRetreatSpeed * dt, tileMap);
            facingRight = toPlayer.x <= 0.f;
            return;
        }
        if (chasing) {
            followSteer(computeSteer(toPlayerVector, distance, enemies, grid), tileMap, dt);
        } else {
            wander(tileMap, dt);
        }
        return;
    }
    // Flankers and the unassigned never strike: a wind-up the role's loss
    // cut short is dropped.
    windUpLeft = 0.f;
    if (!chasing) {
        wander(tileMap, dt);
    } else if (hasSlot) {
        followSteer(steerToSlot(player.getPosition(), enemies, grid), tileMap, dt);
    } else {
        followSteer(computeSteer(toPlayerVector, distance, enemies, grid), tileMap, dt);
    }
}

void Enemy::followSteer(sf::Vector2f steer, const TileMap& tileMap, float dt) {
    if (steer.x == 0.f && steer.y == 0.f) return;
    moving = true;
    moveAndCollide(steer * dt, tileMap);
    if (std::fabs(steer.x) > 1.f) facingRight = steer.x > 0.f;
}

// ---------------------------------------------------------------------------
// Steering

sf::Vector2f Enemy::computeSteer(sf::Vector2f toPlayerVector, float distance,
                                 const std::vector<Enemy>& enemies, const SpatialGrid& grid) const {
    if (distance < kTouching) return {0.f, 0.f};
    const sf::Vector2f dir = toPlayerVector / distance;
    sf::Vector2f steer = dir * kSpeed;
    if (distance <= kFlankRadius) {
        // Straight in at the flank radius, mostly circling at striking range.
        const float t = std::max((distance - kAttackRadius) / (kFlankRadius - kAttackRadius), 0.f);
        const float chaseWeight = 0.35f + 0.65f * t;
        const float orbitWeight = 0.45f + 0.55f * (1.f - t);
        const sf::Vector2f perpendicular(-dir.y, dir.x);
        steer = perpendicular * static_cast<float>(orbitSign) * kSpeed * orbitWeight +
                dir * kSpeed * chaseWeight;
    }
    addSeparation(steer, enemies, grid, 1.f);
    return limitLength(steer, kSpeed);
}

sf::Vector2f Enemy::steerToSlot(sf::Vector2f playerPosition, const std::vector<Enemy>& enemies,
                                const SpatialGrid& grid) const {
    const sf::Vector2f target =
        playerPosition + sf::Vector2f(std::cos(slotAngle), std::sin(slotAngle)) * kSlotRadius;
    const sf::Vector2f to = target - position;
    const float len = vecmath::length(to);
    sf::Vector2f steer = len > kSlotArrived ? to / len * kSpeed : sf::Vector2f(0.f, 0.f);
    addSeparation(steer, enemies, grid, kSlotSeparationWeight);
    return limitLength(steer, kSpeed);
}

void Enemy::addSeparation(sf::Vector2f& velocity, const std::vector<Enemy>& enemies,
                          const SpatialGrid& grid, float weight) const {
    // Pairs clearly beyond the radius are dropped before the square root.
    constexpr float kBeyondSq = kSepRadius * kSepRadius * 1.001f;
    grid.forEachNear(position, [&](int index) {
        const Enemy& other = enemies[static_cast<std::size_t>(index)];
        if (&other == this || !other.alive) return;
        const sf::Vector2f away = position - other.position;
        const float dSq = vecmath::lengthSquared(away);
        if (dSq >= kBeyondSq) return;
        const float d = std::sqrt(dSq);
        if (d >= kSepRadius) return;
        // Two on one spot part along a fixed diagonal.
        const sf::Vector2f direction = d > 0.f ? away / d : sf::Vector2f(1.f, -1.f);
        const float dClamped = std::max(d, 0.0001f);
        velocity += direction * (1.f - dClamped / kSepRadius) * kSepStrength * weight;
    });
}

// ---------------------------------------------------------------------------
// Moving against the level

void Enemy::moveAndCollide(sf::Vector2f delta, const TileMap& tileMap) {
    if (isFlying()) {
        setPosition(position + delta);
        return;
    }
    // One axis at a time, so that a diagonal push into a wall slides along it.
    sf::Vector2f p = position;
    if (!tileMap.squareTouchesSolid({p.x + delta.x, p.y}, kHalfBody)) p.x += delta.x;
    if (!tileMap.squareTouchesSolid({p.x, p.y + delta.y}, kHalfBody)) p.y += delta.y;
    setPosition(p);
}

// The small steps first. A body shoved deeper than they reach (the duck's
// shove alone moves an enemy up to 48 px, into a wall beside a narrow
// passage) looks farther out along the same four directions and then the
// diagonals, up to three tiles; left in the rock it could never be reached or
// beaten again, which for a boss would end the level's hunt for good.
void Enemy::unwedge(const TileMap& tileMap) {
    if (isFlying() || !tileMap.squareTouchesSolid(position, kHalfBody)) return;
    // Left, right, up, down, then the diagonals (only the farther steps use
    // those).
    static const std::array<sf::Vector2f, 8> directions = {{{-1.f, 0.f},
                                                            {1.f, 0.f},
                                                            {0.f, -1.f},
                                                            {0.f, 1.f},
                                                            {-1.f, -1.f},
                                                            {1.f, -1.f},
                                                            {-1.f, 1.f},
                                                            {1.f, 1.f}}};
    const auto stepOut = [&](float step, std::size_t directionCount) {
        for (std::size_t i = 0; i < directionCount; ++i) {
            const sf::Vector2f candidate = clampToWorld(position + directions[i] * step);
            if (!tileMap.squareTouchesSolid(candidate, kHalfBody)) {
                setPosition(candidate);
                return true;
            }
        }
        return false;
    };
    static constexpr std::array<float, 3> steps = {1.f, 15.f, 30.f};
    for (float step : steps) {
        if (stepOut(step, 4)) return;
    }
    for (float step = 45.f; step <= 3.f * TileMap::kTileSize; step += 15.f) {
        if (stepOut(step, directions.size())) return;
    }
}

void Enemy::wander(const TileMap& tileMap, float dt) {
    wanderTimer -= dt;
    if (!hasWanderTarget || wanderTimer <= 0.f) {
        std::mt19937& rng = wanderRng();
        std::uniform_int_distribution<int> angleDraw(0, 627);
        std::uniform_int_distribution<int> radiusDraw(0, static_cast<int>(kWanderRadius));
        std::uniform_int_distribution<int> timeDraw(0, 200);
        bool found = false;
        for (int attempt = 0; attempt < kWanderAttempts && !found; ++attempt) {
            const float angle = static_cast<float>(angleDraw(rng)) / 100.f;
            const float radius = static_cast<float>(radiusDraw(rng));
            const sf::Vector2f goal =
                position + sf::Vector2f(std::cos(angle), std::sin(angle)) * radius;
            // Goals stay a body's half-width inside the world and off the walls.
            if (goal.x - kHalfBody < 0.f || goal.y - kHalfBody < 0.f ||
                goal.x + kHalfBody > World::Width || goal.y + kHalfBody > World::Height)
                continue;
            if (tileMap.squareTouchesSolid(goal, kHalfBody)) continue;
            wanderTarget = goal;
            hasWanderTarget = true;
            wanderTimer = static_cast<float>(timeDraw(rng) + 150) / 100.f;
            found = true;
        }
        if (!found && !hasWanderTarget) {
            wanderTimer = 1.f;
            return;
        }
    }
    const sf::Vector2f to = wanderTarget - position;
    const float len = vecmath::length(to);
    if (len < kWanderArrived) {
        hasWanderTarget = false;
        return;
    }
    moving = true;
    moveAndCollide(to / len * kWanderSpeed * dt, tileMap);
    facingRight = to.x >= 0.f;
}

bool Enemy::wantsToShoot(sf::Vector2f target, const TileMap& tileMap) {
    if (type != Type::Slime || !alive) return false;
    const auto inRange = [&] {
        return vecmath::length(target - position) <= kSlimeFireRange &&
               tileMap.hasLineOfSight(getMuzzle(), target, kSightRadius);
    };
    if (shotDue) {
        // The wound-up ball flies only at a duck still in range and sight.
        shotDue = false;
        if (!inRange()) {
            fireCooldown = missRecovery;
            return false;
        }
        fireCooldown = kSlimeFireCooldown;
        return true;
    }
    if (fireCooldown > 0.f || windUpLeft > 0.f) return false;
    if (!inRange()) return false;
    if (windUp > 0.f) {
        windUpLeft = windUp;
        return false;
    }
    fireCooldown = kSlimeFireCooldown;
    return true;
}

void Enemy::holdFire() {
    windUpLeft = 0.f;
    shotDue = false;
}
