// One PNG that shows every picture, frame by frame, labelled, for review.
#pragma once

#include "PixelArt.hpp"

#include <string>
#include <vector>

namespace art {

// Each frame is shown at twice the size the game draws it on screen
// (duck frames 192 px, a 64-px tile 128 px); tileset cells are shown 2 x 2
// so that seams would show.
bool writeContactSheet(const std::vector<Picture>& pictures, const std::string& file);

// Draws text in the small built-in pixel font (upper case, digits, ./_-():x).
void drawLabel(sf::Image& img, int x, int y, const std::string& text, sf::Color colour, int scale);
int labelWidth(const std::string& text, int scale);

}  // namespace art
