// Drawing of tiles and decorations, read back from an off-screen target.
// Needs a display (the tests run under xvfb-run); skipped without one.

#include "WorldTestSupport.hpp"

#include "world/TileMap.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

const sf::Color kClear(1, 2, 3);
const sf::Color kMagenta(242, 0, 242);
const sf::Color kDark(18, 18, 20);
const sf::Color kCells[4] = {sf::Color(10, 200, 10), sf::Color(90, 90, 90), sf::Color(0, 0, 220),
                             sf::Color(140, 90, 30)};

class TileMapDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!worldtest::haveDisplay()) GTEST_SKIP() << "needs a display";
        worldtest::CerrCapture quiet;  // missing game pictures are not the point here
        map = std::make_unique<TileMap>();
        for (int i = 0; i < 4; ++i)
            map->palette[static_cast<std::size_t>(i)].texture = solid(64, 64, kCells[i]);
        map->resize(8, 8, TileMap::Grass);
        map->decorations.clear();
        target = std::make_unique<sf::RenderTexture>();
        ASSERT_TRUE(target->create(512, 512));
    }

    static LazyTexture solid(unsigned w, unsigned h, sf::Color colour) {
        sf::Image image;
        image.create(w, h, colour);
        LazyTexture t;
        t.loadFromImage(image);
        return t;
    }

    // Draws with a 512 x 512 view whose top-left corner is `topLeft`, so that
    // one target pixel is one world pixel.
    sf::Image render(sf::Vector2f topLeft, bool decorations = false) {
        const sf::View view(sf::FloatRect(topLeft.x, topLeft.y, 512.f, 512.f));
        target->setView(view);
        target->clear(kClear);
        map->draw(*target, view);
        if (decorations) map->drawDecorations(*target, view);
        target->display();
        return target->getTexture().copyToImage();
    }

    void setTile(int x, int y, std::uint8_t v) {
        map->tiles[static_cast<std::size_t>(y) * map->width + x] = static_cast<TileMap::Tile>(v);
    }

    // Made only with a display: creating either opens a graphics context.
    std::unique_ptr<TileMap> map;
    std::unique_ptr<sf::RenderTexture> target;
};

TEST_F(TileMapDrawTest, TilesShowTheirPaletteEntries) {
    setTile(1, 0, TileMap::Stone);
    setTile(2, 0, TileMap::Water);
    setTile(3, 0, TileMap::Dirt);
    setTile(4, 0, 7);  // not in the palette: drawn as entry 0
    const sf::Image image = render({0.f, 0.f});
    EXPECT_EQ(image.getPixel(32, 32), kCells[0]);
    EXPECT_EQ(image.getPixel(64 + 32, 32), kCells[1]);
    EXPECT_EQ(image.getPixel(128 + 32, 32), kCells[2]);
    EXPECT_EQ(image.getPixel(192 + 32, 32), kCells[3]);
    EXPECT_EQ(image.getPixel(256 + 32, 32), kCells[0]);
    EXPECT_EQ(image.getPixel(511, 511), kCells[0]);  // tile (7, 7)
}

TEST_F(TileMapDrawTest, PicturesAreStretchedOverTheWholeTile) {
    // A 2 x 2 picture: left column red, right column blue.
    sf::Image image;
    image.create(2, 2, sf::Color::Red);
    image.setPixel(1, 0, sf::Color::Blue);
    image.setPixel(1, 1, sf::Color::Blue);
    map->palette[1].texture.loadFromImage(image);
    setTile(0, 0, TileMap::Stone);
    const sf::Image out = render({0.f, 0.f});
    EXPECT_EQ(out.getPixel(5, 5), sf::Color::Red);
    EXPECT_EQ(out.getPixel(58, 60), sf::Color::Blue);
}

TEST_F(TileMapDrawTest, EmptyPictureShowsTheChecker) {
    map->palette[3].texture = LazyTexture();
    setTile(2, 1, TileMap::Dirt);
    setTile(5, 6, TileMap::Dirt);
    const sf::Image image = render({0.f, 0.f});
    for (sf::Vector2u tile : {sf::Vector2u(2, 1), sf::Vector2u(5, 6)}) {
        const unsigned x = tile.x * 64, y = tile.y * 64;
        EXPECT_EQ(image.getPixel(x + 16, y + 16), kMagenta);
        EXPECT_EQ(image.getPixel(x + 48, y + 16), kDark);
        EXPECT_EQ(image.getPixel(x + 16, y + 48), kDark);
        EXPECT_EQ(image.getPixel(x + 48, y + 48), kMagenta);
    }
    EXPECT_EQ(image.getPixel(64 + 32, 64 + 32), kCells[0]);  // other entries as usual
}

TEST_F(TileMapDrawTest, ViewsOffTheMapDrawNothing) {
    for (sf::Vector2f topLeft : {sf::Vector2f(-2000.f - 256.f, 0.f), sf::Vector2f(0.f, 5000.f),
                                 sf::Vector2f(-600.f, -600.f)}) {
        const sf::Image image = render(topLeft, true);
        for (unsigned y = 0; y < 512; y += 37)
            for (unsigned x = 0; x < 512; x += 37) ASSERT_EQ(image.getPixel(x, y), kClear);
    }
}

