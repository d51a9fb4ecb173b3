// Starting, advancing, restarting and ending levels.
#include "app/Game.hpp"

#include "actors/PlayInput.hpp"
#include "app/ProfileFiles.hpp"
#include "app/TextLayout.hpp"
#include "audio/SoundManager.hpp"
#include "gameplay/LevelTable.hpp"
#include "gameplay/RunRandom.hpp"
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
    // The map first: the duck starts over at the new world's centre.
    setupMap(levelInfo(1).biome);
    resetRunState();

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

    level = 1;
    SoundManager::instance()->playLevelMusic(level);
    beginLevel();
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
    beginLevel();
    saveProgress();
    player.heal(2.f);
    showBanner(next.banner);
    SoundManager::instance()->play(SoundManager::Sound::Win);
}

void Game::beginLevel() {
    levelMode = savedMode.value_or(PlayInput::options().mode());
    savedMode.reset();
    spawnEnemies(level);
    levelStart = broughtIntoLevel();
}

bool Game::retryOffered() const {
    return dead && !won && levelStart.has_value() &&
           ModeRules::of(PlayInput::options().mode()).retryLevel;
}

void Game::retryLevel() {
    if (!retryOffered()) return;
    const Progress start = *levelStart;
    startFrom(start, std::nullopt);
    introDone = true;
    introReplayDue = true;
}

// Asked once per profile, on its first death in CLASSIC; the options file
// remembers that it was.
void Game::offerRelaxedOnce() {
    Options options = PlayInput::options();
    if (options.mode() != PlayMode::Classic || options.modeOffered()) return;
    offerRelaxed = true;
    options.setModeOffered(true);
    PlayInput::setOptions(options);
    options.save(profilefiles::optionsFile());
}

void Game::chooseRelaxed() {
    if (!relaxedOffered()) return;
    Options options = PlayInput::options();
    options.setMode(PlayMode::Relaxed);
    PlayInput::setOptions(options);
    options.save(profilefiles::optionsFile());
}

void Game::fixNextRunSeed(std::uint32_t seed) { nextRunSeed = seed; }

// Every run draws its chance from its own seed: the fixed one, or one from
// the system. Once fixed, the seeds of later runs follow from it.
void Game::beginRunRandom() {
    runSeed = nextRunSeed.value_or(RunRandom::freshSeed());
    if (nextRunSeed) nextRunSeed = RunRandom::nextRunSeed(runSeed);
    RunRandom::begin(runSeed);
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

// Every plant is in and no enemy is left alive (no enemy at all counts too).
bool Game::levelCleared() const {
    return allPlantsCollected &&
           std::none_of(enemies.begin(), enemies.end(), [](const Enemy& e) { return e.isAlive(); });
}

void Game::showBanner(const char* text) {
    transitionTimer = kBannerTime;
    transitionText.setString(text);
    halfSizeOrigin(transitionText);
}

// Everything one run owns starts over here, so that no state of the last run
// (a cooldown, a timer, a latch) leaks into the next. A new per-run member
// gets its start value in this function. What outlives a run on purpose:
// godMode and the debug switches, the duck's fog length, the clock
// (`elapsed`), the window, the console, the title screen and the map path.
void Game::resetRunState() {
    // The run's own seed and random engines.
    beginRunRandom();
    resetLevelState();
    fogActive = false;
    fogTimer = 0.f;
    transitionTimer = 0.f;
    jumpGraceTimer = 0.f;
    // Shotgun and item use.
    shotCooldown = 0.f;
    itemCooldown = 0.f;
    itemCooldownMax = 0.f;
    muzzleFlashTimer = 0.f;
    hitStopTimer = 0.f;
    // The pause menu and the idle hint.
    paused = false;
    pauseSelection = 0;
    afkTimer = 0.f;
    afkLine = 0;
    afkLineTimer = 0.f;
    afkHintShown = false;
    // The duck, the talk, what lies in the level and the bag.
    player.reset();
    resetTalkState();
    clearEntities();
    inventory.clear();
    offerRelaxed = false;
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
    combatEffects.clear();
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
    if (!bossAlive && !bossDefeated) {
        bossDefeated = true;
        announceBossDefeat();
    }
}

void Game::checkGameOver() {
    dead = player.getHealth() <= 0.f;
    if (gameOver()) {
        if (dead && screen != Screen::Over) offerRelaxedOnce();
        screen = Screen::Over;
    } else if (screen == Screen::Over) {
        // A console cheat (heal, god mode, nextlevel) brought the duck back
        // from the death screen: play goes on instead of standing still.
        screen = Screen::Playing;
    }
}
