#pragma once

// Where the HUD's pointer points.

#include "actors/Enemy.hpp"
#include "app/VectorMath.hpp"
#include "gameplay/Collectible.hpp"

#include <SFML/System/Vector2.hpp>

#include <limits>
#include <vector>

// No objective: the HUD draws no arrow for a negative x.
inline const sf::Vector2f kNoObjective{-1.f, -1.f};

// The plant search starts from this squared distance, so a plant farther away
// than its root (about 31600 pixels) on a huge map gives no arrow.
inline constexpr float kPlantSearchStart = 1.0e9f;

// The objective seen from `from`: while plants are missing, the nearest plant
// not yet collected; once all are collected, the nearest live enemy, however
// far, or the NPC when none is left. Distances are compared squared and ties
// go to the first in order; with no plant to point at the result is
// kNoObjective.
//
// `enemies` is a sequence of objects with isDead() and getPosition();
// `plants` has count(), isCollected(i) and getPosition(i). The game passes its
// enemies and its Collectible; tests may pass stand-ins.
template <typename Enemies = std::vector<Enemy>, typename Plants = Collectible>
sf::Vector2f objectiveTarget(sf::Vector2f from, bool allPlantsCollected, const Enemies& enemies,
                             const Plants& plants, sf::Vector2f npcPosition) {
    sf::Vector2f target = kNoObjective;
    if (allPlantsCollected) {
        float best = std::numeric_limits<float>::infinity();
        target = npcPosition;
        for (const auto& e : enemies) {
            if (e.isDead()) continue;
            const float d = vecmath::distanceSquared(from, e.getPosition());
            if (d < best) {
                best = d;
                target = e.getPosition();
            }
        }
        return target;
    }
    float best = kPlantSearchStart;
    for (int i = 0; i < plants.count(); ++i) {
        if (plants.isCollected(i)) continue;
        const float d = vecmath::distanceSquared(from, plants.getPosition(i));
        if (d < best) {
            best = d;
            target = plants.getPosition(i);
        }
    }
    return target;
}

// What the arrow points at: the NPC until his introduction has been heard
// (nothing is awake before that), then objectiveTarget.
template <typename Enemies = std::vector<Enemy>, typename Plants = Collectible>
sf::Vector2f currentObjective(bool introHeard, sf::Vector2f from, bool allPlantsCollected,
                              const Enemies& enemies, const Plants& plants,
                              sf::Vector2f npcPosition) {
    if (!introHeard) return npcPosition;
    return objectiveTarget(from, allPlantsCollected, enemies, plants, npcPosition);
}
