// The options file (round trip, lenient reading, atomic writing), the
// rebinding rules of the controls, the controls file rewritten with the
// player's comments, and the player's files that are not regular files.
#include "app/Controls.hpp"
#include "app/Options.hpp"
#include "app/ProfileFiles.hpp"
#include "audio/SoundManager.hpp"
#include "support/Files.hpp"
#include "support/StderrCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>
#include <string>

namespace {

using K = sf::Keyboard;
using Action = Controls::Action;
using PadAction = Controls::PadAction;
using Kind = Options::Kind;

// Parses one text from fresh defaults while std::cerr is being captured, so complaints can be
// compared word for word. The name "options.cfg" passed to read() is the one the expected messages
// carry. With `errors` null the complaints are captured but not checked.
Options readOptions(const std::string& text, std::string* errors = nullptr) {
    testsupport::CerrCapture capture;
    Options options;
    std::istringstream in(text);
    options.read(in, "options.cfg");
    if (errors) *errors = capture.text();
    return options;
}

// EXPECT_TRUE does not stop the helper, so after a failed write the partial text still reaches the
// caller's own comparison. An ASSERT would not compile here, because it returns without a value.
std::string written(const Options& options) {
    std::ostringstream out;
    EXPECT_TRUE(options.write(out));
    return out.str();
}

}  // namespace

TEST(OptionsFile, DefaultsAndEveryChoiceRoundTrip) {
    const Options defaults;
    EXPECT_EQ(defaults.gameSpeed(), 100);
    EXPECT_FALSE(defaults.sprintToggles());
    EXPECT_FALSE(defaults.crouchToggles());
    EXPECT_FALSE(defaults.reducedFlashes());
    EXPECT_EQ(defaults.mode(), PlayMode::Classic);
    EXPECT_FALSE(defaults.modeOffered());
    // The whole text is pinned, header and line order included, so a new option or a reworded
    // header has to change this string too.
    EXPECT_EQ(written(defaults),
              "# Zarvi options: one \"name=value\" line each (the README lists them).\n"
              "game_speed=100\nsprint=hold\ncrouch=hold\nflashes=full\nmode=classic\n"
              "relaxed_offered=no\n");

    for (int speed : Options::kSpeeds) {
        // The five two-way choices are packed into bits 0 to 4, so 0 to 31 covers every
        // combination at each speed. For example, bits = 21 is 16 + 4 + 1: sprint toggles, flashes
        // are reduced and the mode was offered, while crouch stays on hold and the mode classic.
        for (int bits = 0; bits < 32; ++bits) {
            Options o;
            o.setGameSpeed(speed);
            o.setSprintToggles(bits & 1);
            o.setCrouchToggles(bits & 2);
            o.setReducedFlashes(bits & 4);
            o.setMode(bits & 8 ? PlayMode::Relaxed : PlayMode::Classic);
            o.setModeOffered(bits & 16);
            std::string errors;
            EXPECT_EQ(readOptions(written(o), &errors), o) << written(o);
            // The values alone could match by falling back to defaults, so the reader must also
            // accept each line the writer produces without a complaint.
            EXPECT_EQ(errors, "");
        }
    }
}

