#include "app/CrispText.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>

namespace crisp {

namespace {

constexpr float kBlockyNudge = 1.f / 16.f;

// Draws a text magnified from the grid size with the font's glyph page
// sampled square by square. The font keeps one smoothed page per character
// size; it is switched to plain sampling for this one draw. The draw goes out
// at once, so no other text is drawn from the page meanwhile.
void drawBlocky(sf::RenderTarget& target, const sf::Text& text) {
    // Laying the text out loads its glyphs first: a page that has to grow for
    // them is made anew, smoothed.
    (void)text.getLocalBounds();
    // The page is the font's own, handed out read-only because callers are
    // not meant to change its pixels; its sampling is put back right after.
    auto& page = const_cast<sf::Texture&>(text.getFont()->getTexture(text.getCharacterSize()));
    const bool smooth = page.isSmooth();
    // The page's sampling is set with the target's context current.
    (void)target.setActive(true);
    page.setSmooth(false);
    target.draw(text);
    page.setSmooth(smooth);
}

}  // namespace

Placement place(const sf::Text& text, const sf::View& view, sf::Vector2u targetSize) {
    // The view's rectangle on the target in whole pixels, rounded as SFML
    // rounds it when it sets up the viewport.
    const sf::FloatRect port = view.getViewport();
    const float width = static_cast<float>(targetSize.x);
    const float height = static_cast<float>(targetSize.y);
    const float portLeft = std::floor(0.5f + width * port.left);
    const float portTop = std::floor(0.5f + height * port.top);
    const float portWidth = std::floor(0.5f + width * port.width);
    const float portHeight = std::floor(0.5f + height * port.height);

    const sf::Vector2f viewSize = view.getSize();
    const sf::Vector2f viewTopLeft = view.getCenter() - viewSize / 2.f;
    const float sx = portWidth / viewSize.x;
    const float sy = portHeight / viewSize.y;

    // The view's scale decides the size the glyphs are made at. The text's
    // own scale (the level banner grows) stays a scale: made at every size it
    // passes through, the glyphs would fill the font with a page per size.
    const float charSize = static_cast<float>(text.getCharacterSize());
    Placement p;
    const unsigned onWindow = static_cast<unsigned>(std::max(1.f, std::round(charSize * sy)));
    p.characterSize = onWindow;
    float magnify = 1.f;
    if (onWindow > kFontGrid && onWindow < 2 * kFontGrid) {
        p.characterSize = kFontGrid;
        magnify = static_cast<float>(onWindow) / static_cast<float>(kFontGrid);
        p.blocky = true;
    }
    // Local lengths of the text grow by k with the character size it is made at.
    const float k = static_cast<float>(p.characterSize) / charSize;
    const sf::Vector2f textScale = text.getScale();
    p.scale = {textScale.x * sx / sy * magnify, textScale.y * magnify};

    // An outline of whole pixels keeps the glyph quads on the pixel grid.
    const float outline = text.getOutlineThickness();
    if (outline != 0.f) {
        const float rounded = std::round(outline * k);
        p.outlineThickness = rounded != 0.f ? rounded : std::copysign(1.f, outline);
    }

    // The origin point of the text stays where the layout put it; the local
    // (0, 0) it is measured from goes to a whole pixel.
    const sf::Vector2f position = text.getPosition();
    const sf::Vector2f origin = text.getOrigin();
    const sf::Vector2f anchor(portLeft + (position.x - viewTopLeft.x) * sx,
                              portTop + (position.y - viewTopLeft.y) * sy);
    p.position = {std::round(anchor.x - origin.x * k * p.scale.x),
                  std::round(anchor.y - origin.y * k * p.scale.y)};
    if (p.blocky) {
        // Magnified by 1.5 (or 1.25, 1.75), some pixel centres fall exactly
        // on the border between two squares; a sixteenth of a pixel to the
        // left and up gives those pixels to the square after the border, the
        // same in every letter and on every graphics driver.
        p.position -= sf::Vector2f(kBlockyNudge, kBlockyNudge);
    }
    return p;
}

void drawText(sf::RenderTarget& target, const sf::Text& text) {
    const sf::View view = target.getView();
    if (view.getRotation() != 0.f || text.getRotation() != 0.f || text.getFont() == nullptr ||
        text.getCharacterSize() == 0) {
        target.draw(text);
        return;
    }
    const sf::Vector2u size = target.getSize();
    const Placement p = place(text, view, size);

    sf::Text onPixels(text);
    onPixels.setCharacterSize(p.characterSize);
    onPixels.setOutlineThickness(p.outlineThickness);
    onPixels.setOrigin(0.f, 0.f);
    onPixels.setScale(p.scale);
    onPixels.setPosition(p.position);

    // One view unit per window pixel for the duration of this draw.
    target.setView(
        sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y))));
    if (p.blocky) {
        drawBlocky(target, onPixels);
    } else {
        target.draw(onPixels);
    }
    target.setView(view);
}

void drawBacking(sf::RenderTarget& target, const sf::FloatRect& area) {
    sf::RectangleShape panel({area.width + 2.f * kBackingPad, area.height + 2.f * kBackingPad});
    panel.setPosition(area.left - kBackingPad, area.top - kBackingPad);
    panel.setFillColor(kBackingColour);
    target.draw(panel);
}

void drawBackedText(sf::RenderTarget& target, const sf::Text& text) {
    drawBacking(target, text.getGlobalBounds());
    drawText(target, text);
}

sf::FloatRect unite(const sf::FloatRect& a, const sf::FloatRect& b) {
    const float left = std::min(a.left, b.left);
    const float top = std::min(a.top, b.top);
    const float right = std::max(a.left + a.width, b.left + b.width);
    const float bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace crisp
