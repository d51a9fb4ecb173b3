// Using inventory items. Arrives with the items work.
#include "app/Game.hpp"

void Game::useSelectedItem() {}
