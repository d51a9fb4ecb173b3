// Cost of one frame of play (update and render) on the generated fields map,
// with the frame-rate limit switched off. Needs a display (run under
// xvfb-run). The budget at 60 frames per second is 16.7 ms.
#include "app/Game.hpp"
#include "audio/SoundManager.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

void BM_PlayFrame(benchmark::State& state) {
    const auto profile = std::filesystem::temp_directory_path() / "zarvi-bench-profile";
    std::filesystem::create_directories(profile / "Zarvi");
    std::ofstream(profile / "Zarvi" / "zarvi.cfg") << "fullscreen=0\n";
    ::setenv("APPDATA", profile.c_str(), 1);
    Game game("");
    game.startGame();
    game.getWindow().setFramerateLimit(0);
    for (auto _ : state) {
        game.update(1.f / 60.f);
        game.render();
    }
    SoundManager::instance()->shutdown();
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
