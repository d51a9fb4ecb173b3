/*
 * Covers how SoundManager keeps its settings: where the file lies, how its key=value lines are
 * parsed and limited, what the setters write back and how values reach the window globals. Setters
 * save at once, and the resolution and full-screen getters consult the file before the first load,
 * so the order of setters, writes to the file and loads decides what a test sees. One table of
 * cases runs through both the file and the stream form of loading, which holds the two to the same
 * rules.
 */
#include "app/WindowSettings.hpp"
#include "audio/SoundManager.hpp"

#include "AudioTestSupport.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace audiotest;

namespace {

// Every test points the profile variables into its own temporary folder and
// works from another one, so the real profile is never read or written.
class SettingsFile : public ::testing::Test {
protected:
    // Initialization follows the declaration order below, so folder must stay the first member:
    // the paths of the others are built from it, and it is destroyed after them. The comma
    // expression creates the game folder before ScopedCwd gets its path.
    SettingsFile()
        : appData("APPDATA", (folder / "appdata").string()),
          userProfile("USERPROFILE", (folder / "profile").string()),
          cwd((fs::create_directories(folder / "game"), folder / "game")) {
        // The globals outlive a single test. A size of 1 lies below the lower limits of 640 and
        // 360, so no load can produce it and sizes left unwritten show up.
        gWindowWidth = 1;
        gWindowHeight = 1;
        gFullscreen = false;
    }

    // Only a path: the fixture does not create appdata, so its existence later shows that
    // something was written.
    fs::path configFile() const { return folder / "appdata" / "Zarvi" / "zarvi.cfg"; }

