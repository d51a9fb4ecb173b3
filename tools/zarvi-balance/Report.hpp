#pragma once

#include "BalanceRun.hpp"

#include <map>
#include <string>
#include <vector>

// The figures of one mode and level over its runs.
struct LevelReport {
    std::string mode;
    int level = 1;
    int runs = 0;
    int cleared = 0;
    int dead = 0;
    int stuck = 0;
    // Median game seconds to clear, over the cleared runs (0 with none).
    double medianClearSeconds = 0.0;
    // Deaths by the enemy type that dealt the last hit.
    std::map<std::string, int> deathCauses;
    int hits = 0;
    double minutesPlayed = 0.0;
    double hitsPerMinute = 0.0;
    // Median seconds from the end of the introduction to the first hit, over
    // the runs with one (negative with none).
    double medianFirstHitSeconds = -1.0;
    int ambushes = 0;

    double rate(int count) const { return runs > 0 ? static_cast<double>(count) / runs : 0.0; }
};

// Groups runs by mode and level (in that order, levels ascending); the order
// of the runs does not matter.
std::vector<LevelReport> summarise(std::vector<RunResult> runs);

// The table printed on standard output, and the same as JSON.
std::string tableText(const std::vector<LevelReport>& reports);
std::string tableJson(const std::vector<LevelReport>& reports);
