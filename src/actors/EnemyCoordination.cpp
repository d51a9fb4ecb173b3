// The roles around the player: two attackers, the others on six flank slots.
#include "actors/Enemy.hpp"

#include "app/VectorMath.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kMaxAttackers = 2;
constexpr int kSlotCount = 6;
// Slot s lies at the angle s * kSlotStep around the player (atan2, y down).
constexpr float kSlotStep = vecmath::kPi / 3.f;
// Gaps closer than this are equal (a bearing halfway between two slots), so
// that rounding in the slot angles cannot beat the lower slot's claim.
constexpr float kSameGap = 1e-5f;

// An enemy within the chase radius, with its squared distance to the player.
struct Packed {
    int index;
    float distSq;
};

// The angle between two bearings the short way round, in [0, pi].
float angularGap(float a, float b) { return std::fabs(std::remainder(a - b, 2.f * vecmath::kPi)); }

// The slot an earlier flank angle stood for, 0..5.
int slotOfAngle(float angle) {
    const long s = std::lround(angle / kSlotStep) % kSlotCount;
    return static_cast<int>(s < 0 ? s + kSlotCount : s);
}

}  // namespace

void Enemy::assignCoordination(bool attacker, float angle) {
    hasSlot = true;
    isAttacker = attacker;
    slotAngle = angle;
}

void Enemy::clearCoordination() {
    hasSlot = false;
    isAttacker = false;
    slotAngle = 0.f;
}

void Enemy::coordinate(std::vector<Enemy>& enemies, sf::Vector2f playerPosition) {
    constexpr float kChaseRadiusSq = kChaseRadius * kChaseRadius;
    std::vector<Packed> near;
    near.reserve(enemies.size());
    int attackers = 0;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        Enemy& e = enemies[i];
        const float distSq = vecmath::distanceSquared(e.position, playerPosition);
        if (!e.alive || e.asleep || !e.takesRoles() || distSq >= kChaseRadiusSq) {
            e.clearCoordination();
            continue;
        }
        near.push_back({static_cast<int>(i), distSq});
        // Attackers keep their role while they stay near, so they are counted
        // before new ones are chosen: a flanker that slips closer than them
        // stays a flanker and there are never more than two.
        if (e.isAttacker) ++attackers;
    }
    std::sort(near.begin(), near.end(), [](const Packed& a, const Packed& b) {
        return a.distSq != b.distSq ? a.distSq < b.distSq : a.index < b.index;
    });

    std::array<bool, kSlotCount> taken{};
    for (const Packed& p : near) {
        Enemy& e = enemies[static_cast<std::size_t>(p.index)];
        if (e.isAttacker) {
            e.assignCoordination(true, e.slotAngle);
            continue;
        }
        if (attackers < kMaxAttackers) {
            e.assignCoordination(true, 0.f);
            ++attackers;
            continue;
        }
        int slot = -1;
        if (e.hasSlot) {
            const int old = slotOfAngle(e.slotAngle);
            if (!taken[old]) slot = old;
        }
        if (slot < 0) {
            const sf::Vector2f from = e.position - playerPosition;
            const float bearing = std::atan2(from.y, from.x);
            float bestGap = 0.f;
            for (int s = 0; s < kSlotCount; ++s) {
                if (taken[s]) continue;
                const float gap = angularGap(bearing, static_cast<float>(s) * kSlotStep);
                if (slot < 0 || gap < bestGap - kSameGap) {
                    slot = s;
                    bestGap = gap;
                }
            }
            // Six flankers fill the ring; the rest crowd onto slot 0.
            if (slot < 0) slot = 0;
        }
        taken[slot] = true;
        e.assignCoordination(false, static_cast<float>(slot) * kSlotStep);
    }
}
