// The play screen: the world through the camera, then the screen layer.
// There is no depth sorting; the order below is the drawing order.
#include "app/Game.hpp"

void Game::renderGame() {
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

void Game::drawWorldEntities() {
    if (enemiesActive()) {
        for (const Enemy& e : enemies) e.draw(window);
    }
    for (const PowerUp& p : powerUps) p.draw(window);
    if (dead) {
        player.drawDead(window);
    } else {
        player.draw(window);
    }
    npc.draw(window);
}
