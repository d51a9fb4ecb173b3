// Pick-ups and the inventory as the game runs them: bagging what the duck
// walks over, and using the item highlighted in the panel.
#include "app/Game.hpp"

#include "audio/SoundManager.hpp"
#include "ui/ItemUse.hpp"

#include <algorithm>

// A refused use (cooldown running, nothing to use) only clicks.
void Game::useSelectedItem() {
    const items::UseResult result =
        items::useSelected(inventory, itemCooldown, itemCooldownMax, &Game::itemCooldownFor);
    switch (result.outcome) {
    case items::UseOutcome::Refused:
        SoundManager::instance()->play(SoundManager::Sound::MenuClick);
        break;
    case items::UseOutcome::Silent: break;
    case items::UseOutcome::Used: applyPowerUp(result.type); break;
    }
}

float Game::itemCooldownFor(PowerUp::Type type) { return items::cooldownFor(type); }

void Game::applyPowerUp(PowerUp::Type type) {
    SoundManager::instance()->play(SoundManager::Sound::Pickup);
    items::applyEffect(player, type);
}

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
