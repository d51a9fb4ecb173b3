// The item bag and its panel: counting, the row selection, and what the
// panel shows.

#include "ui/Inventory.hpp"

#include "support/Display.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

using T = PowerUp::Type;

const T kBadType = static_cast<T>(7);

TEST(Inventory, LabelsAndRowOrder) {
    EXPECT_STREQ(Inventory::labelFor(T::Speed), "Speed potion");
    EXPECT_STREQ(Inventory::labelFor(T::Ghost), "Ghost shield");
    EXPECT_STREQ(Inventory::labelFor(T::Heart), "Heart");
    EXPECT_STREQ(Inventory::labelFor(T::Weed), "Weed");
    EXPECT_STREQ(Inventory::labelFor(kBadType), "?");
    const auto& order = Inventory::order();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], T::Speed);
    EXPECT_EQ(order[1], T::Ghost);
    EXPECT_EQ(order[2], T::Heart);
    EXPECT_EQ(order[3], T::Weed);
}

TEST(Inventory, CountsTotalsAndUnknownTypes) {
    Inventory bag;
    EXPECT_TRUE(bag.isEmpty());
    bag.add(T::Weed);
    bag.add(T::Weed);
    bag.add(T::Speed);
    bag.add(kBadType);
    EXPECT_EQ(bag.count(T::Weed), 2);
    EXPECT_EQ(bag.count(T::Speed), 1);
    EXPECT_EQ(bag.count(kBadType), 0);
    EXPECT_EQ(bag.total(), 3);
    EXPECT_EQ(bag.visibleCount(), 2);
    EXPECT_FALSE(bag.use(kBadType));
    EXPECT_FALSE(bag.use(T::Heart));
    EXPECT_TRUE(bag.use(T::Speed));
    EXPECT_EQ(bag.total(), 2);
    EXPECT_EQ(bag.visibleCount(), 1);

    bag.toggle();
    bag.clear();
    EXPECT_TRUE(bag.isEmpty());
    EXPECT_EQ(bag.count(T::Weed), 0);
    EXPECT_FALSE(bag.isOpen());
}

TEST(Inventory, UsingTheLastOfARowKeepsTheSelectionOnARow) {
    // Speed x1 and Weed x2, highlight on Weed (row 1).
    Inventory bag;
    bag.add(T::Speed);
    bag.add(T::Weed);
    bag.add(T::Weed);
    bag.toggle();
    bag.moveDown();
    ASSERT_EQ(bag.selected(), T::Weed);
    EXPECT_TRUE(bag.use(T::Weed));
    EXPECT_EQ(bag.getSelection(), 1);
    EXPECT_EQ(bag.selected(), T::Weed);
    EXPECT_TRUE(bag.use(T::Weed));
    EXPECT_EQ(bag.getSelection(), 0);
    EXPECT_EQ(bag.selected(), T::Speed);
    EXPECT_TRUE(bag.use(T::Speed));
    EXPECT_EQ(bag.getSelection(), 0);
    EXPECT_EQ(bag.selected(), std::nullopt);
}

TEST(Inventory, SelectionWrapsAndIsARowNotAType) {
    Inventory bag;
    bag.moveUp();  // nothing to select: no change, no trouble
    bag.moveDown();
    EXPECT_EQ(bag.getSelection(), 0);

    bag.add(T::Ghost);
    bag.add(T::Weed);
    bag.toggle();
    bag.moveUp();  // first row -> last row
    EXPECT_EQ(bag.selected(), T::Weed);
    bag.moveDown();  // last row -> first row
    EXPECT_EQ(bag.selected(), T::Ghost);
    bag.moveDown();
    EXPECT_EQ(bag.selected(), T::Weed);
    // A speed potion arrives in front of the highlighted row: the highlight
    // stays on row 1, which is now the ghost shield.
    bag.add(T::Speed);
    EXPECT_EQ(bag.getSelection(), 1);
    EXPECT_EQ(bag.selected(), T::Ghost);
}

