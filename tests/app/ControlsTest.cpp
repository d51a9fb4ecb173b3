// The controls: the default bindings, what a key or pad button means to the
// screens, the controls file (written once, read leniently, each kind of bad
// line) and where it lives.
#include "app/Controls.hpp"
#include "app/ProfileFiles.hpp"

#include "support/Files.hpp"
#include "support/StderrCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

namespace {

using K = sf::Keyboard;
using A = Controls::Action;
using P = Controls::PadAction;
using testsupport::CerrCapture;
using testsupport::linesOf;

// The controls of a file's text, and what reading it wrote to the error
// stream.
struct Read {
    Controls controls;
    std::string errors;
};

// The capture lives only inside this call, so the errors hold what this one read reported and
// nothing from an earlier one. The name passed to read is what the reports quote, which is why the
// expected messages below all say controls.cfg although no such file is opened.
Read readText(const std::string& text) {
    Read r;
    std::istringstream in(text);
    CerrCapture capture;
    r.controls.read(in, "controls.cfg");
    r.errors = capture.text();
    return r;
}

// Walks all the key bindings, so a change that spills over to an action other than the expected
// one fails under that action's name. Pad buttons and the screen shake are not compared.
void expectDefaultsBut(const Controls& c, A changed, K::Key key) {
    const Controls defaults;
    for (int a = 0; a < Controls::kActionCount; ++a) {
        const A action = static_cast<A>(a);
        EXPECT_EQ(c.key(action), action == changed ? key : defaults.key(action))
            << Controls::actionName(action);
    }
}

}  // namespace

TEST(ControlsTest, DefaultsAreTheGamesKeysAndAnXboxStylePad) {
    const Controls c;
    const std::pair<A, K::Key> keys[] = {
        {A::MoveUp, K::W},      {A::MoveDown, K::S}, {A::MoveLeft, K::A},      {A::MoveRight, K::D},
        {A::Sprint, K::LShift}, {A::Hop, K::Space},  {A::Crouch, K::LControl}, {A::Dash, K::K},
        {A::Fire, K::F},        {A::Talk, K::E},     {A::Inventory, K::I},
    };
    for (const auto& [action, key] : keys)
        EXPECT_EQ(c.key(action), key) << Controls::actionName(action);
    // Hop and Confirm share A, and Dash and Back share B: a menu action may sit on the same button
    // as a play action, while the seven play actions each have a button of their own.
    const std::pair<P, const char*> buttons[] = {
        {P::Hop, "A"},          {P::Dash, "B"},    {P::Fire, "X"},
        {P::Talk, "Y"},         {P::Crouch, "LB"}, {P::Sprint, "RB"},
        {P::Inventory, "Back"}, {P::Confirm, "A"}, {P::Back, "B"},
    };
    for (const auto& [action, name] : buttons) {
        EXPECT_EQ(Controls::padButtonName(c.padButton(action)), name)
            << Controls::padActionName(action);
    }
    // Moving has no pad button, so the lookup gives the kNoButton marker. Sprint gives the raw
    // index 5, the button named RB above.
    EXPECT_EQ(c.padButtonFor(A::MoveUp), Controls::kNoButton);
    EXPECT_EQ(c.padButtonFor(A::Sprint), 5);
    EXPECT_TRUE(c.screenShake());
    EXPECT_EQ(c.inventoryHint(), "W/S select   ENTER use   I/ESC close");
}

