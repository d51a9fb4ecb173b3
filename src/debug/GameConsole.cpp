// Console commands. Only the basics for now; the full command set arrives
// with the console work.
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
