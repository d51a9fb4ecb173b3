/*
 * Turns window events into an edited prompt line, a scrolled log and a queue of entered commands,
 * and draws the result. Text events edit the prompt, key presses submit it, walk the history or
 * close the panel, and the wheel moves the scroll. An entered line is both logged and queued, and
 * stays queued until takeCommand hands it out or an open or close drops it. The scroll is a
 * distance in lines from the newest one, so 0 shows the end of the log.
 */
#include "debug/Console.hpp"

#include "app/CrispText.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr float kScreenWidth = 1280.f;
constexpr float kScreenHeight = 720.f;
constexpr float kTextLeft = 12.f;
const sf::Color kPanelColour(12, 12, 16, 235);
const sf::Color kLogColour(220, 222, 228);
const sf::Color kPromptColour(130, 210, 160);

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The end is found by searching backwards; base() turns that into a position one past the last
// non-blank. In a string of blanks first is the end and last the beginning, so the comparison
// keeps a reversed range away from the constructor.
std::string trimmed(const std::string& s) {
    const auto first = std::find_if_not(s.begin(), s.end(), isBlank);
    const auto last = std::find_if_not(s.rbegin(), s.rend(), isBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace

Console::Console() { lines.push_back(kBanner); }

void Console::resetOnOpen() {
    // -1 means no history walk is under way, so the next Up starts at the newest entry.
    historyIndex = -1;
    pendingCommands.clear();
    scroll = 0;
}

void Console::toggle() {
    visible = !visible;
    if (visible) resetOnOpen();
}

void Console::open() {
    // Opening an open console must change nothing, or it would drop waiting commands and jump the
    // scroll.
    if (visible) return;
    visible = true;
    resetOnOpen();
}

void Console::close() {
    visible = false;
    pendingCommands.clear();
}

void Console::log(const std::string& line) {
    // The scroll is not raised with the new line, so a view that is scrolled up slides one line
    // towards the newest.
    lines.push_back(line);
    if (lines.size() > kMaxLines) lines.pop_front();
    clampScroll();
}

void Console::clear() {
    lines.clear();
    scroll = 0;
}

std::string Console::takeCommand() {
    // An empty string can stand for "none" because handleKeyPress never queues a blank command.
    if (pendingCommands.empty()) return {};
    std::string command = std::move(pendingCommands.front());
    pendingCommands.pop_front();
    return command;
}

bool Console::handleEvent(const sf::Event& event) {
    if (!visible) return false;
    switch (event.type) {
    case sf::Event::MouseWheelScrolled: handleScroll(event.mouseWheelScroll); return true;
    case sf::Event::TextEntered: handleTextInput(event.text); return true;
    // Every key press counts as used while the console is open, even one that has no action here;
    // key releases go back to the caller.
    case sf::Event::KeyPressed: handleKeyPress(event.key); return true;
    default: return false;
    }
}

void Console::handleTextInput(const sf::Event::TextEvent& text) {
    if (toggleTextPending) {
        toggleTextPending = false;
        return;
    }
    const sf::Uint32 c = text.unicode;
    // Only printable ASCII is kept, so each character is one byte and pop_back removes a whole
    // one. Code 8 is backspace; other control codes, such as 13 for Enter, match neither branch.
    if (c >= 32 && c <= 126) {
        input.push_back(static_cast<char>(c));
    } else if (c == 8 && !input.empty()) {
        input.pop_back();
    }
}

void Console::handleKeyPress(const sf::Event::KeyEvent& key) {
    // Another key went down: whatever text comes next is that key's.
    toggleTextPending = false;
    switch (key.code) {
    case sf::Keyboard::Escape:
        // Closes without losing what was typed.
        close();
        break;
    case sf::Keyboard::Enter: {
        // The prompt, the walk and the scroll are reset before the blank test, so Enter on blanks
        // still clears the line.
        const std::string command = trimmed(input);
        input.clear();
        historyIndex = -1;
        scroll = 0;
        if (command.empty()) break;
        log("> " + command);
        // Only a repeat of the latest entry is left out: a, a, b, a is stored as a, b, a. The
        // repeat is still logged and queued.
        if (history.empty() || history.back() != command) history.push_back(command);
        pendingCommands.push_back(command);
        break;
    }
    case sf::Keyboard::Up:
        if (history.empty()) break;
        // The walk starts one past the newest entry so that the decrement lands on it: with 3
        // entries, 3 becomes 2. At 0 it stays on the oldest.
        if (historyIndex < 0) historyIndex = static_cast<std::int32_t>(history.size());
        if (historyIndex > 0) --historyIndex;
        input = history[static_cast<std::size_t>(historyIndex)];
        break;
    case sf::Keyboard::Down:
        if (historyIndex < 0) break;
        // Stepping down from the newest entry ends the walk with an empty prompt.
        if (historyIndex + 1 < static_cast<std::int32_t>(history.size())) {
            ++historyIndex;
            input = history[static_cast<std::size_t>(historyIndex)];
        } else {
            historyIndex = -1;
            input.clear();
        }
        break;
    default: break;
    }
}

void Console::handleScroll(const sf::Event::MouseWheelScrollEvent& wheel) {
    // Only the sign of the delta counts: one line per event, upwards for a positive one.
    scroll += wheel.delta > 0.f ? 1 : -1;
    clampScroll();
}

void Console::clampScroll() {
    // With 30 lines the limit is 30 - 14 = 16, which leaves a full page at the top of the log. The
    // max keeps the limit from going below the lower bound, which std::clamp requires.
    const std::int32_t limit = std::max(0, static_cast<std::int32_t>(lines.size()) - kVisibleLines);
    scroll = std::clamp(scroll, 0, limit);
}

float Console::panelHeight() const {
    const int shown = std::min(static_cast<int>(lines.size()), kVisibleLines);
    // Three log lines give 66 + 16 + 22 = 104, with the 22 making room for the prompt row.
    return kLineHeight * static_cast<float>(shown) + 16.f + 22.f;
}

void Console::draw(sf::RenderTarget& target, const sf::Font& font, float time) const {
    const float height = panelHeight();
    const float top = kScreenHeight - height;
    sf::RectangleShape panel({kScreenWidth, height});
    panel.setPosition(0.f, top);
    panel.setFillColor(kPanelColour);
    target.draw(panel);

    sf::Text text;
    text.setFont(font);
    text.setCharacterSize(kCharacterSize);
    text.setFillColor(kLogColour);
    const int last = static_cast<int>(lines.size()) - scroll;
    const int first = std::max(0, last - kVisibleLines);
    float y = top + 6.f;
    for (int i = first; i < last; ++i) {
        text.setString(lines[static_cast<std::size_t>(i)]);
        text.setPosition(kTextLeft, y);
        crisp::drawText(target, text);
        y += kLineHeight;
    }

    text.setString("> " + input);
    text.setFillColor(kPromptColour);
    text.setPosition(kTextLeft, y);
    crisp::drawText(target, text);

    // The caret shows for the first half of every second. It stands after
    // the pen position of the last character, so typed blanks move it too.
    if (static_cast<long long>(std::floor(2.f * time)) % 2 == 0) {
        // An index at the string's end gives the pen position after the last character. It is in
        // target coordinates, so the left margin is taken off to get a width.
        const float width = text.findCharacterPos(text.getString().getSize()).x - kTextLeft;
        sf::RectangleShape caret({2.f, 20.f});
        caret.setPosition(kTextLeft + width + 2.f, y + 2.f);
        caret.setFillColor(kPromptColour);
        target.draw(caret);
    }
}
