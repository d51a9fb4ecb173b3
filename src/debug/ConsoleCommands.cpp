// The console's command table and how an entered line is matched against it.
#include "debug/ConsoleCommands.hpp"

#include "app/Game.hpp"

#include <algorithm>
#include <cctype>
#include <climits>

namespace {

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the caller's text. When everything is blank, skip equals the size,
// which substr accepts and answers with an empty view.
std::string_view dropLeadingBlanks(std::string_view s) {
    const auto skip = std::find_if_not(s.begin(), s.end(), isBlankOrTab) - s.begin();
    return s.substr(static_cast<std::size_t>(skip));
}

bool startsWith(std::string_view s, std::string_view prefix) {
    // substr stops at the end of s, so a line shorter than the prefix simply compares unequal.
    return s.substr(0, prefix.size()) == prefix;
}

// The text after the first blank or tab of `s`, with the blanks and tabs
// that follow it dropped; empty when `s` has no blank or tab.
std::string_view afterFirstWord(std::string_view s) {
    const auto gap = std::find_if(s.begin(), s.end(), isBlankOrTab) - s.begin();
    if (static_cast<std::size_t>(gap) == s.size()) return {};
    return dropLeadingBlanks(s.substr(static_cast<std::size_t>(gap)));
}

}  // namespace

// clang-format off
// The matching order matters: "load" and a bare map path come before every
// word, so "godmode maps/a.zarvi" loads that map; the debug switches come last.
const std::array<ConsoleCommands::Command, 15> ConsoleCommands::kCommands = {{
    {"load",      CommandMatch::Prefix,               &ConsoleCommands::load},
    {".zarvi",    CommandMatch::Anywhere,             &ConsoleCommands::load},
    {"help",      CommandMatch::Whole,                &ConsoleCommands::help},
    {"exit",      CommandMatch::Whole,                &ConsoleCommands::exit},
    {"quit",      CommandMatch::Whole,                &ConsoleCommands::exit},
    {"clear",     CommandMatch::Whole,                &ConsoleCommands::clear},
    {"seed",      CommandMatch::Whole,                &ConsoleCommands::seed},
    {"godmode",   CommandMatch::WholeOrWordThenBlank, &ConsoleCommands::godMode},
    {"give_gun",  CommandMatch::Whole,                &ConsoleCommands::giveGun},
    {"ammo",      CommandMatch::WordThenBlank,        &ConsoleCommands::ammo},
    {"heal",      CommandMatch::Whole,                &ConsoleCommands::heal},
    {"killall",   CommandMatch::Whole,                &ConsoleCommands::killAll},
    {"addplant",  CommandMatch::Whole,                &ConsoleCommands::addPlant},
    {"nextlevel", CommandMatch::Whole,                &ConsoleCommands::nextLevel},
    {"",          CommandMatch::DebugSwitch,          &ConsoleCommands::debugSwitch},
}};

// The single DebugSwitch row of kCommands serves all of these, so a further switch needs an entry
// here and a bool member in Game, but no command row.
const std::array<ConsoleCommands::Switch, 8> ConsoleCommands::kSwitches = {{
    {"showcollision", &Game::showCollision, "Collision debug"},
    {"showhitboxes",  &Game::showHitboxes,  "Hitboxes debug"},
    {"showfps",       &Game::showFps,       "FPS counter"},
    {"showpos",       &Game::showPos,       "Position debug"},
    {"showentities",  &Game::showEntities,  "Entity debug"},
    {"showgrid",      &Game::showGrid,      "Grid debug"},
    {"wireframe",     &Game::wireframe,     "Wireframe"},
    {"debug",         &Game::debugMode,     "Debug mode"},
}};