TEST(ControlsTest, WhatAKeyMeansWithDefaultAndMovedKeys) {
    const Controls defaults;
    // Talk goes to Enter and fire to R, two keys that already mean something else (confirm and
    // restart), so the table below can check that the meanings add up instead of replacing each
    // other.
    const Controls azerty =
        readText("move_up=Z\nmove_left=Q\ntalk=Enter\nfire=R\ninventory=Tab\n").controls;
    struct Case {
        // A reference, not a copy: both sets outlive the table, and the failure message compares
        // addresses to tell which of the two a row used.
        const Controls& controls;
        K::Key key;
        // The whole bit mask, compared as a number, so a command too many fails as well as one
        // missing. R with fire moved onto it must give exactly Fire | Restart, and 0 means the key
        // gives no command.
        unsigned expected;
    };
    using C = Commands;
    const Case cases[] = {
        {defaults, K::W, C::Up},
        {defaults, K::Up, C::Up},
        {defaults, K::S, C::Down},
        {defaults, K::A, C::Left},
        {defaults, K::Right, C::Right},
        {defaults, K::E, C::Talk | C::Confirm},
        {defaults, K::Enter, C::Confirm},
        {defaults, K::Escape, C::Pause},
        {defaults, K::I, C::Inventory},
        {defaults, K::F, C::Fire},
        {defaults, K::K, C::Dash},
        {defaults, K::R, C::Restart},
        {defaults, K::Space, 0},
        {defaults, K::Z, 0},
        // Moved: the new keys take over the menus too; the arrows, Enter
        // and Escape stay.
        {azerty, K::Z, C::Up},
        {azerty, K::W, 0},
        {azerty, K::Up, C::Up},
        {azerty, K::Q, C::Left},
        {azerty, K::A, 0},
        {azerty, K::Enter, C::Talk | C::Confirm},
        {azerty, K::E, 0},
        {azerty, K::R, C::Fire | C::Restart},
        {azerty, K::Tab, C::Inventory},
        {azerty, K::I, 0},
        {azerty, K::Escape, C::Pause},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.controls.commandsForKey(c.key).raw(), c.expected)
            << Controls::keyName(c.key) << (&c.controls == &azerty ? " (moved)" : "");
    }
    // The hint follows the bindings: Z and TAB come from the moved keys and S from the untouched
    // move_down, while ENTER and ESC stay as they are.
    EXPECT_EQ(azerty.inventoryHint(), "Z/S select   ENTER use   TAB/ESC close");
}

TEST(ControlsTest, WhatAPadButtonMeans) {
    const Controls c;
    using C = Commands;
    const std::pair<int, unsigned> cases[] = {
        {0, C::Confirm},             // A: confirm (and hop while held)
        {1, C::Cancel | C::Dash},    // B: back in menus, dash in play
        {2, C::Fire},                // X
        {3, C::Talk | C::Relax},     // Y (RELAXED on the death screen's offer)
        {4, 0},                      // LB: crouch while held
        {5, 0},                      // RB: sprint while held
        {6, C::Inventory},           // Back
        {7, C::Pause | C::Restart},  // Start
        {8, 0},
        {31, 0},
    };
    for (const auto& [button, expected] : cases) {
        EXPECT_EQ(c.commandsForPadButton(button).raw(), expected) << "button " << button;
    }
}

TEST(ControlsTest, FileRoundTripsAndReadsLeniently) {
    std::ostringstream out;
    ASSERT_TRUE(Controls().write(out));
    const Read back = readText(out.str());
    // No errors here means that the writer produces no line its own reader would refuse. Comparing
    // the second text with the first then covers everything that is written, pad buttons and
    // screen shake included.
    EXPECT_EQ(back.errors, "");
    std::ostringstream again;
    back.controls.write(again);
    EXPECT_EQ(again.str(), out.str());

    // Blanks, tabs, carriage returns, any case, comments and empty lines.
    const Read r = readText("# my keys\r\n\n  MOVE_UP \t=  z \r\nHop=lshift\nsprint=Space\n"
                            "pad_hop = rb\npad_sprint=a\nscreen_shake = off\n");
    // The text swaps two pairs: hop takes LShift while sprint, whose default that is, moves to
    // Space only on the next line, and pad_hop and pad_sprint trade RB and A. An empty error text
    // shows that clashes are judged on the finished bindings, not line by line against the
    // defaults.
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.controls.key(A::MoveUp), K::Z);
    EXPECT_EQ(r.controls.key(A::Hop), K::LShift);
    EXPECT_EQ(r.controls.key(A::Sprint), K::Space);
    EXPECT_EQ(r.controls.padButton(P::Hop), 5);
    EXPECT_EQ(r.controls.padButton(P::Sprint), 0);
    EXPECT_FALSE(r.controls.screenShake());
    // A menu button may share a button with a play action.
    EXPECT_EQ(readText("pad_confirm=Y\npad_back=Button12\n").errors, "");
}

