// The console's panel, log and caret read back from an off-screen target of
// the 1280 x 720 screen. Needs a display; skipped without one.
#include "debug/Console.hpp"

#include "ConsoleEvents.hpp"
#include "app/Assets.hpp"
#include "support/Display.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

const sf::Color kClear(200, 0, 0);
const sf::Color kPanelOverClear(27, 11, 15);  // (12, 12, 16, 235) over kClear
const sf::Color kLog(220, 222, 228);
const sf::Color kPrompt(130, 210, 160);

bool near(sf::Color a, sf::Color b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class ConsoleDraw : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::haveDisplay()) GTEST_SKIP() << "needs a display";
        ASSERT_TRUE(font.loadFromFile(assets::path(assets::kSansFont)));
        target = std::make_unique<sf::RenderTexture>();
        ASSERT_TRUE(target->create(1280, 720));
    }

    sf::Image draw(const Console& console, float time) {
        target->clear(kClear);
        console.draw(*target, font, time);
        target->display();
        return target->getTexture().copyToImage();
    }

    // Pixels within `tolerance` of `colour` in the rows [top, bottom).
    static int count(const sf::Image& image, sf::Color colour, unsigned top, unsigned bottom,
                     int tolerance = 0) {
        int n = 0;
        for (unsigned y = top; y < bottom; ++y) {
            for (unsigned x = 0; x < image.getSize().x; ++x) {
                n += near(image.getPixel(x, y), colour, tolerance);
            }
        }
        return n;
    }

    sf::Font font;
    std::unique_ptr<sf::RenderTexture> target;
};

}  // namespace

TEST_F(ConsoleDraw, PanelRisesWithTheLog) {
    Console console;
    for (int lines : {1, 5, 14, 40}) {
        while (static_cast<int>(console.getLines().size()) < lines) console.log("line");
        const unsigned height = lines < 14 ? 22u * lines + 38u : 346u;
        const sf::Image image = draw(console, 0.f);
        SCOPED_TRACE(lines);
        // The right end of the panel holds no text.
        EXPECT_EQ(image.getPixel(1270, 720 - height - 1), kClear);
        EXPECT_TRUE(near(image.getPixel(1270, 720 - height), kPanelOverClear));
        EXPECT_TRUE(near(image.getPixel(1270, 719), kPanelOverClear));
    }
}

TEST_F(ConsoleDraw, LogLinesAndPromptInTheirColours) {
    Console console;
    console.log("second line");
    const sf::Image image = draw(console, 0.75f);  // caret off
    const unsigned top = 720 - (22 * 2 + 38);
    // Log lines from y = top + 6, 22 apart; the prompt below the last one.
    // (Glyph edges are blended with the panel: count what is near the colour.)
    EXPECT_GT(count(image, kLog, top + 6, top + 28, 30), 50);
    EXPECT_GT(count(image, kLog, top + 28, top + 50, 30), 50);
    EXPECT_EQ(count(image, kPrompt, top, top + 50, 30), 0);
    EXPECT_GT(count(image, kPrompt, top + 50, 720, 30), 10);
    EXPECT_EQ(count(image, kLog, top + 50, 720, 30), 0);
}

TEST_F(ConsoleDraw, CaretBlinksAfterTheTypedText) {
    Console console;
    console.toggle();
    for (char c : std::string("heal ")) console.handleEvent(consoletest::textEvent(c));
    const sf::Image on = draw(console, 0.25f);
    const sf::Image off = draw(console, 0.5f);
    // The caret is a 2 x 20 bar in the prompt's colour.
    EXPECT_EQ(count(on, kPrompt, 600, 720) - count(off, kPrompt, 600, 720), 40);
    // It stands after the typed blank, right of every glyph of the prompt.
    unsigned caretX = 0, textRight = 0;
    for (unsigned y = 680; y < 720; ++y) {
        for (unsigned x = 0; x < 400; ++x) {
            if (on.getPixel(x, y) == kPrompt && off.getPixel(x, y) != kPrompt) caretX = x;
            if (off.getPixel(x, y) == kPrompt) textRight = std::max(textRight, x);
        }
    }
    EXPECT_GT(caretX, textRight + 4);
}