TEST_F(TileMapDrawTest, ViewAroundTheFirstTileDrawsFromRowAndColumnZero) {
    const sf::Image image = render({-256.f + 32.f, -256.f + 32.f});  // centred on tile (0, 0)
    EXPECT_EQ(image.getPixel(100, 100), kClear);                     // left of and above the map
    EXPECT_EQ(image.getPixel(256, 256), kCells[0]);                  // tile (0, 0)
    EXPECT_EQ(image.getPixel(511, 511), kCells[0]);
}

TEST_F(TileMapDrawTest, LargeMapsDrawOnlyAroundTheView) {
    map->resize(4096, 4096, TileMap::Stone);
    const sf::Image image = render({4000.f * 64.f, 4000.f * 64.f});
    EXPECT_EQ(image.getPixel(10, 10), kCells[1]);
    EXPECT_EQ(image.getPixel(500, 500), kCells[1]);
}

TEST_F(TileMapDrawTest, DecorationsUseTheirKindsPictureOriginAndScale) {
    map->treeTextures[0] = solid(40, 100, sf::Color::Red);
    map->treeTextures[1] = solid(40, 100, sf::Color::Green);
    map->treeTextures[2] = solid(40, 100, sf::Color::Blue);
    map->bushTexture = solid(32, 32, sf::Color::Yellow);
    // A tree with variant 4 uses the second picture, anchored bottom centre.
    map->decorations.push_back({TileMap::Tree, {100.f, 300.f}, 4});
    // A bush: origin (16, 24), scale 1.6, so it spans x 74.4 .. 125.6 and
    // y 361.6 .. 412.8.
    map->decorations.push_back({TileMap::Bush, {100.f, 400.f}});
    const sf::Image image = render({0.f, 0.f}, true);
    EXPECT_EQ(image.getPixel(100, 250), sf::Color::Green);
    EXPECT_EQ(image.getPixel(81, 205), sf::Color::Green);
    EXPECT_EQ(image.getPixel(100, 305), kCells[0]);  // below the anchor: ground
    EXPECT_EQ(image.getPixel(78, 250), kCells[0]);   // beyond the half width
    EXPECT_EQ(image.getPixel(76, 365), sf::Color::Yellow);
    EXPECT_EQ(image.getPixel(124, 410), sf::Color::Yellow);
    EXPECT_EQ(image.getPixel(100, 416), kCells[0]);
    EXPECT_EQ(image.getPixel(73, 380), kCells[0]);
}

TEST_F(TileMapDrawTest, TileSpritesCoverOneTileAndShowTheCheckerWhenEmpty) {
    map->palette.push_back(TileMap::TileDef());
    map->palette[4].texture = solid(16, 8, sf::Color::Cyan);  // stretched to 64 x 64
    map->palette.push_back(TileMap::TileDef());               // entry 5: no picture
    TileMap::Decoration sprite{TileMap::TileSprite, {64.f, 64.f}};
    sprite.tileIndex = 4;
    TileMap::Decoration empty{TileMap::TileSprite, {256.f, 64.f}};
    empty.tileIndex = 5;
    TileMap::Decoration none{TileMap::TileSprite, {64.f, 256.f}};
    none.tileIndex = -1;
    TileMap::Decoration beyond{TileMap::TileSprite, {256.f, 256.f}};
    beyond.tileIndex = 6;
    TileMap::Decoration unknownKind{static_cast<TileMap::DecorationKind>(6), {384.f, 384.f}};
    unknownKind.tileIndex = 4;
    map->decorations = {sprite, empty, none, beyond, unknownKind};
    const sf::Image image = render({0.f, 0.f}, true);
    EXPECT_EQ(image.getPixel(65, 65), sf::Color::Cyan);
    EXPECT_EQ(image.getPixel(127, 127), sf::Color::Cyan);
    EXPECT_EQ(image.getPixel(129, 100), kCells[0]);
    EXPECT_EQ(image.getPixel(256 + 16, 64 + 16), kMagenta);
    EXPECT_EQ(image.getPixel(256 + 48, 64 + 16), kDark);
    EXPECT_EQ(image.getPixel(64 + 16, 256 + 16), kCells[0]);   // index -1: nothing, no checker
    EXPECT_EQ(image.getPixel(256 + 16, 256 + 16), kCells[0]);  // index past the palette
    EXPECT_EQ(image.getPixel(384 + 16, 384 + 16), kCells[0]);  // kind 6
}

TEST_F(TileMapDrawTest, DecorationsAreCulledWithAnEightyPixelMargin) {
    // A wide tree reaches 100 px to each side of its anchor, so one whose
    // anchor lies 79 or 81 px left of the view would still show in it.
    map->treeTextures[0] = solid(200, 64, sf::Color::Red);
    const float left = 1000.f;
    for (float offset : {79.f, 81.f}) {
        map->resize(40, 40, TileMap::Grass);
        map->decorations = {{TileMap::Tree, {left - offset, 1100.f}}};
        const sf::Image image = render({left, 1000.f}, true);
        const bool drawn = image.getPixel(5, 80) == sf::Color::Red;
        EXPECT_EQ(drawn, offset < 80.f) << offset;
    }
}

}  // namespace
