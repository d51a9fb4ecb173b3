// zarvi-balance: an honest bot plays the levels of the game on many seeds and
// reports how fair they are: the clear rate, the time to clear, the causes of
// death, the hits taken, the first hit, ambushes and stuck runs.
//
//   zarvi-balance [--levels 1,2,3] [--seeds 200] [--first-seed 1] [--workers N]
//                 [--mode classic|relaxed|all] [--reaction-ms 250] [--max-minutes 20] [--json]
//                 [--runs]
//
// Runs from the build folder (it reads assets/), on a display; the workers are
// processes of their own. The same options give the same table, whatever the
// number of workers. Timings go to the error stream. --runs prints each run's
// end, frames, hits and cause of death, one line a run, instead of the table:
// two trees' lines compare seed for seed.
#include "BalanceRun.hpp"
#include "Report.hpp"

#include "audio/Mp3SoundFileReader.hpp"
#include "audio/SoundManager.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

// Handed to posix_spawn so that the workers inherit the environment, including the display
// settings they need to run the game.
extern char** environ;

namespace {

// Two defaults are markers: workers at 0 means choose by the number of cores, and workerIndex at
// -1 means this process is the parent.
struct Options {
    std::vector<int> levels{1, 2, 3};
    int seeds = 200;
    std::uint32_t firstSeed = 1;
    int workers = 0;
    std::vector<std::string> modes{"classic"};
    int reactionMs = 250;
    double maxMinutes = 20.0;
    bool json = false;
    bool runs = false;
    // Internal: this process is worker `workerIndex` of `workerCount` and
    // writes its runs to `out`.
    int workerIndex = -1;
    int workerCount = 1;
    std::string out;
};

const char* kUsage =
    "usage: zarvi-balance [--levels 1,2,3] [--seeds N] [--first-seed S] [--workers N]\n"
    "                     [--mode classic|relaxed|all] [--reaction-ms MS] [--max-minutes M] "
    "[--json] [--runs]\n";

// Accepts digits only, so signs and spaces fail. The limit of 12 characters keeps the value below
// 10^12, so the sum cannot overflow before the range check. `out` is written only on success.
bool parseNumber(const std::string& text, long long lo, long long hi, long long& out) {
    if (text.empty() || text.size() > 12) return false;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves the outer loop's i on to the value it consumes, so the value is not then taken for
        // an option. With no argument left it returns false without reading argv.
        auto value = [&](long long lo, long long hi, long long& out) {
            return i + 1 < argc && parseNumber(argv[++i], lo, hi, out);
        };
        long long v = 0;
        if (a == "--json") {
            o.json = true;
        } else if (a == "--runs") {
            o.runs = true;
        } else if (a == "--levels" && i + 1 < argc) {
            o.levels.clear();
            std::string list = argv[++i];
            std::size_t start = 0;
            // The <= lets an empty last item be seen: for "1,2," start reaches 4, the length, and
            // the empty piece is rejected. For "1,2" start jumps to 4, past the length of 3, and
            // the loop ends. An empty list fails the same way, so levels is never left empty.
            while (start <= list.size()) {
                const std::size_t comma = std::min(list.find(',', start), list.size());
                if (!parseNumber(list.substr(start, comma - start), 1, 3, v)) return false;
                o.levels.push_back(static_cast<int>(v));
                start = comma + 1;
            }
        } else if (a == "--seeds") {
            if (!value(1, 1000000, v)) return false;
            o.seeds = static_cast<int>(v);
        } else if (a == "--first-seed") {
            if (!value(0, 4294967295LL, v)) return false;
            o.firstSeed = static_cast<std::uint32_t>(v);
        } else if (a == "--workers") {
            if (!value(1, 256, v)) return false;
            o.workers = static_cast<int>(v);
        } else if (a == "--reaction-ms") {
            if (!value(0, 5000, v)) return false;
            o.reactionMs = static_cast<int>(v);
        } else if (a == "--max-minutes") {
            if (!value(1, 600, v)) return false;
            o.maxMinutes = static_cast<double>(v);
        } else if (a == "--mode" && i + 1 < argc) {
            const std::string m = argv[++i];
            if (m == "all") {
                o.modes = balanceModes();
            } else if (knownMode(m)) {
                o.modes = {m};
            } else {
                return false;
            }
        } else if (a == "--worker" && i + 3 < argc) {
            if (!parseNumber(argv[++i], 0, 255, v)) return false;
            o.workerIndex = static_cast<int>(v);
            if (!parseNumber(argv[++i], 1, 256, v)) return false;
            o.workerCount = static_cast<int>(v);
            o.out = argv[++i];
        } else {
            // Also reached by --levels, --mode or --worker when too few arguments follow them.
            return false;
        }
    }
    return true;
}

