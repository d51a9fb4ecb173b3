// The enemies of a level as the frame update runs them. Steering, roles and
// the spatial grid arrive with the enemy work (the grid and the enemy's own
// steering in src/actors); until then enemies stand where they were spawned.
#include "app/Game.hpp"

void Game::updateEnemies(float) {}
