// The console widget on its own: typing, the toggle key's own character,
// entering, history, the bounded log, scrolling and the panel's size.
#include "debug/Console.hpp"

#include "ConsoleEvents.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using K = sf::Keyboard;
using consoletest::keyEvent;
using consoletest::textEvent;
using consoletest::wheelEvent;

void type(Console& console, const std::string& text) {
    for (char c : text) console.handleEvent(textEvent(static_cast<unsigned char>(c)));
}

void enter(Console& console, const std::string& text) {
    type(console, text);
    console.handleEvent(keyEvent(K::Enter));
}

Console openConsole() {
    Console console;
    console.toggle();
    return console;
}

std::vector<std::string> taken(Console& console) {
    std::vector<std::string> commands;
    for (std::string c = console.takeCommand(); !c.empty(); c = console.takeCommand()) {
        commands.push_back(c);
    }
    return commands;
}

}  // namespace

TEST(Console, StartsClosedWithTheBanner) {
    Console console;
    EXPECT_FALSE(console.isOpen());
    ASSERT_EQ(console.getLines().size(), 1u);
    EXPECT_EQ(console.getLines().front(),
              "Zarvi console - type 'help' for commands. ('`' to close)");
    // Closed, it takes nothing.
    EXPECT_FALSE(console.handleEvent(textEvent('a')));
    EXPECT_FALSE(console.handleEvent(keyEvent(K::Enter)));
    EXPECT_EQ(console.getInput(), "");
}

TEST(Console, TypesPrintableAsciiOnly) {
    Console console = openConsole();
    console.handleEvent(textEvent(8));  // backspace on an empty line
    EXPECT_EQ(console.getInput(), "");
    for (sf::Uint32 c : {31u, 32u, 65u, 126u, 127u, 9u, 13u, 0xE9u, 0x263Au}) {
        EXPECT_TRUE(console.handleEvent(textEvent(c)));
    }
    EXPECT_EQ(console.getInput(), " A~");
    console.handleEvent(textEvent(8));
    EXPECT_EQ(console.getInput(), " A");
    // A grave accent typed like any other character is kept.
    type(console, "`x");
    EXPECT_EQ(console.getInput(), " A`x");
    // The backspace key itself does nothing: its text event erases.
    console.handleEvent(keyEvent(K::BackSpace));
    EXPECT_EQ(console.getInput(), " A`x");
}

TEST(Console, ToggleKeysOwnCharacterIsNotTyped) {
    Console console;
    // The opening press: the key, then its text.
    console.toggle();
    console.expectToggleText();
    console.handleEvent(textEvent('`'));
    EXPECT_EQ(console.getInput(), "");
    // Repeats of the held key are not typed either.
    console.expectToggleText();
    console.handleEvent(textEvent('`'));
    console.toggleKeyReleased();
    type(console, "a`");  // a grave accent from another key stays
    EXPECT_EQ(console.getInput(), "a`");

    // A toggle press that types nothing (a dead key) swallows no later text:
    // the next key press ends the wait ...
    console.expectToggleText();
    console.handleEvent(keyEvent(K::B));
    console.handleEvent(textEvent('b'));
    EXPECT_EQ(console.getInput(), "a`b");
    // ... and so does the toggle key's release.
    console.expectToggleText();
    console.toggleKeyReleased();
    console.handleEvent(textEvent('c'));
    EXPECT_EQ(console.getInput(), "a`bc");
}

TEST(Console, EnterTrimsLogsAndQueuesTheCommand) {
    Console console = openConsole();
    enter(console, "  heal \t");
    EXPECT_EQ(console.getInput(), "");
    EXPECT_EQ(console.getLines().back(), "> heal");
    EXPECT_EQ(console.getHistory(), std::vector<std::string>{"heal"});
    // Several commands entered within one frame all reach the game, in order.
    enter(console, "give_gun");
    enter(console, "ammo 5");
    EXPECT_EQ(taken(console), (std::vector<std::string>{"heal", "give_gun", "ammo 5"}));
    EXPECT_EQ(console.takeCommand(), "");
}

TEST(Console, EnterOnBlanksOnlyResetsTheScroll) {
    Console console = openConsole();
    for (int i = 0; i < 30; ++i) console.log("line " + std::to_string(i));
    console.handleEvent(wheelEvent(1.f));
    console.handleEvent(wheelEvent(1.f));
    ASSERT_EQ(console.getScroll(), 2);
    const std::size_t lines = console.getLines().size();
    enter(console, "   ");
    EXPECT_EQ(console.getScroll(), 0);
    EXPECT_EQ(console.getLines().size(), lines);
    EXPECT_TRUE(console.getHistory().empty());
    EXPECT_EQ(console.takeCommand(), "");
}

TEST(Console, HistoryKeepsRepeatsOnlyWhenNotConsecutive) {
    Console twice = openConsole();
    enter(twice, "help");
    enter(twice, "help");
    EXPECT_EQ(twice.getHistory(), std::vector<std::string>{"help"});

    Console apart = openConsole();
    enter(apart, "help");
    enter(apart, "clear");
    enter(apart, "help");
    EXPECT_EQ(apart.getHistory(), (std::vector<std::string>{"help", "clear", "help"}));
}