TEST(ControlsTest, EachBadLineIsReportedOnceAndCostsOnlyItsAction) {
    struct Case {
        const char* text;
        // The one error line, after "Zarvi: controls.cfg line N: ".
        const char* error;
        A action;  // keeps its default
    };
    const Case cases[] = {
        {"jump=Space\n", "line 1: unknown action \"jump\"; ignored", A::Hop},
        {"hop=Spcae\n", "line 1: unknown key \"Spcae\" for hop; hop stays on Space", A::Hop},
        {"\nhop=\n", "line 2: unknown key \"\" for hop; hop stays on Space", A::Hop},
        {"hop Space\n", "line 1: not an \"action=key\" line; ignored", A::Hop},
        {"hop=Escape\n",
         "line 1: Escape is kept for the pause menu and cannot be bound; hop stays on Space",
         A::Hop},
        {"inventory=Grave\n",
         "line 1: Grave opens the console and cannot be bound; inventory stays on I", A::Inventory},
        {"inventory=tilde\n",
         "line 1: Grave opens the console and cannot be bound; inventory stays on I", A::Inventory},
        // Bound twice: with another action's default...
        {"fire=W\n", "line 1: W is already bound to move_up; fire stays on F", A::Fire},
        // ...or with an earlier line: the later line gives way.
        {"fire=G\ndash=G\n", "line 2: G is already bound to fire; dash stays on K", A::Dash},
        {"hop=Q\nhop=Z\n", "line 2: hop is already set on line 1; ignored", A::Count},
        {"screen_shake=maybe\n",
         "line 1: screen_shake takes 1 or 0, not \"maybe\"; screen shake stays on", A::Count},
    };
    for (const Case& c : cases) {
        const Read r = readText(c.text);
        // Compares the complete error text, final newline included, so a second report for the
        // same line fails too.
        EXPECT_EQ(r.errors, std::string("Zarvi: controls.cfg ") + c.error + "\n") << c.text;
        if (c.action != A::Count) {
            EXPECT_EQ(r.controls.key(c.action), Controls().key(c.action)) << c.text;
        }
        EXPECT_TRUE(r.controls.screenShake()) << c.text;
    }
    // Repeated lines: the first one counts.
    EXPECT_EQ(readText("hop=Q\nhop=Z\n").controls.key(A::Hop), K::Q);

    // The pad's Start stays the pause button; unknown buttons; buttons bound
    // twice in play.
    const Read pad = readText("pad_fire=Start\npad_talk=Z\npad_dash=X\n");
    // The third line clashes only because the first was refused: pad_fire may not take Start and
    // stays on X, so pad_dash=X finds that button in use and stays on B.
    EXPECT_EQ(pad.errors,
              "Zarvi: controls.cfg line 1: Start is kept for the pause menu and cannot be bound; "
              "pad_fire stays on X\n"
              "Zarvi: controls.cfg line 2: unknown pad button \"Z\" for pad_talk; pad_talk stays "
              "on Y\n"
              "Zarvi: controls.cfg line 3: X is already bound to pad_fire; pad_dash stays on B\n");
    // Indices 2, 3 and 1 are X, Y and B, the defaults of the three actions.
    EXPECT_EQ(pad.controls.padButton(P::Fire), 2);
    EXPECT_EQ(pad.controls.padButton(P::Talk), 3);
    EXPECT_EQ(pad.controls.padButton(P::Dash), 1);
}

TEST(ControlsTest, AKeyGivenBackToItsDefaultCanClashAgain) {
    // move_up=Space clashes with hop and falls back to W, where fire=W now
    // clashes: both lines give way, each with its line.
    const Read r = readText("fire=W\nmove_up=Space\nmove_left=Left\n");
    EXPECT_EQ(r.errors,
              "Zarvi: controls.cfg line 2: Space is already bound to hop; move_up stays on W\n"
              "Zarvi: controls.cfg line 1: W is already bound to move_up; fire stays on F\n");
    // The third line has no part in the clash and must survive it: move_left is on Left, every
    // other action on its default key.
    expectDefaultsBut(r.controls, A::MoveLeft, K::Left);
}

