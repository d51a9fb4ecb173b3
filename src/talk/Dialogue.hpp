#pragma once

#include <SFML/Graphics/RenderTarget.hpp>

// The dialogue box. Placeholder until the conversation work lands.
class Dialogue {
public:
    void update(float) {}
    void hide() { visible = false; }
    bool isVisible() const { return visible; }
    void draw(sf::RenderTarget&) const {}

private:
    bool visible = false;
};
