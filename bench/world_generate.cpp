// Cost of procedural map generation.

#include "world/TileMap.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_Generate43(benchmark::State& state) {
    TileMap map{TileMap::Headless{}};
    map.setBiome(static_cast<TileMap::Biome>(state.range(0)));
    for (auto _ : state) {
        map.generate(43, 43);
        benchmark::DoNotOptimize(map.tiles.data());
    }
}
BENCHMARK(BM_Generate43)
    ->Arg(TileMap::Fields)
    ->Arg(TileMap::Desert)
    ->Arg(TileMap::Cave)
    ->Unit(benchmark::kMicrosecond);

// Large maps carve meadows, ponds and ridges and repair far more pockets.
void BM_GenerateLarge(benchmark::State& state) {
    TileMap map{TileMap::Headless{}};
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        map.generate(size, size);
        benchmark::DoNotOptimize(map.tiles.data());
    }
}
BENCHMARK(BM_GenerateLarge)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
