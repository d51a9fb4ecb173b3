// Texts drawn at the size they have on the window: where they land and how
// sharp the pixel font comes out when the letter-box scales the screen.
#include "app/CrispText.hpp"
#include "app/Assets.hpp"
#include "app/Game.hpp"
#include "app/TextLayout.hpp"

#include "support/Display.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <set>

namespace {

// The 1280 x 720 interface view letter-boxed into a w x h target.
sf::View interfaceView(unsigned w, unsigned h) {
    sf::View view(sf::FloatRect(0.f, 0.f, 1280.f, 720.f));
    view.setViewport(Game::letterboxViewport(w, h));
    return view;
}

sf::Text sample(unsigned size, sf::Vector2f position, float outline = 0.f) {
    sf::Text text;
    text.setCharacterSize(size);
    text.setOutlineThickness(outline);
    text.setPosition(position);
    return text;
}

}  // namespace

TEST(CrispTextPlace, SizeAndPixelPositionFollowTheView) {
    struct Case {
        const char* what;
        sf::Text text;
        sf::View view;
        sf::Vector2u target;
        unsigned size;
        float outline;
        sf::Vector2f position;
        sf::Vector2f scale;
        bool blocky = false;
    };
    sf::Text centred = sample(20, {640.f, 360.f});
    centred.setOrigin(50.f, 10.f);
    sf::Text banner = sample(56, {640.f, 360.f}, 4.f);
    banner.setOrigin(100.f, 20.f);
    banner.setScale(1.25f, 1.25f);
    sf::View camera(sf::Vector2f(1000.f, 800.f), sf::Vector2f(1280.f, 720.f));
    camera.setViewport(Game::letterboxViewport(1920, 1080));

    const Case cases[] = {
        {"1280 x 720: size kept, position on a whole pixel",
         sample(16, {100.5f, 50.25f}, 3.f),
         interfaceView(1280, 720),
         {1280, 720},
         16,
         3.f,
         {101.f, 50.f},
         {1.f, 1.f}},
        {"1920 x 1080: everything times 1.5, outline to whole pixels",
         sample(16, {100.f, 50.f}, 3.f),
         interfaceView(1920, 1080),
         {1920, 1080},
         24,
         5.f,
         {150.f, 75.f},
         {1.f, 1.f}},
        {"1280 x 1024: scale 1 below a 152-pixel bar",
         sample(18, {100.f, 50.f}),
         interfaceView(1280, 1024),
         {1280, 1024},
         18,
         0.f,
         {100.f, 202.f},
         {1.f, 1.f}},
        {"2560 x 1080: bars left and right",
         sample(12, {0.f, 0.f}),
         interfaceView(2560, 1080),
         {2560, 1080},
         18,
         0.f,
         {320.f, 0.f},
         {1.f, 1.f}},
        {"the origin stays on its layout point",
         centred,
         interfaceView(1920, 1080),
         {1920, 1080},
         30,
         0.f,
         {960.f - 75.f, 540.f - 15.f},
         {1.f, 1.f}},
        {"a text's own scale stays a scale",
         banner,
         interfaceView(1920, 1080),
         {1920, 1080},
         84,
         6.f,
         {960.f - 150.f * 1.25f, 540.f - 30.f * 1.25f},
         {1.25f, 1.25f}},
        {"a thin outline keeps one pixel",
         sample(16, {0.f, 0.f}, 0.8f),
         interfaceView(640, 360),
         {640, 360},
         8,
         1.f,
         {0.f, 0.f},
         {1.f, 1.f}},
        {"the camera's world view",
         sample(14, {1000.f, 800.f}),
         camera,
         {1920, 1080},
         21,
         0.f,
         {960.f, 540.f},
         {1.f, 1.f}},
        {"1920 x 1080: 8 becomes 12, made at the font's grid and magnified",
         sample(8, {16.f, 140.f}),
         interfaceView(1920, 1080),
         {1920, 1080},
         8,
         0.f,
         {24.f, 210.f},
         {1.5f, 1.5f},
         true},
        {"1280 x 720: a size-12 text too, its outline in squares",
         sample(12, {100.f, 50.f}, 1.f),
         interfaceView(1280, 720),
         {1280, 720},
         8,
         1.f,
         {100.f, 50.f},
         {1.5f, 1.5f},
         true},
        {"a size-15 text: one square in eight takes one pixel",
         sample(10, {0.f, 0.f}),
         interfaceView(1920, 1080),
         {1920, 1080},
         8,
         0.f,
         {0.f, 0.f},
         {1.875f, 1.875f},
         true},
    };
    for (const Case& c : cases) {
        const crisp::Placement p = crisp::place(c.text, c.view, c.target);
        EXPECT_EQ(p.characterSize, c.size) << c.what;
        EXPECT_FLOAT_EQ(p.outlineThickness, c.outline) << c.what;
        EXPECT_EQ(p.blocky, c.blocky) << c.what;
        // A magnified text sits a sixteenth of a pixel up and left of its
        // whole pixel, so no pixel centre lies on the border of two squares.
        const float nudge = c.blocky ? 1.f / 16.f : 0.f;
        EXPECT_NEAR(p.position.x, std::round(c.position.x) - nudge, 1e-3f) << c.what;
        EXPECT_NEAR(p.position.y, std::round(c.position.y) - nudge, 1e-3f) << c.what;
        EXPECT_FLOAT_EQ(p.scale.x, c.scale.x) << c.what;
        EXPECT_FLOAT_EQ(p.scale.y, c.scale.y) << c.what;
    }
}