    TempDir folder;
    ScopedEnv appData;
    ScopedEnv userProfile;
    ScopedCwd cwd;
};

// The expected values are what a new manager holds after loading. Where a file gives no usable
// number, that is the default: 35, 80, 1280 by 720 and full screen.
struct LoadCase {
    const char* name;
    std::optional<std::string> file;  // no value: no file at all
    float music;
    float sfx;
    int width;
    int height;
    bool fullscreen;
};

std::ostream& operator<<(std::ostream& out, const LoadCase& c) { return out << c.name; }

// Volumes are clamped to 0..100, widths to 640..7680 and heights to 360..4320; 800.9 is cut to
// 800. Full screen is on for a number other than zero, even 0.001, so it is not cut to an integer
// first. The first line with a key decides even if unreadable: sfx_volume=loud hides the later 50
// and leaves 80. The value starts after the first equals sign, so "=20" has no leading number
// while "20=30" gives 20. Numbers outside the float range, 1e999 or 1e-60, count as unreadable,
// but inf is clamped.
const LoadCase kLoadCases[] = {
    {"NoFile", std::nullopt, 35, 80, 1280, 720, true},
    {"EmptyFile", std::string(""), 35, 80, 1280, 720, true},
    {"AllFiveInOtherOrder",
     std::string(
         "fullscreen=0\nres_height=1080\nres_width=1920\nsfx_volume=12.5\nmusic_volume=60\n"),
     60, 12.5f, 1920, 1080, false},
    {"MusicAboveRange", std::string("music_volume=150\n"), 100, 80, 1280, 720, true},
    {"MusicBelowRange", std::string("music_volume=-5\n"), 0, 80, 1280, 720, true},
    {"SfxAboveRange", std::string("sfx_volume=101\n"), 35, 100, 1280, 720, true},
    {"WidthBelowRange", std::string("res_width=100\n"), 35, 80, 640, 720, true},
    {"WidthTruncated", std::string("res_width=800.9\n"), 35, 80, 800, 720, true},
    {"HeightAboveRange", std::string("res_height=9999\n"), 35, 80, 1280, 4320, true},
    {"HeightJustBelowRange", std::string("res_height=359.9\n"), 35, 80, 1280, 360, true},
    {"WidthAboveRange", std::string("res_width=100000\n"), 35, 80, 7680, 720, true},
    {"FullscreenZero", std::string("fullscreen=0\n"), 35, 80, 1280, 720, false},
    {"FullscreenTwo", std::string("fullscreen=2\n"), 35, 80, 1280, 720, true},
    {"FullscreenMinusOne", std::string("fullscreen=-1\n"), 35, 80, 1280, 720, true},
    {"FullscreenFraction", std::string("fullscreen=0.001\n"), 35, 80, 1280, 720, true},
    {"BlanksTabsAndCarriageReturn", std::string("  \tmusic_volume \t=  72.5 \t\r\n"), 72.5f, 80,
     1280, 720, true},
    {"UnreadableFirstLineHidesLaterOne", std::string("sfx_volume=loud\nsfx_volume=50\n"), 35, 80,
     1280, 720, true},
    {"FirstOfTwoValidLinesWins", std::string("res_width=1920\nres_width=1024\n"), 35, 80, 1920, 720,
     true},
    {"EmptyLinesAndLinesWithoutEquals", std::string("\n\nmusic volume 10\n=\nmusic_volume=40\n\n"),
     40, 80, 1280, 720, true},
    {"LeadingNumberBeforeLetters", std::string("music_volume=35abc\nsfx_volume=42 percent\n"), 35,
     42, 1280, 720, true},
    {"KeysAreCaseSensitive", std::string("MUSIC_VOLUME=10\nSfx_Volume=10\n"), 35, 80, 1280, 720,
     true},
    {"EmptyValue", std::string("music_volume=\nsfx_volume=   \n"), 35, 80, 1280, 720, true},
    {"SecondEqualsBelongsToValue", std::string("music_volume==20\nsfx_volume=20=30\n"), 35, 20,
     1280, 720, true},
    {"NumberOutOfFloatRange", std::string("music_volume=1e999\nsfx_volume=1e-60\n"), 35, 80, 1280,
     720, true},
    {"InfinityClamps", std::string("music_volume=inf\nres_width=-inf\n"), 100, 80, 640, 720, true},
    // Not a number is no number: the volume must not become NaN.
    {"NotANumber", std::string("music_volume=nan\nres_width=nan\n"), 35, 80, 1280, 720, true},
    {"ExponentAndSign", std::string("music_volume=+5e1\nres_height=1.08e3\n"), 50, 80, 1280, 1080,
     true},
    {"WindowsLineEndingsEverywhere",
     std::string("music_volume=20\r\nsfx_volume=30\r\nres_width=1600\r\nres_height="
                 "900\r\nfullscreen=0\r\n"),
     20, 30, 1600, 900, false},
    {"NoLineBreakAtEnd", std::string("music_volume=66"), 66, 80, 1280, 720, true},
};

// SettingsFile already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class SettingsLoad : public SettingsFile, public ::testing::WithParamInterface<LoadCase> {
protected:
    // The case's values in the manager's fields and the window globals.
    static void expectLoaded(const SoundManager& sound, const LoadCase& c) {
        EXPECT_FLOAT_EQ(sound.getMusicVolume(), c.music);
        EXPECT_FLOAT_EQ(sound.getSfxVolume(), c.sfx);
        EXPECT_EQ(sound.getResolution(), std::make_pair(c.width, c.height));
        EXPECT_EQ(sound.getFullscreen(), c.fullscreen);
        EXPECT_EQ(gWindowWidth, unsigned(c.width));
        EXPECT_EQ(gWindowHeight, unsigned(c.height));
        EXPECT_EQ(gFullscreen, c.fullscreen);
    }
};

TEST_P(SettingsLoad, ReadsFileIntoFieldsAndWindowGlobals) {
    const LoadCase& c = GetParam();
    if (c.file) writeText(configFile(), *c.file);

    SoundManager sound;
    sound.loadSettings();
    expectLoaded(sound, c);

    // Once loaded, the fields hold the values even without the file.
    std::error_code ignored;
    fs::remove(configFile(), ignored);
    EXPECT_EQ(sound.getResolution(), std::make_pair(c.width, c.height));
    EXPECT_EQ(sound.getFullscreen(), c.fullscreen);
}