// Every run of the options, in a fixed order: worker k plays runs k, k + n,
// k + 2n, ... of it.
std::vector<RunPlan> allRuns(const Options& o) {
    // The parent and its workers each build this list for themselves and share only indices into
    // it, so the order must depend on nothing but the options. One mode, 3 levels and 200 seeds
    // make 600 runs.
    std::vector<RunPlan> runs;
    for (const std::string& mode : o.modes) {
        for (int level : o.levels) {
            for (int k = 0; k < o.seeds; ++k) {
                RunPlan plan;
                plan.mode = mode;
                plan.level = level;
                plan.seed = o.firstSeed + static_cast<std::uint32_t>(k);
                plan.bot.reactionSeconds = static_cast<float>(o.reactionMs) / 1000.f;
                plan.maxSeconds = static_cast<float>(o.maxMinutes * 60.0);
                runs.push_back(plan);
            }
        }
    }
    return runs;
}

int runWorker(const Options& o) {
    Mp3SoundFileReader::registerOnce();
    std::ofstream out(o.out);
    const std::vector<RunPlan> runs = allRuns(o);
    // Striding spreads each level over the workers: with 4 of them, worker 1 plays runs 1, 5, 9
    // and so on. Contiguous blocks would hand one worker all of a slow level.
    for (std::size_t k = static_cast<std::size_t>(o.workerIndex); k < runs.size();
         k += static_cast<std::size_t>(o.workerCount)) {
        out << playRun(runs[k]).toLine() << '\n' << std::flush;
    }
    SoundManager::instance()->shutdown();
    // A failed open or write leaves the stream in its failed state, so checking once at the end
    // covers every line and tells the parent through the exit code.
    return out ? 0 : 1;
}

// Rebuilds the options that shape the list of runs; one left out here would make the workers play
// a different list from the parent's. --json and --runs only affect the parent's printing and stay
// behind. The minutes were parsed as a whole number, so the cast loses nothing.
std::vector<std::string> passOn(const Options& o) {
    std::string levels;
    for (int l : o.levels) levels += (levels.empty() ? "" : ",") + std::to_string(l);
    std::vector<std::string> args = {
        "--levels",      levels,
        "--seeds",       std::to_string(o.seeds),
        "--first-seed",  std::to_string(o.firstSeed),
        "--reaction-ms", std::to_string(o.reactionMs),
        "--max-minutes", std::to_string(static_cast<int>(o.maxMinutes))};
    // More than one mode can only have come from "all", so the word stands for the whole list.
    if (o.modes.size() > 1) {
        args.insert(args.end(), {"--mode", "all"});
    } else {
        args.insert(args.end(), {"--mode", o.modes.front()});
    }
    return args;
}

