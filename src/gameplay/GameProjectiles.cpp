// Shotgun pellets, slime balls and shell drops: firing, moving, hitting and
// drawing them, and what a killed enemy leaves behind.
#include "app/Game.hpp"

#include "app/VectorMath.hpp"
#include "audio/SoundManager.hpp"
#include "gameplay/Drops.hpp"
#include "gameplay/Projectiles.hpp"
#include "gameplay/RunRandom.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

namespace {

// Drops the records that are no longer alive, keeping the order of the rest.
template <typename Record>
void removeDead(std::vector<Record>& records) {
    records.erase(
        std::remove_if(records.begin(), records.end(), [](const Record& r) { return !r.alive; }),
        records.end());
}

// A round thing of `radius` at `centre` ends on stone or at the world's edge.
bool stopsAt(const TileMap& map, sf::Vector2f centre, float radius) {
    return map.squareTouchesSolid(centre, radius) || projectiles::leavesWorld(centre, radius);
}

// A pellet throws a walker back 90 px: further into a thick wall than it can
// step out of afterwards, and a boss or brute stuck in the rock would be out
// of reach of dash and pellets alike. So a walker stops at the wall, on the
// last free spot along the way, or stays where it stood if none is free (even
// when it stood brushing the rock: a tight pocket leaves it no other place).
void knockBackOffWalls(Enemy& e, sf::Vector2f from, const TileMap& map) {
    constexpr float kStep = 6.f;
    const sf::Vector2f start = e.getPosition();
    e.knockback(from, projectiles::kPelletKnockback);
    const sf::Vector2f end = e.getPosition();
    if (e.isFlying() || !map.squareTouchesSolid(end, Enemy::kHalfBody)) return;
    const float length = vecmath::length(end - start);
    for (float back = kStep; back < length; back += kStep) {
        const sf::Vector2f spot = end + (start - end) * (back / length);
        if (!map.squareTouchesSolid(spot, Enemy::kHalfBody)) {
            e.setPosition(spot);
            return;
        }
    }
    e.setPosition(start);
}

}  // namespace

// Five pellets fan out from the muzzle; the duck is pushed back, the camera
// shakes and the muzzle flashes.
void Game::fireShotgun() {
    if (!player.tryConsumeAmmo()) return;
    std::mt19937& rng = RunRandom::engine(RunRandom::User::Shotgun);
    shotCooldown = projectiles::kShotCooldown;
    const sf::Vector2f muzzle = player.getMuzzle();
    for (const sf::Vector2f& velocity :
         projectiles::shotgunVelocities(player.isFacingRight(), rng)) {
        Pellet pellet;
        pellet.position = muzzle;
        pellet.velocity = velocity;
        pellets.push_back(pellet);
    }
    SoundManager::instance()->play(SoundManager::Sound::Shotgun);
    player.applyRecoil(projectiles::kRecoil);
    camera.triggerShake(projectiles::kShotShakeStrength, projectiles::kShotShakeTime);
    muzzleFlashTimer = projectiles::kMuzzleFlashTime;
}

// Pellets fall as they fly and end on stone, at the world's edge, when their
// time is up, or in the first enemy they touch.
void Game::updatePellets(float dt) {
    for (Pellet& p : pellets) {
        if (!p.alive) continue;
        p.life -= dt;
        if (p.life <= 0.f) {
            p.alive = false;
            continue;
        }
        projectiles::fall(p.position, p.velocity, dt);
        if (stopsAt(tileMap, p.position, p.radius)) {
            p.alive = false;
            continue;
        }
        strikeFirstEnemy(p);
    }
    removeDead(pellets);
}

// One pellet hits at most one enemy: the first live one it touches. A hit
// freezes the world for a moment and shakes the camera.
void Game::strikeFirstEnemy(Pellet& pellet) {
    const sf::FloatRect box = projectiles::squareAround(pellet.position, pellet.radius);
    for (Enemy& e : enemies) {
        if (!e.isAlive() || !e.getCollisionBox().intersects(box)) continue;
        e.takeHit();
        pellet.alive = false;
        if (e.isAlive()) {
            knockBackOffWalls(e, pellet.position, tileMap);
        } else {
            spawnPickup(e.getPosition(), e.getType());
            spawnAmmoDrop(e.getPosition());
            showKill(e);
        }
        SoundManager::instance()->play(SoundManager::Sound::EnemyHit);
        hitStopTimer = projectiles::kHitStop;
        camera.triggerShake(projectiles::kHitShakeStrength, projectiles::kHitShakeTime);
        return;
    }
}

