#pragma once

#include <SFML/Graphics/RenderTarget.hpp>

// The topic menu of a conversation. Placeholder until the talk flow lands.
class Menu {
public:
    bool isOpen() const { return open; }
    void close() { open = false; }
    void moveUp() {}
    void moveDown() {}
    void draw(sf::RenderTarget&) const {}

private:
    bool open = false;
};
