// Pushing bodies apart, the dash's hits and what a hit feels like. The rules
// themselves are in gameplay/Collision.
#include "app/Game.hpp"

#include "audio/SoundManager.hpp"
#include "gameplay/Collision.hpp"

#include <algorithm>

// The duck out of walls (and water, unless it hops) and out of the NPC. In
// fog form it passes through everything.
void Game::resolvePlayerCollision() {
    if (player.isFog()) return;
    const sf::FloatRect box = player.getCollisionBox();
    const sf::Vector2f size(box.width, box.height);
    sf::Vector2f feet =
        collision::pushOutOfTiles(player.getPosition(), size, tileMap, duckClearsWater());
    const sf::FloatRect moved = collision::bodyBox(feet, size);
    const sf::FloatRect npcBox = npc.getCollisionBox();
    if (moved.intersects(npcBox)) collision::pushOutOf(feet, moved, npcBox);
    player.setPosition(feet);
}

// The dead go; the living are shoved off the duck, the NPC and each other
// and step out of any wall that put them in.
void Game::resolveEnemyCollisions() {
    collision::resolveEnemies(enemies, player.getPosition(), npc.getPosition(), tileMap, enemyGrid);
}

// Shortly after a hop water does not stop the duck.
void Game::updateJumpGrace(float dt) {
    constexpr float kJumpGrace = 0.25f;
    jumpGraceTimer = player.isJumping() ? kJumpGrace : std::max(jumpGraceTimer - dt, 0.f);
}

// A running dash hits every enemy it passes through once: kills drop their
// loot, and any hit sounds, shakes the camera and alerts the enemies around.
void Game::updateDashHits() {
    if (!dashStrikes()) {
        dashHitLatch = false;
        return;
    }
    const bool newDash = !dashHitLatch;
    dashHitLatch = true;
    const collision::DashHits hits =
        collision::scoreDash(enemies, player.getCollisionBox(), player.getPosition(), newDash);
    for (const collision::DashKill& kill : hits.kills) {
        spawnPickup(kill.position, kill.type);
        spawnAmmoDrop(kill.position);
        combatEffects.addPuff(kill.position, kill.type == Enemy::Type::Boss);
    }
    if (hits.hits > 0) {
        SoundManager::instance()->play(SoundManager::Sound::EnemyHit);
        camera.triggerShake(10.f, 0.18f);
    }
}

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
