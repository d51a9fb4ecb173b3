// Debug drawing over the play screen while debug mode is on: the overlays in
// the world layer and the debug HUD in the screen layer.
#include "app/CrispText.hpp"
#include "app/Game.hpp"
#include "debug/DebugHud.hpp"
#include "debug/DebugOverlay.hpp"

#include <algorithm>

namespace {

// A positive outline thickness grows outwards in SFML, so the inner rim of the frame is the exact
// edge of the box.
void drawBox(sf::RenderTarget& target, const sf::FloatRect& box, sf::Color outline) {
    sf::RectangleShape shape({box.width, box.height});
    shape.setPosition(box.left, box.top);
    shape.setFillColor(sf::Color::Transparent);
    shape.setOutlineThickness(2.f);
    shape.setOutlineColor(outline);
    target.draw(shape);
}

}  // namespace

// The tile range comes from the view set on the window at the time of the call, so the world view
// must be in place first; with another view the wrong tiles would be chosen.
void Game::renderDebugOverlays() {
    const debugoverlay::TileRange tiles = debugoverlay::tilesIn(
        debugoverlay::viewArea(window.getView()), tileMap.width, tileMap.height);
    if (showGrid) window.draw(debugoverlay::gridLines(tiles));
    // One walk over the tiles serves both switches: showCollision asks for the fills and wireframe
    // for the edges.
    if (showCollision || wireframe) {
        const debugoverlay::SolidTiles solid =
            debugoverlay::solidTiles(tileMap, tiles, showCollision, wireframe);
        // An array is empty when its switch is off or no solid tile is in range.
        if (solid.quads.getVertexCount() > 0) window.draw(solid.quads);
        if (solid.edges.getVertexCount() > 0) window.draw(solid.edges);
    }
    // Everything from here on belongs to the hitbox switch.
    if (!showHitboxes) return;
    if (!dead) {
        const bool crouching = player.isCrouching();
        drawBox(window, crouching ? player.getDuckedCollisionBox() : player.getCollisionBox(),
                crouching ? sf::Color(90, 200, 255) : sf::Color(120, 220, 255));
    }
    for (const Enemy& enemy : enemies) {
        if (enemy.isAlive()) drawBox(window, enemy.getCollisionBox(), sf::Color(255, 90, 90));
    }
    drawBox(window, npc.getCollisionBox(), sf::Color(180, 140, 255));
    // The plants' pick-up circles, also while the plants are still hidden.
    sf::CircleShape reach(30.f, 32);
    // With the origin at the circle's centre, setPosition takes the plant's spot directly. The
    // radius of 30 is written out here and equals Collectible::kPickupRadius, so the two have to
    // change together.
    reach.setOrigin(30.f, 30.f);
    reach.setFillColor(sf::Color::Transparent);
    reach.setOutlineThickness(2.f);
    reach.setOutlineColor(sf::Color(255, 230, 90));
    for (int i = 0; i < collectibles.count(); ++i) {
        if (collectibles.isCollected(i)) continue;
        reach.setPosition(collectibles.getPosition(i));
        window.draw(reach);
    }
}

// Gathers plain values from the game, lets DebugHud::lines turn them into placed lines, and draws
// those.
void Game::renderDebugHud() {
    DebugHud::Facts facts;
    facts.showFps = showFps;
    facts.showPos = showPos;
    facts.showEntities = showEntities;
    facts.frameTime = frameTime;
    facts.playerPosition = player.getPosition();
    facts.enemiesAlive = static_cast<int>(
        std::count_if(enemies.begin(), enemies.end(), [](const Enemy& e) { return e.isAlive(); }));
    // The size includes dead enemies not yet removed from the list, so it can exceed the living
    // count.
    facts.enemiesTotal = static_cast<int>(enemies.size());
    facts.plantsCollected = collectibles.collectedCount();
    facts.plantsTotal = Collectible::kPlantCount;
    // The seed is requested on every call, while the three flags above follow their switches.
    facts.showSeed = true;
    facts.seed = runSeed;

    sf::Text text;
    text.setFont(consoleFont);
    text.setCharacterSize(16);
    text.setFillColor(sf::Color(120, 255, 160, 240));
    text.setOutlineColor(sf::Color(0, 0, 0, 200));
    text.setOutlineThickness(2.f);
    for (const DebugHud::Line& line : DebugHud::lines(facts)) {
        // Each line carries its own height, so skipping an empty one does not move the others.
        if (line.text.empty()) continue;
        text.setString(line.text);
        text.setPosition(DebugHud::kLeft, line.y);
        crisp::drawText(window, text);
    }
}
