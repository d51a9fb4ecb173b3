#pragma once

#include <array>
#include <string>
#include <string_view>

class Game;

// How a command's word is recognised in an entered line (whose leading blanks
// and tabs are already gone).
enum class CommandMatch {
    // The line begins with the word; the argument is the rest, leading blanks
    // and tabs dropped.
    Prefix,
    // The word appears anywhere in the line; the argument is the whole line.
    Anywhere,
    // The line is exactly the word; there is no argument.
    Whole,
    // The line begins with the word and a blank; the argument is what follows,
    // leading blanks and tabs dropped.
    WordThenBlank,
    // Whole or WordThenBlank.
    WholeOrWordThenBlank,
    // The line's first word (up to a blank or tab) is one of the debug
    // switches; the argument is what follows it, blanks and tabs dropped.
    DebugSwitch,
};

// The developer console's commands: one ordered table of (word, how it
// matches, handler), tried from the top; the first row that matches runs.
// Parsing a line needs no window and no game; the handlers act on the game.
struct ConsoleCommands {
    // What a line asks for: the row that matched (null for an unknown
    // command), the word it matched (for a debug switch, the switch's name)
    // and the argument.
    struct Command;
    struct Parsed {
        const Command* command = nullptr;
        std::string name;
        std::string argument;
    };
    using Handler = void (*)(Game& game, const Parsed& parsed);
    struct Command {
        std::string_view word;
        CommandMatch match;
        Handler run;
    };

    // A debug switch: its command word, the game's flag and the label of
    // its replies.
    struct Switch {
        std::string_view command;
        bool Game::*flag;
        std::string_view label;
    };

    static const std::array<Command, 15> kCommands;
    static const std::array<Switch, 8> kSwitches;
    static const std::array<std::string_view, 19> kHelp;

    static Parsed parse(std::string_view line);

    // The reply to a line that matches no command.
    static std::string unknownReply(std::string_view line);

    // The number in an "ammo" argument, read like the C library's atoi (leading
    // white space, an optional sign, then digits up to the first other
    // character; no digits give 0), except that a number too large for an
    // int is held at the int's limit instead of being undefined.
    static int readCount(std::string_view text);

    // Looks up a switch by its command word; null when there is none.
    static const Switch* findSwitch(std::string_view command);

private:
    static void load(Game& game, const Parsed& parsed);
    static void help(Game& game, const Parsed& parsed);
    static void exit(Game& game, const Parsed& parsed);
    static void clear(Game& game, const Parsed& parsed);
    static void seed(Game& game, const Parsed& parsed);
    static void godMode(Game& game, const Parsed& parsed);
    static void giveGun(Game& game, const Parsed& parsed);
    static void ammo(Game& game, const Parsed& parsed);
    static void heal(Game& game, const Parsed& parsed);
    static void killAll(Game& game, const Parsed& parsed);
    static void addPlant(Game& game, const Parsed& parsed);
    static void nextLevel(Game& game, const Parsed& parsed);
    static void debugSwitch(Game& game, const Parsed& parsed);
};
