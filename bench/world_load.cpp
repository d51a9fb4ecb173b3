// Cost of reading map files, up to the largest size the format allows.

#include "world/MapIO.hpp"
#include "world/TileMap.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace {

// One generated map file per size, written once per run.
const std::string& mapFile(int size) {
    static std::map<int, std::string> files;
    auto it = files.find(size);
    if (it != files.end()) return it->second;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("zarvi_bench_load_" + std::to_string(size) + ".zarvi"))
                                 .string();
    TileMap map{TileMap::Headless{}};
    map.setBiome(TileMap::Desert);
    map.generate(size, size);
    MapIO::save(path, map);
    return files.emplace(size, path).first->second;
}

void BM_LoadMap(benchmark::State& state) {
    const std::string& path = mapFile(static_cast<int>(state.range(0)));
    TileMap map{TileMap::Headless{}};
    for (auto _ : state) {
        const bool ok = MapIO::load(path, map);
        benchmark::DoNotOptimize(ok);
        // Back to the generated map the game starts from, as before a level.
        state.PauseTiming();
        map.setBiome(TileMap::Fields);
        map.generate(43, 43);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadMap)->Arg(43)->Arg(1000)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_SaveMap(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    TileMap map{TileMap::Headless{}};
    MapIO::load(mapFile(size), map);
    const std::string path =
        (std::filesystem::temp_directory_path() / "zarvi_bench_save.zarvi").string();
    for (auto _ : state) benchmark::DoNotOptimize(MapIO::save(path, map));
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveMap)->Arg(43)->Arg(1000)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace
