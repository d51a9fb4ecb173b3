// The contrast measure on pictures made by hand, and on the HUD drawn over
// each biome's tiles and over plain white at both window sizes.
#include "debug/ContrastMeasure.hpp"

#include "app/Assets.hpp"
#include "support/Display.hpp"
#include "ui/Hud.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

// A picture of `ground` with a white 4 x 4 mark at (8, 8) and `dark` rings of
// the given width around it.
sf::Image markedPicture(sf::Color ground, int darkRing) {
    sf::Image picture;
    picture.create(20, 20, ground);
    for (int y = 8 - darkRing; y < 12 + darkRing; ++y) {
        for (int x = 8 - darkRing; x < 12 + darkRing; ++x) {
            const bool mark = x >= 8 && x < 12 && y >= 8 && y < 12;
            picture.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                             mark ? sf::Color::White : sf::Color(0, 0, 0));
        }
    }
    return picture;
}

}  // namespace

TEST(ContrastMeasureTest, RatiosOfKnownColours) {
    EXPECT_NEAR(contrast::ratio(sf::Color::Black, sf::Color::White), 21.0, 1e-9);
    EXPECT_NEAR(contrast::ratio(sf::Color::White, sf::Color::Black), 21.0, 1e-9);
    EXPECT_NEAR(contrast::ratio(sf::Color(90, 90, 90), sf::Color(90, 90, 90)), 1.0, 1e-9);
    // The grey that just passes 4.5:1 on white, and the one that just fails.
    EXPECT_GT(contrast::ratio(sf::Color(118, 118, 118), sf::Color::White), 4.5);
    EXPECT_LT(contrast::ratio(sf::Color(119, 119, 119), sf::Color::White), 4.5);
    EXPECT_NEAR(contrast::relativeLuminance(sf::Color(255, 0, 0)), 0.2126, 1e-9);
    EXPECT_NEAR(contrast::relativeLuminance(sf::Color(0, 255, 0)), 0.7152, 1e-9);
}

TEST(ContrastMeasureTest, TheRingIsTwoPixelsAllRound) {
    const sf::IntRect all(0, 0, 20, 20);
    // A 2-pixel dark ring: 8 x 8 less the mark, every pixel black.
    const contrast::RingReport full =
        contrast::measureRing(markedPicture(sf::Color(200, 200, 200), 2), all, sf::Color::White);
    EXPECT_EQ(full.markPixels, 16);
    EXPECT_EQ(full.ringPixels, 48);
    EXPECT_EQ(full.pixelsBelow, 0);
    EXPECT_NEAR(full.worstRatio, 21.0, 1e-9);

    // A 1-pixel outline on pale ground: the outer ring of 28 pixels fails.
    const contrast::RingReport thin =
        contrast::measureRing(markedPicture(sf::Color(200, 200, 200), 1), all, sf::Color::White);
    EXPECT_EQ(thin.ringPixels, 48);
    EXPECT_EQ(thin.pixelsBelow, 28);
    EXPECT_LT(thin.worstRatio, 2.0);
    EXPECT_EQ(thin.worstColour, sf::Color(200, 200, 200));
    // The corner two steps out on the diagonal belongs to the ring.
    const contrast::RingReport corner = contrast::measureRing(
        markedPicture(sf::Color(200, 200, 200), 1), all, sf::Color::White, 2, 100.0);
    EXPECT_EQ(corner.pixelsBelow, 48);

    // A 1-pixel ring is all outline; the area only limits where marks count.
    EXPECT_EQ(
        contrast::measureRing(markedPicture(sf::Color(200, 200, 200), 1), all, sf::Color::White, 1)
            .pixelsBelow,
        0);
    EXPECT_EQ(contrast::measureRing(markedPicture(sf::Color(200, 200, 200), 2), {0, 0, 5, 5},
                                    sf::Color::White)
                  .markPixels,
              0);
    // Nothing of the colour: no ring and no ratio.
    const contrast::RingReport none =
        contrast::measureRing(markedPicture(sf::Color(200, 200, 200), 2), all, sf::Color::Red);
    EXPECT_EQ(none.ringPixels, 0);
    EXPECT_EQ(none.worstRatio, 0.);
}