TEST(Console, HistoryWalk) {
    Console console = openConsole();
    console.handleEvent(keyEvent(K::Up));  // no history: nothing
    console.handleEvent(keyEvent(K::Down));
    EXPECT_EQ(console.getInput(), "");

    for (const char* c : {"a", "b", "c"}) enter(console, c);
    type(console, "draft");
    console.handleEvent(keyEvent(K::Down));  // not browsing: nothing
    EXPECT_EQ(console.getInput(), "draft");

    struct Step {
        K::Key key;
        const char* input;
    };
    const Step steps[] = {{K::Up, "c"},   {K::Up, "b"},   {K::Up, "a"}, {K::Up, "a"},
                          {K::Down, "b"}, {K::Down, "c"}, {K::Down, ""}};
    for (const Step& step : steps) {
        console.handleEvent(keyEvent(step.key));
        EXPECT_EQ(console.getInput(), step.input);
    }
    // The walk has ended: Down does nothing more, Up starts again at the end.
    console.handleEvent(keyEvent(K::Down));
    EXPECT_EQ(console.getInput(), "");
    console.handleEvent(keyEvent(K::Up));
    EXPECT_EQ(console.getInput(), "c");
}

TEST(Console, EscapeClosesAndKeepsTheTypedLine) {
    Console console = openConsole();
    enter(console, "heal");
    type(console, "godm");
    console.handleEvent(keyEvent(K::Escape));
    EXPECT_FALSE(console.isOpen());
    EXPECT_EQ(console.getInput(), "godm");
    EXPECT_EQ(console.takeCommand(), "");  // the entered command is dropped
    console.toggle();
    EXPECT_EQ(console.getInput(), "godm");
}

TEST(Console, OpeningResetsWalkScrollAndPendingCommand) {
    Console console = openConsole();
    for (int i = 0; i < 30; ++i) console.log("x");
    enter(console, "a");
    enter(console, "b");
    console.handleEvent(keyEvent(K::Up));
    console.handleEvent(wheelEvent(1.f));
    console.close();
    console.open();
    EXPECT_EQ(console.getScroll(), 0);
    EXPECT_EQ(console.takeCommand(), "");
    console.handleEvent(keyEvent(K::Down));  // the walk was reset: nothing
    EXPECT_EQ(console.getInput(), "b");
    // open() on an open console changes nothing.
    console.handleEvent(wheelEvent(1.f));
    console.open();
    EXPECT_EQ(console.getScroll(), 1);
}

TEST(Console, LogKeepsTheNewest200Lines) {
    Console console;
    for (int i = 0; i < 250; ++i) console.log("line " + std::to_string(i));
    ASSERT_EQ(console.getLines().size(), 200u);
    EXPECT_EQ(console.getLines().front(), "line 50");
    EXPECT_EQ(console.getLines().back(), "line 249");

    console.clear();
    EXPECT_TRUE(console.getLines().empty());
    EXPECT_EQ(console.getScroll(), 0);
}

TEST(Console, ScrollStaysWithinTheLog) {
    Console few = openConsole();
    for (int i = 0; i < 9; ++i) few.log("x");  // 10 lines with the banner
    few.handleEvent(wheelEvent(1.f));
    EXPECT_EQ(few.getScroll(), 0);

    Console many = openConsole();
    for (int i = 0; i < 19; ++i) many.log("x");  // 20 lines
    for (int i = 0; i < 10; ++i) many.handleEvent(wheelEvent(3.f));
    EXPECT_EQ(many.getScroll(), 6);
    many.handleEvent(wheelEvent(-0.5f));
    EXPECT_EQ(many.getScroll(), 5);
    many.handleEvent(wheelEvent(0.f));  // not positive: towards the newest
    EXPECT_EQ(many.getScroll(), 4);
    // A new line keeps the offset ...
    many.log("new");
    EXPECT_EQ(many.getScroll(), 4);
    // ... unless the limit falls below it.
    many.clear();
    for (int i = 0; i < 16; ++i) many.log("y");
    for (int i = 0; i < 5; ++i) many.handleEvent(wheelEvent(1.f));
    EXPECT_EQ(many.getScroll(), 2);
    for (int i = 0; i < 10; ++i) many.handleEvent(wheelEvent(-1.f));
    EXPECT_EQ(many.getScroll(), 0);
}

TEST(Console, PanelGrowsWithTheLogUpTo14Lines) {
    Console console;
    EXPECT_FLOAT_EQ(console.panelHeight(), 22.f * 1 + 38.f);
    for (int i = 0; i < 12; ++i) console.log("x");
    EXPECT_FLOAT_EQ(console.panelHeight(), 22.f * 13 + 38.f);
    console.log("x");
    EXPECT_FLOAT_EQ(console.panelHeight(), 346.f);
    for (int i = 0; i < 300; ++i) console.log("x");
    EXPECT_FLOAT_EQ(console.panelHeight(), 346.f);
    console.clear();
    EXPECT_FLOAT_EQ(console.panelHeight(), 38.f);
}

TEST(Console, VeryLongLinesAreTypedEnteredAndKept) {
    Console console = openConsole();
    const std::string line(5000, 'w');
    enter(console, line);
    EXPECT_EQ(console.getLines().back(), "> " + line);
    EXPECT_EQ(console.takeCommand(), line);
}
