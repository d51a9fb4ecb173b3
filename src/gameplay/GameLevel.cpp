// Starting, advancing and restarting levels.
#include "app/Game.hpp"

#include "app/TextLayout.hpp"
#include "audio/SoundManager.hpp"
#include "world/MapIO.hpp"

#include <string>

void Game::setupMap(TileMap::Biome biome) {
    std::string path = mapPath.empty() ? MapIO::defaultMapPath() : mapPath;
    path = MapIO::resolveMapPath(path);
    mapPath = path;
    if (MapIO::isMapFile(path)) {
        MapIO::load(path, tileMap);
    } else {
        tileMap.setBiome(biome);
    }
    World::setSize(static_cast<float>(tileMap.width) * 64.f,
                   static_cast<float>(tileMap.height) * 64.f);
}

void Game::restart() {
    resetLevelState();
    fogActive = false;
    fogTimer = 0.f;
    transitionTimer = 0.f;
    jumpGraceTimer = 0.f;
    setupMap(TileMap::Biome::Fields);

    player.reset();
    if (tileMap.playerStart) {
        player.setPosition(tileToWorldPos(tileMap.playerStart->x, tileMap.playerStart->y));
    }
    camera = Camera();
    updateLetterboxView();

    if (tileMap.npcStart) {
        npc.setPosition(tileToWorldPos(tileMap.npcStart->x, tileMap.npcStart->y));
    } else {
        npc.setPosition({World::Width * 0.5f, World::Height * 0.5f + 200.f});
    }
    resetTalkState();
    clearEntities();
    inventory.clear();

    level = 1;
    SoundManager::instance()->playLevelMusic(1);
    lastHealth = player.getHealth();
    screen = Screen::Playing;
}

void Game::advanceLevel() {
    if (level >= 3) {
        won = true;
        return;
    }
    level += 1;
    SoundManager::instance()->playLevelMusic(level);
    resetLevelState();
    if (level == 2) {
        setupMap(TileMap::Biome::Desert);
        player.setSkin("sprites/Duck/Desert");
        if (player.hasGun()) player.setHasGun(true);
    } else if (level == 3) {
        setupMap(TileMap::Biome::Cave);
    } else {
        setupMap(TileMap::Biome::Fields);
    }
    clearEntities();
    resetTalkState();
    player.setPosition({World::Width * 0.5f, World::Height * 0.5f});
    camera.resetLookAhead();
    updateLetterboxView();
    player.heal(2.f);
    transitionTimer = 2.2f;
    transitionText.setString(level == 2 ? "DESERT!" : level == 3 ? "THE CAVE!" : "FRESH FIELDS!");
    halfSizeOrigin(transitionText);
    SoundManager::instance()->play(SoundManager::Sound::Win);
}

void Game::clearEntities() {
    enemies.clear();
    powerUps.clear();
    slimeBalls.clear();
    pellets.clear();
    ammoDrops.clear();
}

void Game::onAllPlantsCollected() {
    allPlantsCollected = true;
    SoundManager::instance()->play(SoundManager::Sound::Win);
}

float Game::bossHpFraction() const {
    if (!bossSpawned || bossDefeated) return 0.f;
    for (const Enemy& e : enemies) {
        if (e.getType() == Enemy::Type::Boss && !e.isDead() && e.getMaxHp() > 0.f) {
            return e.getHp() / e.getMaxHp();
        }
    }
    return 0.f;
}