// Every HUD text and the arrow reach 4.5:1 against each pixel of a 2-pixel
// ring, on the tiles of every biome and on plain white (brighter than any
// ground), at 1280 x 720 and at 1920 x 1080.
TEST(ContrastMeasureTest, HudReadsOnEveryGround) {
    if (!testsupport::haveDisplay()) GTEST_SKIP() << "needs a display";
    Hud hud;
    hud.update(2.f, 5);
    hud.setTime(0.5f);
    hud.setLevel(2);
    hud.setPlantProgress(8, 8);
    hud.setAmmo(17, true, true);
    hud.setBuffs(3.f, 2.f);
    hud.setEnemiesLeft(12, true, false);
    hud.setRelaxed(true);
    hud.setObjectiveScreen({640.f, 360.f});
    hud.setObjective({0.f, 0.f}, {100.f, 100.f});
    const std::optional<Hud::Arrow> arrow =
        Hud::arrowFor({0.f, 0.f}, {100.f, 100.f}, {640.f, 360.f});
    ASSERT_TRUE(arrow);

    struct Mark {
        const char* name;
        sf::FloatRect area;  // in the 1280 x 720 view
        sf::Color fill;
    };
    const auto around = [](const sf::Text& t) { return t.getGlobalBounds(); };
    const Mark marks[] = {
        {"plant counter", around(hud.getPlantText()), hud.getPlantText().getFillColor()},
        {"level label", around(hud.getLevelText()), hud.getLevelText().getFillColor()},
        {"shells", around(hud.getAmmoText()), hud.getAmmoText().getFillColor()},
        {"enemies left", around(hud.getEnemiesText()), hud.getEnemiesText().getFillColor()},
        {"RELAXED label", around(hud.modeText()), hud.modeText().getFillColor()},
        {"SPEED label", {16.f, 140.f, 48.f, 9.f}, sf::Color(120, 200, 255)},
        {"SHIELD label", {16.f, 154.f, 52.f, 9.f}, sf::Color(150, 230, 255)},
        {"arrow",
         {arrow->position.x - 20.f, arrow->position.y - 20.f, 40.f, 40.f},
         sf::Color(255, 220, 90)},
    };

    struct Ground {
        const char* name;
        const char* tiles;  // nullptr: plain white
    };
    const Ground grounds[] = {{"grass", assets::kFieldsTileset},
                              {"sand", assets::kDesertTileset},
                              {"cave floor", assets::kCaveTileset},
                              {"white", nullptr}};
    for (const sf::Vector2u size : {sf::Vector2u(1280, 720), sf::Vector2u(1920, 1080)}) {
        sf::RenderTexture target;
        ASSERT_TRUE(target.create(size.x, size.y));
        const float scale = static_cast<float>(size.x) / 1280.f;
        for (const Ground& ground : grounds) {
            target.setView(target.getDefaultView());
            target.clear(sf::Color::White);
            sf::Texture tiles;
            if (ground.tiles) {
                ASSERT_TRUE(tiles.loadFromFile(std::string("assets/") + ground.tiles));
                tiles.setRepeated(true);
                sf::Sprite floor(
                    tiles, sf::IntRect(0, 0, static_cast<int>(size.x), static_cast<int>(size.y)));
                target.draw(floor);
            }
            target.setView(sf::View(sf::FloatRect(0.f, 0.f, 1280.f, 720.f)));
            hud.draw(target);
            target.display();
            const sf::Image shot = target.getTexture().copyToImage();
            for (const Mark& m : marks) {
                const sf::IntRect area(static_cast<int>(std::floor(m.area.left * scale)) - 2,
                                       static_cast<int>(std::floor(m.area.top * scale)) - 2,
                                       static_cast<int>(std::ceil(m.area.width * scale)) + 4,
                                       static_cast<int>(std::ceil(m.area.height * scale)) + 4);
                const contrast::RingReport r = contrast::measureRing(shot, area, m.fill);
                SCOPED_TRACE(std::string(m.name) + " on " + ground.name + " at " +
                             std::to_string(size.x) + "x" + std::to_string(size.y));
                EXPECT_GT(r.markPixels, 10);
                EXPECT_EQ(r.pixelsBelow, 0) << "worst " << r.worstRatio << " at " << r.worstPixel.x
                                            << "," << r.worstPixel.y;
                EXPECT_GE(r.worstRatio, 4.5);
            }
        }
    }
}