TEST(Inventory, OpeningHighlightsTheFirstRowClosingKeepsTheRow) {
    Inventory bag;
    bag.add(T::Speed);
    bag.add(T::Heart);
    bag.toggle();
    bag.moveDown();
    bag.close();
    EXPECT_FALSE(bag.isOpen());
    EXPECT_EQ(bag.getSelection(), 1);
    bag.toggle();
    EXPECT_TRUE(bag.isOpen());
    EXPECT_EQ(bag.getSelection(), 0);
    bag.moveDown();
    bag.toggle();  // closing by toggle keeps the row too
    EXPECT_EQ(bag.getSelection(), 1);
}

TEST(Inventory, CooldownBarAndLabel) {
    struct Case {
        float left, full, width;
        std::string label;
    };
    const Case cases[] = {
        {0.f, 0.f, 180.f, "ITEM READY"},         // game start
        {2.6f, 3.f, 24.f, "ITEM COOLDOWN 3s"},   // 0.4 s after a weed: about 13 %
        {0.9f, 3.f, 126.f, "ITEM COOLDOWN 1s"},  // 2.1 s after it
        {1.f, 1.f, 0.f, "ITEM COOLDOWN 1s"},     // right after a heart
        {-0.5f, 2.f, 180.f, "ITEM READY"},       // below 0 counts as done
        {5.f, 2.f, 0.f, "ITEM COOLDOWN 5s"},     // more left than the length
        {0.f, 2.f, 180.f, "ITEM READY"},
    };
    for (const Case& c : cases) {
        Inventory bag;
        bag.setCooldown(c.left, c.full);
        EXPECT_NEAR(bag.cooldownFillWidth(), c.width, 0.01f) << c.left << "/" << c.full;
        EXPECT_EQ(bag.cooldownLabel(), c.label) << c.left << "/" << c.full;
    }
}

TEST(Inventory, PanelGrowsByRowAndShowsTheCooldownBar) {
    if (!testsupport::haveDisplay()) GTEST_SKIP() << "needs a display";
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(1280, 720));
    auto shot = [&](const Inventory& bag) {
        target.clear(sf::Color::White);
        bag.draw(target);
        target.display();
        return target.getTexture().copyToImage();
    };
    const sf::Color outline(90, 180, 60);

    Inventory bag;
    EXPECT_EQ(shot(bag).getPixel(640, 360), sf::Color::White);  // closed: nothing

    bag.toggle();
    EXPECT_EQ(bag.panelHeight(), 94.f);
    sf::Image empty = shot(bag);
    // 94 px panel centred at y 360: top edge 313, outline just above it.
    EXPECT_EQ(empty.getPixel(600, 311), outline);
    EXPECT_EQ(empty.getPixel(358, 360), outline);
    EXPECT_NE(empty.getPixel(600, 300), outline);
    // The dimmed screen around it.
    const sf::Color dim = empty.getPixel(50, 50);
    EXPECT_LT(dim.r, 100);
    // Full green bar (ready) at y0 = 313 + 94 + 44 = 451.
    EXPECT_EQ(empty.getPixel(560, 455), sf::Color(120, 220, 90));
    EXPECT_EQ(empty.getPixel(725, 455), sf::Color(120, 220, 90));

    bag.add(T::Speed);
    bag.add(T::Weed);
    EXPECT_EQ(bag.panelHeight(), 182.f);
    bag.setCooldown(1.5f, 3.f);  // half way: 90 px filled, orange
    sf::Image two = shot(bag);
    EXPECT_EQ(two.getPixel(600, 267), outline);  // top edge 269
    EXPECT_EQ(two.getPixel(600, 452), outline);  // bottom edge 451
    const float y0 = 269.f + 182.f + 44.f;
    EXPECT_EQ(two.getPixel(560, static_cast<unsigned>(y0 + 4.f)), sf::Color(220, 120, 60));
    EXPECT_NE(two.getPixel(700, static_cast<unsigned>(y0 + 4.f)), sf::Color(220, 120, 60));
}

}  // namespace
