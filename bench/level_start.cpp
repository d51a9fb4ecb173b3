// Cost of starting a level: the map, the plants and the crowd of enemies. On
// a map with no room anywhere every placement ends in its fallback, after a
// scan of the whole map. Needs a display (run under xvfb-run).
#include "app/Game.hpp"
#include "audio/SoundManager.hpp"
#include "world/MapIO.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

fs::path scratch() {
    const fs::path dir = fs::temp_directory_path() / "zarvi-bench-level";
    fs::create_directories(dir / "Zarvi");
    std::ofstream(dir / "Zarvi" / "zarvi.cfg") << "fullscreen=0\n";
    ::setenv("APPDATA", dir.c_str(), 1);
    return dir;
}

// One game for the whole program: a window per benchmark would cost more
// than what is measured.
Game& game() {
    static std::unique_ptr<Game> g = [] {
        scratch();
        auto made = std::make_unique<Game>("");
        made->finishStart();
        return made;
    }();
    return *g;
}

void BM_StartGeneratedFields(benchmark::State& state) {
    Game& g = game();
    g.loadMap(fs::path("no such folder/none").string());  // keeps the generated maps
    for (auto _ : state) g.restart();
}
BENCHMARK(BM_StartGeneratedFields)->Unit(benchmark::kMillisecond);

// Level 1 on a square of solid rock `state.range(0)` tiles wide.
void BM_StartOnSolidRock(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const fs::path file = scratch() / ("rock" + std::to_string(size) + ".zarvi");
    TileMap rock{TileMap::Headless{}};
    rock.newBlank(size, size);
    for (auto& t : rock.tiles) t = TileMap::Stone;
    MapIO::save(file.string(), rock);
    Game& g = game();
    g.loadMap(file.string());
    for (auto _ : state) g.restart();
    state.counters["tiles"] = static_cast<double>(size) * size;
}
BENCHMARK(BM_StartOnSolidRock)->Arg(43)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