TEST_P(SettingsLoad, TextInMemoryReadsLikeTheFile) {
    const LoadCase& c = GetParam();
    // A stream cannot be absent, so NoFile becomes empty text here; both are expected to give the
    // defaults.
    std::istringstream in(c.file.value_or(std::string()));
    SoundManager sound;
    sound.loadSettings(in);
    expectLoaded(sound, c);
    EXPECT_FALSE(fs::exists(configFile()));
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsLoad, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST_F(SettingsFile, MissingKeysKeepTheValuesAlreadyHeld) {
    SoundManager sound;
    sound.setMusicVolume(10);
    sound.setResolution(1600, 900);
    // Has to follow the setters, since each of them saves all five lines. This replaces them by a
    // single key, so the other values can only come from the fields.
    writeText(configFile(), "sfx_volume=20\n");
    sound.loadSettings();
    EXPECT_FLOAT_EQ(sound.getMusicVolume(), 10);
    EXPECT_FLOAT_EQ(sound.getSfxVolume(), 20);
    EXPECT_EQ(sound.getResolution(), std::make_pair(1600, 900));
}

TEST_F(SettingsFile, WindowSetupSeesTheFileBeforeAnythingIsLoaded) {
    writeText(configFile(), "res_width=1920\nres_height=1080.7\nfullscreen=0\n");
    SoundManager sound;  // nothing loaded yet: the fields hold the defaults
    EXPECT_EQ(sound.getResolution(), std::make_pair(1920, 1080));
    EXPECT_FALSE(sound.getFullscreen());

    // The second answer follows the changed file, so the first one was not kept in the fields.
    // 99999 is clamped to 7680, oops leaves the default 720, and the missing fullscreen line gives
    // true again.
    writeText(configFile(), "res_width=99999\nres_height=oops\n");
    EXPECT_EQ(sound.getResolution(), std::make_pair(7680, 720));
    EXPECT_TRUE(sound.getFullscreen());
}

TEST_F(SettingsFile, WritesExactlyTheFiveLinesInOrder) {
    SoundManager sound;
    sound.setMusicVolume(72.5f);
    EXPECT_EQ(readText(configFile()),
              "music_volume=72.5\nsfx_volume=80\nres_width=1280\nres_height=720\nfullscreen=1\n");

    // Values go out with six significant digits, so 100 / 3 is stored as 33.3333 and reading it
    // back does not give exactly the same float.
    sound.setSfxVolume(100.f / 3.f);
    sound.setResolution(1920, 1080);
    sound.setFullscreen(false);
    EXPECT_EQ(
        readText(configFile()),
        "music_volume=72.5\nsfx_volume=33.3333\nres_width=1920\nres_height=1080\nfullscreen=0\n");
}

TEST_F(SettingsFile, WritingToAStreamGivesTheFilesText) {
    SoundManager sound;
    sound.setSfxVolume(100.f / 3.f);
    sound.setResolution(1920, 1080);
    sound.setFullscreen(false);
    std::ostringstream out;
    EXPECT_TRUE(sound.saveSettings(out));
    EXPECT_EQ(out.str(), readText(configFile()));
    EXPECT_EQ(
        out.str(),
        "music_volume=35\nsfx_volume=33.3333\nres_width=1920\nres_height=1080\nfullscreen=0\n");

    std::ostringstream broken;
    broken.setstate(std::ios::badbit);
    EXPECT_FALSE(sound.saveSettings(broken));
}

TEST_F(SettingsFile, WrittenValuesReadBackTheSame) {
    {
        // The inner scope ends the first manager before the second one loads, so the values travel
        // through the file alone.
        SoundManager sound;
        sound.setMusicVolume(12.25f);
        sound.setSfxVolume(0.f);
        sound.setResolution(2560, 1440);
        sound.setFullscreen(false);
    }
    SoundManager again;
    again.loadSettings();
    EXPECT_FLOAT_EQ(again.getMusicVolume(), 12.25f);
    EXPECT_FLOAT_EQ(again.getSfxVolume(), 0.f);
    EXPECT_EQ(again.getResolution(), std::make_pair(2560, 1440));
    EXPECT_FALSE(again.getFullscreen());
}

TEST_F(SettingsFile, SettersClampStoreAndMirrorIntoGlobals) {
    struct Case {
        float volume;
        float kept;
    };
    for (const Case& c :
         {Case{150, 100}, Case{-5, 0}, Case{100, 100}, Case{0, 0}, Case{55.5f, 55.5f}}) {
        SoundManager sound;
        sound.setMusicVolume(c.volume);
        sound.setSfxVolume(c.volume);
        EXPECT_FLOAT_EQ(sound.getMusicVolume(), c.kept) << c.volume;
        EXPECT_FLOAT_EQ(sound.getSfxVolume(), c.kept) << c.volume;
    }

    struct Resolution {
        int width;
        int height;
        int keptWidth;
        int keptHeight;
    };
    // Width and height are clamped separately: 100 by 9999 becomes 640 by 4320, each side moved to
    // its own limit. Values on a limit, such as 640 by 360, stay as they are.
    for (const Resolution& r : {Resolution{100, 9999, 640, 4320}, Resolution{10000, 100, 7680, 360},
                                Resolution{640, 360, 640, 360}, Resolution{-1, -1, 640, 360},
                                Resolution{1366, 768, 1366, 768}}) {
        SoundManager sound;
        sound.setResolution(r.width, r.height);
        EXPECT_EQ(sound.getResolution(), std::make_pair(r.keptWidth, r.keptHeight));
        EXPECT_EQ(gWindowWidth, unsigned(r.keptWidth));
        EXPECT_EQ(gWindowHeight, unsigned(r.keptHeight));
        // The line break in the search text ends the number, so 640 would not be found in 6400.
        EXPECT_NE(readText(configFile()).find("res_width=" + std::to_string(r.keptWidth) + "\n"),
                  std::string::npos);
    }

    SoundManager sound;
    sound.setFullscreen(false);
    EXPECT_FALSE(gFullscreen);
    EXPECT_FALSE(sound.getFullscreen());
    sound.setFullscreen(true);
    EXPECT_TRUE(gFullscreen);
    EXPECT_NE(readText(configFile()).find("fullscreen=1\n"), std::string::npos);
}

TEST_F(SettingsFile, NotANumberDoesNotReachTheVolumes) {
    SoundManager sound;
    sound.setMusicVolume(40);
    // Ordered comparisons with NaN are false, so a clamp made of them could let it through. The
    // earlier 40 tells a kept value from a reset to the default 35.
    sound.setMusicVolume(std::nanf(""));
    sound.setSfxVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(sound.getMusicVolume(), 40);
    EXPECT_FLOAT_EQ(sound.getSfxVolume(), 80);
}

struct PathCase {
    const char* name;
    std::optional<std::string> appData;      // relative to the test folder
    std::optional<std::string> userProfile;  // relative to the test folder
    const char* expectedFile;                // relative to the test folder
};

std::ostream& operator<<(std::ostream& out, const PathCase& c) { return out << c.name; }

// APPDATA comes first and gets a subfolder, made if needed; USERPROFILE is next and takes a dot
// file directly; with neither set, the file lies in the working directory.
const PathCase kPathCases[] = {
    {"AppDataWins", std::string("appdata"), std::string("profile"), "appdata/Zarvi/zarvi.cfg"},
    {"AppDataAlone", std::string("appdata"), std::nullopt, "appdata/Zarvi/zarvi.cfg"},
    {"AppDataFoldersAreCreated", std::string("deep/er/appdata"), std::nullopt,
     "deep/er/appdata/Zarvi/zarvi.cfg"},
    {"UserProfileAlone", std::nullopt, std::string("profile"), "profile/.zarvi.cfg"},
    {"NeitherSet", std::nullopt, std::nullopt, "game/zarvi.cfg"},
};

// Not built on SettingsFile, whose constructor sets both variables; each case has to start from
// its own pair.
class SettingsPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPath, FileGoesWhereTheEnvironmentSays) {
    const PathCase& c = GetParam();
    TempDir folder;
    fs::create_directories(folder / "game");
    fs::create_directories(folder / "profile");
    auto under = [&](const std::optional<std::string>& relative) -> std::optional<std::string> {
        if (!relative) return std::nullopt;
        return (folder / *relative).string();
    };
    ScopedEnv appData("APPDATA", under(c.appData));
    ScopedEnv userProfile("USERPROFILE", under(c.userProfile));
    ScopedCwd cwd(folder / "game");