double medianOf(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::cerr << kUsage;
        return 2;
    }
    // Must come before the code that starts workers, or each worker would start more of its own.
    if (o.workerIndex >= 0) return runWorker(o);
    if (o.workers == 0) {
        // hardware_concurrency may return 0 when the count is unknown, and a single core halves to
        // 0; both end up as one worker.
        o.workers = std::max(1u, std::thread::hardware_concurrency() / 2);
    }

    const std::vector<RunPlan> runs = allRuns(o);
    // With more workers than runs, the surplus ones would start up and find nothing to play.
    o.workers = std::min<int>(o.workers, static_cast<int>(runs.size()));
    // The process id in the name keeps two invocations at the same time out of each other's files.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("zarvi-balance-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);

    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> pids;
    std::vector<std::string> outputs;
    for (int w = 0; w < o.workers; ++w) {
        outputs.push_back((scratch / ("worker-" + std::to_string(w) + ".tsv")).string());
        std::vector<std::string> args = {argv[0]};
        for (const std::string& a : passOn(o)) args.push_back(a);
        args.insert(args.end(),
                    {"--worker", std::to_string(w), std::to_string(o.workers), outputs.back()});
        // posix_spawn wants an array of mutable pointers ended by a null. The pointers lead into
        // the strings of args, which must therefore stay unchanged until the call returns.
        std::vector<char*> raw;
        for (std::string& a : args) raw.push_back(a.data());
        raw.push_back(nullptr);
        pid_t pid = 0;
        // /proc/self/exe is this very binary on Linux, so the worker matches the parent whatever
        // argv[0] says or the PATH holds.
        if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, raw.data(), environ) != 0) {
            std::cerr << "zarvi-balance: could not start a worker\n";
            return 1;
        }
        pids.push_back(pid);
    }
    bool workersOk = true;
    // Waits for each worker even after one has failed, so no file is read while it is still being
    // written. A worker killed by a signal has no exit status, hence WIFEXITED comes first.
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        workersOk = workersOk && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::vector<RunResult> results;
    for (const std::string& path : outputs) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            RunResult r;
            // A line that does not parse is dropped here and shows up as a shortfall in the count
            // below.
            if (RunResult::fromLine(line, r)) results.push_back(r);
        }
    }
    std::filesystem::remove_all(scratch);
    // Demands the exact number of runs, since rates worked out over a partial set would look valid
    // and be skewed.
    if (!workersOk || results.size() != runs.size()) {
        std::cerr << "zarvi-balance: " << results.size() << " of " << runs.size()
                  << " runs reported (a worker failed)\n";
        return 1;
    }

    // Results arrive file by file: with 2 workers, the 1st, 3rd and 5th runs come before the 2nd.
    // Sorting makes the output the same for any number of workers.
    std::sort(results.begin(), results.end(), [](const RunResult& a, const RunResult& b) {
        return std::tie(a.mode, a.level, a.seed) < std::tie(b.mode, b.level, b.seed);
    });
    if (o.runs) {
        // Indexed by the numeric value of RunResult::End, so the names must stay in the order of
        // that enum.
        static const std::array<const char*, 3> ends = {"cleared", "dead", "stuck"};
        for (const RunResult& r : results) {
            std::cout << r.mode << '\t' << r.level << '\t' << r.seed << '\t'
                      << ends[static_cast<std::size_t>(r.end)] << '\t' << r.frames << '\t'
                      << r.hitsTaken << '\t' << (r.deathCause.empty() ? "-" : r.deathCause) << '\n';
        }
    } else {
        const std::vector<LevelReport> reports = summarise(results);
        std::cout << (o.json ? tableJson(reports) : tableText(reports));
    }
    // The stuck runs by seed, to replay them one by one.
    for (const RunResult& r : results) {
        // Goes to the error stream, which leaves standard output as pure table or JSON for other
        // programs to read.
        if (r.end == RunResult::End::Stuck) {
            std::fprintf(stderr, "zarvi-balance: stuck: %s level %d seed %u\n", r.mode.c_str(),
                         r.level, r.seed);
        }
    }

    // Timing: game time over the wall time of the frames, per run.
    std::vector<double> speeds;
    double gameSeconds = 0.0;
    for (const RunResult& r : results) {
        if (r.wallSeconds > 0.0) speeds.push_back(r.seconds / r.wallSeconds);
        gameSeconds += r.seconds;
    }
    // The overall figure divides by wall time and workers: 36000 s of game time in 100 s with 4
    // workers is 90x. That wall time includes process start-up and waiting for the slowest worker,
    // unlike the median, which uses each run's own wallSeconds.
    std::fprintf(stderr,
                 "zarvi-balance: %zu runs, %.0f s of game time in %.1f s with %d workers; "
                 "median %.0fx real time per core (frames only), %.0fx overall per worker\n",
                 results.size(), gameSeconds, wall, o.workers, medianOf(speeds),
                 gameSeconds / wall / o.workers);
    return 0;
}
