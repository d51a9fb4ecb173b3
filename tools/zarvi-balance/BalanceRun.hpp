#pragma once

#include "Bot.hpp"

#include <cstdint>
#include <string>
#include <vector>

// One level played by the bot from its start on one seed, in this process,
// at a fixed step of 1/60 s and without drawing.
struct RunPlan {
    std::string mode = "classic";
    int level = 1;
    std::uint32_t seed = 0;
    Bot::Settings bot;
    // A run neither cleared nor lost by then is stuck.
    float maxSeconds = 20.f * 60.f;
};

struct RunResult {
    enum class End : int { Cleared = 0, Dead = 1, Stuck = 2 };

    std::string mode = "classic";
    int level = 1;
    std::uint32_t seed = 0;
    End end = End::Stuck;
    // Game time from the level's start to its end (the handover's last line,
    // the death, or the stuck limit).
    double seconds = 0.0;
    // The enemy type that dealt the last hit of a death ("skeleton", ...).
    std::string deathCause;
    int hitsTaken = 0;
    // From the end of the introduction to the first hit; negative: no hit,
    // or the introduction never ended.
    double firstHitAfterIntro = -1.0;
    // 3 or more enemies came within 150 px in the 5 s after the introduction.
    bool ambush = false;

    // Checks of the harness itself.
    int consoleFrames = 0;
    long keyReads = 0;
    long padReads = 0;
    bool usedForbiddenKey = false;
    long frames = 0;
    // Wall-clock time of the frames (not part of the table).
    double wallSeconds = 0.0;

    // One tab-separated line (and back), for the workers' reports.
    std::string toLine() const;
    static bool fromLine(const std::string& line, RunResult& out);
};

// The game modes the harness knows, by name; each sets up a fresh game
// before its run starts. A mode added to the game gets a row here.
std::vector<std::string> balanceModes();
bool knownMode(const std::string& mode);

// Plays one run. Needs a display and the assets in the working folder.
RunResult playRun(const RunPlan& plan);

// The name of an enemy type as the table prints it.
std::string enemyTypeName(int type);