    SoundManager sound;
    sound.setMusicVolume(50);
    const fs::path expected = folder / c.expectedFile;
    ASSERT_TRUE(fs::exists(expected));
    EXPECT_EQ(readText(expected),
              "music_volume=50\nsfx_volume=80\nres_width=1280\nres_height=720\nfullscreen=1\n");

    // The same place is read back, and nothing else was written.
    SoundManager again;
    again.loadSettings();
    EXPECT_FLOAT_EQ(again.getMusicVolume(), 50);
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Comparing the whole list checks the place and the number of files at once; a stray copy
    // elsewhere in the folder would add an entry.
    EXPECT_EQ(files, std::vector<fs::path>{expected});
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsPath, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<PathCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST_F(SettingsFile, UserProfileGetsNoSubfolder) {
    ScopedEnv noAppData("APPDATA", std::nullopt);
    fs::create_directories(folder / "profile");
    SoundManager sound;
    sound.setSfxVolume(10);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / "profile"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{".zarvi.cfg"});
}

TEST_F(SettingsFile, EmptyAppDataStillCountsAsSet) {
    // The file would be "/Zarvi/zarvi.cfg"; the one in the profile folder
    // must not be read instead. (Only reading here: nothing is written.)
    writeText(folder / "profile" / ".zarvi.cfg", "music_volume=10\n");
    ScopedEnv empty("APPDATA", std::string());
    SoundManager sound;
    sound.loadSettings();
    EXPECT_FLOAT_EQ(sound.getMusicVolume(), 35);

    // Same manager, same profile file, only the variable is now unset instead of empty. Getting 10
    // this time shows that the file was readable and that the empty value alone kept it out.
    ScopedEnv unset("APPDATA", std::nullopt);
    sound.loadSettings();
    EXPECT_FLOAT_EQ(sound.getMusicVolume(), 10);
}

