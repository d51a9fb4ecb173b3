// Starting, advancing, restarting and ending levels.
#include "app/Game.hpp"

#include "app/TextLayout.hpp"
#include "audio/SoundManager.hpp"
#include "gameplay/LevelTable.hpp"
#include "world/MapIO.hpp"

#include <algorithm>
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
    setupMap(levelInfo(1).biome);

    player.reset();
    if (tileMap.playerStart) {
        player.setPosition(tileToWorldPos(tileMap.playerStart->x, tileMap.playerStart->y));
    }
    camera = Camera();
    lookAtDuck();
    placePlants();

    if (tileMap.npcStart) {
        npc.setPosition(tileToWorldPos(tileMap.npcStart->x, tileMap.npcStart->y));
    } else {
        npc.setPosition({World::Width * 0.5f, World::Height * 0.5f + 200.f});
    }
    npc.setScene(1);
    resetTalkState();
    clearEntities();
    inventory.clear();

    level = 1;
    SoundManager::instance()->playLevelMusic(level);
    spawnEnemies(level);
    lastHealth = player.getHealth();
    screen = Screen::Playing;
}

void Game::advanceLevel() {
    if (level >= kLevelCount) {
        won = true;
        forgetProgress();
        return;
    }
    level += 1;
    const LevelInfo& next = levelInfo(level);
    SoundManager::instance()->playLevelMusic(level);
    resetLevelState();
    setupMap(next.biome);
    if (next.skin) {
        player.setSkin(next.skin);
        // Show the shotgun on the new skin too.
        if (player.hasGun()) player.setHasGun(true);
    }
    placePlants();
    clearEntities();
    npc.setScene(level);
    resetTalkState();
    player.setPosition({World::Width * 0.5f, World::Height * 0.5f});
    camera.resetLookAhead();
    lookAtDuck();
    spawnEnemies(level);
    saveProgress();
    player.heal(2.f);
    showBanner(next.banner);
    SoundManager::instance()->play(SoundManager::Sound::Win);
}

// A new level opens on the duck (not where the camera was on the last map),
// so that the banner shows over it and new enemies start out of its sight.
void Game::lookAtDuck() {
    camera.centreOn(player.getPosition());
    updateLetterboxView();
}

// The plants of the new map, drawn for its biome; the HUD follows the biome
// too.
void Game::placePlants() {
    collectibles.setBiome(tileMap.getBiome());
    hud.setBiome(tileMap.getBiome());
    collectibles.resetSpawns(tileMap);
}

std::string Game::mapFileForName(const std::string& name) {
    std::string s = name;
    if (s.find_first_of("/\\") == std::string::npos) s = MapIO::mapsDir() + s;
    const std::string ext = ".zarvi";
    const bool hasExt =
        s.size() >= ext.size() && s.compare(s.size() - ext.size(), ext.size(), ext) == 0;
    if (!hasExt) s += ext;
    return s;
}

std::string Game::loadMap(const std::string& name) {
    const std::string path = MapIO::resolveMapPath(mapFileForName(name));
    if (!MapIO::isMapFile(path)) {
        return "No map at '" + path + "' (file not found or not a .zarvi)";
    }
    mapPath = path;
    mapFileRun = true;
    if (screen == Screen::Title) mainMenu.reset();
    restart();
    return "Loaded " + path;
}

bool Game::levelCleared() const {
    return allPlantsCollected &&
           std::none_of(enemies.begin(), enemies.end(), [](const Enemy& e) { return !e.isDead(); });
}

void Game::showBanner(const char* text) {
    transitionTimer = kBannerTime;
    transitionText.setString(text);
    halfSizeOrigin(transitionText);
}

void Game::resetLevelState() {
    allPlantsCollected = false;
    bossSpawned = false;
    bossDefeated = false;
    dashHitLatch = false;
    dead = false;
    won = false;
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
    if (!bossSpawned) {
        bossSpawned = true;
        spawnBoss();
    }
    SoundManager::instance()->play(SoundManager::Sound::Win);
}

float Game::bossHpFraction() const {
    if (!bossFightRunning()) return 0.f;
    for (const Enemy& e : enemies) {
        if (e.getType() == Enemy::Type::Boss && e.isAlive() && e.getMaxHp() > 0) {
            return static_cast<float>(e.getHp()) / static_cast<float>(e.getMaxHp());
        }
    }
    return 0.f;
}

// ---------------------------------------------------------------------------
// Steps of the frame update

void Game::countDownBanner(float dt) { transitionTimer = std::max(transitionTimer - dt, 0.f); }

// After the plant handover the duck floats in the fog; when it lifts, the
// next level starts (or the game is won).
void Game::countDownFog(float dt) {
    if (!fogActive) return;
    fogTimer -= dt;
    if (fogTimer > 0.f) return;
    fogActive = false;
    player.setFog(false);
    talkState = TalkState::None;
    advanceLevel();
}

void Game::checkBossDefeated() {
    if (!bossSpawned) return;
    const bool bossAlive = std::any_of(enemies.begin(), enemies.end(), [](const Enemy& e) {
        return e.getType() == Enemy::Type::Boss && e.isAlive();
    });
    if (!bossAlive) bossDefeated = true;
}

void Game::checkGameOver() {
    dead = player.getHealth() <= 0.f;
    if (gameOver()) {
        screen = Screen::Over;
    } else if (screen == Screen::Over) {
        // A console cheat (heal, god mode, nextlevel) brought the duck back
        // from the death screen: play goes on instead of standing still.
        screen = Screen::Playing;
    }
}
