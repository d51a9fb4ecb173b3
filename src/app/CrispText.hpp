#pragma once

// Every text of the game is drawn through here.
//
// Texts are laid out in a view (the 1280 x 720 interface view, or the camera
// for the hints over the world) that the letter-box scales onto the window.
// Drawn plainly, SFML rasterises each glyph at the text's own character size
// and then magnifies it through the font's smoothed glyph texture, so at any
// other scale than 1 the pixel font comes out blurred with uneven strokes.
// Here the glyphs are rasterised at the size the text has on the window and
// put down on whole window pixels, so each texel of the glyph texture lands on
// exactly one pixel of the window.

#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf {
class RenderTarget;
class Text;
}  // namespace sf

namespace crisp {

// How a text laid out in a view is drawn on a target of the given pixel size:
// the character size and outline it is rasterised at, and where its local
// (0, 0) goes, in target pixels, with the scale left over (1 for every text
// that is not stretched unevenly).
struct Placement {
    unsigned characterSize = 0;
    float outlineThickness = 0.f;
    sf::Vector2f position;
    sf::Vector2f scale{1.f, 1.f};
};

// Where and how big `text`, laid out in `view`, ends up on a target of
// `targetSize` pixels. Only for views without rotation.
Placement place(const sf::Text& text, const sf::View& view, sf::Vector2u targetSize);

// Draws `text`, laid out in the target's current view, crisply. The target's
// view is the same afterwards. A rotated view or text falls back to plain
// drawing.
void drawText(sf::RenderTarget& target, const sf::Text& text);

}  // namespace crisp
