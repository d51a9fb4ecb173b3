// Pushing bodies apart, the dash's hits and what a hit feels like. The shell
// keeps the duck inside the world; walls, enemies and the dash's hits arrive
// with the combat work.
#include "app/Game.hpp"

#include "audio/SoundManager.hpp"

#include <algorithm>

void Game::resolvePlayerCollision() {}

void Game::resolveEnemyCollisions() {}

// Shortly after a hop water does not stop the duck.
void Game::updateJumpGrace(float dt) {
    constexpr float kJumpGrace = 0.25f;
    jumpGraceTimer = player.isJumping() ? kJumpGrace : std::max(jumpGraceTimer - dt, 0.f);
}

// A dash scores its hits against enemies once combat lands; until then only
// the latch follows the dash.
void Game::updateDashHits() { dashHitLatch = enemiesActive() && player.isDashing(); }

// Lost health sounds and shakes: harder for the last heart.
void Game::signalDamage() {
    const float h = player.getHealth();
    if (h < lastHealth && !dead) {
        SoundManager* sound = SoundManager::instance();
        if (h <= 0.f) {
            sound->play(SoundManager::Sound::Death);
            camera.triggerShake(26.f, 0.35f);
        } else {
            sound->play(SoundManager::Sound::Hurt);
            camera.triggerShake(12.f, 0.22f);
        }
    }
    lastHealth = h;
}
