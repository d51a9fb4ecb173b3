// Cost of drawing texts crisply (rasterised at their size on the window, on a
// pixel-exact view) against SFML's plain drawing through the letter-boxed
// 1280 x 720 view, for the 18 lines of the how-to page on a 1920 x 1080
// target. Needs a display (run under xvfb-run).
#include "app/Assets.hpp"
#include "app/CrispText.hpp"
#include "app/Game.hpp"
#include "app/TextLayout.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// One target and page for every run: each graphics context SFML makes holds
// on to resources of the display, so the benchmark makes them once.
struct Page {
    Page() {
        font.loadFromFile(assets::path(assets::kPixelFont));
        target.create(1920, 1080);
        sf::View view(sf::FloatRect(0.f, 0.f, 1280.f, 720.f));
        view.setViewport(Game::letterboxViewport(1920, 1080));
        target.setView(view);
        for (int i = 0; i < 18; ++i) {
            sf::Text t = makeText(font, "Dash into skeletons to defeat them " + std::to_string(i),
                                  14, sf::Color(210, 210, 210));
            centreTopOrigin(t);
            t.setPosition(640.f, 100.f + 25.f * static_cast<float>(i));
            lines.push_back(t);
        }
    }
    sf::Font font;
    sf::RenderTexture target;
    std::vector<sf::Text> lines;
};

template <typename Draw>
void drawPage(benchmark::State& state, Draw&& drawOne) {
    static Page page;
    sf::RenderTexture& target = page.target;
    const std::vector<sf::Text>& lines = page.lines;
    for (auto _ : state) {
        target.clear();
        for (const sf::Text& t : lines) drawOne(target, t);
        target.display();
    }
}

void BM_HowToPagePlain(benchmark::State& state) {
    drawPage(state, [](sf::RenderTarget& target, const sf::Text& t) { target.draw(t); });
}
BENCHMARK(BM_HowToPagePlain)->Unit(benchmark::kMicrosecond);

void BM_HowToPageCrisp(benchmark::State& state) {
    drawPage(state,
             [](sf::RenderTarget& target, const sf::Text& t) { crisp::drawText(target, t); });
}
BENCHMARK(BM_HowToPageCrisp)->Unit(benchmark::kMicrosecond);

}  // namespace