TEST(OptionsFile, LinesAreReadLeniently) {
    struct Case {
        const char* text;
        int speed;
        bool sprint, crouch, reduced;
        const char* error;  // "" for none
    };
    const Case cases[] = {
        {"game_speed=85\n", 85, false, false, false, ""},
        {"  GAME_SPEED = 70% \r\n", 70, false, false, false, ""},
        {"sprint=TOGGLE\ncrouch=toggle\nflashes=Reduced\n", 100, true, true, true, ""},
        {"# a comment\n\nflashes=reduced\n", 100, false, false, true, ""},
        {"game_speed=50\n", 100, false, false, false,
         "Zarvi: options.cfg line 1: game_speed takes 100, 85, 70, not \"50\"; it stays 100\n"},
        {"sprint=maybe\ncrouch=toggle\n", 100, false, true, false,
         "Zarvi: options.cfg line 1: sprint takes hold or toggle, not \"maybe\"; it stays hold\n"},
        {"flashes\n", 100, false, false, false,
         "Zarvi: options.cfg line 1: not a \"name=value\" line; ignored\n"},
        {"colour=red\ngame_speed=85\n", 85, false, false, false,
         "Zarvi: options.cfg line 1: unknown option \"colour\"; ignored\n"},
        {"game_speed=85\ngame_speed=70\n", 85, false, false, false,
         "Zarvi: options.cfg line 2: game_speed is already set on line 1; ignored\n"},
        {"mode=easy\n", 100, false, false, false,
         "Zarvi: options.cfg line 1: mode takes classic or relaxed, not \"easy\"; it stays "
         "classic\n"},
    };
    for (const Case& c : cases) {
        std::string errors;
        const Options o = readOptions(c.text, &errors);
        EXPECT_EQ(o.gameSpeed(), c.speed) << c.text;
        EXPECT_EQ(o.sprintToggles(), c.sprint) << c.text;
        EXPECT_EQ(o.crouchToggles(), c.crouch) << c.text;
        EXPECT_EQ(o.reducedFlashes(), c.reduced) << c.text;
        EXPECT_EQ(errors, c.error) << c.text;
    }
    // Mode and relaxed_offered have no column in the table, so their accepted values are checked
    // here, again with mixed case and spaces around the equals sign.
    const Options relaxed = readOptions("MODE = Relaxed\nrelaxed_offered=yes\n", nullptr);
    EXPECT_EQ(relaxed.mode(), PlayMode::Relaxed);
    EXPECT_TRUE(relaxed.modeOffered());
}

TEST(OptionsFile, StepsCycleAndTheSpeedScalesTheStep) {
    Options o;
    // Stepping forward from the default 100 goes to 85, then 70, and wraps round to 100.
    const int forward[] = {85, 70, 100};
    for (int speed : forward) {
        o.step(Kind::GameSpeed, 1);
        EXPECT_EQ(o.gameSpeed(), speed);
    }
    // One step back from 100 wraps the other way, to 70, and the checks below build on that speed.
    o.step(Kind::GameSpeed, -1);
    EXPECT_EQ(o.gameSpeed(), 70);
    EXPECT_EQ(o.valueText(Kind::GameSpeed), "70%");
    // At 70% a step of 0.02 s becomes 0.02 * 0.7 = 0.014 s. The float comparison allows for
    // rounding.
    EXPECT_FLOAT_EQ(o.simulationStep(0.02f), 0.014f);
    o.setGameSpeed(55);  // not on offer: ignored
    EXPECT_EQ(o.gameSpeed(), 70);
    // With only two values, a step in either direction flips the choice, so -1 from HOLD also
    // lands on TOGGLE.
    o.step(Kind::Sprint, -1);
    EXPECT_EQ(o.valueText(Kind::Sprint), "TOGGLE");
    o.step(Kind::Flashes, 1);
    EXPECT_EQ(o.valueText(Kind::Flashes), "REDUCED");
    EXPECT_EQ(o.valueText(Kind::Crouch), "HOLD");
}

TEST(OptionsFile, SavedThroughATemporaryFileAndLoadedBack) {
    testsupport::TempDir dir;
    const std::string path = dir.file("sub/options.cfg");
    EXPECT_EQ(Options::load(path), Options());  // no file: defaults, nothing written
    EXPECT_FALSE(std::filesystem::exists(path));

    Options o;
    o.setGameSpeed(85);
    o.setCrouchToggles(true);
    ASSERT_TRUE(o.save(path));
    EXPECT_EQ(Options::load(path), o);
    // The temporary file is named after the target with ".tmp" added, and none may be left behind
    // once a save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // A folder where the file should be: refused, reported, nothing else.
    testsupport::CerrCapture capture;
    const std::string blocked = dir.file("blocked");
    std::filesystem::create_directories(blocked);
    EXPECT_FALSE(o.save(blocked));
    EXPECT_EQ(capture.text(), "Zarvi: could not write options to " + blocked + "\n");
}

