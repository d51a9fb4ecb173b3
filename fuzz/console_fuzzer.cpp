// Feeds arbitrary bytes to the developer console and the game's commands.
//
// The input is split into lines at '\n'. The first byte picks the road:
//  - even: every byte is typed into a Console as a text event (control
//    codes, DEL and codes above 127 included) with a few bytes standing for
//    keys (0x01 Up, 0x02 Down, 0x1b Escape, 0x1c wheel up, 0x1d wheel down);
//    each '\n' presses Enter, and what the console hands out goes to
//    Game::consoleCommand, as in the frame loop;
//  - odd: each line goes to Game::consoleCommand as it is, unfiltered (the
//    API takes any string), besides being parsed on its own.
// Then the game runs two frames and draws one, so that what the commands
// switched on (debug views, a new level, a loaded map, the boss) is updated
// and drawn.
//
// A Game needs a window: the target runs under a display (fuzz/run.sh starts
// its own X server). It works in a scratch folder with a maps/ folder of a
// few small maps and a pipe named like a map and, when ZARVI_FUZZ_ASSETS
// names the folder of the game's generated assets, a link to it. "exit" and
// "quit" close the window; it is opened again for the next input. One game
// serves every input: at the start of each, the switches the commands may
// have turned on are put back and the game is brought back to level 1 when a
// command moved it.

#include "app/Game.hpp"
#include "debug/Console.hpp"
#include "debug/ConsoleCommands.hpp"
#include "debug/ConsoleEvents.hpp"

#include <SFML/Window/Event.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using consoletest::keyEvent;
using consoletest::textEvent;
using consoletest::wheelEvent;

std::ostringstream discarded;
std::unique_ptr<Game> game;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// The scratch folder: profile (settings for a small window), maps and the
// assets link. It is the working folder from here on.
void makeSandbox() {
    char pattern[] = "/tmp/zarvi-console-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) std::abort();
    const fs::path dir = made;
    fs::create_directories(dir / "profile" / "Zarvi");
    std::ofstream(dir / "profile" / "Zarvi" / "zarvi.cfg")
        << "music_volume=0\nsfx_volume=0\nres_width=640\nres_height=360\nfullscreen=0\n";
    setenv("APPDATA", (dir / "profile").c_str(), 1);
    fs::create_directories(dir / "maps");
    std::error_code ignored;
    for (const char* name : {"one_tile", "small_3x2_no_blocking", "full_12x12"}) {
        fs::copy_file(fs::path(ZARVI_FUZZ_MAP_SEEDS) / (std::string(name) + ".zarvi"),
                      dir / "maps" / (std::string(name) + ".zarvi"), ignored);
    }
    // A pipe with a map's name: loading it must not wait for a writer.
    mkfifo((dir / "maps" / "pipe.zarvi").c_str(), 0600);
    if (const char* assets = std::getenv("ZARVI_FUZZ_ASSETS"); assets && assets[0] != '\0')
        fs::create_directory_symlink(fs::absolute(assets), dir / "assets", ignored);
    fs::current_path(dir);
}

void runTaken(Console& console) {
    for (std::string command = console.takeCommand(); !command.empty();
         command = console.takeCommand()) {
        check(command.find_first_not_of(" \t\n\v\f\r") == 0);
        game->consoleCommand(command);
    }
}

void typeInto(Console& console, const std::uint8_t* data, std::size_t size) {
    console.open();
    for (std::size_t i = 0; i < size; ++i) {
        switch (data[i]) {
        case '\n': console.handleEvent(keyEvent(sf::Keyboard::Enter)); break;
        case 0x01: console.handleEvent(keyEvent(sf::Keyboard::Up)); break;
        case 0x02: console.handleEvent(keyEvent(sf::Keyboard::Down)); break;
        case 0x1b:
            console.handleEvent(keyEvent(sf::Keyboard::Escape));
            console.open();
            break;
        case 0x1c: console.handleEvent(wheelEvent(1.f)); break;
        case 0x1d: console.handleEvent(wheelEvent(-1.f)); break;
        default:
            // Codes above 127 stand for characters beyond ASCII as well.
            console.handleEvent(textEvent(data[i] < 0x80 ? data[i] : data[i] * 0x101u));
            break;
        }
        for (char c : console.getInput()) check(c >= 32 && c <= 126);
        check(console.getLines().size() <= Console::kMaxLines);
        check(console.getScroll() >= 0);
        runTaken(console);
    }
    console.handleEvent(keyEvent(sf::Keyboard::Enter));
    runTaken(console);
}

void runRaw(const std::uint8_t* data, std::size_t size) {
    std::size_t start = 0;
    while (start <= size) {
        std::size_t end = start;
        while (end < size && data[end] != '\n') ++end;
        const std::string line(reinterpret_cast<const char*>(data) + start, end - start);
        const ConsoleCommands::Parsed parsed = ConsoleCommands::parse(line);
        (void)ConsoleCommands::readCount(parsed.argument);
        if (!parsed.command) (void)ConsoleCommands::unknownReply(line);
        game->consoleCommand(line);
        start = end + 1;
    }
}

// Puts back what a previous input's commands changed, through the commands
// themselves.
void resetGame() {
    sf::RenderWindow& window = game->getWindow();
    if (!window.isOpen()) {
        window.create(sf::VideoMode(640, 360), "Zarvi", sf::Style::Default);
        window.setFramerateLimit(0);
    }
    for (const ConsoleCommands::Switch& s : ConsoleCommands::kSwitches)
        game->consoleCommand(std::string(s.command) + " 0");
    game->consoleCommand("godmode 0");
    game->consoleCommand("clear");
    if (game->getScreen() != Game::Screen::Playing || game->getLevel() != 1) game->startGame();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cerr.rdbuf(discarded.rdbuf());
    makeSandbox();
    game = std::make_unique<Game>("");
    // Frames are drawn as fast as they come, not at 60 per second.
    game->getWindow().setFramerateLimit(0);
    game->startGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    discarded.str(std::string());
    resetGame();
    if (size > 0 && (data[0] & 1)) {
        runRaw(data + 1, size - 1);
    } else {
        Console console;
        typeInto(console, data + (size > 0), size - (size > 0));
    }
    check(game->getConsole().getLines().size() <= Console::kMaxLines);
    for (int frame = 0; frame < 2; ++frame) game->update(1.f / 60.f);
    if (game->getWindow().isOpen()) game->render();
    return 0;
}
