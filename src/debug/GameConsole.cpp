// Console commands and their effects on the game. Only the basics for now;
// the full command set arrives with the console work.
#include "app/Game.hpp"

void Game::consoleCommand(const std::string& line) {
    if (line == "exit" || line == "quit") {
        window.close();
    } else if (line == "help") {
        console.log("commands: help, exit");
    } else {
        console.log("Unknown command: " + line);
    }
}

// God mode keeps the duck unhurt and at full health every frame. It runs
// after the damage feedback, so a hit still sounds and shakes.
void Game::applyGodMode() {
    if (!godMode) return;
    player.setInvulnerable(1.f);
    player.heal(1000.f);
}