// A pipe at a player's file is never opened: opening it for reading or
// writing would wait for a writer or reader that never comes.
TEST(PlayerFiles, APipeIsNeverOpened) {
    testsupport::TempProfile profile;
    // mkfifo does not create parent folders, so the folder has to exist before the pipes are made
    // in it.
    std::filesystem::create_directories(profile.path() / "Zarvi");
    for (const std::string& path : {profilefiles::settingsFile(), profilefiles::controlsFile(),
                                    profilefiles::optionsFile()}) {
        // The owner may read and write the pipe, so an open would block instead of failing on
        // permissions. A regression therefore shows up as a hanging test, not as a failed check.
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
        EXPECT_EQ(profilefiles::stateOf(path), profilefiles::FileState::Other);
    }
    testsupport::CerrCapture capture;
    SoundManager sound;
    sound.loadSettings();
    EXPECT_EQ(sound.getResolution(), std::make_pair(1280, 720));
    EXPECT_TRUE(sound.getFullscreen());
    sound.setMusicVolume(50.f);  // the write is refused, the value holds
    EXPECT_EQ(sound.getMusicVolume(), 50.f);
    // With a pipe in place of the file, loading falls back to the default layout, where hop is on
    // Space.
    const Controls controls = Controls::loadOrCreate(profilefiles::controlsFile());
    EXPECT_EQ(controls.key(Action::Hop), K::Space);
    EXPECT_FALSE(controls.save(profilefiles::controlsFile()));
    EXPECT_EQ(Options::load(profilefiles::optionsFile()), Options());
    EXPECT_FALSE(Options().save(profilefiles::optionsFile()));

    const std::string errors = capture.text();
    // Several refusals land in the same capture, so the test looks for fragments and does not
    // compare the whole text.
    EXPECT_NE(errors.find("could not write settings to " + profilefiles::settingsFile()),
              std::string::npos);
    EXPECT_NE(errors.find(profilefiles::controlsFile() + " is not a regular file"),
              std::string::npos);
    EXPECT_NE(errors.find(profilefiles::optionsFile() + " is not a regular file"),
              std::string::npos);
    // The pipe must still be there. A save that renamed its temporary file over the path would
    // have replaced it with a regular file.
    EXPECT_EQ(profilefiles::stateOf(profilefiles::optionsFile()), profilefiles::FileState::Other);
}

TEST(PlayerFiles, TheOptionsFileLiesBesideTheOthers) {
    struct Case {
        std::optional<std::string> appData, userProfile;
        std::string file;
    };
    // APPDATA wins when both variables are set, USERPROFILE comes next with a dotted file name,
    // and with neither the path is relative to the working folder.
    const Case cases[] = {
        {"/p", "/u", "/p/Zarvi/options.cfg"},
        {std::nullopt, "/u", "/u/.zarvi-options.cfg"},
        {std::nullopt, std::nullopt, "zarvi-options.cfg"},
    };
    for (const Case& c : cases) {
        testsupport::ScopedEnv appData("APPDATA", c.appData);
        testsupport::ScopedEnv userProfile("USERPROFILE", c.userProfile);
        EXPECT_EQ(profilefiles::optionsFile(), c.file);
    }
}

TEST(Rebinding, KeysAreUniqueAndTheFixedOnesStay) {
    struct Case {
        Action action;
        K::Key key;
        const char* refusal;  // "" when bound
    };
    // The rows run in order on one Controls object, so each depends on the bindings before it. W
    // is free for move_down in the last row only because the first row moved move_up to Z.
    const Case cases[] = {
        {Action::MoveUp, K::Z, ""},
        {Action::MoveLeft, K::Q, ""},
        {Action::MoveUp, K::Z, ""},  // the same key again
        {Action::Sprint, K::Space, "Space is already bound to hop"},
        {Action::Fire, K::Z, "Z is already bound to move_up"},
        {Action::Hop, K::Escape, "Escape is kept for the pause menu and cannot be bound"},
        {Action::Hop, K::Tilde, "Grave opens the console and cannot be bound"},
        {Action::Hop, K::Unknown, "That key has no name in the controls file"},
        {Action::MoveDown, K::W, ""},  // free since move_up moved
    };
    Controls controls;
    for (const Case& c : cases) {
        const K::Key before = controls.key(c.action);
        EXPECT_EQ(controls.bindKey(c.action, c.key), c.refusal) << Controls::keyName(c.key);
        // `*c.refusal` is the first character of the message, which is zero for "". A refused key
        // must therefore leave the old binding, and an accepted one must replace it.
        EXPECT_EQ(controls.key(c.action), *c.refusal ? before : c.key);
    }
}

