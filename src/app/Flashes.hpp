#pragma once

// Every flash of the game is drawn through here: the white flash of a hit
// enemy, the duck's hurt flash and the screen-wide flash of a beaten boss.
//
// One switch governs them all. Full flashes (the default) fill a sprite with
// the flash colour and light up the whole screen for a beaten boss. Reduced
// flashes draw no screen-wide flash at all, and a hit flash becomes a short
// outline around the sprite instead of a filled silhouette. Whatever sets
// the player's preference (an option, a settings key) calls
// Flashes::setReduced once it is known; nothing else needs to change.

#include <SFML/Graphics/Color.hpp>

namespace sf {
class RenderTarget;
class Sprite;
}  // namespace sf

class Flashes {
public:
    // The player's choice: false (full flashes) unless set.
    static void setReduced(bool reduced);
    static bool reduced();

    // Draws `sprite` flashed: its shape filled with `colour` at `strength`
    // (0 none, 1 a solid silhouette), or, with reduced flashes, the sprite as
    // it is inside an outline of `colour`.
    static void drawHitFlash(sf::RenderTarget& target, const sf::Sprite& sprite, sf::Color colour,
                             float strength);
    // Draws `sprite` inside an outline of `colour`, `thickness` pixels of
    // the target's view wide. Not a flash: strike tells use it in both modes.
    static void drawOutlined(sf::RenderTarget& target, const sf::Sprite& sprite, sf::Color colour,
                             float thickness);
    // Lights the whole of the target's current view with `colour` at
    // `strength` (0..1); nothing with reduced flashes.
    static void drawScreenFlash(sf::RenderTarget& target, sf::Color colour, float strength);

    // The sprite's shape in one colour (alpha follows the sprite's picture);
    // the building block of the three above.
    static void drawSilhouette(sf::RenderTarget& target, const sf::Sprite& sprite, sf::Color colour,
                               float strength);
};
