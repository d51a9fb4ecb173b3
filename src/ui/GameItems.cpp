// Pick-ups and the inventory as the game runs them. Using items arrives with
// the items work.
#include "app/Game.hpp"

#include "audio/SoundManager.hpp"

#include <algorithm>

void Game::useSelectedItem() {}

void Game::countDownItemUse(float dt) { itemCooldown = std::max(itemCooldown - dt, 0.f); }

// Pick-ups bob where they lie; the duck walks over one to bag it.
void Game::collectPowerUps(float dt) {
    for (PowerUp& p : powerUps) {
        p.update(dt);
        if (p.tryCollect(player.getPosition())) {
            p.collect();
            inventory.add(p.getType());
            SoundManager::instance()->play(SoundManager::Sound::Pickup);
        }
    }
    powerUps.erase(std::remove_if(powerUps.begin(), powerUps.end(),
                                  [](const PowerUp& p) { return !p.isActive(); }),
                   powerUps.end());
}
