#pragma once

// Placing texts: where a text's origin sits decides what its position means.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>

// Origin at the middle of the local bounds (left + width / 2, top + height / 2).
inline void centreOrigin(sf::Text& text) {
    const sf::FloatRect b = text.getLocalBounds();
    text.setOrigin(b.left + b.width / 2.f, b.top + b.height / 2.f);
}

inline void centreOrigin(sf::Sprite& sprite) {
    const sf::FloatRect b = sprite.getLocalBounds();
    sprite.setOrigin(b.left + b.width / 2.f, b.top + b.height / 2.f);
}

// Origin at the horizontal middle of the top edge of the local bounds.
inline void centreTopOrigin(sf::Text& text) {
    const sf::FloatRect b = text.getLocalBounds();
    text.setOrigin(b.left + b.width / 2.f, b.top);
}

// Origin at the vertical middle of the left edge of the local bounds.
inline void leftMiddleOrigin(sf::Text& text) {
    const sf::FloatRect b = text.getLocalBounds();
    text.setOrigin(b.left, b.top + b.height / 2.f);
}

// Origin at half the bounds' width and height, ignoring the offset of the
// first glyph (the level banner is placed this way).
inline void halfSizeOrigin(sf::Text& text) {
    const sf::FloatRect b = text.getLocalBounds();
    text.setOrigin(b.width / 2.f, b.height / 2.f);
}

// A text in `font` at `size` pixels, filled with `fill`.
inline sf::Text makeText(const sf::Font& font, const std::string& string, unsigned size,
                         sf::Color fill) {
    sf::Text text(string, font, size);
    text.setFillColor(fill);
    return text;
}

// Font, size, fill and outline of an existing text.
inline void styleText(sf::Text& text, const sf::Font& font, unsigned size, sf::Color fill,
                      float outline, sf::Color outlineColour) {
    text.setFont(font);
    text.setCharacterSize(size);
    text.setFillColor(fill);
    text.setOutlineThickness(outline);
    text.setOutlineColor(outlineColour);
}
