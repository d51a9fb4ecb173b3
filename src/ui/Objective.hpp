#pragma once

// Where the HUD's pointer points.

#include "actors/Enemy.hpp"
#include "gameplay/Collectible.hpp"

#include <SFML/System/Vector2.hpp>

#include <vector>

// The objective seen from `from`: while plants are missing, the nearest plant
// not yet collected; once all are collected, the nearest live enemy, or the
// NPC when none is left. Ties go to the first in order; with nothing to point
// at the result is (-1, -1).
sf::Vector2f objectiveTarget(sf::Vector2f from, bool allPlantsCollected,
                             const std::vector<Enemy>& enemies, const Collectible& plants,
                             sf::Vector2f npcPosition);
