// A pick-up in the world: its reach, its clock and its picture.

#include "ui/PowerUp.hpp"

#include "support/Display.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

namespace {

// The limit itself is outside: x = 134 is exactly 34 px away and refused, x = 133.9 is 33.9 px
// away and accepted.
TEST(PowerUp, CollectableStrictlyInsideThirtyFourPixelsWhileActive) {
    const PowerUp p(PowerUp::Type::Ghost, {100.f, 100.f});
    EXPECT_TRUE(p.isActive());
    EXPECT_FALSE(p.tryCollect({134.f, 100.f}));
    EXPECT_TRUE(p.tryCollect({133.9f, 100.f}));
    EXPECT_TRUE(p.tryCollect({100.f, 100.f}));
    // Each axis is only 24.1 px off, yet 24.1 * sqrt(2) is about 34.08. A test on the axes one by
    // one would wrongly accept this point.
    EXPECT_FALSE(p.tryCollect({124.1f, 124.1f}));  // 34.1 px on the diagonal

    // tryCollect only answers whether the point is in reach; the caller must call collect() to
    // take the item. After that even the exact centre is refused.
    PowerUp taken = p;
    EXPECT_TRUE(taken.tryCollect({100.f, 100.f}));  // asking does not take it
    EXPECT_TRUE(taken.isActive());
    taken.collect();
    EXPECT_FALSE(taken.isActive());
    EXPECT_FALSE(taken.tryCollect({100.f, 100.f}));
}

// update() adds each step to a clock that starts at 0: 0.25 + 0.5 = 0.75.
TEST(PowerUp, KeepsItsTypeAndPlaceAndCountsItsTime) {
    PowerUp p(PowerUp::Type::Weed, {12.f, 34.f});
    EXPECT_EQ(p.getType(), PowerUp::Type::Weed);
    EXPECT_EQ(p.getPosition(), sf::Vector2f(12.f, 34.f));
    EXPECT_EQ(p.getTime(), 0.f);
    p.update(0.25f);
    p.update(0.5f);
    EXPECT_FLOAT_EQ(p.getTime(), 0.75f);
}

// With the centre at 100 and a radius of 34 the ring spans 66 to 134 on both axes. Pixels 131 and
// 69 lie just inside it, 136 and 64 just outside, so a shifted or resized ring fails.
TEST(PowerUp, DrawsItsRingCentredOnItsPlaceAndNothingOnceTaken) {
    if (!testsupport::haveDisplay()) GTEST_SKIP() << "needs a display";
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(200, 200));
    for (PowerUp::Type type :
         {PowerUp::Type::Speed, PowerUp::Type::Ghost, PowerUp::Type::Heart, PowerUp::Type::Weed}) {
        PowerUp p(type, {100.f, 100.f});
        target.clear(sf::Color::Black);
        p.draw(target);
        // A RenderTexture must be finished with display() before its texture is read back.
        target.display();
        sf::Image shot = target.getTexture().copyToImage();
        // The ring (radius 34) shows below the sprite, which bobs above.
        EXPECT_NE(shot.getPixel(100, 131), sf::Color::Black) << static_cast<int>(type);
        EXPECT_EQ(shot.getPixel(100, 136), sf::Color::Black) << static_cast<int>(type);
        EXPECT_NE(shot.getPixel(69, 100), sf::Color::Black) << static_cast<int>(type);
        EXPECT_EQ(shot.getPixel(64, 100), sf::Color::Black) << static_cast<int>(type);

        p.collect();
        // Cleared again so that the ring from the first picture cannot be mistaken for one drawn
        // after collect().
        target.clear(sf::Color::Black);
        p.draw(target);
        target.display();
        EXPECT_EQ(target.getTexture().copyToImage().getPixel(100, 131), sf::Color::Black);
    }
}

}  // namespace
