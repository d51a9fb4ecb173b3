// The play-state conditions the frame update, the drawing and the keys ask
// about, each written once.
#include "app/Game.hpp"

bool Game::gameOver() const { return dead || won; }

bool Game::talking() const { return talkState != TalkState::None; }

bool Game::introHeard() const { return introDone && !introReplayDue; }

bool Game::bannerShowing() const { return transitionTimer > 0.f; }

// Enemies and plants wake up once the NPC's introduction has been heard.
bool Game::enemiesActive() const { return introDone; }

bool Game::bossFightRunning() const { return bossSpawned && !bossDefeated; }

bool Game::gameplayRunsThisFrame() const {
    return screen == Screen::Playing && !paused && !gameOver() && !bannerShowing() &&
           hitStopTimer <= 0.f;
}

bool Game::playerLocked() const {
    return (talking() || inventory.isOpen() || bannerShowing() || console.isOpen()) && !gameOver();
}

bool Game::idleCountingBlocked() const {
    return screen != Screen::Playing || paused || gameOver() || bannerShowing() || talking() ||
           inventory.isOpen() || menu.isOpen() || fogActive;
}

// Not over the talk hint, which says what to do, nor under the console.
bool Game::afkHintVisible() const {
    return afkHintShown && screen == Screen::Playing && !gameOver() && !canTalk() &&
           !console.isOpen();
}

bool Game::npcInReach() const { return npc.inTalkReach(player.getCollisionBox()); }

// Also not on an end screen: E does nothing there, so no hint offers it.
bool Game::canTalk() const { return !talking() && !fogActive && !gameOver() && npcInReach(); }

// The talk flow's name for the one rule of a cleared level.
bool Game::handoverReady() const { return levelCleared(); }

// The shotgun fires only from a standing duck outside a talk and the fog.
bool Game::canFire() const {
    return !talking() && player.hasGun() && !player.isFog() && shotCooldown <= 0.f &&
           !player.isMoving();
}

bool Game::canToggleInventory() const { return !paused && !talking(); }

bool Game::duckClearsWater() const { return player.isJumping() || jumpGraceTimer > 0.f; }

bool Game::dashStrikes() const { return enemiesActive() && player.isDashing(); }
