#pragma once

// The baseline for the start-up benchmark: the least a program of this kind
// does before its first frame is on screen. A 1280 x 720 window, one font,
// one line of text, one presented frame: nothing of the game. The game's
// start-up is judged by its ratio to this on the same machine in the same
// run, since a software renderer's own start-up is most of either figure.
#include "app/Assets.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>

// Opens the window, loads the font and presents one frame; false when the
// font is missing.
inline bool bareSfmlFirstFrame(sf::RenderWindow& window) {
    window.create(sf::VideoMode(1280, 720, 32), "Zarvi", sf::Style::Default);
    window.setFramerateLimit(60);
    sf::Font font;
    const bool loaded = font.loadFromFile(assets::path(assets::kPixelFont));
    sf::Text text("A CHILL QUEST FOR 24 PLANTS", font, 24);
    text.setPosition(400.f, 340.f);
    window.clear(sf::Color(18, 22, 16));
    window.draw(text);
    window.display();
    return loaded;
}
