// The saved run: written as level 2 and level 3 start, offered on the title
// as CONTINUE, removed once the game is won. A run on a map file of the
// player's choosing leaves it alone.
#include "app/Game.hpp"

#include "app/ProfileFiles.hpp"
#include "gameplay/LevelTable.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The skin the duck wears after `level` has started: the last one a level up
// to it changed into; nullptr for the default skin.
const char* skinAfter(int level) {
    const char* skin = nullptr;
    for (int l = 1; l <= std::min(level, kLevelCount); ++l) {
        if (levelInfo(l).skin) skin = levelInfo(l).skin;
    }
    return skin;
}

}  // namespace

Progress Game::broughtIntoLevel() const {
    Progress progress;
    progress.level = level;
    progress.maxHearts = player.getMaxHearts();
    // A level skipped from the console on the death screen starts with none.
    progress.hearts =
        std::clamp(static_cast<int>(std::ceil(player.getHealth())), 1, progress.maxHearts);
    progress.gun = player.hasGun();
    progress.shells = player.getAmmo();
    for (std::size_t i = 0; i < Inventory::kOrder.size(); ++i) {
        progress.items[i] = std::min(inventory.count(Inventory::kOrder[i]), Progress::kMaxItems);
    }
    progress.mode = levelMode;
    return progress;
}

// Called as a level starts, before its heal.
void Game::saveProgress() {
    if (mapFileRun || !levelStart) return;
    levelStart->save(profilefiles::progressFile());
}

void Game::forgetProgress() {
    if (mapFileRun) return;
    Progress::remove(profilefiles::progressFile());
    savedRun.reset();
}

void Game::offerSavedRun() {
    savedRun.reset();
    if (!mapFileRun) savedRun = Progress::load(profilefiles::progressFile());
    mainMenu.offerContinue(savedRun.has_value());
}

void Game::continueGame() {
    if (!savedRun) return;
    const Progress saved = *savedRun;
    startFrom(saved, saved.mode);
}

// A new run, brought to the level's start the way the level before it
// would have brought it: the duck in that level's skin with the hearts, gun,
// shells and items, then the level starts as in play (banner, heal, and the
// progress written again). Level 1 is a new run as it stands.
void Game::startFrom(const Progress& start, std::optional<PlayMode> mode) {
    startGame();
    if (start.level <= 1) return;
    if (const char* skin = skinAfter(start.level - 1)) player.setSkin(skin);
    player.restoreHearts(start.hearts, start.maxHearts);
    if (start.gun) {
        player.setHasGun(true);
        player.setWeapon(Player::Weapon::Shotgun);
    }
    player.setAmmo(start.shells);
    inventory.clear();
    for (std::size_t i = 0; i < Inventory::kOrder.size(); ++i) {
        for (int n = 0; n < start.items[i]; ++n) inventory.add(Inventory::kOrder[i]);
    }
    level = start.level - 1;
    savedMode = mode;
    advanceLevel();
    lastHealth = player.getHealth();
}
