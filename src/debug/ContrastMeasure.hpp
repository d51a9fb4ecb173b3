#pragma once

// How well a text (or any single-coloured mark, like the objective arrow)
// stands out in a picture of the screen: the contrast ratio, as the web's
// accessibility guidelines define it, between the mark's fill colour and each
// pixel of a ring around it. The ring is every pixel that is not the fill
// colour and lies within `ring` pixels of a fill pixel (the square around it:
// a 2-pixel ring holds the diagonal neighbours two steps away too).
//
// Used by the tests on rendered HUDs and, through tools/zarvi-contrast, on
// screenshots of the running game.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace contrast {

// The guidelines' relative luminance of an sRGB colour, 0 (black) to 1 (white).
double relativeLuminance(sf::Color colour);
// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter: 1 for equal colours, 21 for
// black on white. The alpha channel is ignored.
double ratio(sf::Color a, sf::Color b);

struct RingReport {
    int markPixels = 0;      // pixels of exactly the fill colour in the area
    int ringPixels = 0;      // pixels of the ring
    int pixelsBelow = 0;     // ring pixels whose ratio is below `aim`
    double worstRatio = 0.;  // the lowest ratio over the ring (0 with no ring)
    sf::Vector2u worstPixel;
    sf::Color worstColour;
};

// Measures the ring around the pixels of `fill` inside `area` (clipped to the
// picture); the ring may reach `ring` pixels past the area. `aim` only
// decides what counts in pixelsBelow.
RingReport measureRing(const sf::Image& picture, sf::IntRect area, sf::Color fill, int ring = 2,
                       double aim = 4.5);

}  // namespace contrast
