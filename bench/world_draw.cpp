// Cost of drawing one frame of tiles and decorations for a 1280 x 720 view.
// The culling keeps it independent of the map's size. Needs a display (run
// under xvfb-run on a machine without one).

#include "world/TileMap.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0';
}

// A map with real pictures: four coloured cells and simple decoration images,
// so that every batch is drawn with a texture.
std::unique_ptr<TileMap> makeMap(int size) {
    auto map = std::make_unique<TileMap>();
    sf::Image cell;
    const sf::Color colours[4] = {sf::Color(70, 160, 60), sf::Color(120, 120, 120),
                                  sf::Color(40, 90, 200), sf::Color(150, 110, 60)};
    for (int i = 0; i < 4; ++i) {
        cell.create(64, 64, colours[i]);
        map->palette[static_cast<std::size_t>(i)].texture.loadFromImage(cell);
    }
    sf::Image small;
    small.create(32, 48, sf::Color(20, 120, 20));
    for (LazyTexture& t : map->treeTextures) t.loadFromImage(small);
    map->bushTexture.loadFromImage(small);
    map->flowerTexture.loadFromImage(small);
    map->generate(size, size);
    return map;
}

void BM_DrawFrame(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    static std::unique_ptr<TileMap> small = makeMap(43);
    static std::unique_ptr<TileMap> large = makeMap(4096);
    const TileMap& map = state.range(0) == 43 ? *small : *large;
    sf::RenderTexture target;
    target.create(1280, 720);
    // Centre of the map, where the player starts.
    const sf::Vector2f centre(map.width * 32.f, map.height * 32.f);
    sf::View view(centre, sf::Vector2f(1280.f, 720.f));
    target.setView(view);
    for (auto _ : state) {
        target.clear();
        map.draw(target, view);
        map.drawDecorations(target, view);
        target.display();
    }
}
BENCHMARK(BM_DrawFrame)->Arg(43)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace
