// Every picture of the game, drawn from the grids in the Art*.cpp files.
#pragma once

#include "PixelArt.hpp"
#include "app/Assets.hpp"

#include <vector>

namespace art {

void addDuck(std::vector<Picture>& out);
void addEnemies(std::vector<Picture>& out);
void addBosses(std::vector<Picture>& out);
void addNpc(std::vector<Picture>& out);
void addTiles(std::vector<Picture>& out);
void addDecorations(std::vector<Picture>& out);
void addItems(std::vector<Picture>& out);

// All pictures in a fixed order.
std::vector<Picture> allPictures();

}  // namespace art
