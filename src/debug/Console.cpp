#include "debug/Console.hpp"

#include "app/CrispText.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cmath>

namespace {
constexpr std::size_t kMaxLines = 200;
constexpr int kVisibleLines = 14;
constexpr float kLineHeight = 22.f;
}  // namespace

Console::Console() { lines.push_back("Zarvi console - type 'help' for commands. ('`' to close)"); }

void Console::handleEvent(const sf::Event& event) {
    if (!visible) return;
    if (event.type == sf::Event::TextEntered) {
        sf::Uint32 c = event.text.unicode;
        if (c >= 32 && c <= 126 && c != '`') input.push_back(static_cast<char>(c));
    } else if (event.type == sf::Event::KeyPressed) {
        if (event.key.code == sf::Keyboard::BackSpace && !input.empty()) {
            input.pop_back();
        } else if (event.key.code == sf::Keyboard::Enter) {
            if (!input.empty()) {
                log("> " + input);
                pendingCommand = input;
                input.clear();
            }
        }
    }
}

std::string Console::takeCommand() {
    std::string c;
    c.swap(pendingCommand);
    return c;
}

void Console::log(const std::string& line) {
    lines.push_back(line);
    while (lines.size() > kMaxLines) lines.pop_front();
}

void Console::draw(sf::RenderTarget& target, const sf::Font& font, float elapsed) const {
    const float height = kVisibleLines * kLineHeight + 44.f;
    sf::RectangleShape panel({1280.f, height});
    panel.setPosition(0.f, 720.f - height);
    panel.setFillColor(sf::Color(10, 12, 16, 220));
    target.draw(panel);

    sf::Text text;
    text.setFont(font);
    text.setCharacterSize(16);
    text.setFillColor(sf::Color(210, 220, 210));
    int first = static_cast<int>(lines.size()) - kVisibleLines;
    if (first < 0) first = 0;
    float y = 720.f - height + 8.f;
    for (int i = first; i < static_cast<int>(lines.size()); ++i) {
        text.setString(lines[static_cast<std::size_t>(i)]);
        text.setPosition(12.f, y);
        crisp::drawText(target, text);
        y += kLineHeight;
    }
    bool caret = std::fmod(elapsed, 1.f) < 0.5f;
    text.setString("> " + input + (caret ? "_" : ""));
    text.setFillColor(sf::Color(140, 230, 120));
    text.setPosition(12.f, 720.f - 30.f);
    crisp::drawText(target, text);
}
