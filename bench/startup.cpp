// Start-up: from a fresh process to the first title frame on screen, as the
// game starts (window, fonts, textures, every sound loaded, the title music
// playing), in a 1280 x 720 window. Each measurement forks a new process, so
// nothing is loaded yet; the libraries are already mapped, which leaves out
// the few milliseconds the dynamic linker needs. Needs a display (run under
// xvfb-run) and the assets in the working folder.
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

// The child: main() up to the first presented title frame, then a byte on
// the pipe.
[[noreturn]] void startAndReport(int pipeOut) {
    Mp3SoundFileReader::registerOnce();
    Game game("");
    game.render();
    const char done = 1;
    const bool written = ::write(pipeOut, &done, 1) == 1;
    SoundManager::instance()->shutdown();
    ::_exit(written ? 0 : 1);
}

void BM_StartupToTitleFrame(benchmark::State& state) {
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
            startAndReport(fds[1]);
        }
        ::close(fds[1]);
        char done = 0;
        const bool reported = ::read(fds[0], &done, 1) == 1;
        const auto end = std::chrono::steady_clock::now();
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!reported) {
            state.SkipWithError("the game did not reach its title frame");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_StartupToTitleFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