// Slimes that see the duck fire at a point 40 px above its feet; a crouching
// duck offers only its low box, so a ball aimed at it standing usually
// misses.
void Game::updateSlimeBalls(float dt) {
    const sf::Vector2f duck = player.getPosition();
    for (Enemy& e : enemies) {
        // A sleeper holds its fire; in the gentler game so does a slime off
        // the screen.
        if (e.isAsleep()) continue;
        if (rules().slimesNeedView && !isVisibleToPlayer(e.getPosition())) {
            e.holdFire();
            continue;
        }
        if (!e.wantsToShoot(duck, tileMap)) continue;
        const std::optional<sf::Vector2f> velocity =
            projectiles::slimeBallVelocity(duck, e.getMuzzle());
        if (!velocity) continue;
        SlimeBall ball;
        ball.position = e.getMuzzle();
        ball.velocity = *velocity;
        slimeBalls.push_back(ball);
        SoundManager::instance()->play(SoundManager::Sound::SlimeShot);
    }
    const sf::FloatRect duckBox =
        player.isCrouching() ? player.getDuckedCollisionBox() : player.getCollisionBox();
    for (SlimeBall& b : slimeBalls) {
        if (!b.alive) continue;
        b.position += b.velocity * dt;
        if (stopsAt(tileMap, b.position, b.radius)) {
            b.alive = false;
            continue;
        }
        if (!duckBox.intersects(projectiles::squareAround(b.position, b.radius))) continue;
        b.alive = false;
        if (player.isInvulnerable()) continue;
        if (player.takeDamage(1.f)) {
            camera.triggerShake(projectiles::kSlimeHitShakeStrength,
                                projectiles::kSlimeHitShakeTime);
        }
    }
    removeDead(slimeBalls);
}

// Shell packs bob where they lie; a duck with room for more takes one by
// walking over it.
void Game::updateAmmoDrops(float dt) {
    for (AmmoDrop& d : ammoDrops) {
        if (!d.alive) continue;
        d.age += dt;
        const int ammo = player.getAmmo();
        if (!projectiles::takesShells(ammo)) continue;
        if (vecmath::distanceSquared(player.getPosition(), d.position) >=
            projectiles::kShellReach * projectiles::kShellReach) {
            continue;
        }
        d.alive = false;
        player.setAmmo(projectiles::shellsAfterPack(ammo));
        SoundManager::instance()->play(SoundManager::Sound::Pickup);
    }
    removeDead(ammoDrops);
}

void Game::spawnPickup(sf::Vector2f position, Enemy::Type enemyType) {
    std::mt19937& rng = RunRandom::engine(RunRandom::User::Pickups);
    const PowerUp::Type type = drops::rollPickup(rng, enemyType);
    powerUps.emplace_back(type, drops::placePickup(rng, position, tileMap));
}

void Game::spawnAmmoDrop(sf::Vector2f position) {
    std::mt19937& rng = RunRandom::engine(RunRandom::User::Shells);
    if (const std::optional<sf::Vector2f> spot = drops::placeShells(rng, position, tileMap)) {
        AmmoDrop drop;
        drop.position = *spot;
        ammoDrops.push_back(drop);
    }
}

// After a pellet hit the whole world, camera included, stands still a moment.
void Game::countDownHitStop(float dt) { hitStopTimer = std::max(hitStopTimer - dt, 0.f); }

void Game::countDownShot(float dt) { shotCooldown = std::max(shotCooldown - dt, 0.f); }

void Game::fadeMuzzleFlash(float dt) { muzzleFlashTimer = std::max(muzzleFlashTimer - dt, 0.f); }

void Game::drawProjectiles() {
    for (const SlimeBall& b : slimeBalls) {
        sf::CircleShape ball(b.radius, 30);
        ball.setOrigin(b.radius, b.radius);
        ball.setPosition(b.position);
        ball.setFillColor(sf::Color(120, 220, 90));
        ball.setOutlineThickness(3.f);
        ball.setOutlineColor(sf::Color(70, 150, 60));
        window.draw(ball);
    }
    const sf::Vector2u texSize = pelletTexture.getSize();
    const sf::Vector2f texCentre(texSize.x / 2.f, texSize.y / 2.f);
    for (const Pellet& p : pellets) {
        sf::Sprite s(pelletTexture);
        s.setOrigin(texCentre);
        s.setScale(0.25f, 0.25f);
        s.setRotation(vecmath::angleDegrees(p.velocity));
        s.setColor(sf::Color(255, 240, 180, 230));
        s.setPosition(p.position);
        window.draw(s);
    }
    for (const AmmoDrop& d : ammoDrops) {
        sf::Sprite s(pelletTexture);
        s.setOrigin(texCentre);
        s.setScale(0.5f, 0.5f);
        s.setPosition(d.position.x, d.position.y - 10.f + 4.f * std::sin(5.f * d.age));
        window.draw(s);
    }
    if (muzzleFlashTimer > 0.f) {
        const float k = muzzleFlashTimer / 0.08f;
        const float radius = (1.6f - 0.6f * k) * 18.f;
        // Right after the shot k is above 1; the flash is simply fully bright
        // then.
        const int alpha = std::clamp(static_cast<int>(k * 230.f), 0, 255);
        sf::CircleShape flash(std::max(radius, 0.f), 30);
        flash.setOrigin(flash.getRadius(), flash.getRadius());
        flash.setPosition(player.getMuzzle());
        flash.setFillColor(sf::Color(255, 200, 90, static_cast<sf::Uint8>(alpha)));
        window.draw(flash);
    }
}
