#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The developer console: a dark panel rising from the bottom of the screen
// with a scrolling log, a one-line prompt and a history of entered commands.
// It knows nothing about commands: it edits, records and shows text, and
// hands each entered line to the game through takeCommand().
class Console {
public:
    static constexpr std::size_t kMaxLines = 200;
    static constexpr int kVisibleLines = 14;
    static constexpr float kLineHeight = 22.f;
    static constexpr unsigned kCharacterSize = 16;
    static constexpr const char* kBanner =
        "Zarvi console - type 'help' for commands. ('`' to close)";

    Console();

    // Opening resets the history walk and the scroll and drops a command
    // that was entered but not taken; closing drops it too. The log, the
    // history and the typed line survive.
    void toggle();
    void open();
    void close();
    bool isOpen() const { return visible; }

    // The game calls this for every press of the toggle key, repeats
    // included: the text that press produces next (the grave accent on most
    // layouts) belongs to the key and is not typed. The next press of any
    // other key, or the toggle key's release, ends the wait, so a press that
    // produces no text never swallows a later character.
    void expectToggleText() { toggleTextPending = true; }
    void toggleKeyReleased() { toggleTextPending = false; }

    void log(const std::string& line);
    void clear();

    // The next entered command, oldest first; empty when none is waiting.
    std::string takeCommand();

    // True when the event was used. A closed console uses nothing.
    bool handleEvent(const sf::Event& event);
    void handleTextInput(const sf::Event::TextEvent& text);
    void handleKeyPress(const sf::Event::KeyEvent& key);
    void handleScroll(const sf::Event::MouseWheelScrollEvent& wheel);
    void clampScroll();

    // Draws into the 1280 x 720 screen view; `time` (seconds) blinks the caret.
    void draw(sf::RenderTarget& target, const sf::Font& font, float time) const;

    // Height of the panel: it grows with the log up to 14 lines.
    float panelHeight() const;

    const std::string& getInput() const { return input; }
    const std::deque<std::string>& getLines() const { return lines; }
    const std::vector<std::string>& getHistory() const { return history; }
    int getScroll() const { return scroll; }

private:
    void resetOnOpen();

    bool visible = false;
    std::string input;
    std::vector<std::string> history;
    std::int32_t historyIndex = -1;
    std::deque<std::string> lines;
    std::int32_t scroll = 0;
    // Entered lines the game has not taken yet. Several can be entered within
    // one frame (a fast typist, a paste); none is lost.
    std::deque<std::string> pendingCommands;
    bool toggleTextPending = false;
};
