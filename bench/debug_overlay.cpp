// Cost of building the grid and the solid-tile pictures of the debug views
// for one frame with a 1280 x 720 view at the centre of the map, against
// walking every tile of the map. Headless: no display needed.

#include "debug/DebugOverlay.hpp"
#include "world/TileMap.hpp"

#include <SFML/Graphics/View.hpp>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// A generated map of the given size (walls, water and blocking decorations).
const TileMap& mapOfSize(int size) {
    static std::map<int, std::unique_ptr<TileMap>> maps;
    auto& slot = maps[size];
    if (!slot) {
        slot = std::make_unique<TileMap>(TileMap::Headless{});
        slot->generate(size, size);
    }
    return *slot;
}

void buildFrame(benchmark::State& state, bool wholeMap) {
    const TileMap& map = mapOfSize(static_cast<int>(state.range(0)));
    const sf::View view(sf::Vector2f(map.width * 32.f, map.height * 32.f),
                        sf::Vector2f(1280.f, 720.f));
    for (auto _ : state) {
        const debugoverlay::TileRange range =
            wholeMap ? debugoverlay::TileRange{0, 0, map.width, map.height}
                     : debugoverlay::tilesIn(debugoverlay::viewArea(view), map.width, map.height);
        sf::VertexArray grid = debugoverlay::gridLines(range);
        debugoverlay::SolidTiles solid = debugoverlay::solidTiles(map, range, true, true);
        benchmark::DoNotOptimize(grid.getVertexCount() + solid.quads.getVertexCount() +
                                 solid.edges.getVertexCount());
    }
}

void BM_OverlayCulledToView(benchmark::State& state) { buildFrame(state, false); }
void BM_OverlayWholeMap(benchmark::State& state) { buildFrame(state, true); }

}  // namespace

BENCHMARK(BM_OverlayCulledToView)->Arg(43)->Arg(512)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlayWholeMap)->Arg(43)->Arg(512)->Unit(benchmark::kMicrosecond);
