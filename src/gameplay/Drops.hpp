#pragma once

// What a killed enemy leaves behind and where it lands: a pick-up every time,
// a pack of shells now and then, both placed near the kill on free ground.
// Plain functions over the caller's generator and the tile map, so that they
// run without a window or a Game.

#include "actors/Enemy.hpp"
#include "ui/PowerUp.hpp"

#include <SFML/System/Vector2.hpp>

#include <optional>
#include <random>

class TileMap;

namespace drops {

// The pick-up for a kill of `enemyType` with `roll` (0..99): a brute always
// leaves a heart; otherwise speed 35 %, ghost 33 %, heart 20 %, weed 12 %.
PowerUp::Type pickupFor(Enemy::Type enemyType, int roll);

// The pick-up for a kill, rolled on `rng`.
PowerUp::Type rollPickup(std::mt19937& rng, Enemy::Type enemyType);

// Where a pick-up for a kill at `kill` lands: the first of twelve jittered
// spots (up to 20 px off, kept 34 px inside the world) whose 68 x 68 square
// is free of walls; if even the twelfth is not, the first free point of a
// 6 x 6 lattice 24 px apart around the kill; failing that the twelfth spot.
sf::Vector2f placePickup(std::mt19937& rng, sf::Vector2f kill, const TileMap& map);

// Shells for a kill at `kill`, 45 % of the time: the first of twelve jittered
// spots (up to 22 px off, kept 28 px inside the world) whose 56 x 56 square is
// free, or the twelfth regardless. Nothing when the draw says no shells.
std::optional<sf::Vector2f> placeShells(std::mt19937& rng, sf::Vector2f kill, const TileMap& map);

}  // namespace drops