class CrispTextDraw : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::haveDisplay()) GTEST_SKIP() << "needs a display";
        ASSERT_TRUE(font.loadFromFile(assets::path(assets::kPixelFont)));
        ASSERT_TRUE(target.create(1920, 1080));
    }
    // The distinct colours of the text's box after drawing it white on black.
    template <typename Draw>
    std::set<sf::Uint32> colours(const sf::Text& text, Draw&& drawIt) {
        target.setView(interfaceView(1920, 1080));
        target.clear(sf::Color::Black);
        drawIt(text);
        EXPECT_EQ(target.getView().getViewport(), interfaceView(1920, 1080).getViewport());
        EXPECT_EQ(target.getView().getSize(), sf::Vector2f(1280.f, 720.f));
        target.display();
        const sf::Image img = target.getTexture().copyToImage();
        std::set<sf::Uint32> seen;
        for (unsigned y = 500; y < 580; ++y) {
            for (unsigned x = 500; x < 1420; ++x) seen.insert(img.getPixel(x, y).toInteger());
        }
        return seen;
    }
    sf::Font font;
    sf::RenderTexture target;
};

// At 1920 x 1080 a size-16 text is 24 pixels high, each pixel of the font 3 x 3
// window pixels: drawn crisply it holds nothing but its own colour and the
// background, at a half-pixel layout position too. Magnified from 16 pixels it
// smears into many shades.
TEST_F(CrispTextDraw, PixelFontAtOneAndAHalfHasNoInBetweenShades) {
    sf::Text text = makeText(font, "PRESS E TO TALK", 16, sf::Color::White);
    centreOrigin(text);
    text.setPosition(640.5f, 360.5f);

    const auto sharp = colours(text, [&](const sf::Text& t) { crisp::drawText(target, t); });
    EXPECT_EQ(sharp.size(), 2u);
    const auto smeared = colours(text, [&](const sf::Text& t) { target.draw(t); });
    EXPECT_GT(smeared.size(), 10u);
}

// At 1920 x 1080 the 8-pixel labels of the buff bars are 12 pixels high, each
// square of the font one and a half pixels: magnified square by square they
// hold nothing but their own colour and the background, where the rasteriser's
// 12-pixel letters have grey edges on every stroke.
TEST_F(CrispTextDraw, SmallPixelFontOffTheGridHasNoInBetweenShades) {
    sf::Text text = makeText(font, "SPEED SHIELD", 8, sf::Color::White);
    centreOrigin(text);
    text.setPosition(640.5f, 360.5f);

    const auto sharp = colours(text, [&](const sf::Text& t) { crisp::drawText(target, t); });
    EXPECT_EQ(sharp.size(), 2u);
    const auto rasterised = colours(text, [&](const sf::Text& t) {
        sf::Text atTwelve(t);
        atTwelve.setCharacterSize(12);
        centreOrigin(atTwelve);
        const sf::View view = target.getView();
        target.setView(sf::View(sf::FloatRect(0.f, 0.f, 1920.f, 1080.f)));
        atTwelve.setPosition(960.f, 540.f);
        target.draw(atTwelve);
        target.setView(view);
    });
    EXPECT_GT(rasterised.size(), 2u);
}
