// The colours of the game. Characters, pick-ups and the interface share the
// common palette; each biome has its own for its ground, plants and creatures.
#pragma once

#include "PixelArt.hpp"

namespace art {

const Palette& commonPalette();
const Palette& fieldsPalette();
const Palette& desertPalette();
const Palette& cavePalette();

}  // namespace art
