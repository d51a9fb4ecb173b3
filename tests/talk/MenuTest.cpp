// The topic menu: layout, the wrapping cursor, and labels that fit the box.
#include "talk/Menu.hpp"

#include "ScriptLines.hpp"
#include "support/Display.hpp"
#include "support/StderrCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Row colours are compared exactly, alpha included, so a change of the menu's palette has to be
// repeated here.
const sf::Color kLabel(210, 210, 210, 255);
const sf::Color kSelected(120, 220, 90, 255);

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GoogleTest constructs the fixture, and with it `menu`, before SetUp runs, so without a
        // display the Menu constructor still executes and just the test body is skipped.
        if (!testsupport::haveDisplay()) GTEST_SKIP() << "needs a display";
    }

    // Checks the index and the fill colour of each row together, so a cursor that moves without
    // repainting, or leaves the old row lit, fails here.
    void expectSelected(int index) const {
        EXPECT_EQ(menu.selected(), index);
        for (int i = 0; i < menu.count(); ++i) {
            EXPECT_EQ(menu.getItem(i).getFillColor(), i == index ? kSelected : kLabel)
                << "entry " << i << ", selected " << index;
        }
    }

    Menu menu;
};

}  // namespace

TEST_F(MenuTest, OpensAtTheBottomWithOneRowPerLabel) {
    EXPECT_FALSE(menu.isOpen());
    const std::vector<std::string> labels = {"So... how's the hunt?", "Can you give me a gun?",
                                             "I'm not interested."};
    menu.open(labels);
    EXPECT_TRUE(menu.isOpen());
    ASSERT_EQ(menu.count(), 3);
    // Three rows give 34 x 3 + 52 = 154 high with the top at 720 - 24 - 154 = 542, so the row
    // centres fall at 585, 619 and 653.
    const float h = 34.f * 3.f + 52.f;
    const float top = 720.f - 24.f - h;
    EXPECT_EQ(menu.getBox().getSize(), sf::Vector2f(700.f, h));
    EXPECT_EQ(menu.getBox().getPosition(), sf::Vector2f(290.f, top));
    for (int i = 0; i < 3; ++i) {
        const sf::Text& item = menu.getItem(i);
        EXPECT_EQ(item.getString().toAnsiString(), labels[static_cast<std::size_t>(i)]);
        EXPECT_FLOAT_EQ(item.getPosition().x, 350.f);
        EXPECT_FLOAT_EQ(item.getPosition().y, top + 26.f + 34.f * static_cast<float>(i) + 17.f);
        // Origin at the left edge and the vertical middle of the text.
        const sf::FloatRect b = item.getLocalBounds();
        EXPECT_FLOAT_EQ(item.getOrigin().x, b.left);
        EXPECT_FLOAT_EQ(item.getOrigin().y, b.top + b.height / 2.f);
    }
    expectSelected(0);

    // Opening again replaces the rows and puts the cursor back on the first.
    menu.moveDown();
    // The cursor was moved to row 1 just before, otherwise a missing reset would go unnoticed.
    menu.open({"One more to go!", "I'm not interested."});
    EXPECT_EQ(menu.count(), 2);
    expectSelected(0);
    menu.close();
    EXPECT_FALSE(menu.isOpen());
}

TEST_F(MenuTest, CursorWrapsAtBothEnds) {
    menu.open({"a", "b", "c", "d"});
    menu.moveUp();
    expectSelected(3);
    menu.moveDown();
    expectSelected(0);
    menu.moveDown();
    menu.moveDown();
    expectSelected(2);

    // A hidden or empty menu does not move.
    menu.close();
    menu.moveDown();
    EXPECT_EQ(menu.selected(), 2);
    // The cursor stood on 2, so opening with no labels must reset it as well, and wrapping over a
    // count of zero must leave it at 0.
    menu.open({});
    menu.moveUp();
    menu.moveDown();
    EXPECT_EQ(menu.selected(), 0);
    EXPECT_EQ(menu.count(), 0);
}

TEST_F(MenuTest, EveryLabelFitsInTheBox) {
    for (const std::string& label : talktest::everyMenuLabel()) {
        menu.open({label});
        const sf::FloatRect item = menu.getItem(0).getGlobalBounds();
        const sf::FloatRect box = menu.getBox().getGlobalBounds();
        // Inside the outline, with the marker's 26 pixels of room on the left.
        EXPECT_LE(item.left + item.width, box.left + box.width - 4.f - 26.f) << label;
        EXPECT_GE(item.left - 26.f - 8.f, box.left + 4.f) << label;
    }
}

TEST_F(MenuTest, MissingFontGivesOneLineAndTheCursorStillWorks) {
    testsupport::TempDir empty;
    // The working directory changes before `quiet` is built, so its font is not found; the capture
    // must also exist by then, because the message comes from the constructor. Destruction runs in
    // reverse, ending with the folder.
    testsupport::WorkingDir inEmpty(empty.path);
    testsupport::StderrCapture err;
    Menu quiet;
    EXPECT_EQ(err.finish(), "Failed to load menu font\n");
    quiet.open({"a", "b"});
    quiet.moveDown();
    EXPECT_EQ(quiet.selected(), 1);
}
