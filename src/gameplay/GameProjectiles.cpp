// Shotgun pellets, slime balls and shell drops: firing, moving, hitting and
// drawing them. Firing, flight and hits arrive with the combat work.
#include "app/Game.hpp"

#include "app/VectorMath.hpp"
#include "gameplay/Drops.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

void Game::fireShotgun() {}

void Game::updateSlimeBalls(float) {}

void Game::updatePellets(float) {}

void Game::updateAmmoDrops(float) {}

void Game::spawnPickup(sf::Vector2f position, Enemy::Type enemyType) {
    static std::mt19937 rng{std::random_device{}()};
    const PowerUp::Type type = drops::rollPickup(rng, enemyType);
    powerUps.emplace_back(type, drops::placePickup(rng, position, tileMap));
}

void Game::spawnAmmoDrop(sf::Vector2f position) {
    static std::mt19937 rng{std::random_device{}()};
    if (const std::optional<sf::Vector2f> spot = drops::placeShells(rng, position, tileMap)) {
        AmmoDrop drop;
        drop.pos = *spot;
        drop.amount = 3;  // a pack of three shells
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
        ball.setPosition(b.pos);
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
        s.setRotation(vecmath::angleDegrees(p.vel));
        s.setColor(sf::Color(255, 240, 180, 230));
        s.setPosition(p.pos);
        window.draw(s);
    }
    for (const AmmoDrop& d : ammoDrops) {
        sf::Sprite s(pelletTexture);
        s.setOrigin(texCentre);
        s.setScale(0.5f, 0.5f);
        s.setPosition(d.pos.x, d.pos.y - 10.f + 4.f * std::sin(5.f * d.age));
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
