#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cstddef>
#include <string>

// The text box at the bottom of the screen in which the NPC speaks: one line
// at a time, broken into rows that fit, typed out letter by letter, with a
// blinking "PRESS E FOR MORE" when further lines follow. Laid out in the
// 1280 x 720 interface view. Which line to show, and when, is the talk
// flow's business.
class Dialogue {
public:
    static constexpr float kRowWidth = 900.f;      // widest row of text
    static constexpr float kJoinAllowance = 12.f;  // room kept for the joining space
    static constexpr float kBoxLeft = 150.f;
    static constexpr float kBoxWidth = 980.f;
    static constexpr float kBottomMargin = 24.f;  // box bottom above the view's bottom
    static constexpr float kTextLeft = 190.f;
    static constexpr float kTextTop = 34.f;      // below the box's top
    static constexpr float kPromptRaise = 36.f;  // above the box's bottom
    static constexpr float kBoxPadding = 144.f;  // 68 + 46 + 30 around the rows
    static constexpr unsigned kCharacterSize = 16;
    static constexpr float kLineSpacing = 1.6f;
    static constexpr float kCharTime = 0.03f;  // one character per tick
    static constexpr float kBlinkTime = 0.6f;  // one phase of the prompt

    Dialogue();
    Dialogue(const Dialogue&) = delete;
    Dialogue& operator=(const Dialogue&) = delete;

    // Opens the box on `line`, typed from its first character; `more` says
    // whether another line follows (and so whether the prompt will show).
    void show(const std::string& line, bool more);
    void update(float dt);
    // Shows the rest of the line at once while it is being typed.
    void skip();
    void hide() { open = false; }
    bool isOpen() const { return open; }
    bool isDone() const { return done; }
    void draw(sf::RenderTarget& target) const;

    // ---- read-only views for tests and tools
    const std::string& getWrappedText() const { return wrappedText; }
    std::size_t getRevealed() const { return revealed; }
    sf::FloatRect getBoxBounds() const { return box.getGlobalBounds(); }
    const sf::RectangleShape& getBox() const { return box; }
    const sf::Text& getText() const { return text; }
    const sf::Text& getPrompt() const { return prompt; }
    // Whether draw() would show the prompt now.
    bool isPromptShown() const { return open && hasMore && done && blinkOn; }

private:
    void refreshText();
    void relayout();

    sf::Font font;
    sf::RectangleShape box;
    sf::Text text;
    sf::Text prompt;
    std::string fullText;
    std::string wrappedText;
    std::size_t revealed = 0;
    float charTimer = 0.f;
    float blinkTimer = 0.f;
    bool blinkOn = true;
    bool open = false;
    bool hasMore = false;
    bool done = false;
};
