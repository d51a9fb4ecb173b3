// The build installed into a temporary prefix: where each file goes, that
// the desktop's own validators accept the desktop entry and the metainfo,
// how the launchers pass on what the player typed, and the installed game
// started from its desktop entry in another folder, on an X server of the
// test's own.
#include "install/InstallSupport.hpp"
#include "support/Files.hpp"
#include "support/TempFolder.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using installtest::Background;
using installtest::Install;
using installtest::run;
using installtest::shellWord;
using installtest::XServer;
namespace fs = std::filesystem;

const char* const kWindowedSettings =
    "music_volume=35\nsfx_volume=80\nres_width=1280\nres_height=720\nfullscreen=0\n";

bool isExecutable(const fs::path& file) {
    std::error_code ec;
    const fs::perms p = fs::status(file, ec).permissions();
    return !ec && fs::is_regular_file(file) && (p & fs::perms::others_exec) != fs::perms::none;
}

// Every file under `root`, relative to it.
std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) out.insert(fs::relative(it->path(), root).string());
    return out;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(InstallTest, PutsEachFileWhereADesktopLooksForIt) {
    Install install;
    ASSERT_TRUE(install.ok()) << install.log();

    const struct {
        const char* path;
        bool executable;
    } expected[] = {
        {"bin/zarvi", true},
        {"bin/zarvi-map", true},
        {"libexec/zarvi/zarvi", true},
        {"libexec/zarvi/zarvi-map", true},
        {"share/applications/io.github.zarvigame.zarvi.desktop", false},
        {"share/metainfo/io.github.zarvigame.zarvi.metainfo.xml", false},
        {"share/man/man6/zarvi.6.gz", false},
        {"share/man/man6/zarvi-map.6.gz", false},
        {"share/doc/zarvi/copyright", false},
        {"share/doc/zarvi/changelog.gz", false},
        {"share/zarvi/assets/fonts/PressStart2P-Regular.ttf", false},
        {"share/zarvi/assets/fonts/PressStart2P-OFL.txt", false},
        {"share/zarvi/assets/fonts/DejaVuSans.ttf", false},
        {"share/zarvi/assets/fonts/DejaVuSans-copyright.txt", false},
    };
    for (const auto& e : expected) {
        EXPECT_TRUE(fs::is_regular_file(install / e.path)) << e.path;
        EXPECT_EQ(isExecutable(install / e.path), e.executable) << e.path;
    }

    // Every generated asset, and nothing else (no build stamp).
    std::set<std::string> built = filesUnder(fs::path(ZARVI_BINARY_DIR) / "assets");
    built.erase(".generated");
    EXPECT_EQ(filesUnder(install.dataDir() / "assets"), built);

    // A default map would replace every level's generated map.
    EXPECT_FALSE(fs::exists(install.dataDir() / "maps" / "default.zarvi"));

    // The window icon at each size of the icon theme.
    sf::Image windowIcon;
    ASSERT_TRUE(windowIcon.loadFromFile(std::string(ZARVI_BINARY_DIR) + "/assets/ui/icon.png"));
    for (unsigned size : {16u, 32u, 48u, 64u, 128u, 256u}) {
        const std::string edge = std::to_string(size);
        const fs::path file = install / ("share/icons/hicolor/" + edge + "x" + edge +
                                         "/apps/io.github.zarvigame.zarvi.png");
        sf::Image icon;
        ASSERT_TRUE(icon.loadFromFile(file.string())) << file;
        ASSERT_EQ(icon.getSize(), sf::Vector2u(size, size)) << file;
        // Centre pixel and a pixel of the outline match the window icon.
        for (sf::Vector2u at : {sf::Vector2u(16, 16), sf::Vector2u(10, 2)})
            EXPECT_EQ(icon.getPixel(at.x * size / 32, at.y * size / 32),
                      windowIcon.getPixel(at.x, at.y))
                << file << " at " << at.x << "," << at.y;
    }
}

