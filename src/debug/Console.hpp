#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Event.hpp>

#include <deque>
#include <string>

// Developer console: a log, a prompt and the command that was entered last.
// Minimal for now: typing, backspace, enter and the log; history and
// scrolling come with the console work.
class Console {
public:
    Console();

    void toggle() { visible = !visible; }
    bool isOpen() const { return visible; }
    void handleEvent(const sf::Event& event);
    std::string takeCommand();
    void log(const std::string& line);
    void draw(sf::RenderTarget& target, const sf::Font& font, float elapsed) const;

private:
    bool visible = false;
    std::string input;
    std::deque<std::string> lines;
    std::string pendingCommand;
};