TEST(ControlsTest, MissingFileIsWrittenWithTheDefaultsOnceAndThenRead) {
    testsupport::TempDir dir;
    // The test does not make the Zarvi subfolder, so loadOrCreate has to create the folder as well
    // as the file.
    const std::string path = (dir.path / "Zarvi" / "controls.cfg").string();
    CerrCapture capture;
    const Controls first = Controls::loadOrCreate(path);
    std::ostringstream defaults;
    Controls().write(defaults);
    EXPECT_EQ(testsupport::readText(path), defaults.str());
    EXPECT_EQ(first.key(A::MoveUp), K::W);

    // The player's file is read, never written over.
    const std::string mine = "move_up=Z\nmove_left=Q\nmove_down=S\nmove_right=D\n";
    // Down and right are set to the keys they already have. Binding an action to its own default
    // is no clash, which the empty capture below confirms for both loads.
    testsupport::writeText(path, mine);
    const Controls second = Controls::loadOrCreate(path);
    EXPECT_EQ(testsupport::readText(path), mine);
    EXPECT_EQ(second.key(A::MoveUp), K::Z);
    EXPECT_EQ(second.key(A::MoveLeft), K::Q);
    EXPECT_EQ(capture.text(), "");
    // Each action and each pad action adds one line to the three others, so a new action that is
    // not written to the file fails here.
    EXPECT_EQ(linesOf(defaults.str()).size(),
              2u + Controls::kActionCount + Controls::kPadActionCount + 1u);
}

TEST(ControlsTest, AFileThatCannotBeWrittenLeavesTheDefaultsAndOneLine) {
    testsupport::TempDir dir;
    // A plain file where the parent folder should be makes the write fail without relying on
    // folder permissions.
    testsupport::writeText(dir / "blocker", "a file where the folder should be");
    const std::string path = (dir.path / "blocker" / "controls.cfg").string();
    CerrCapture capture;
    const Controls c = Controls::loadOrCreate(path);
    EXPECT_EQ(capture.text(), "Zarvi: could not write controls to " + path + "\n");
    EXPECT_EQ(c.key(A::Hop), K::Space);
}

TEST(ControlsTest, TheFileLiesBesideTheSettingsFile) {
    testsupport::TempDir dir;
    {
        // APPDATA comes first, whatever USERPROFILE holds. The later blocks take it away to reach
        // the home folder, then both to reach bare names relative to the working folder. Each
        // block keeps its variables to one case.
        testsupport::ScopedEnv appData("APPDATA", dir.path.string());
        EXPECT_EQ(profilefiles::settingsFile(), dir.path.string() + "/Zarvi/zarvi.cfg");
        EXPECT_EQ(profilefiles::controlsFile(), dir.path.string() + "/Zarvi/controls.cfg");
    }
    {
        testsupport::ScopedEnv appData("APPDATA", std::nullopt);
        testsupport::ScopedEnv profile("USERPROFILE", dir.path.string());
        EXPECT_EQ(profilefiles::settingsFile(), dir.path.string() + "/.zarvi.cfg");
        EXPECT_EQ(profilefiles::controlsFile(), dir.path.string() + "/.zarvi-controls.cfg");
    }
    {
        testsupport::ScopedEnv appData("APPDATA", std::nullopt);
        testsupport::ScopedEnv profile("USERPROFILE", std::nullopt);
        EXPECT_EQ(profilefiles::settingsFile(), "zarvi.cfg");
        EXPECT_EQ(profilefiles::controlsFile(), "zarvi-controls.cfg");
    }
}

TEST(ControlsTest, KeyNamesReadBackToTheirKeysInAnyCase) {
    const Controls defaults;
    int named = 0;
    for (int k = 0; k < K::KeyCount; ++k) {
        const K::Key key = static_cast<K::Key>(k);
        std::string name = Controls::keyName(key);
        // Skips keys without a name, and the two that are refused for any action, Escape and Grave
        // (K::Tilde).
        if (name.empty() || key == K::Escape || key == K::Tilde) continue;
        ++named;
        // The cast to unsigned char matters: std::tolower is undefined for a negative char value.
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // True when the key is another action's default, so that binding hop to it must be
        // refused. For "hop=w" the key belongs to move_up: one error, and hop stays on Space. Hop
        // itself is left out, since "hop=space" only repeats its default.
        bool taken = false;
        for (int a = 0; a < Controls::kActionCount; ++a) {
            taken =
                taken || (static_cast<A>(a) != A::Hop && defaults.key(static_cast<A>(a)) == key);
        }
        const Read r = readText("hop=" + name + "\n");
        EXPECT_EQ(r.errors.empty(), !taken) << name;
        EXPECT_EQ(r.controls.key(A::Hop), taken ? K::Space : key) << name;
    }
    // Guards against an empty pass: if keyName returned nothing for most keys, the loop would skip
    // them and check next to nothing.
    EXPECT_GT(named, 90);
}