TEST(InstallTest, DesktopEntryAndMetainfoPassTheirValidators) {
    Install install;
    ASSERT_TRUE(install.ok()) << install.log();

    const fs::path entry = install.desktopEntry();
    const installtest::CommandResult desktop = run("desktop-file-validate " + shellWord(entry));
    EXPECT_EQ(desktop.status, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "");
    const fs::path metainfo = install / "share/metainfo/io.github.zarvigame.zarvi.metainfo.xml";
    const installtest::CommandResult appstream =
        run("appstreamcli validate --pedantic --no-net " + shellWord(metainfo));
    EXPECT_EQ(appstream.status, 0) << appstream.output;
    EXPECT_FALSE(contains(appstream.output, "hint")) << appstream.output;

    EXPECT_EQ(installtest::desktopValue(entry, "Name"), "Zarvi");
    EXPECT_NE(installtest::desktopValue(entry, "Comment"), "");
    EXPECT_EQ(installtest::desktopValue(entry, "Categories"), "Game;ActionGame;");
    EXPECT_EQ(installtest::desktopValue(entry, "Exec"), (install / "bin/zarvi").string());
    const std::string icon = installtest::desktopValue(entry, "Icon");
    EXPECT_TRUE(fs::exists(install / ("share/icons/hicolor/256x256/apps/" + icon + ".png")))
        << icon;

    const std::string xml = testsupport::readText(metainfo);
    EXPECT_TRUE(contains(xml, "<launchable type=\"desktop-id\">" + entry.filename().string() +
                                  "</launchable>"));
    EXPECT_TRUE(contains(xml, "<icon type=\"stock\">" + icon + "</icon>"));
    EXPECT_TRUE(contains(xml, "<id>" + icon + "</id>"));
    EXPECT_TRUE(
        contains(xml, "<project_license>MIT AND OFL-1.1 AND Bitstream-Vera</project_license>"));

    // Each screenshot the metadata lists is a picture of the source tree's
    // docs/screenshots/ (the README shows the same ones).
    const std::string readme = testsupport::readText(fs::path(ZARVI_SOURCE_DIR) / "README.md");
    int screenshots = 0;
    for (std::size_t at = xml.find("docs/screenshots/"); at != std::string::npos;
         at = xml.find("docs/screenshots/", at + 1)) {
        const std::string file = xml.substr(at, xml.find('<', at) - at);
        sf::Image picture;
        EXPECT_TRUE(picture.loadFromFile(std::string(ZARVI_SOURCE_DIR) + "/" + file)) << file;
        EXPECT_EQ(picture.getSize(), sf::Vector2u(1280, 720)) << file;
        EXPECT_TRUE(contains(readme, "(" + file + ")")) << file;
        ++screenshots;
    }
    EXPECT_EQ(screenshots, 3);
}

// ---- the launchers, with stand-ins that report how they were started

namespace {

// What a stand-in for an installed program saw: its working folder, APPDATA
// and its arguments.
struct Seen {
    std::string workingDir;
    std::string appData;
    std::vector<std::string> args;
};

class LauncherFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(install.ok()) << install.log();
        // The stand-ins write what they see, one item a line.
        for (const char* program : {"zarvi", "zarvi-map"})
            testsupport::writeText(install / ("libexec/zarvi/" + std::string(program)),
                                   "#!/bin/sh\n"
                                   "{ pwd; echo \"${APPDATA-unset}\"; for a; do echo \"[$a]\"; "
                                   "done; } > \"$SEEN\"\n");
        run("chmod +x " + shellWord(install / "libexec/zarvi/zarvi") + " " +
            shellWord(install / "libexec/zarvi/zarvi-map"));
        fs::create_directories(start.path / "my maps");
    }

    // Runs an installed launcher from `start` with a clean environment plus
    // `env` ("NAME=value" each) and returns what the stand-in saw.
    Seen launch(const std::string& program, const std::vector<std::string>& args,
                const std::vector<std::string>& env) {
        std::string command = "cd " + shellWord(start.path) + " && env -i PATH=/usr/bin:/bin";
        for (const std::string& e : env) command += " " + shellWord(e);
        command += " SEEN=" + shellWord(seenFile) + " " + shellWord(install / ("bin/" + program));
        for (const std::string& a : args) command += " " + shellWord(a);
        const installtest::CommandResult r = run(command);
        EXPECT_EQ(r.status, 0) << r.output;
        Seen s;
        const std::vector<std::string> lines =
            testsupport::linesOf(testsupport::readText(seenFile));
        if (lines.size() < 2) return s;
        s.workingDir = lines[0];
        s.appData = lines[1];
        for (std::size_t i = 2; i < lines.size(); ++i)
            s.args.push_back(lines[i].substr(1, lines[i].size() - 2));
        return s;
    }

    // `text` with "{start}" replaced by the folder the launcher starts in
    // and "{home}" by the home folder.
    std::string expand(std::string text) const {
        for (const auto& [key, value] :
             {std::pair<std::string, std::string>{"{start}", start.path.string()},
              {"{home}", home.path.string()}})
            for (std::size_t at; (at = text.find(key)) != std::string::npos;)
                text.replace(at, key.size(), value);
        return text;
    }

    Install install;
    testsupport::TempDir start;
    testsupport::TempDir home;
    testsupport::TempDir scratch;
    std::string seenFile = scratch.file("seen.txt");
};

