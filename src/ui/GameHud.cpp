// What the HUD shows, fed from the game every frame, and where it is drawn.
#include "app/Game.hpp"

#include "ui/Objective.hpp"

#include <algorithm>

void Game::feedHud() {
    hud.update(player.getHealth(), player.getMaxHearts());
    hud.setTime(elapsed);
    hud.setLevel(level);
    hud.setRelaxed(levelMode == PlayMode::Relaxed);
    hud.setBuffs(player.getSpeedTimer(), player.getInvulnTimer());
    hud.setAmmo(player.getAmmo(), player.hasGun(), player.getWeapon() == Player::Weapon::Shotgun);
    hud.setPlantProgress(collectibles.collectedCount(), Collectible::kPlantCount);
    inventory.setCooldown(itemCooldown, itemCooldownMax);
    const int enemiesLeft = static_cast<int>(
        std::count_if(enemies.begin(), enemies.end(), [](const Enemy& e) { return e.isAlive(); }));
    npc.setProgress(collectibles.collectedCount(), Collectible::kPlantCount, enemiesLeft);
    hud.setEnemiesLeft(enemiesLeft, allPlantsCollected, bossFightRunning());
}

void Game::pointObjective() {
    const sf::Vector2f from = player.getPosition();
    hud.setObjective(from, currentObjective(introDone, from, allPlantsCollected, enemies,
                                            collectibles, npc.getPosition()));
    hud.setShowObjective(!gameOver());
}

// The HUD learns where the duck is on the 1280 x 720 screen before it draws.
void Game::drawHud(const sf::View& worldView) {
    hud.setObjectiveScreen(player.getPosition() - worldView.getCenter() +
                           sf::Vector2f(640.f, 360.f));
    hud.draw(window);
    if (debugMode) renderDebugHud();
}
