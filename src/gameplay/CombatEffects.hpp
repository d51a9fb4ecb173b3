#pragma once

// What a fight leaves on the screen for a moment: a puff of dust where an
// enemy died, and the cue of a beaten boss (a screen-wide flash and a line
// such as "KING CHOMP DEFEATED"). Pure looks: it draws no numbers from the
// game's random engines (a puff's bits sit at fixed offsets) and changes
// nothing in play.

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>
#include <vector>

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf

class CombatEffects {
public:
    static constexpr float kPuffTime = 0.35f;
    static constexpr float kBossFlashTime = 0.4f;
    static constexpr float kBossLineTime = 3.f;

    // A puff where an enemy died; a big one for a boss.
    void addPuff(sf::Vector2f position, bool big);
    // The boss called `name` has just been beaten.
    void bossDefeated(const std::string& name);
    void update(float dt);
    void clear();

    // The puffs, in the world's view.
    void drawWorld(sf::RenderTarget& target) const;
    // The boss's flash and line, in the 1280 x 720 interface view.
    void drawScreen(sf::RenderTarget& target, const sf::Font& font) const;

    // Read-outs (tests).
    std::size_t puffCount() const { return puffs.size(); }
    const std::string& bossLine() const { return line; }
    bool bossLineShowing() const { return lineTimer > 0.f; }
    float bossFlash() const { return flashTimer / kBossFlashTime; }

    // "King Chomp" -> "KING CHOMP DEFEATED".
    static std::string defeatLine(const std::string& bossName);

private:
    struct Puff {
        sf::Vector2f position;
        float age = 0.f;
        float size = 1.f;
    };
    std::vector<Puff> puffs;
    std::string line;
    float lineTimer = 0.f;
    float flashTimer = 0.f;
};