// This text is not derived from kCommands or kSwitches, so a change to either has to be repeated
// here by hand. The array size counts the lines and must change with them.
const std::array<std::string_view, 19> ConsoleCommands::kHelp = {{
    "Commands:",
    "  load <path>  - load a map and restart (maps/foo.zarvi)",
    "  help         - show this message",
    "  clear        - clear the console",
    "  seed         - show this run's seed",
    "  exit / quit  - close the game",
    "  `            - close the console",
    "Cheats:",
    "  godmode [0/1] - ignore damage, stay at full health",
    "  give_gun       - grant the shotgun + ammo",
    "  ammo <n>       - set shotgun shells",
    "  heal           - restore health to full",
    "  killall        - defeat all alive enemies",
    "  addplant       - mark one more plant as collected",
    "  nextlevel      - advance to the next level/map",
    "Debug (each takes 0/1, e.g. showcollision 1):",
    "  showcollision  showhitboxes  showfps",
    "  showpos        showentities  showgrid",
    "  wireframe      debug (master switch)",
}};
// clang-format on

ConsoleCommands::Parsed ConsoleCommands::parse(std::string_view line) {
    // Only leading blanks go; trailing ones stay and defeat a Whole match, so "heal " is unknown
    // here. Console trims both ends before it queues a line.
    const std::string_view c = dropLeadingBlanks(line);
    for (const Command& command : kCommands) {
        const std::string_view word = command.word;
        bool matched = false;
        // The name is the row's own word except for a debug switch, whose row has no word and
        // takes the name from the line.
        std::string_view name = word;
        std::string_view argument;
        switch (command.match) {
        case CommandMatch::Prefix:
            // No blank is needed after the word: "loadmaps/a" matches with the argument "maps/a",
            // and "load" alone matches with an empty one.
            matched = startsWith(c, word);
            if (matched) argument = dropLeadingBlanks(c.substr(word.size()));
            break;
        case CommandMatch::Anywhere:
            matched = c.find(word) != std::string_view::npos;
            // Set even when the row does not match, which does no harm because the argument starts
            // afresh for each row.
            argument = c;
            break;
        case CommandMatch::Whole: matched = c == word; break;
        case CommandMatch::WordThenBlank:
        case CommandMatch::WholeOrWordThenBlank:
            // Here the two kinds part: a bare "godmode" matches with an empty argument, while a
            // bare "ammo" matches no row and ends as unknown.
            if (command.match == CommandMatch::WholeOrWordThenBlank && c == word) {
                matched = true;
            } else if (c.size() > word.size() && startsWith(c, word) && c[word.size()] == ' ') {
                matched = true;
                argument = dropLeadingBlanks(c.substr(word.size()));
            }
            break;
        case CommandMatch::DebugSwitch:
            // Without a blank the name is the whole line. "showgrid 1" gives the name "showgrid"
            // and the argument "1"; an empty line gives an empty name, which findSwitch does not
            // find.
            name = c.substr(0, static_cast<std::size_t>(
                                   std::find_if(c.begin(), c.end(), isBlankOrTab) - c.begin()));
            matched = findSwitch(name) != nullptr;
            argument = afterFirstWord(c);
            break;
        }
        // The pointer refers to the static table and stays valid, while name and argument are
        // copied so that the result outlives the line it was parsed from.
        if (matched) return {&command, std::string(name), std::string(argument)};
    }
    // The command pointer is null here, so a caller must test it before using run.
    return {};
}

std::string ConsoleCommands::unknownReply(std::string_view line) {
    return "Unknown command: '" + std::string(dropLeadingBlanks(line)) + "'  (type 'help')";
}

int ConsoleCommands::readCount(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // The sign is read and stepped over in one go. At most one is accepted, so "-3" gives -3 but
    // "--3" gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Holding the value at every step keeps the next multiplication far inside a long long,
        // however many digits follow. The limit is one above INT_MAX because INT_MIN's magnitude
        // is that much larger.
        value = std::min(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    // With a 32-bit int, "-2147483648" comes out exactly, and anything lower is held there too.
    if (negative) return static_cast<int>(-value);
    // The extra one allowed for negative numbers is taken off again: "2147483648" gives
    // 2147483647.
    return static_cast<int>(std::min(value, static_cast<long long>(INT_MAX)));
}

const ConsoleCommands::Switch* ConsoleCommands::findSwitch(std::string_view command) {
    // The match is exact and case-sensitive. The returned pointer refers to the static table, so
    // the caller does not own it.
    const auto it = std::find_if(kSwitches.begin(), kSwitches.end(),
                                 [command](const Switch& s) { return s.command == command; });
    return it == kSwitches.end() ? nullptr : &*it;
}
