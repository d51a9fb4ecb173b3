#pragma once

#include "ui/PowerUp.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

// The item bag and its panel. Placeholder: the panel opens and closes and
// counts what goes in; using items arrives with the items work.
class Inventory {
public:
    bool isOpen() const { return open; }
    void toggle() { open = !open; }
    void close() { open = false; }
    void add(PowerUp::Type) { ++count; }
    void clear() { count = 0; }
    int size() const { return count; }
    void moveUp() {}
    void moveDown() {}
    void setCooldown(float, float) {}
    void draw(sf::RenderTarget&) const {}

private:
    bool open = false;
    int count = 0;
};
