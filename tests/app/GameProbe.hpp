/*
 * Hands tests direct references into a running Game, so they can set up a situation and read the
 * outcome without playing up to it. The accessors hold no state: a write through one lands in the
 * game at once, skipping whatever the game's own methods would do along with it, and the next
 * update works from the new value. A reference is good for as long as its Game lives. Members
 * returned as const, and the two queries that forward to the game, are for reading.
 */
#pragma once

#include "app/Game.hpp"

// Test access to the game's play state. Prefer testing a rule through a free
// or static function of its own (see ShellLogicTest) to adding a door here.
struct GameProbe {
    static bool& dead(Game& g) { return g.dead; }
    static bool& won(Game& g) { return g.won; }
    static bool& godMode(Game& g) { return g.godMode; }
    static bool& fogActive(Game& g) { return g.fogActive; }
    // Setting this true wakes the enemies and lets a talk open the topic menu instead of the
    // introduction.
    static bool& introDone(Game& g) { return g.introDone; }
    static float& fogTimer(Game& g) { return g.fogTimer; }
    // While this runs the world stands still, so a test that steps the game after a hit may see
    // nothing move.
    static float& hitStopTimer(Game& g) { return g.hitStopTimer; }
    static float& transitionTimer(Game& g) { return g.transitionTimer; }
    static float& muzzleFlashTimer(Game& g) { return g.muzzleFlashTimer; }
    static float& afkTimer(Game& g) { return g.afkTimer; }
    static float& afkLineTimer(Game& g) { return g.afkLineTimer; }
    static bool& paused(Game& g) { return g.paused; }
    static bool& dashHitLatch(Game& g) { return g.dashHitLatch; }
    static float& lastHealth(Game& g) { return g.lastHealth; }
    static bool& afkHintShown(Game& g) { return g.afkHintShown; }
    static int& afkLine(Game& g) { return g.afkLine; }
    static int& level(Game& g) { return g.level; }
    static int& pauseSelection(Game& g) { return g.pauseSelection; }
    static Game::TalkState& talkState(Game& g) { return g.talkState; }
    static Player& player(Game& g) { return g.player; }
    static Camera& camera(Game& g) { return g.camera; }
    static Inventory& inventory(Game& g) { return g.inventory; }
    static MainMenu& mainMenu(Game& g) { return g.mainMenu; }
    // Tiles are stored row by row: column 10 of row 15 on a map 43 wide is index 15 * 43 + 10 =
    // 655.
    static TileMap& tileMap(Game& g) { return g.tileMap; }
    static sf::Text& transitionText(Game& g) { return g.transitionText; }
    // Adding or clearing enemies, or an update that removes the dead, can invalidate references to
    // single elements; fetch them again afterwards.
    static std::vector<Enemy>& enemies(Game& g) { return g.enemies; }
    static std::vector<PowerUp>& powerUps(Game& g) { return g.powerUps; }
    static std::vector<Game::AmmoDrop>& ammoDrops(Game& g) { return g.ammoDrops; }
    static std::vector<Game::Pellet>& pellets(Game& g) { return g.pellets; }
    static std::vector<Game::SlimeBall>& slimeBalls(Game& g) { return g.slimeBalls; }
    static float& shotCooldown(Game& g) { return g.shotCooldown; }
    // Above zero, water does not push the duck out; at zero the next collision pass does.
    static float& jumpGraceTimer(Game& g) { return g.jumpGraceTimer; }
    static bool& bossSpawned(Game& g) { return g.bossSpawned; }
    static bool& bossDefeated(Game& g) { return g.bossDefeated; }
    static float& elapsed(Game& g) { return g.elapsed; }
    static const Npc& npc(Game& g) { return g.npc; }
    static Collectible& collectibles(Game& g) { return g.collectibles; }
    static const Hud& hud(Game& g) { return g.hud; }
    static float& itemCooldown(Game& g) { return g.itemCooldown; }
    static float& itemCooldownMax(Game& g) { return g.itemCooldownMax; }
    static Dialogue& dialogue(Game& g) { return g.dialogue; }
    static Menu& menu(Game& g) { return g.menu; }
    static bool& allPlantsCollected(Game& g) { return g.allPlantsCollected; }
    static bool canTalk(const Game& g) { return g.canTalk(); }
    static bool afkHintVisible(const Game& g) { return g.afkHintVisible(); }
    static const sf::Text& interactHintText(Game& g) { return g.interactHintText; }
    static const sf::Text& afkText(Game& g) { return g.afkText; }
    static const sf::Text& deathTitleText(Game& g) { return g.deathTitleText; }
    static const sf::Text& deathStatsText(Game& g) { return g.deathStatsText; }
    static const sf::Text& deathPromptText(Game& g) { return g.deathPromptText; }
};
