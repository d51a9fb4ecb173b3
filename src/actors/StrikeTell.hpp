#pragma once

// When an enemy shows that its strike is coming: the wind-up a player reads
// before a blow lands or a ball flies. Only the enemies that can hurt the
// duck next show it: an attacker (skeleton, brute or bat with the attacker
// role) or the boss whose cooldown is nearly over while the duck is within
// half again its striking reach, and a slime whose next ball is nearly due
// while the duck is within its range. Flankers never strike, so they never
// wind up. Everything but the line of sight is decided here; the caller asks
// the map for the sight only when the rest holds.

#include "actors/Enemy.hpp"

namespace tells {

// How long before the strike can come the wind-up shows.
inline constexpr float kLeadTime = 0.3f;
// How far beyond the striking reach it shows (1.5 times the reach).
inline constexpr float kReachFactor = 1.5f;

// The distance to the duck within which `type` winds up.
float windUpReach(Enemy::Type type);

// Whether an enemy of `type` (with the attacker role or not) whose next
// strike is `cooldownLeft` seconds away, `distance` px from the duck, winds
// up, given whether it sees the duck.
bool showsTell(Enemy::Type type, bool attacker, float distance, float cooldownLeft, bool inSight);

// The same without the sight: whether the sight is worth asking about.
bool inWindUp(Enemy::Type type, bool attacker, float distance, float cooldownLeft);

}  // namespace tells
