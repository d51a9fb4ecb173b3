/*
 * Creates the texture through ensure() on the first load or smoothing call, and gives a copy a
 * texture of its own.
 */
#include "world/LazyTexture.hpp"

LazyTexture::LazyTexture(const LazyTexture& other)
    : texture(other.texture ? std::make_unique<sf::Texture>(*other.texture) : nullptr) {}

LazyTexture& LazyTexture::operator=(const LazyTexture& other) {
    if (this != &other)
        texture = other.texture ? std::make_unique<sf::Texture>(*other.texture) : nullptr;
    return *this;
}

sf::Texture& LazyTexture::ensure() {
    if (!texture) texture = std::make_unique<sf::Texture>();
    return *texture;
}

bool LazyTexture::loadFromFile(const std::string& path) { return ensure().loadFromFile(path); }

bool LazyTexture::loadFromImage(const sf::Image& image) { return ensure().loadFromImage(image); }

// This creates the texture too, so afterwards get() is not null although the size may still be (0,
// 0).
void LazyTexture::setSmooth(bool smooth) { ensure().setSmooth(smooth); }

sf::Vector2u LazyTexture::getSize() const {
    return texture ? texture->getSize() : sf::Vector2u(0, 0);
}
