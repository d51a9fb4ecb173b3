// Start-up: from a fresh process to the first title frame on screen, as the
// game starts, in a 1280 x 720 window; and the same for the bare SFML
// program of BareSfmlStart.hpp (window, one font, one frame), the baseline
// the game's figure is compared with (scripts/bench.sh prints the ratio of
// the medians). Each measurement forks a new process, so nothing is loaded
// yet; the libraries are already mapped, which leaves out the few
// milliseconds the dynamic linker needs. Needs a display (run under
// xvfb-run) and the assets in the working folder.
#include "BareSfmlStart.hpp"
#include "app/Game.hpp"
#include "audio/Mp3SoundFileReader.hpp"
#include "audio/SoundManager.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Tells the parent that the first frame is on screen.
bool report(int pipeOut) {
    const char done = 1;
    return ::write(pipeOut, &done, 1) == 1;
}

// The game's child: main() up to the first presented title frame.
bool gameFirstFrame(int pipeOut) {
    Mp3SoundFileReader::registerOnce();
    Game game("");
    game.render();
    return report(pipeOut);
}

bool bareFirstFrame(int pipeOut) {
    sf::RenderWindow window;
    return bareSfmlFirstFrame(window) && report(pipeOut);
}

// Runs `firstFrame` in a fresh child per iteration and times it from the
// fork to the child's byte on the pipe, sent once the frame is presented.
void timeFirstFrame(benchmark::State& state, bool (*firstFrame)(int pipeOut)) {
    const auto profile = std::filesystem::temp_directory_path() / "zarvi-bench-startup";
    std::filesystem::create_directories(profile / "Zarvi");
    std::ofstream(profile / "Zarvi" / "zarvi.cfg")
        << "music_volume=35\nsfx_volume=80\nres_width=1280\nres_height=720\nfullscreen=0\n";
    ::setenv("APPDATA", profile.c_str(), 1);

    for (auto _ : state) {
        int fds[2];
        if (::pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            const bool reported = firstFrame(fds[1]);
            SoundManager::instance()->shutdown();
            ::_exit(reported ? 0 : 1);
        }
        ::close(fds[1]);
        char done = 0;
        const bool reported = ::read(fds[0], &done, 1) == 1;
        const auto end = std::chrono::steady_clock::now();
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!reported) {
            state.SkipWithError("the program did not reach its first frame");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_StartupToTitleFrame(benchmark::State& state) { timeFirstFrame(state, gameFirstFrame); }
void BM_BareSfmlToFirstFrame(benchmark::State& state) { timeFirstFrame(state, bareFirstFrame); }

BENCHMARK(BM_StartupToTitleFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSfmlToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
