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
//
// The font draws its letters on a grid of 8 x 8 squares. At a window size that
// is a multiple of 8 every square covers whole pixels. Between one and two
// squares' worth (9 to 15 pixels) the squares' edges would fall inside pixels
// and the rasteriser would leave every stroke with a grey, part-covered edge,
// which at that size is most of the letter: those texts are made at 8 pixels
// and magnified square by square, each square taking one or two whole pixels.

#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

namespace sf {
class RenderTarget;
class Text;
}  // namespace sf

namespace crisp {

// How a text laid out in a view is drawn on a target of the given pixel size:
// the character size and outline it is rasterised at, and where its local
// (0, 0) goes, in target pixels, with the scale left over (1 for every text
// that is not stretched unevenly or magnified from the font's grid).
struct Placement {
    unsigned characterSize = 0;
    float outlineThickness = 0.f;
    sf::Vector2f position;
    sf::Vector2f scale{1.f, 1.f};
    // Magnified from the grid size: the glyphs are sampled without smoothing.
    bool blocky = false;
};

// The side of the squares the game's font is drawn on, in pixels at the size
// the font is made for.
inline constexpr unsigned kFontGrid = 8;

// Where and how big `text`, laid out in `view`, ends up on a target of
// `targetSize` pixels. Only for views without rotation.
Placement place(const sf::Text& text, const sf::View& view, sf::Vector2u targetSize);

// Draws `text`, laid out in the target's current view, crisply. The target's
// view is the same afterwards. A rotated view or text falls back to plain
// drawing.
void drawText(sf::RenderTarget& target, const sf::Text& text);

// Texts over the world (the HUD, the hints) sit on a translucent dark panel,
// so that they read on bright sand as well as on dark cave floor: the panel
// passes about a quarter of the ground's light.
inline const sf::Color kBackingColour(8, 8, 12, 190);
// How far the panel reaches past the text's bounds, in view units.
inline constexpr float kBackingPad = 4.f;

// The panel over `area` (in the target's current view), grown by the pad.
void drawBacking(sf::RenderTarget& target, const sf::FloatRect& area);
// The panel behind `text`, then the text.
void drawBackedText(sf::RenderTarget& target, const sf::Text& text);
// The smallest rectangle holding both.
sf::FloatRect unite(const sf::FloatRect& a, const sf::FloatRect& b);

}  // namespace crisp
