// Which command a console line asks for, without a window or a game.
#include "debug/ConsoleCommands.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// One input line and what parse() should make of it. For an unknown command only the null pointer
// is checked, so the name and argument of such rows have no effect.
struct ParseCase {
    const char* line;
    // An empty word is not the same as nullptr: it marks the row shared by the debug switches,
    // where the name tells which switch was meant.
    const char* word;  // the matching row's word; nullptr: unknown command
    // Equals the word for ordinary commands and carries the typed switch word for debug switches.
    const char* name;
    // The text after the command with the blanks in between removed, but otherwise unchanged:
    // "godmode 1 2" gives "1 2". For a bare map path it is the whole line.
    const char* argument;
};

// clang-format off
const ParseCase kParseCases[] = {
    // Whole words, case-sensitive, after leading blanks and tabs.
    {"help",               "help",      "help",      ""},
    {" \t help",           "help",      "help",      ""},
    {"help me",            nullptr,     "",          ""},
    {"Help",               nullptr,     "",          ""},
    {"exit",               "exit",      "exit",      ""},
    {"quit",               "quit",      "quit",      ""},
    {"clear",              "clear",     "clear",     ""},
    {"give_gun",           "give_gun",  "give_gun",  ""},
    {"heal",               "heal",      "heal",      ""},
    {"heal 3",             nullptr,     "",          ""},
    {"killall",            "killall",   "killall",   ""},
    {"addplant",           "addplant",  "addplant",  ""},
    {"nextlevel",          "nextlevel", "nextlevel", ""},
    {"",                   nullptr,     "",          ""},
    // godmode: alone, or a blank and an argument; a digit right after the
    // word is no godmode command at all.
    {"godmode",            "godmode",   "godmode",   ""},
    {"godmode 1",          "godmode",   "godmode",   "1"},
    {"godmode   0",        "godmode",   "godmode",   "0"},
    {"godmode 2",          "godmode",   "godmode",   "2"},
    {"godmode 1 2",        "godmode",   "godmode",   "1 2"},
    {"godmode2",           nullptr,     "",          ""},
    {"godmode\t1",         nullptr,     "",          ""},
    // ammo needs its blank.
    {"ammo",               nullptr,     "",          ""},
    {"ammo 12",            "ammo",      "ammo",      "12"},
    {"ammo abc",           "ammo",      "ammo",      "abc"},
    {"ammo -4",            "ammo",      "ammo",      "-4"},
    {"ammo5",              nullptr,     "",          ""},
    // load: with or without a blank, and the bare map path before any word.
    {"load",               "load",      "load",      ""},
    {"load maps/cave01.zarvi", "load",  "load",      "maps/cave01.zarvi"},
    {"loadmaps/x.zarvi",   "load",      "load",      "maps/x.zarvi"},
    {"load   castle",      "load",      "load",      "castle"},
    {"maps/castle.zarvi",  ".zarvi",    ".zarvi",    "maps/castle.zarvi"},
    {"godmode maps/a.zarvi", ".zarvi",  ".zarvi",    "godmode maps/a.zarvi"},
    {"help.zarvi",         ".zarvi",    ".zarvi",    "help.zarvi"},
    // Debug switches: the first word up to a blank or tab.
    {"showfps",            "",          "showfps",   ""},
    {"showfps 1",          "",          "showfps",   "1"},
    {"showfps\t 0",        "",          "showfps",   "0"},
    {"showfps yes",        "",          "showfps",   "yes"},
    {"showfpsx",           nullptr,     "",          ""},
    {"debug 1",            "",          "debug",     "1"},
    {"wireframe",          "",          "wireframe", ""},
    {"showcollision 1",    "",          "showcollision", "1"},
    {"showhitboxes",       "",          "showhitboxes", ""},
    {"showpos",            "",          "showpos",   ""},
    {"showentities",       "",          "showentities", ""},
    {"showgrid",           "",          "showgrid",  ""},
};
// clang-format on

}  // namespace

// The order matters where a line fits more than one rule. The map path is tried before the words,
// so "godmode maps/a.zarvi" is a path and not a godmode command with an argument.
TEST(ConsoleCommands, ParsesLinesInTheFixedOrder) {
    for (const ParseCase& c : kParseCases) {
        // The quotes make leading blanks and the empty line visible in a failure message.
        SCOPED_TRACE(std::string("line: '") + c.line + "'");
        const ConsoleCommands::Parsed parsed = ConsoleCommands::parse(c.line);
        if (!c.word) {
            EXPECT_EQ(parsed.command, nullptr);
            // There is no command to look into, so the checks below would follow a null pointer.
            continue;
        }
        // ASSERT, since the next line reads through the pointer. A missing command ends the whole
        // test here and the remaining rows are not tried.
        ASSERT_NE(parsed.command, nullptr);
        EXPECT_EQ(parsed.command->word, c.word);
        EXPECT_EQ(parsed.name, c.name);
        EXPECT_EQ(parsed.argument, c.argument);
    }
}

TEST(ConsoleCommands, UnknownReplyHasTwoBlanksBeforeTheHint) {
    EXPECT_EQ(ConsoleCommands::unknownReply("godmode2"),
              "Unknown command: 'godmode2'  (type 'help')");
    // Blanks in front of the typed line are dropped before it is quoted, while the one inside it
    // stays.
    EXPECT_EQ(ConsoleCommands::unknownReply("  help me"),
              "Unknown command: 'help me'  (type 'help')");
}

// Leading blanks and one sign are accepted, reading stops at the first character that is not a
// digit, and no digits at all give 0. Numbers too large for an int end at INT_MAX or INT_MIN,
// where atoi itself would have undefined behaviour.
TEST(ConsoleCommands, AmmoCountReadsLikeAtoiWithoutOverflow) {
    struct Case {
        const char* text;
        int count;
    };
    const Case cases[] = {{"12", 12},
                          {"abc", 0},
                          {"-4", -4},
                          {"  7 shells", 7},
                          {"+9", 9},
                          {"12abc", 12},
                          {"", 0},
                          {"-", 0},
                          {"0042", 42},
                          {"2147483647", INT_MAX},
                          {"99999999999999999999", INT_MAX},
                          {"-2147483648", INT_MIN},
                          {"-99999999999999999999", INT_MIN}};
    for (const Case& c : cases) {
        EXPECT_EQ(ConsoleCommands::readCount(c.text), c.count) << "'" << c.text << "'";
    }
}

TEST(ConsoleCommands, FindsEachSwitchByItsWord) {
    for (const ConsoleCommands::Switch& s : ConsoleCommands::kSwitches) {
        // Compares addresses, so findSwitch() has to return the entry of kSwitches itself and not
        // a copy. Two entries with the same word would fail too, as one word can lead to only one
        // of them.
        EXPECT_EQ(ConsoleCommands::findSwitch(s.command), &s);
    }
    // godmode takes a 0 or 1 much like a switch, but it is a command with a word of its own and
    // must not be found here.
    EXPECT_EQ(ConsoleCommands::findSwitch("godmode"), nullptr);
}
