#pragma once

// Installs of the build into temporary prefixes, commands run through the
// shell, an X server of the test's own, and programs started in the
// background.

#include "support/TempFolder.hpp"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace installtest {

namespace fs = std::filesystem;

// Text safe to paste into a shell command as one word.
std::string shellWord(const std::string& text);

struct CommandResult {
    int status = -1;     // exit status, -1 when it did not exit normally
    std::string output;  // standard output and error together
};

// Runs a shell command and waits for it.
CommandResult run(const std::string& command);

// The build installed with "cmake --install" into a fresh temporary prefix.
class Install {
public:
    Install();
    Install(const Install&) = delete;
    Install& operator=(const Install&) = delete;

    bool ok() const { return result.status == 0; }
    const std::string& log() const { return result.output; }
    const fs::path& prefix() const { return dir.path; }
    fs::path operator/(const std::string& relative) const { return dir.path / relative; }
    // The game's data folder, where the game runs.
    fs::path dataDir() const { return dir.path / "share" / "zarvi"; }
    fs::path desktopEntry() const {
        return dir.path / "share" / "applications" / "io.github.zarvigame.zarvi.desktop";
    }

private:
    testsupport::TempDir dir;
    CommandResult result;
};

// The value of `key` in the [Desktop Entry] group of a desktop file, or "".
std::string desktopValue(const fs::path& file, const std::string& key);

// An X server of this test's own on a free display (Xvfb, 1920 x 1080),
// so that windows of other tests running at the same time never get in the
// way. Stopped at the end.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool running() const { return !display.empty(); }
    // ":N"
    const std::string& name() const { return display; }
    // Runs xdotool with these arguments on this display.
    CommandResult xdotool(const std::string& arguments) const;
    // The id of the visible window titled exactly `title`, waiting up to
    // `seconds` for it; "" when none appears.
    std::string waitForWindow(const std::string& title, double seconds) const;

private:
    pid_t pid = -1;
    std::string display;
};

// A shell command line started in the background with its standard output
// and error going to a file. It should end by exec'ing the program, so that
// the process ends up being the program itself. Killed at the end if still
// running.
class Background {
public:
    Background(const std::string& commandLine, const fs::path& outputFile);
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    pid_t id() const { return pid; }
    bool alive() const;
    // The process's working folder, read from /proc.
    fs::path workingDir() const;
    // Sends SIGTERM and waits for the end.
    void stop();

private:
    mutable pid_t pid = -1;  // -1 once the process has ended
};

// Waits up to `seconds` for `done()` to become true, checking every 50 ms.
template <class Check>
bool waitFor(double seconds, Check done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace installtest
