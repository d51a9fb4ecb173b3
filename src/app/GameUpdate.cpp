// The frame update: what happens in one frame, step by step. The order is
// fixed: the duck moves before the enemies, enemies are coordinated before
// they move, projectiles move after the enemies, the camera follows last, and
// the bookkeeping at the end sees the finished frame.
#include "app/Game.hpp"

#include "actors/PlayInput.hpp"

void Game::update(float realDt) {
    // The game speed option slows the whole simulation down (not the music).
    const float dt = PlayInput::options().simulationStep(realDt);
    setPlayerControls();

    // Timers that run on every screen, also while paused.
    countDownBanner(dt);
    followTalkVoice();
    countDownFog(dt);
    countDownHitStop(dt);

    if (gameplayRunsThisFrame()) playFrame(dt);

    updateIdleHint(dt);
    activatePlants();
    feedHud();
    pointObjective();
    signalDamage();
    applyGodMode();
    checkGameOver();
}

// The gameplay step: the world moves. A talk, the inventory or the console
// do not stop it; they only lock the duck.
void Game::playFrame(float dt) {
    player.update(dt, tileMap);
    dialogue.update(dt);
    updateJumpGrace(dt);
    resolvePlayerCollision();
    collectPlants();
    if (enemiesActive()) {
        updateEnemies(dt);
        resolveEnemyCollisions();
    }
    checkBossDefeated();
    if (enemiesActive()) updateSlimeBalls(dt);
    countDownShot(dt);
    countDownItemUse(dt);
    updatePellets(dt);
    updateAmmoDrops(dt);
    fadeMuzzleFlash(dt);
    updateDashHits();
    collectPowerUps(dt);
    updateCombatEffects(dt);
    followDuck(dt);
}

// The camera follows the duck; it shakes on impacts unless the player has
// switched screen shake off in the controls file.
void Game::followDuck(float dt) {
    camera.setShakeEnabled(PlayInput::controls().screenShake());
    camera.update(player.getPosition(), dt);
}

// What the duck may do this frame: locked or free, hop blocked next to the
// NPC, crouch from the left Control key (or its replacement, or the pad's
// crouch button), held or toggled as the player chose.
void Game::setPlayerControls() {
    player.setLocked(playerLocked());
    player.setJumpBlocked(npcInReach());
    PlayInput::latchToggles(gameplayRunsThisFrame() && !playerLocked());
    player.setCrouchInput(PlayInput::active(Controls::Action::Crouch));
}

// The idle hint: after 15 s of free play without moving, a line over the
// duck that changes every 8 s. Any play key also resets the count.
void Game::updateIdleHint(float dt) {
    constexpr float kIdleDelay = 15.f;
    constexpr float kLineTime = 8.f;
    constexpr int kLineCount = 4;
    const sf::Vector2f pos = player.getPosition();
    if (pos != afkLastPos) {
        afkLastPos = pos;
        afkTimer = 0.f;
        afkHintShown = false;
        return;
    }
    if (idleCountingBlocked()) {
        afkTimer = 0.f;
        afkHintShown = false;
        return;
    }
    afkTimer += dt;
    if (afkTimer < kIdleDelay) {
        afkHintShown = false;
        return;
    }
    if (!afkHintShown) {
        afkHintShown = true;
        afkLine = 0;
        afkLineTimer = dt;
    } else {
        afkLineTimer += dt;
    }
    if (afkLineTimer >= kLineTime) {
        afkLineTimer = 0.f;
        afkLine = (afkLine + 1) % kLineCount;
    }
}
