#include "actors/StrikeTell.hpp"

namespace tells {

float windUpReach(Enemy::Type type) {
    switch (type) {
    case Enemy::Type::Skeleton:
    case Enemy::Type::Brute:
    case Enemy::Type::Bat: return Enemy::kAttackRadius * kReachFactor;
    case Enemy::Type::Boss: return Enemy::kBossReach * kReachFactor;
    // A slime's ball flies as far as it shoots; it is due while the duck is
    // in that range.
    case Enemy::Type::Slime: return Enemy::kSlimeFireRange;
    }
    return 0.f;
}

bool inWindUp(Enemy::Type type, bool attacker, float distance, float cooldownLeft) {
    const bool strikes = type == Enemy::Type::Boss || type == Enemy::Type::Slime || attacker;
    return strikes && cooldownLeft <= kLeadTime && distance <= windUpReach(type);
}

bool showsTell(Enemy::Type type, bool attacker, float distance, float cooldownLeft, bool inSight) {
    return inSight && inWindUp(type, attacker, distance, cooldownLeft);
}

}  // namespace tells
