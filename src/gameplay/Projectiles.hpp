#pragma once

// The rules of what flies: the shotgun's blast of pellets that fall as they
// go, the slimes' balls aimed at the duck, the world's edge that ends them,
// and the shells the duck picks up for the next blasts. Game moves its
// pellets, balls and shell packs with these.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <optional>
#include <random>

namespace projectiles {

// The shotgun.
inline constexpr int kPelletsPerShot = 5;
inline constexpr float kPelletSpeed = 560.f;
inline constexpr float kPelletGravity = 900.f;
inline constexpr float kPelletLife = 0.5f;
inline constexpr float kPelletRadius = 5.f;
inline constexpr float kShotCooldown = 2.f;
inline constexpr float kRecoil = 260.f;
inline constexpr float kShotShakeStrength = 5.f;
inline constexpr float kShotShakeTime = 0.12f;
inline constexpr float kMuzzleFlashTime = 0.1f;
// Angle between neighbouring pellets is kSpread / 5; each gets up to half of
// kJitter either way at random.
inline constexpr float kSpread = 0.35f;
inline constexpr float kJitter = 0.1f;
// A pellet hit: the knock-back of a survivor, the freeze and the shake.
inline constexpr float kPelletKnockback = 90.f;
inline constexpr float kHitStop = 0.045f;
inline constexpr float kHitShakeStrength = 6.f;
inline constexpr float kHitShakeTime = 0.1f;

// The slimes' balls.
inline constexpr float kSlimeBallSpeed = 260.f;
inline constexpr float kSlimeBallRadius = 12.f;
// Balls are aimed this far above the duck's feet.
inline constexpr float kSlimeAimHeight = 40.f;
inline constexpr float kSlimeHitShakeStrength = 8.f;
inline constexpr float kSlimeHitShakeTime = 0.15f;

// Shell packs: what one gives, what the duck can carry, and how close the
// duck's feet must come to take one.
inline constexpr int kShellsPerPack = 3;
inline constexpr int kMaxShells = 30;
inline constexpr float kShellReach = 28.f;

// The velocities of one blast, fanned out around the facing direction from
// the lowest angle to the highest. Each pellet takes one raw output of `rng`.
std::array<sf::Vector2f, kPelletsPerShot> shotgunVelocities(bool facingRight, std::mt19937& rng);

// One step of a falling pellet: gravity first, then the move.
void fall(sf::Vector2f& position, sf::Vector2f& velocity, float dt);

// The square of side 2 x radius around a centre.
sf::FloatRect squareAround(sf::Vector2f centre, float radius);

// Whether a round thing of `radius` at `centre` pokes out of the world.
bool leavesWorld(sf::Vector2f centre, float radius);

// The velocity of a ball fired from `muzzle` at the point 40 px above the
// duck's feet; none when the slime stands on that point (within 1 px).
std::optional<sf::Vector2f> slimeBallVelocity(sf::Vector2f duckFeet, sf::Vector2f muzzle);

// Whether a duck carrying `ammo` shells takes a pack (a full one leaves it
// lying), and what it carries afterwards.
bool takesShells(int ammo);
int shellsAfterPack(int ammo);

}  // namespace projectiles
