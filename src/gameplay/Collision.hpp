#pragma once

// Keeping bodies apart and scoring the dash: the rules behind the game's
// collision steps, as plain functions over positions, boxes, the enemy list
// and the tile map, so that they run without a window or a Game.

#include "actors/Enemy.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

class SpatialGrid;
class TileMap;

namespace collision {

// How far the duck and the NPC keep enemies off, feet to feet.
inline constexpr float kPlayerShoveRadius = 48.f;
inline constexpr float kNpcShoveRadius = 70.f;
// Enemies end a separation pass this far apart.
inline constexpr float kEnemySpacing = 60.f;
inline constexpr int kSeparationPasses = 3;
// Pushes out of tiles in one frame at most.
inline constexpr int kMaxTilePushes = 8;
// A dash knocks a survivor this far back and alarms enemies this near a hit.
inline constexpr float kDashKnockback = 30.f;
inline constexpr float kDashAlarmRadius = 260.f;

// Moves `position` so that `mover`, which moves with it, no longer overlaps
// `obstacle`, by the shortest of the four moves; ties go left, then right,
// then up, then down.
void pushOutOf(sf::Vector2f& position, const sf::FloatRect& mover, const sf::FloatRect& obstacle);

// The box of a body of `size` standing on `feet`, centred across it.
sf::FloatRect bodyBox(sf::Vector2f feet, sf::Vector2f size);

// Where the feet of a body of `size` end up once it is pushed out of the
// solid tiles it overlaps (first blocking tile first, at most eight pushes).
// Water is passable when `waterPassable`.
sf::Vector2f pushOutOfTiles(sf::Vector2f feet, sf::Vector2f size, const TileMap& map,
                            bool waterPassable);

// The enemies' side of a frame, in order: the dead are removed (the living
// keep their order), the player and the NPC shove off the enemies near them,
// three grid passes part enemies closer than 60 px, and every enemy steps out
// of the walls the shoves pushed it into. `grid` is scratch space.
void resolveEnemies(std::vector<Enemy>& enemies, sf::Vector2f playerPosition,
                    sf::Vector2f npcPosition, const TileMap& map, SpatialGrid& grid);

// The steps of resolveEnemies, for the tests.
void removeDead(std::vector<Enemy>& enemies);
// Every enemy closer than `radius` (and not exactly on `from`) is put
// `radius` away from `from`, along the line through it.
void shoveAway(std::vector<Enemy>& enemies, sf::Vector2f from, float radius);
// `passes` passes of pairwise separation over a grid of a widthPx x heightPx
// level: each pass files the enemies afresh, then every pair closer than
// 60 px (the later one found around the earlier one) is pushed apart to 60 px
// along its line, positions changing as the pass goes.
void separate(std::vector<Enemy>& enemies, SpatialGrid& grid, int widthPx, int heightPx,
              int passes);

// An enemy the dash killed, for its drops.
struct DashKill {
    sf::Vector2f position;
    Enemy::Type type;
};

struct DashHits {
    int hits = 0;
    // Where the last enemy hit stood before its knock-back.
    sf::Vector2f lastHit;
    std::vector<DashKill> kills;
};

// One frame of a running dash with the duck's box `playerBox` at
// `playerPosition`: every live enemy the box overlaps and this dash has not
// hit yet loses a hit point, survivors are knocked back, and when anything
// was hit every enemy near the last hit is alerted. `firstFrame` starts a new
// dash (every enemy may be hit again).
DashHits scoreDash(std::vector<Enemy>& enemies, const sf::FloatRect& playerBox,
                   sf::Vector2f playerPosition, bool firstFrame);

}  // namespace collision
