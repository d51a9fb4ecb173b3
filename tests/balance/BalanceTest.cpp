// The balance harness's invariants on a handful of seeds: the bot never uses
// the console and holds only play keys, its input reaches the game through
// the reader seams, the numbers of the table add up, and the same seeds give
// the same table twice, whatever the number of workers. No test here asserts
// a win rate, and none is timed.
#include "BalanceRun.hpp"
#include "Report.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// A short run: the bot plays up to two minutes of game time.
RunPlan shortRun(int level, std::uint32_t seed) {
    RunPlan plan;
    plan.level = level;
    plan.seed = seed;
    plan.maxSeconds = 120.f;
    return plan;
}

std::string output(const std::string& command) {
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return text;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe.get()))
        text.append(buf.data(), n);
    return text;
}

class Balance : public ::testing::Test {
protected:
    void SetUp() override {
        profile.writeSettings(
            "music_volume=0\nsfx_volume=0\nres_width=1280\nres_height=720\nfullscreen=0\n");
    }
    testsupport::TempProfile profile;
};

}  // namespace

TEST_F(Balance, BotPlaysHonestlyThroughTheSeams) {
    for (const RunPlan& plan : {shortRun(1, 3), shortRun(3, 4)}) {
        const RunResult r = playRun(plan);
        SCOPED_TRACE("level " + std::to_string(plan.level));
        EXPECT_EQ(r.consoleFrames, 0);
        EXPECT_FALSE(r.usedForbiddenKey);
        // Every frame the game read the bot's pad and keys.
        EXPECT_GE(r.padReads, r.frames);
        EXPECT_GT(r.keyReads, 0);
        EXPECT_GT(r.frames, 0);
        EXPECT_EQ(r.seconds, static_cast<double>(r.frames) / 60.0);
        // It heard the introduction and went on playing.
        EXPECT_TRUE(r.end == RunResult::End::Dead || r.end == RunResult::End::Cleared ||
                    r.seconds == 120.0);
    }
}

TEST_F(Balance, NumbersAddUp) {
    std::vector<RunResult> runs;
    for (std::uint32_t seed = 1; seed <= 3; ++seed) runs.push_back(playRun(shortRun(1, seed)));
    RunResult round = runs.front();
    RunResult back;
    ASSERT_TRUE(RunResult::fromLine(round.toLine(), back));
    EXPECT_EQ(back.toLine(), round.toLine());

    const std::vector<LevelReport> reports = summarise(runs);
    ASSERT_EQ(reports.size(), 1u);
    const LevelReport& r = reports.front();
    EXPECT_EQ(r.runs, 3);
    EXPECT_EQ(r.cleared + r.dead + r.stuck, r.runs);
    int deaths = 0;
    for (const auto& [cause, count] : r.deathCauses) deaths += count;
    EXPECT_EQ(deaths, r.dead);
    int hits = 0;
    double seconds = 0.0;
    for (const RunResult& run : runs) {
        hits += run.hitsTaken;
        seconds += run.seconds;
        // A death needs a hit; the first hit comes no later than the end.
        if (run.end == RunResult::End::Dead) {
            EXPECT_GT(run.hitsTaken, 0);
        }
        EXPECT_LE(run.firstHitAfterIntro, run.seconds);
    }
    EXPECT_EQ(r.hits, hits);
    EXPECT_NEAR(r.minutesPlayed, seconds / 60.0, 1e-9);
    EXPECT_LE(r.ambushes, r.runs);
    // The JSON carries the same counts.
    const std::string json = tableJson(reports);
    EXPECT_NE(json.find("\"runs\": 3"), std::string::npos) << json;
    EXPECT_NE(json.find("\"hits\": " + std::to_string(hits)), std::string::npos) << json;
}

TEST_F(Balance, FixedSeedsGiveTheSameTableWhateverTheWorkers) {
    const std::string command = std::string(ZARVI_BALANCE) +
                                " --levels 1,2 --seeds 2 --first-seed 11 --max-minutes 1 --json"
                                " --workers ";
    const std::string one = output(command + "1 2>/dev/null");
    ASSERT_NE(one.find("\"levels\""), std::string::npos) << one;
    EXPECT_EQ(output(command + "1 2>/dev/null"), one);
    EXPECT_EQ(output(command + "3 2>/dev/null"), one);
}

// CLASSIC plays exactly as it always has: these runs are recorded seed for
// seed, and any change to CLASSIC's rules or to what its chance draws shows
// here. They held when RELAXED came; only a change to the bot itself (which
// plays them) is a reason to record them anew.
TEST_F(Balance, ClassicRunsMatchTheirRecord) {
    struct Record {
        int level;
        std::uint32_t seed;
        RunResult::End end;
        long frames;
        int hitsTaken;
    };
    const Record records[] = {
        {1, 1, RunResult::End::Dead, 8856, 7},     {1, 2, RunResult::End::Dead, 9456, 5},
        {2, 1, RunResult::End::Cleared, 17303, 6}, {2, 2, RunResult::End::Dead, 9988, 5},
        {3, 1, RunResult::End::Dead, 6234, 5},     {3, 2, RunResult::End::Dead, 5873, 10},
    };
    for (const Record& record : records) {
        RunPlan plan = shortRun(record.level, record.seed);
        plan.maxSeconds = 300.f;
        const RunResult r = playRun(plan);
        SCOPED_TRACE("level " + std::to_string(record.level) + " seed " +
                     std::to_string(record.seed));
        EXPECT_EQ(static_cast<int>(r.end), static_cast<int>(record.end));
        EXPECT_EQ(r.frames, record.frames);
        EXPECT_EQ(r.hitsTaken, record.hitsTaken);
    }
}
