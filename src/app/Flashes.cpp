/*
 * Tints sprites or the whole view with a flash colour. A hit flash becomes a filled silhouette, or
 * an outline when the reduced switch is on, and the outline is itself built from shifted
 * silhouettes. Silhouettes share one shader built on demand and fall back to additive blending
 * without it. The switch is shared state read at each draw, so set it beforehand.
 */
#include "app/Flashes.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <array>

namespace {

bool reducedFlashes = false;

// Mixes the picture's colour towards a flat colour, keeping its alpha.
const char* const kSilhouetteShader = R"(
uniform sampler2D picture;
uniform vec4 flash;
void main() {
    vec4 px = texture2D(picture, gl_TexCoord[0].xy) * gl_Color;
    gl_FragColor = vec4(mix(px.rgb, flash.rgb, flash.a), px.a);
}
)";

// Made on first use; null where the graphics driver has no shaders.
sf::Shader* silhouetteShader() {
    // The attempt is made once and a failure is remembered too, so later calls go straight to the
    // fallback.
    static bool tried = false;
    static sf::Shader shader;
    static bool usable = false;
    if (!tried) {
        tried = true;
        usable = sf::Shader::isAvailable() &&
                 shader.loadFromMemory(kSilhouetteShader, sf::Shader::Fragment);
        // Binds the sampler to the texture of whatever is being drawn, so one shader serves every
        // sprite.
        if (usable) shader.setUniform("picture", sf::Shader::CurrentTexture);
    }
    return usable ? &shader : nullptr;
}

}  // namespace

void Flashes::setReduced(bool reduced) { reducedFlashes = reduced; }

bool Flashes::reduced() { return reducedFlashes; }

void Flashes::drawSilhouette(sf::RenderTarget& target, const sf::Sprite& sprite, sf::Color colour,
                             float strength) {
    strength = std::clamp(strength, 0.f, 1.f);
    if (sf::Shader* shader = silhouetteShader()) {
        shader->setUniform("flash", sf::Glsl::Vec4(colour.r / 255.f, colour.g / 255.f,
                                                   colour.b / 255.f, strength));
        sf::Sprite tinted = sprite;
        const sf::Color own = sprite.getColor();
        // The colour's alpha fades the whole sprite, not the tint: 200 with a colour alpha of 128
        // gives 100.
        tinted.setColor(
            sf::Color(own.r, own.g, own.b, static_cast<sf::Uint8>(own.a * colour.a / 255)));
        target.draw(tinted, shader);
        return;
    }
    // Without shaders: the sprite brightened by an added copy in the colour.
    target.draw(sprite);
    sf::Sprite added = sprite;
    added.setColor(
        sf::Color(colour.r, colour.g, colour.b, static_cast<sf::Uint8>(255.f * strength)));
    target.draw(added, sf::BlendAdd);
}

void Flashes::drawOutlined(sf::RenderTarget& target, const sf::Sprite& sprite, sf::Color colour,
                           float thickness) {
    // Diagonals use 0.7, about 1/√2, so all eight copies shift equally far: thickness 3 moves them
    // 2.1 on each axis, about 2.97 in all.
    const std::array<sf::Vector2f, 8> around = {{{-1.f, 0.f},
                                                 {1.f, 0.f},
                                                 {0.f, -1.f},
                                                 {0.f, 1.f},
                                                 {-0.7f, -0.7f},
                                                 {0.7f, -0.7f},
                                                 {-0.7f, 0.7f},
                                                 {0.7f, 0.7f}}};
    for (const sf::Vector2f& d : around) {
        sf::Sprite edge = sprite;
        edge.move(d * thickness);
        drawSilhouette(target, edge, colour, 1.f);
    }
    // Drawn last to cover the copies' middles, leaving only their rim visible.
    target.draw(sprite);
}

void Flashes::drawHitFlash(sf::RenderTarget& target, const sf::Sprite& sprite, sf::Color colour,
                           float strength) {
    // Strength is ignored here: the outline is solid on every call.
    if (reducedFlashes) {
        drawOutlined(target, sprite, colour, 3.f);
        return;
    }
    drawSilhouette(target, sprite, colour, strength);
}

void Flashes::drawScreenFlash(sf::RenderTarget& target, sf::Color colour, float strength) {
    if (reducedFlashes || strength <= 0.f) return;
    const sf::View& view = target.getView();
    sf::RectangleShape cover(view.getSize());
    cover.setOrigin(view.getSize() / 2.f);
    cover.setPosition(view.getCenter());
    // The colour's own alpha is the ceiling: 200 at strength 0.5 gives 100.
    colour.a = static_cast<sf::Uint8>(colour.a * std::clamp(strength, 0.f, 1.f));
    cover.setFillColor(colour);
    target.draw(cover);
}
