// Running the console's commands on the game, and god mode's frame step.
#include "app/Game.hpp"
#include "debug/ConsoleCommands.hpp"

#include <algorithm>
#include <string>

namespace {

// "0" and "1" set a switch, nothing inverts it; any other argument is not
// understood (false).
bool switchValue(const std::string& argument, bool current, bool& value) {
    if (argument.empty()) {
        value = !current;
    } else if (argument == "0" || argument == "1") {
        value = argument == "1";
    } else {
        // The caller's value stays untouched here, so a refused argument changes nothing.
        return false;
    }
    return true;
}

std::string onOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

// The parse yields a table row whose run function does the work. A null row means the line matched
// no command, and then the reply is built from the whole line as typed.
void Game::consoleCommand(const std::string& line) {
    const ConsoleCommands::Parsed parsed = ConsoleCommands::parse(line);
    if (parsed.command) {
        parsed.command->run(*this, parsed);
    } else {
        console.log(ConsoleCommands::unknownReply(line));
    }
}

// God mode keeps the duck unhurt and at full health every frame. It runs
// after the damage feedback, so a hit still sounds and shakes.
void Game::applyGodMode() {
    // Switching the mode off merely stops the calls below; nothing here takes back what the last
    // one gave.
    if (!godMode) return;
    player.setInvulnerable(1.f);
    player.heal(1000.f);
}

// The result tells whether the name belongs to a switch, not whether the switch changed: a known
// name with a bad argument logs the usage and still returns true.
bool Game::handleDebugCommand(const std::string& name, const std::string& arg) {
    const ConsoleCommands::Switch* entry = ConsoleCommands::findSwitch(name);
    if (!entry) return false;
    // The row stores a pointer to a member, so this binds to the flag inside this Game, and the
    // assignment further down changes the real switch.
    bool& flag = this->*(entry->flag);
    bool value = flag;
    if (!switchValue(arg, flag, value)) {
        console.log("Usage: " + std::string(entry->command) + " 0 or 1");
        return true;
    }
    flag = value;
    console.log(std::string(entry->label) + ": " + onOff(flag));
    return true;
}

void ConsoleCommands::load(Game& game, const Parsed& parsed) {
    if (parsed.argument.empty()) {
        game.console.log("Usage: load <path>   e.g. load maps/cave01.zarvi");
        return;
    }
    // loadMap hands back the text to show, so its outcome reaches the player through this one log
    // call.
    game.console.log(game.loadMap(parsed.argument));
}

void ConsoleCommands::help(Game& game, const Parsed&) {
    for (std::string_view line : kHelp) game.console.log(std::string(line));
}

void ConsoleCommands::exit(Game& game, const Parsed&) {
    game.console.log("Goodbye.");
    game.window.close();
}

void ConsoleCommands::seed(Game& game, const Parsed&) {
    game.console.log("Seed: " + std::to_string(game.runSeed));
}

void ConsoleCommands::clear(Game& game, const Parsed&) {
    // The clearing comes first, or the confirmation would be wiped with the rest.
    game.console.clear();
    game.console.log("Console cleared.");
}

// Follows the same switch rules as handleDebugCommand. With the mode off, an empty argument or "1"
// turns it on, "0" leaves it off, and "2" logs the usage and changes nothing.
void ConsoleCommands::godMode(Game& game, const Parsed& parsed) {
    bool value = game.godMode;
    if (!switchValue(parsed.argument, game.godMode, value)) {
        game.console.log("Usage: godmode 0 or 1");
        return;
    }
    game.godMode = value;
    game.console.log("God mode: " + onOff(value));
}

void ConsoleCommands::giveGun(Game& game, const Parsed&) {
    game.player.setHasGun(true);
    game.player.setWeapon(Player::Weapon::Shotgun);
    game.player.setAmmo(30);
    game.console.log("You got the shotgun (30 shells).");
}

void ConsoleCommands::ammo(Game& game, const Parsed& parsed) {
    const int count = readCount(parsed.argument);
    // A negative count is the sign of an unusable argument. Zero passes, so "ammo 0" still hands
    // over the gun, with no shells.
    if (count < 0) {
        game.console.log("Usage: ammo <count>");
        return;
    }
    game.player.setHasGun(true);
    game.player.setAmmo(count);
    game.console.log("Ammo set to " + std::to_string(count) + ".");
}

void ConsoleCommands::heal(Game& game, const Parsed&) {
    game.player.heal(1000.f);
    game.console.log("Health restored to full.");
}

// The boss is never killed this way: the level's fight stays to be won.
void ConsoleCommands::killAll(Game& game, const Parsed&) {
    int defeated = 0;
    for (Enemy& enemy : game.enemies) {
        // Enemies already dead may still be in the list; skipping them keeps the reported number
        // to those this command defeated.
        if (!enemy.isAlive() || enemy.getType() == Enemy::Type::Boss) continue;
        enemy.defeat();
        ++defeated;
    }
    game.console.log("Defeated " + std::to_string(defeated) + " enemies.");
}

// Marks one plant per command, the lowest index still open, and reports it counted from one: index
// 0 is "plant 1". It goes through forceCollect, which works even while the plants are inactive,
// unlike tryCollect.
void ConsoleCommands::addPlant(Game& game, const Parsed&) {
    for (int i = 0; i < Collectible::kPlantCount; ++i) {
        if (game.collectibles.isCollected(i)) continue;
        game.collectibles.forceCollect(i);
        game.console.log("Marked plant " + std::to_string(i + 1) + " collected.");
        // Checked only right after a plant was marked, so the command reports completion with the
        // last plant; running it again falls through to the message below.
        if (game.collectibles.allCollected()) game.onAllPlantsCollected();
        return;
    }
    game.console.log("All plants are already collected.");
}

void ConsoleCommands::nextLevel(Game& game, const Parsed&) {
    // Stops before advanceLevel, so the command cannot go past level 3.
    if (game.level >= 3) {
        game.console.log("Already on the final level (3).");
        return;
    }
    game.advanceLevel();
    // The level is read after the advance, so the message names the new one.
    game.console.log("Advanced to level " + std::to_string(game.level) + ".");
}

void ConsoleCommands::debugSwitch(Game& game, const Parsed& parsed) {
    // The parse only picks this row for one of the switch words.
    game.handleDebugCommand(parsed.name, parsed.argument);
}
