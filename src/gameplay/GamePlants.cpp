// The plants of a level, as the frame update sees them.
#include "app/Game.hpp"

#include "audio/SoundManager.hpp"

// A plant within reach is picked up; the eighth brings the boss.
void Game::collectPlants() {
    if (!collectibles.tryCollect(player.getPosition())) return;
    SoundManager::instance()->play(SoundManager::Sound::Pickup);
    if (collectibles.allCollected()) onAllPlantsCollected();
}

// Plants show and can be picked up only after the NPC's introduction.
void Game::activatePlants() { collectibles.setActive(introDone); }
