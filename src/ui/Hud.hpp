#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector2.hpp>

// Heads-up display. Placeholder: a single status line with hearts, plants,
// shells and level until the full HUD lands.
class Hud {
public:
    Hud();

    void update(float health, int hearts);
    void setTime(float seconds) { time = seconds; }
    void setLevel(int value) { level = value; }
    void setBuffs(float speed, float invuln) {
        speedLeft = speed;
        invulnLeft = invuln;
    }
    void setAmmo(int shells, bool hasGun, bool shotgun);
    void setPlantProgress(int collected, int total);
    void setObjective(sf::Vector2f from, sf::Vector2f target) {
        objectiveFrom = from;
        objective = target;
    }
    void setShowObjective(bool show) { showObjective = show; }
    void setObjectiveScreen(sf::Vector2f screenPos) { objectiveScreen = screenPos; }
    void draw(sf::RenderTarget& target);

    sf::Vector2f getObjective() const { return objective; }

private:
    sf::Font font;
    sf::Text status;
    float health = 5.f;
    int hearts = 5;
    float time = 0.f;
    int level = 1;
    float speedLeft = 0.f;
    float invulnLeft = 0.f;
    int ammo = 0;
    bool gun = false;
    int plants = 0;
    int plantTotal = 8;
    sf::Vector2f objectiveFrom;
    sf::Vector2f objective{-1.f, -1.f};
    sf::Vector2f objectiveScreen;
    bool showObjective = false;
};
