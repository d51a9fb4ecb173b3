// What a fight shows and says beyond the rules: puffs where enemies die, the
// cue of a beaten boss, and the click of a shotgun that will not fire.
#include "app/Game.hpp"

#include "audio/SoundManager.hpp"

void Game::updateCombatEffects(float dt) { combatEffects.update(dt); }

// The puffs in the world; the boss's flash and line over it, in the
// interface view (the screen layer that follows sets that view anyway).
void Game::drawCombatEffects() {
    combatEffects.drawWorld(window);
    window.setView(uiView);
    combatEffects.drawScreen(window, font);
}

void Game::showKill(const Enemy& enemy) {
    combatEffects.addPuff(enemy.getPosition(), enemy.getType() == Enemy::Type::Boss);
}

// The level's boss is down: its own sound, a flash and its name.
void Game::announceBossDefeat() {
    const auto sheet = static_cast<std::size_t>(tileMap.getBiome());
    const char* name =
        sheet < Enemy::kBossSheets.size() ? Enemy::kBossNames[sheet] : Enemy::kBossNames.back();
    combatEffects.bossDefeated(name);
    SoundManager::instance()->play(SoundManager::Sound::BossDefeated);
}

// The duck holds the gun and F does nothing: it is walking, the gun is
// reloading, or the shells are out.
bool Game::shotRefused() const {
    return player.hasGun() && !talking() && !(canFire() && player.hasAmmo());
}