TEST(Rebinding, PadButtonsAreUniqueWithinTheirGroup) {
    struct Case {
        PadAction action;
        int button;
        const char* refusal;
    };
    // These rows share one object too. Fire and talk clash over button 3, and confirm and back
    // over button 1, but a button may serve one action in each group.
    const Case cases[] = {
        {PadAction::Fire, 3, "Y is already bound to pad_talk"},
        {PadAction::Fire, 8, ""},
        {PadAction::Confirm, 1, "B is already bound to pad_back"},
        {PadAction::Confirm, 2, ""},  // X: fire's old button, another group
        {PadAction::Back, 7, "Start is kept for the pause menu and cannot be bound"},
        {PadAction::Hop, 40, "That button cannot be bound"},
    };
    Controls controls;
    for (const Case& c : cases) {
        const int before = controls.padButton(c.action);
        EXPECT_EQ(controls.bindPadButton(c.action, c.button), c.refusal);
        EXPECT_EQ(controls.padButton(c.action), *c.refusal ? before : c.button);
    }
    controls.setScreenShake(false);
    // Moves hop off its default so that the reset has a key to restore. The table has already left
    // fire on button 8, which makes the later check for button 2 meaningful.
    controls.bindKey(Action::Hop, K::J);
    controls.resetBindings();
    EXPECT_EQ(controls.key(Action::Hop), K::Space);
    EXPECT_EQ(controls.padButton(PadAction::Fire), 2);
    EXPECT_FALSE(controls.screenShake());  // not a binding: stays
}

TEST(Rebinding, TheFileKeepsThePlayersLinesAndReadsBackTheSame) {
    Controls controls;
    controls.bindKey(Action::MoveUp, K::Z);
    controls.setScreenShake(false);
    // The old text mixes lines to keep with lines to drop: an unknown name and a second move_up.
    // Since both vanish, screen_shake moves up from the eighth line to the sixth, index 5 below.
    std::istringstream old("# my keys\nmove_up = W\n\n# hop on space\nhop=Space\nbogus=1\n"
                           "move_up=Up\nscreen_shake=1\n");
    const std::string text = controls.rewrite(old);
    const std::vector<std::string> lines = testsupport::linesOf(text);
    // Guards the indexing below. The count is a minimum, so the rewrite may add lines for settings
    // the old text did not mention.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "# my keys");
    // The line keeps its place but takes the current binding, and the spaces around the equals
    // sign are gone.
    EXPECT_EQ(lines[1], "move_up=Z");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "# hop on space");
    EXPECT_EQ(lines[4], "hop=Space");
    EXPECT_EQ(lines[5], "screen_shake=0");
    EXPECT_EQ(text.find("bogus"), std::string::npos);
    EXPECT_EQ(text.find("=Up"), std::string::npos);

    // The lenient reader takes it back whole, without a complaint.
    testsupport::CerrCapture capture;
    // This object starts from the defaults, so Z for move_up and the disabled shake can only have
    // come from the rewritten text. Writing out both objects then compares all the settings that
    // the file holds.
    Controls back;
    std::istringstream in(text);
    back.read(in, "controls.cfg");
    EXPECT_EQ(capture.text(), "");
    std::ostringstream a, b;
    controls.write(a);
    back.write(b);
    EXPECT_EQ(a.str(), b.str());

    // No file yet: the full default layout with its header.
    std::istringstream none;
    std::ostringstream full;
    controls.write(full);
    // An empty stream stands in for the absent file, and the result must equal what write() gives,
    // character for character.
    EXPECT_EQ(controls.rewrite(none), full.str());
}
