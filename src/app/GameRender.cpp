// The play screen: the world through the camera, then the screen layer.
// The actors are sorted by their feet; otherwise the order below is the
// drawing order.
#include "app/Game.hpp"

#include "app/DrawOrder.hpp"

#include <vector>

void Game::renderGame() {
    // Play before the end of the start (tests, tools) loads its pictures now.
    loadPlayPictures();
    window.clear(sf::Color(35, 35, 40));

    // World layer.
    camera.applyTo(window);
    const sf::View worldView = camera.getView();
    drawLevel(worldView);
    drawWorldEntities();
    drawProjectiles();
    if (canTalk()) drawInteractHint();
    if (afkHintVisible()) drawAfkHint();
    if (debugMode) renderDebugOverlays();
    drawCombatEffects();

    // Screen layer.
    window.setView(uiView);
    drawHud(worldView);
    if (bossFightRunning()) drawBossBar();
    drawTalk();
    inventory.draw(window);
    if (paused) renderPauseOverlay();
    drawFogOverlay();
    if (bannerShowing()) drawTransitionText();
    if (gameOver()) drawDeathScreen();
}

// The tile map, its decorations and the plants.
void Game::drawLevel(const sf::View& worldView) {
    tileMap.draw(window, worldView);
    tileMap.drawDecorations(window, worldView);
    collectibles.draw(window, elapsed);
}

// Back to front by the feet: a pick-up lying below a brute covers its feet,
// a boss standing below the duck stands in front of it. An enemy's feet are
// the bottom of its picture (the boss's picture is centred on its position);
// a pick-up lies where its ring is centred.
void Game::drawWorldEntities() {
    using draworder::Kind;
    std::vector<draworder::Entry> order;
    order.reserve(enemies.size() + powerUps.size() + 2);
    if (enemiesActive()) {
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            const sf::FloatRect picture = enemies[i].getSprite().getGlobalBounds();
            order.push_back({picture.top + picture.height, Kind::Enemy, i});
        }
    }
    for (std::size_t i = 0; i < powerUps.size(); ++i) {
        order.push_back({powerUps[i].getPosition().y, Kind::PowerUp, i});
    }
    order.push_back({player.getPosition().y, Kind::Duck, 0});
    order.push_back({npc.getPosition().y, Kind::Npc, 0});
    draworder::sortByFeet(order);
    for (const draworder::Entry& entry : order) {
        switch (entry.kind) {
        case Kind::Enemy: enemies[entry.index].draw(window); break;
        case Kind::PowerUp: powerUps[entry.index].draw(window); break;
        case Kind::Duck:
            if (dead) {
                player.drawDead(window);
            } else {
                player.draw(window);
            }
            break;
        case Kind::Npc: npc.draw(window); break;
        }
    }
}
