#include "app/Game.hpp"

#include "actors/KeyInput.hpp"
#include "audio/SoundManager.hpp"

#include <algorithm>
#include <limits>

void Game::update(float dt) {
    SoundManager* sound = SoundManager::instance();

    // 1-3: what the duck may do this frame.
    player.setLocked((talkState != TalkState::None || inventory.isOpen() || transitionTimer > 0.f ||
                      console.isOpen()) &&
                     !dead && !won);
    player.setJumpBlocked(npc.isNear(player.getPosition(), 70.f));
    player.setCrouchInput(KeyInput::isPressed(sf::Keyboard::LControl));

    // 4-7: timers that run on every screen, also while paused.
    transitionTimer = std::max(transitionTimer - dt, 0.f);
    if (talkState != TalkState::None) {
        sound->playNpcDialogue();
    } else {
        sound->stopNpcDialogue();
    }
    if (fogActive) {
        fogTimer -= dt;
        if (fogTimer <= 0.f) {
            fogActive = false;
            player.setFog(false);
            talkState = TalkState::None;
            advanceLevel();
        }
    }
    hitStopTimer = std::max(hitStopTimer - dt, 0.f);

    // 8: the gameplay step.
    if (screen == Screen::Playing && !paused && !dead && !won && transitionTimer <= 0.f &&
        hitStopTimer <= 0.f) {
        player.update(dt, tileMap);
        dialogue.update(dt);
        jumpGraceTimer = player.isJumping() ? 0.25f : std::max(jumpGraceTimer - dt, 0.f);
        resolvePlayerCollision();
        if (collectibles.tryCollect(player.getPosition())) {
            sound->play(SoundManager::Sound::Pickup);
            if (collectibles.allCollected()) onAllPlantsCollected();
        }
        if (introDone) {
            // Enemy steering and the spatial grid arrive with the enemy work;
            // until then enemies stand where they were spawned.
            resolveEnemyCollisions();
        }
        if (bossSpawned) {
            bool bossAlive = std::any_of(enemies.begin(), enemies.end(), [](const Enemy& e) {
                return e.getType() == Enemy::Type::Boss && !e.isDead();
            });
            if (!bossAlive) bossDefeated = true;
        }
        if (introDone) updateSlimeBalls(dt);
        shotCooldown = std::max(shotCooldown - dt, 0.f);
        itemCooldown = std::max(itemCooldown - dt, 0.f);
        updatePellets(dt);
        updateAmmoDrops(dt);
        muzzleFlashTimer = std::max(muzzleFlashTimer - dt, 0.f);
        // Dash hits score against enemies once combat lands; until then only
        // the latch follows the dash.
        dashHitLatch = introDone && player.isDashing();
        for (PowerUp& p : powerUps) {
            p.update(dt);
            if (p.tryCollect(player.getPosition())) {
                p.collect();
                inventory.add(p.getType());
                sound->play(SoundManager::Sound::Pickup);
            }
        }
        powerUps.erase(std::remove_if(powerUps.begin(), powerUps.end(),
                                      [](const PowerUp& p) { return !p.isActive(); }),
                       powerUps.end());
        camera.update(player.getPosition(), dt);
    }

    // 9: the idle hint.
    const bool idleBlocked = screen != Screen::Playing || paused || dead || won ||
                             transitionTimer > 0.f || talkState != TalkState::None ||
                             inventory.isOpen() || menu.isOpen() || fogActive;
    const sf::Vector2f pos = player.getPosition();
    if (pos != afkLastPos) {
        afkLastPos = pos;
        afkTimer = 0.f;
        afkHintShown = false;
    } else if (idleBlocked) {
        afkTimer = 0.f;
        afkHintShown = false;
    } else {
        afkTimer += dt;
        if (afkTimer < 15.f) {
            afkHintShown = false;
        } else {
            if (!afkHintShown) {
                afkHintShown = true;
                afkLine = 0;
                afkLineTimer = dt;
            } else {
                afkLineTimer += dt;
            }
            if (afkLineTimer >= 8.f) {
                afkLineTimer = 0.f;
                afkLine = (afkLine + 1) % 4;
            }
        }
    }

    // 10-11: plants and the HUD feed.
    collectibles.setActive(introDone);
    hud.update(player.getHealth(), player.getMaxHearts());
    hud.setTime(elapsed);
    hud.setLevel(level);
    hud.setBuffs(player.getSpeedTimer(), player.getInvulnTimer());
    hud.setAmmo(player.getAmmo(), player.hasGun(), player.getWeapon() == Player::Weapon::Shotgun);
    hud.setPlantProgress(collectibles.collectedCount(), Collectible::kPlantCount);
    inventory.setCooldown(itemCooldown, itemCooldownMax);
    npc.setProgress(collectibles.collectedCount(), Collectible::kPlantCount);

    // 12: where the HUD's pointer points.
    sf::Vector2f target(-1.f, -1.f);
    auto dist2 = [&pos](sf::Vector2f p) {
        sf::Vector2f d = p - pos;
        return d.x * d.x + d.y * d.y;
    };
    float best = std::numeric_limits<float>::max();
    if (allPlantsCollected) {
        bool found = false;
        for (const Enemy& e : enemies) {
            if (e.isDead()) continue;
            float d = dist2(e.getPosition());
            if (!found || d < best) {
                best = d;
                target = e.getPosition();
                found = true;
            }
        }
        if (!found) target = npc.getPosition();
    } else {
        for (int i = 0; i < collectibles.count(); ++i) {
            if (collectibles.isCollected(i)) continue;
            float d = dist2(collectibles.getPosition(i));
            if (d < best) {
                best = d;
                target = collectibles.getPosition(i);
            }
        }
    }
    hud.setObjective(pos, target);
    hud.setShowObjective(!dead && !won);

    // 13-15: hurt and death feedback, god mode, the end check.
    const float h = player.getHealth();
    if (h < lastHealth && !dead) {
        if (h <= 0.f) {
            sound->play(SoundManager::Sound::Death);
            camera.triggerShake(26.f, 0.35f);
        } else {
            sound->play(SoundManager::Sound::Hurt);
            camera.triggerShake(12.f, 0.22f);
        }
    }
    lastHealth = h;
    if (godMode) {
        player.setInvulnerable(1.f);
        player.heal(1000.f);
    }
    dead = player.getHealth() <= 0.f;
    if (dead || won) screen = Screen::Over;
}
