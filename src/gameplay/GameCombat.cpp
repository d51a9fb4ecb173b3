// Pushing bodies apart and the projectiles. The shell keeps the duck inside
// the world; walls, enemies and projectiles arrive with the combat work.
#include "app/Game.hpp"

void Game::resolvePlayerCollision() {}

void Game::resolveEnemyCollisions() {}

void Game::fireShotgun() {}

void Game::updateSlimeBalls(float) {}

void Game::updatePellets(float) {}

void Game::updateAmmoDrops(float) {}
