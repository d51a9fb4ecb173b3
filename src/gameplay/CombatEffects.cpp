/*
 * Keeps a list of ageing puffs and one boss cue, made of a text and two countdown timers. Adding a
 * puff or announcing a boss only stores state; the update step raises the ages and lowers the
 * timers, and the const draw methods derive size, place and opacity from them. Puffs use world
 * positions and the boss line fixed interface coordinates, so the caller must set the matching
 * view before each draw call.
 */
#include "gameplay/CombatEffects.hpp"

#include "app/CrispText.hpp"
#include "app/Flashes.hpp"
#include "app/TextLayout.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace {

// Where the bits of a puff fly (unit directions, unevenly spread so that it
// does not look like a wheel) and how large each is.
struct Bit {
    sf::Vector2f direction;
    float radius;
};
const std::array<Bit, 8> kBits = {{{{1.f, 0.f}, 9.f},
                                   {{0.62f, -0.78f}, 11.f},
                                   {{-0.2f, -0.98f}, 8.f},
                                   {{-0.8f, -0.6f}, 10.f},
                                   {{-0.97f, 0.25f}, 9.f},
                                   {{-0.45f, 0.89f}, 7.f},
                                   {{0.3f, 0.95f}, 8.f},
                                   {{0.88f, 0.47f}, 7.f}}};
// How far the bits travel, and how high above the feet the puff sits.
constexpr float kSpreadDistance = 34.f;
constexpr float kLift = 30.f;
const sf::Color kDust(236, 232, 222);
const sf::Color kDustEdge(70, 60, 70);

}  // namespace

void CombatEffects::addPuff(sf::Vector2f position, bool big) {
    puffs.push_back({position, 0.f, big ? 2.2f : 1.f});
}

void CombatEffects::bossDefeated(const std::string& name) {
    // A second defeat replaces the text and restarts both timers; cues do not queue.
    line = defeatLine(name);
    lineTimer = kBossLineTime;
    flashTimer = kBossFlashTime;
}

void CombatEffects::update(float dt) {
    for (Puff& p : puffs) p.age += dt;
    // Dropping puffs at full age keeps t below 1 in drawWorld, so alpha cannot go negative before
    // its cast to Uint8.
    puffs.erase(std::remove_if(puffs.begin(), puffs.end(),
                               [](const Puff& p) { return p.age >= kPuffTime; }),
                puffs.end());
    lineTimer = std::max(lineTimer - dt, 0.f);
    flashTimer = std::max(flashTimer - dt, 0.f);
}

void CombatEffects::clear() {
    // The old text stays in `line`; the zero timer is what hides it.
    puffs.clear();
    lineTimer = 0.f;
    flashTimer = 0.f;
}

std::string CombatEffects::defeatLine(const std::string& bossName) {
    std::string upper = bossName;
    // std::toupper is undefined for negative values other than EOF, hence the cast through
    // unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper + " DEFEATED";
}

void CombatEffects::drawWorld(sf::RenderTarget& target) const {
    for (const Puff& p : puffs) {
        const float t = p.age / kPuffTime;  // 0 .. 1
        // Out fast, then slower; shrinking and fading as it goes.
        const float out = 1.f - (1.f - t) * (1.f - t);
        // Halfway through (t = 0.5) a bit has covered 75 % of its path, has alpha 115 and 75 % of
        // its radius.
        const auto alpha = static_cast<sf::Uint8>(230.f * (1.f - t));
        const sf::Vector2f centre(p.position.x, p.position.y - kLift * p.size);
        for (const Bit& bit : kBits) {
            const float r = bit.radius * p.size * (1.f - 0.5f * t);
            sf::CircleShape blob(r, 16);
            // With the origin at its middle, the circle shrinks in place.
            blob.setOrigin(r, r);
            blob.setPosition(centre + bit.direction * (kSpreadDistance * p.size * out));
            blob.setFillColor(sf::Color(kDust.r, kDust.g, kDust.b, alpha));
            blob.setOutlineThickness(2.f);
            blob.setOutlineColor(sf::Color(kDustEdge.r, kDustEdge.g, kDustEdge.b, alpha / 2));
            target.draw(blob);
        }
    }
}

void CombatEffects::drawScreen(sf::RenderTarget& target, const sf::Font& font) const {
    if (flashTimer > 0.f) {
        Flashes::drawScreenFlash(target, sf::Color(255, 250, 230, 200),
                                 flashTimer / kBossFlashTime);
    }
    if (lineTimer <= 0.f) return;
    sf::Text text;
    // Fades out over its last half second.
    const float fade = std::min(1.f, lineTimer / 0.5f);
    // With 0.25 s left, fade is 0.5 and both alphas are 127.
    styleText(text, font, 32, sf::Color(255, 226, 110, static_cast<sf::Uint8>(255.f * fade)), 4.f,
              sf::Color(40, 20, 10, static_cast<sf::Uint8>(255.f * fade)));
    text.setString(line);
    // Centring depends on the text's bounds, so the string must be set first.
    centreOrigin(text);
    text.setPosition(640.f, 200.f);
    crisp::drawText(target, text);
}
