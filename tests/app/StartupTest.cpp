// Start-up and exit of the whole game in a separate process: exit status 0,
// no audio errors at exit, and every asset found; and, with no assets at all,
// one line per file that failed to load and nothing from the libraries.
#include "app/Assets.hpp"
#include "support/Files.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ChildRun {
    int status = -1;
    std::string err;
};

// Runs the exit check with its settings in `profile` and `workDir` as its
// working folder (the build folder, where assets/ and maps/ are, if empty).
ChildRun runExitCheck(const fs::path& profile, const fs::path& workDir = {}) {
    testsupport::writeText(profile / "Zarvi" / "zarvi.cfg", "fullscreen=0\n");
    const fs::path errFile = profile / "stderr.txt";
    std::string cmd = "APPDATA='" + profile.string() + "' '" + ZARVI_EXIT_CHECK + "' 2>'" +
                      errFile.string() + "'";
    if (!workDir.empty()) cmd = "cd '" + workDir.string() + "' && " + cmd;
    ChildRun r;
    int rc = std::system(cmd.c_str());
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.err = testsupport::readText(errFile);
    return r;
}

// The lines that report a file the game could not load, in order.
std::vector<std::string> failureLines(const std::string& err) {
    std::vector<std::string> out;
    for (const std::string& line : testsupport::linesOf(err))
        if (line.rfind("Failed to load", 0) == 0 || line.rfind("[icon] FAILED", 0) == 0)
            out.push_back(line);
    return out;
}

}  // namespace

TEST(StartupTest, PlaysAndExitsCleanly) {
    testsupport::TempDir profile;
    ChildRun r = runExitCheck(profile.path);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("AL lib"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("OpenAL error"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Failed to load"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[icon] FAILED"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[icon] setIcon called, size=32x32 center alpha="), std::string::npos)
        << r.err;
}

// The title screen, then START, in a folder without assets/: every resource
// that fails gives exactly the game's one line, SFML's own explanations stay
// quiet, and the console font's fallback to the main font says nothing.
TEST(StartupTest, MissingAssetsGiveOneLineEach) {
    testsupport::TempDir profile;
    testsupport::TempDir emptyFolder;
    ChildRun r = runExitCheck(profile.path, emptyFolder.path);
    EXPECT_EQ(r.status, 0) << r.err;

    const std::string duckFrames[] = {
        "Failed to load texture: assets/sprites/Duck/Sprites/Idle/Idle 001.png",
        "Failed to load texture: assets/sprites/Duck/Sprites/Walking-Running/Walking 001.png",
        "Failed to load texture: assets/sprites/Duck/Sprites/Walking-Running/Running 001.png",
        "Failed to load texture: assets/sprites/Duck/Sprites/Jumping/Jumping 001.png",
    };
    // What the title screen shows, or what is cheap, loads with the game.
    std::vector<std::string> expected = {
        "Failed to load font",  // the HUD's
        "Failed to load inventory font",
        "Failed to load weed plant texture",
        "Failed to load mushroom texture",
        "Failed to load npc texture",
        "Failed to load dialogue font",
        "Failed to load menu font",
        "Failed to load tileset texture",
        "Failed to load tree texture 0",
        "Failed to load tree texture 1",
        "Failed to load tree texture 2",
        "Failed to load bush texture",
        "Failed to load flower texture",
        "Failed to load cactus texture",
        "Failed to load scrub texture",
        "Failed to load main menu font",
        "Failed to load slider track",
        "Failed to load slider fill",
        "[icon] FAILED to load assets/ui/icon.png",
        "Failed to load font",
    };
    // The pictures of play load once the first title frame is on screen:
    // the duck's, the HUD's, the pellets'.
    expected.insert(expected.end(), std::begin(duckFrames), std::end(duckFrames));
    for (const char* line : {
             "Failed to load fog texture",
             "Failed to load dead duck texture",
             "Failed to load heart texture",
             "Failed to load mushroom texture",
             "Failed to load weed ui texture",
             "Failed to load shotgun bullet texture",
             "Failed to load pistol bullet texture",
             "Failed to load pellet texture",
         })
        expected.push_back(line);
    // Then the audio.
    for (const char* effect : assets::kEffectFiles)
        expected.push_back(std::string("Failed to load sound: ") + effect);
    for (const char* line :
         {"Failed to load music", "Failed to load main menu music", "Failed to load desert music",
          "Failed to load cave music", "Failed to load npc dialogue audio"})
        expected.push_back(line);
    // START resets the duck, which loads its skin again, and spawns the first
    // level's skeletons and brutes, which share one sheet: one line for all.
    expected.insert(expected.end(), std::begin(duckFrames), std::end(duckFrames));
    expected.push_back("Failed to load skeleton texture");

    EXPECT_EQ(failureLines(r.err), expected) << r.err;
    // Nothing from the libraries about the files, and nothing about the
    // console font.
    for (const char* quiet :
         {"Reason:", "Failed to load image", "Failed to open sound file", "Failed to load font \"",
          "failed to create the font face", "DejaVuSans", "Failed to create texture"})
        EXPECT_EQ(r.err.find(quiet), std::string::npos) << quiet << "\n" << r.err;
}
