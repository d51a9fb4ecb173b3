/*
 * Types out one line at a time. show stores the line, relayout breaks it into wrappedText and
 * sizes the box, update advances revealed with time, and refreshText copies that many characters
 * into the drawn text. Once the line is done, update only blinks the prompt.
 */
#include "talk/Dialogue.hpp"

#include "app/Assets.hpp"
#include "app/CrispText.hpp"
#include "app/Resources.hpp"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

constexpr float kViewHeight = 720.f;

}  // namespace

Dialogue::Dialogue() {
    resources::load(font, assets::kPixelFont, "Failed to load dialogue font\n");
    box.setFillColor(sf::Color(20, 20, 26, 235));
    box.setOutlineThickness(4.f);
    box.setOutlineColor(sf::Color(90, 180, 60, 255));
    // sf::Text keeps a pointer to the font, so the font member must live as long as both texts.
    text.setFont(font);
    text.setCharacterSize(kCharacterSize);
    text.setFillColor(sf::Color(230, 230, 230, 255));
    text.setLineSpacing(kLineSpacing);
    prompt.setFont(font);
    prompt.setString("PRESS E FOR MORE");
    prompt.setCharacterSize(13);
    prompt.setFillColor(sf::Color(140, 220, 120, 255));
}

void Dialogue::show(const std::string& line, bool more) {
    fullText = line;
    hasMore = more;
    revealed = 0;
    charTimer = 0.f;
    blinkTimer = 0.f;
    blinkOn = true;
    open = true;
    done = false;
    // relayout puts the whole line into the text, so refreshText has to follow to cut it back to
    // the revealed part.
    relayout();
    refreshText();
}

void Dialogue::update(float dt) {
    if (!open) return;
    if (!done) {
        charTimer += dt;
        if (charTimer < kCharTime) {
            refreshText();
            return;
        }
        // A long frame types several characters; the line counts as done one
        // tick after its last character appeared.
        for (;;) {
            // A frame of 0.1 s at 0.03 s a character reveals three and carries about 0.01 s over
            // to the next frame.
            charTimer -= kCharTime;
            if (revealed < wrappedText.size()) {
                ++revealed;
                if (charTimer < kCharTime) break;
            } else {
                done = true;
                break;
            }
        }
        refreshText();
        return;
    }
    blinkTimer += dt;
    if (blinkTimer >= kBlinkTime) {
        blinkOn = !blinkOn;
        // The remainder is dropped, so even a long frame flips the prompt just once.
        blinkTimer = 0.f;
    }
}

void Dialogue::skip() {
    if (!open || done) return;
    done = true;
    revealed = wrappedText.size();
    refreshText();
}

void Dialogue::draw(sf::RenderTarget& target) const {
    if (!open) return;
    target.draw(box);
    crisp::drawText(target, text);
    if (hasMore && done && blinkOn) crisp::drawText(target, prompt);
}

void Dialogue::refreshText() {
    text.setString(wrappedText.substr(0, std::min(revealed, wrappedText.size())));
}

void Dialogue::relayout() {
    // Greedy rows: a word goes on the current row while the row, a space and
    // the word stay within kRowWidth. A word wider than a row gets one alone.
    sf::Text measure("", font, text.getCharacterSize());
    auto widthOf = [&measure](const std::string& s) {
        measure.setString(s);
        return measure.getLocalBounds().width;
    };
    std::vector<std::string> rows;
    std::string row;
    std::istringstream words(fullText);
    std::string word;
    // Extraction swallows spaces and line breaks alike, so breaks in the incoming line are lost
    // and rows come from the width alone.
    while (words >> word) {
        // The joined row is not measured: 500 + 388 + 12 = 900 still fits, while one pixel more
        // starts a new row.
        if (row.empty()) {
            row = word;
        } else if (widthOf(row) + widthOf(word) + kJoinAllowance > kRowWidth) {
            rows.push_back(row);
            row = word;
        } else {
            row += ' ';
            row += word;
        }
    }
    if (!row.empty()) rows.push_back(row);
    // An empty line still gets one row, so the box keeps a sensible height.
    if (rows.empty()) rows.emplace_back();

    // Two rows give 2 x 16 x 1.6 + 144 = 195.2 high, and so a top at 720 - 195.2 - 24 = 500.8.
    const float h =
        static_cast<float>(rows.size()) * static_cast<float>(kCharacterSize) * kLineSpacing +
        kBoxPadding;
    const float y = kViewHeight - h - kBottomMargin;
    box.setSize({kBoxWidth, h});
    box.setPosition(kBoxLeft, y);

    wrappedText.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The break is a character of wrappedText like the others and takes a typing tick of its
        // own.
        if (i > 0) wrappedText += '\n';
        wrappedText += rows[i];
    }
    text.setString(wrappedText);
    text.setPosition(kTextLeft, y + kTextTop);
    prompt.setPosition(kTextLeft, y + h - kPromptRaise);
}
