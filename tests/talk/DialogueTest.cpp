// The dialogue box: typing, skipping, the blinking prompt, and rows that stay
// inside the box for every line the NPC can say.
#include "talk/Dialogue.hpp"

#include "ScriptLines.hpp"
#include "support/Display.hpp"
#include "support/StderrCapture.hpp"
#include "support/TempFolder.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class DialogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::haveDisplay()) GTEST_SKIP() << "needs a display";
    }

    static std::vector<std::string> rowsOf(const std::string& wrapped) {
        std::vector<std::string> rows;
        std::istringstream in(wrapped);
        for (std::string row; std::getline(in, row);) rows.push_back(row);
        return rows;
    }

    // Width of `s` as the box measures it.
    float widthOf(const std::string& s) const {
        const sf::Text t(s, *box.getText().getFont(), Dialogue::kCharacterSize);
        return t.getLocalBounds().width;
    }

    static std::string firstWord(const std::string& row) { return row.substr(0, row.find(' ')); }

    Dialogue box;
};

}  // namespace

TEST_F(DialogueTest, TypesOneCharacterPerTickAndIsDoneOneTickLater) {
    const std::string line(60, 'a');
    box.show(line, false);
    EXPECT_TRUE(box.isOpen());
    EXPECT_FALSE(box.isDone());
    EXPECT_EQ(box.getRevealed(), 0u);
    for (int i = 0; i < 60; ++i) box.update(Dialogue::kCharTime);
    EXPECT_EQ(box.getRevealed(), 60u);
    EXPECT_EQ(box.getText().getString().toAnsiString(), line);
    EXPECT_FALSE(box.isDone());
    box.update(Dialogue::kCharTime);
    EXPECT_TRUE(box.isDone());

    // A short frame reveals nothing yet; a long one several at once.
    box.show("abcdef", true);
    box.update(0.01f);
    EXPECT_EQ(box.getRevealed(), 0u);
    box.update(0.1f);  // 0.11 s: three ticks
    EXPECT_EQ(box.getRevealed(), 3u);
    EXPECT_EQ(box.getText().getString().toAnsiString(), "abc");
}

TEST_F(DialogueTest, SkipShowsTheWholeLineAndThePromptAtOnce) {
    box.show("Hold it in... hold it... Aaaaaand out.", true);
    box.update(0.1f);
    EXPECT_FALSE(box.isPromptShown());
    box.skip();
    EXPECT_TRUE(box.isDone());
    EXPECT_EQ(box.getRevealed(), box.getWrappedText().size());
    EXPECT_EQ(box.getText().getString().toAnsiString(), box.getWrappedText());
    EXPECT_TRUE(box.isPromptShown());

    // The prompt blinks: 0.6 s off, 0.6 s on.
    box.update(0.59f);
    EXPECT_TRUE(box.isPromptShown());
    box.update(0.02f);
    EXPECT_FALSE(box.isPromptShown());
    box.update(0.6f);
    EXPECT_TRUE(box.isPromptShown());

    // Skipping a finished or closed box changes nothing.
    box.skip();
    EXPECT_TRUE(box.isDone());
    box.hide();
    EXPECT_FALSE(box.isOpen());
    EXPECT_FALSE(box.isPromptShown());
}

TEST_F(DialogueTest, NoPromptOnTheLastLine) {
    box.show("Ride the wave, man. The path shows itself.", false);
    box.skip();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(box.isPromptShown());
        box.update(0.6f);
    }
}

TEST_F(DialogueTest, WhiteSpaceRunsBecomeSingleSpaces) {
    box.show("Hold   it\tin...\n hold   it", false);
    EXPECT_EQ(box.getWrappedText(), "Hold it in... hold it");
}