struct ArgsCase {
    const char* name;
    const char* program;
    std::vector<std::string> args;
    std::vector<std::string> expected;  // with {start}
    bool inDataDir;                     // else in the folder it was started in
};

void PrintTo(const ArgsCase& c, std::ostream* os) { *os << c.name; }

class LauncherArgs : public LauncherFixture, public ::testing::WithParamInterface<ArgsCase> {};

}  // namespace

// The game plays the first "--map PATH" or "--map=PATH"; that path, and
// only that one, is made absolute from where the player typed it.
TEST_P(LauncherArgs, PassesTheArgumentsAsTheProgramMeansThem) {
    const ArgsCase& c = GetParam();
    const Seen seen = launch(c.program, c.args, {"HOME=" + home.path.string()});
    std::vector<std::string> expected;
    for (const std::string& e : c.expected) expected.push_back(expand(e));
    EXPECT_EQ(seen.args, expected);
    const fs::path where = c.inDataDir ? install.dataDir() : start.path;
    std::error_code ec;
    EXPECT_EQ(fs::canonical(seen.workingDir, ec), fs::canonical(where)) << seen.workingDir;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherArgs,
    ::testing::Values(
        ArgsCase{"NoArguments", "zarvi", {}, {}, true},
        ArgsCase{"MapThenRelativePath",
                 "zarvi",
                 {"--map", "my maps/a b.zarvi"},
                 {"--map", "{start}/my maps/a b.zarvi"},
                 true},
        ArgsCase{"MapEqualsRelativePath",
                 "zarvi",
                 {"--map=levels/x.zarvi"},
                 {"--map={start}/levels/x.zarvi"},
                 true},
        ArgsCase{"AbsolutePathStays",
                 "zarvi",
                 {"--map", "/srv/maps/x.zarvi"},
                 {"--map", "/srv/maps/x.zarvi"},
                 true},
        ArgsCase{"EmptyPathStaysEmpty", "zarvi", {"--map="}, {"--map="}, true},
        ArgsCase{"EmptyNextArgumentStaysEmpty", "zarvi", {"--map", ""}, {"--map", ""}, true},
        ArgsCase{"MapAsLastArgumentIsLeftAlone", "zarvi", {"x", "--map"}, {"x", "--map"}, true},
        ArgsCase{"OnlyTheFirstMapCounts",
                 "zarvi",
                 {"-v", "--map", "a.zarvi", "--map=b.zarvi", "--map", "c.zarvi"},
                 {"-v", "--map", "{start}/a.zarvi", "--map=b.zarvi", "--map", "c.zarvi"},
                 true},
        ArgsCase{"FirstMatchMayBeTheAttachedForm",
                 "zarvi",
                 {"--map=a.zarvi", "--map", "b.zarvi"},
                 {"--map={start}/a.zarvi", "--map", "b.zarvi"},
                 true},
        ArgsCase{"MapAfterMapIsThePath",
                 "zarvi",
                 {"--map", "--map=b.zarvi"},
                 {"--map", "{start}/--map=b.zarvi"},
                 true},
        ArgsCase{"MapToolRendersInTheDataFolder",
                 "zarvi-map",
                 {"render", "my maps/a.zarvi", "out.png"},
                 {"render", "{start}/my maps/a.zarvi", "{start}/out.png"},
                 true},
        ArgsCase{"MapToolWritesWhereThePlayerIs",
                 "zarvi-map",
                 {"gen", "cave", "my maps/c.zarvi"},
                 {"gen", "cave", "my maps/c.zarvi"},
                 false}),
    [](const ::testing::TestParamInfo<ArgsCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

namespace {

struct SettingsCase {
    const char* name;
    std::vector<std::string> env;  // with {home}
    const char* appData;           // what the game sees, with {home}; "unset"
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class LauncherSettings : public LauncherFixture,
                         public ::testing::WithParamInterface<SettingsCase> {};

}  // namespace

// The game keeps its settings in $APPDATA/Zarvi, else in $USERPROFILE, else
// in its working folder, which for the installed game is the shared data
// folder: the launcher then points APPDATA at the user's configuration
// folder.
TEST_P(LauncherSettings, SettingsGoToTheUsersConfigurationFolder) {
    const SettingsCase& c = GetParam();
    std::vector<std::string> env;
    for (const std::string& e : c.env) env.push_back(expand(e));
    EXPECT_EQ(launch("zarvi", {}, env).appData, expand(c.appData));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherSettings,
    ::testing::Values(
        SettingsCase{"HomeConfig", {"HOME={home}"}, "{home}/.config"},
        SettingsCase{"XdgConfigHome", {"HOME={home}", "XDG_CONFIG_HOME=/cfg"}, "/cfg"},
        SettingsCase{"RelativeXdgConfigHomeIsIgnored",
                     {"HOME={home}", "XDG_CONFIG_HOME=cfg"},
                     "{home}/.config"},
        SettingsCase{"AppDataWins", {"HOME={home}", "APPDATA=/roaming"}, "/roaming"},
        SettingsCase{"EmptyAppDataStillCounts", {"HOME={home}", "APPDATA="}, ""},
        SettingsCase{"UserProfileWins", {"HOME={home}", "USERPROFILE=/profile"}, "unset"},
        SettingsCase{"NoHome", {}, "unset"}),
    [](const ::testing::TestParamInfo<SettingsCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

// ---- the installed game itself, in a window

namespace {

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(install.ok()) << install.log();
        ASSERT_TRUE(x.running()) << "Xvfb did not start";
        testsupport::writeText(home.path / ".config/Zarvi/zarvi.cfg", kWindowedSettings);
    }

    // Starts `command` from the player's folder with a home of its own and
    // none of the variables that move the settings file; waits for the
    // window and gives it the keyboard.
    void start(const std::string& command) {
        game = std::make_unique<Background>(
            "cd " + shellWord(player.path) +
                " && exec env -u APPDATA -u USERPROFILE -u XDG_CONFIG_HOME HOME=" +
                shellWord(home.path) + " DISPLAY=" + x.name() +
                " PATH=" + shellWord((install / "bin").string() + ":/usr/bin:/bin") + " " + command,
            logFile);
        window = x.waitForWindow("Zarvi", 30.0);
        ASSERT_NE(window, "") << log();
        x.xdotool("windowmove " + window + " 0 0");
        x.xdotool("mousemove 640 360");
        x.xdotool("windowfocus " + window);
    }

    void keys(const std::string& names) { x.xdotool("key --delay 250 " + names); }
    std::string log() const { return testsupport::readText(logFile); }

    Install install;
    XServer x;
    testsupport::TempDir home;
    testsupport::TempDir player;
    testsupport::TempDir scratch;
    fs::path logFile = scratch.path / "game.log";
    std::unique_ptr<Background> game;
    std::string window;
};

}  // namespace

// The desktop entry's command, run in another folder: the game runs in its
// data folder and finds every asset, opens the window its settings file
// asks for, and writes the settings back to the user's configuration folder
// and nowhere else.
TEST_F(InstalledGame, StartsFromItsDesktopEntryInAnotherFolder) {
    start(installtest::desktopValue(install.desktopEntry(), "Exec"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(game->workingDir(), fs::canonical(install.dataDir()));

    const installtest::CommandResult geometry = x.xdotool("getwindowgeometry --shell " + window);
    EXPECT_TRUE(contains(geometry.output, "WIDTH=1280\n")) << geometry.output;
    EXPECT_TRUE(contains(geometry.output, "HEIGHT=720\n")) << geometry.output;

    // SETTINGS, then the music volume up by 5.
    const fs::path settings = home.path / ".config/Zarvi/zarvi.cfg";
    keys("Down Return Right");
    EXPECT_TRUE(installtest::waitFor(10.0, [&] {
        return contains(testsupport::readText(settings), "music_volume=40\n");
    })) << testsupport::readText(settings);
    EXPECT_TRUE(game->alive());
    game->stop();

    EXPECT_EQ(filesUnder(player.path), std::set<std::string>{});
    EXPECT_FALSE(fs::exists(install.dataDir() / "zarvi.cfg"));
    const std::string err = log();
    EXPECT_FALSE(contains(err, "Failed to load")) << err;
    EXPECT_FALSE(contains(err, "[icon] FAILED")) << err;
    EXPECT_TRUE(contains(err, "[icon] setIcon called, size=32x32")) << err;
}

// "zarvi --map PATH" typed in a terminal, with PATH relative to the
// player's folder: the game, running in its data folder, still reads that
// file. (A file of only the map magic is a map file that fails to load, and
// the game says so.)
TEST_F(InstalledGame, PlaysAMapNamedFromThePlayersFolder) {
    testsupport::writeText(player.path / "my maps/magic.zarvi", "ZARVI2");
    start("zarvi --map 'my maps/magic.zarvi'");
    ASSERT_FALSE(HasFatalFailure());
    keys("Return");  // START
    EXPECT_TRUE(installtest::waitFor(10.0, [&] {
        return contains(log(), "[MapIO] bad map dimensions 0x0");
    })) << log();
    EXPECT_TRUE(game->alive());
}
