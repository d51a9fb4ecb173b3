#include "ui/Hud.hpp"

#include "app/Assets.hpp"
#include "app/Resources.hpp"

#include <string>

Hud::Hud() {
    resources::load(font, assets::kPixelFont, "Failed to load font\n");
    status.setFont(font);
    status.setCharacterSize(16);
    status.setFillColor(sf::Color(240, 240, 230));
    status.setOutlineColor(sf::Color(0, 0, 0, 200));
    status.setOutlineThickness(3.f);
    status.setPosition(24.f, 20.f);
}

void Hud::update(float h, int n) {
    health = h;
    hearts = n;
}

void Hud::setAmmo(int shells, bool hasGun, bool) {
    ammo = shells;
    gun = hasGun;
}

void Hud::setPlantProgress(int collected, int total) {
    plants = collected;
    plantTotal = total;
}

void Hud::draw(sf::RenderTarget& target) {
    std::string line = "HP " + std::to_string(static_cast<int>(health + 0.5f)) + "/" +
                       std::to_string(hearts) + "   PLANTS " + std::to_string(plants) + "/" +
                       std::to_string(plantTotal) + "   LEVEL " + std::to_string(level);
    if (gun) line += "   SHELLS " + std::to_string(ammo);
    status.setString(line);
    target.draw(status);
}
