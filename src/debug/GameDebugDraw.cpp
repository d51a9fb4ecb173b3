// Debug drawing over the play screen while debug mode is on: the overlays in
// the world layer and the debug HUD in the screen layer. They arrive with the
// debug views work.
#include "app/Game.hpp"

void Game::renderDebugOverlays() {}

void Game::renderDebugHud() {}
