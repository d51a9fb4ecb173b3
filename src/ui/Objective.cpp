/*
 * Picks the point to head for with a linear search over squared distances, which order the same as
 * real ones without a square root. The strict comparison keeps the earlier of two equally near
 * candidates, and (-1, -1) comes back when no plant qualifies.
 */
#include "ui/Objective.hpp"

#include "app/VectorMath.hpp"

#include <limits>

sf::Vector2f objectiveTarget(sf::Vector2f from, bool allPlantsCollected,
                             const std::vector<Enemy>& enemies, const Collectible& plants,
                             sf::Vector2f npcPosition) {
    sf::Vector2f target(-1.f, -1.f);
    float best = std::numeric_limits<float>::max();
    if (allPlantsCollected) {
        bool found = false;
        for (const Enemy& e : enemies) {
            if (e.isDead()) continue;
            const float d = vecmath::distanceSquared(from, e.getPosition());
            // `found` lets the first live enemy count at any distance, even if its square
            // overflows to infinity.
            if (!found || d < best) {
                best = d;
                target = e.getPosition();
                found = true;
            }
        }
        return found ? target : npcPosition;
    }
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