TEST_F(DialogueTest, BoxHeightFollowsTheRows) {
    struct Case {
        std::string line;
        std::size_t rows;
    };
    // A row holds 900 pixels; these pixel-font words are 16 pixels per letter.
    const std::string word(20, 'w');  // 320 pixels
    const Case cases[] = {
        {"", 1},
        {"   \n\t ", 1},
        {word, 1},
        {word + " " + word, 1},
        {word + " " + word + " " + word, 2},  // 3 x 320 + joins > 900
        {word + " " + word + " " + word + " " + word + " " + word + " " + word, 3},
        {std::string(70, 'x'), 1},  // one word wider than a row stays whole
    };
    for (const Case& c : cases) {
        box.show(c.line, false);
        const std::vector<std::string> rows = rowsOf(box.getWrappedText());
        EXPECT_EQ(std::max<std::size_t>(rows.size(), 1), c.rows) << c.line;
        const float h = static_cast<float>(c.rows) * 16.f * 1.6f + 144.f;
        const sf::RectangleShape& shape = box.getBox();
        EXPECT_FLOAT_EQ(shape.getSize().x, 980.f);
        EXPECT_FLOAT_EQ(shape.getSize().y, h) << c.line;
        EXPECT_FLOAT_EQ(shape.getPosition().x, 150.f);
        EXPECT_FLOAT_EQ(shape.getPosition().y, 720.f - h - 24.f) << c.line;
        EXPECT_FLOAT_EQ(box.getText().getPosition().x, 190.f);
        EXPECT_FLOAT_EQ(box.getText().getPosition().y, 720.f - h - 24.f + 34.f);
        EXPECT_FLOAT_EQ(box.getPrompt().getPosition().y, 720.f - 24.f - 36.f);
    }
    // Three rows: 3 x 25.6 + 144 = 220.8 high, top at 475.2.
    box.show(word + " " + word + " " + word + " " + word + " " + word, false);
    EXPECT_NEAR(box.getBox().getSize().y, 220.8f, 1e-3f);
    EXPECT_NEAR(box.getBox().getPosition().y, 475.2f, 1e-3f);
}

TEST_F(DialogueTest, EveryScriptLineWrapsInsideTheBox) {
    const std::vector<std::string> lines = talktest::everyScriptLine();
    ASSERT_GT(lines.size(), 150u);
    std::size_t wrapped = 0;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        box.show(line, true);
        box.skip();
        const std::vector<std::string> rows = rowsOf(box.getWrappedText());
        ASSERT_FALSE(rows.empty());
        if (rows.size() > 1) ++wrapped;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Each row fits by the box's measure (the row before its last
            // word, the word, and the allowance for the space), and is as
            // full as it can be: the next row's first word would not fit.
            const std::size_t lastSpace = rows[i].rfind(' ');
            if (lastSpace != std::string::npos) {
                EXPECT_LE(widthOf(rows[i].substr(0, lastSpace)) +
                              widthOf(rows[i].substr(lastSpace + 1)) + Dialogue::kJoinAllowance,
                          Dialogue::kRowWidth)
                    << "row " << i;
            }
            if (i + 1 < rows.size()) {
                EXPECT_GT(widthOf(rows[i]) + widthOf(firstWord(rows[i + 1])) +
                              Dialogue::kJoinAllowance,
                          Dialogue::kRowWidth)
                    << "row " << i;
            }
        }
        // Words and their order are kept.
        std::string joined = box.getWrappedText();
        for (char& ch : joined) ch = ch == '\n' ? ' ' : ch;
        EXPECT_EQ(joined, line);

        // The typed text and the prompt lie inside the box's inner edge, the
        // prompt below the text.
        const sf::FloatRect inner = box.getBoxBounds();
        const sf::FloatRect text = box.getText().getGlobalBounds();
        const sf::FloatRect prompt = box.getPrompt().getGlobalBounds();
        EXPECT_GE(text.left, inner.left + 4.f);
        // The right margin is at least the box's border and 16 pixels more.
        EXPECT_LE(text.left + text.width, inner.left + inner.width - 4.f - 16.f);
        EXPECT_GE(text.top, inner.top + 4.f);
        EXPECT_LE(text.top + text.height, prompt.top);
        EXPECT_LE(prompt.top + prompt.height, inner.top + inner.height - 4.f);
    }
    // The script has long lines, so the wrapping is really exercised.
    EXPECT_GT(wrapped, 10u);
}

TEST_F(DialogueTest, MissingFontGivesOneLineAndTheBoxStillWorks) {
    testsupport::TempDir empty;
    testsupport::WorkingDir inEmpty(empty.path);
    testsupport::StderrCapture err;
    Dialogue quiet;
    EXPECT_EQ(err.finish(), "Failed to load dialogue font\n");
    quiet.show("No way. All of 'em. The complete stash, safe and sound.", true);
    EXPECT_TRUE(quiet.isOpen());
    quiet.skip();
    EXPECT_TRUE(quiet.isPromptShown());
    EXPECT_FLOAT_EQ(quiet.getBox().getSize().y, 16.f * 1.6f + 144.f);
}