TEST_F(SettingsFile, PathIsChosenAgainOnEveryUse) {
    SoundManager sound;
    sound.setMusicVolume(20);
    ScopedEnv moved("APPDATA", (folder / "elsewhere").string());
    sound.setMusicVolume(30);
    // The second save went to the new place and left 20 in the old file, so the path is not
    // remembered from the first save.
    EXPECT_NE(readText(configFile()).find("music_volume=20\n"), std::string::npos);
    EXPECT_NE(readText(folder / "elsewhere" / "Zarvi" / "zarvi.cfg").find("music_volume=30\n"),
              std::string::npos);
}

TEST_F(SettingsFile, UnwritableFileGivesOneLineAndTheValueStillHolds) {
    // The settings folder would have to be made inside a plain file.
    writeText(folder / "blocker", "not a folder");
    ScopedEnv blocked("APPDATA", (folder / "blocker").string());
    // Joined with a slash by hand to match the text of the message; fs::path would insert a
    // backslash on Windows.
    const std::string path = (folder / "blocker").string() + "/Zarvi/zarvi.cfg";

    SoundManager sound;
    ::testing::internal::CaptureStderr();
    sound.setMusicVolume(64);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Zarvi: could not write settings to " + path + "\n");
    EXPECT_FLOAT_EQ(sound.getMusicVolume(), 64);

    ::testing::internal::CaptureStderr();
    // A second failure is reported again, not just the first, and the new width still reaches the
    // global.
    sound.setResolution(1024, 768);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Zarvi: could not write settings to " + path + "\n");
    EXPECT_EQ(gWindowWidth, 1024u);
}

TEST_F(SettingsFile, ReadingNeverWritesOrComplains) {
    SoundManager sound;
    ::testing::internal::CaptureStderr();
    // Without a file these calls fall back to the defaults; a missing file is not an error, in
    // contrast to a failed save.
    sound.loadSettings();
    sound.getResolution();
    sound.getFullscreen();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(folder / "appdata"));
}

}  // namespace
