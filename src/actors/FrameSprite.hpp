#pragma once

#include <SFML/Graphics/Sprite.hpp>

// A sprite showing frames that its owner keeps on the heap (an Animation's
// clips, a held copy). Moving it takes the sprite along; the source is left
// showing nothing, with its origin, position and scale kept, so a moved-from
// owner never refers to frames it no longer owns. Not copyable.
class FrameSprite {
public:
    FrameSprite() = default;
    FrameSprite(FrameSprite&& other) noexcept : sprite(other.sprite) { other.blank(); }
    FrameSprite& operator=(FrameSprite&& other) noexcept {
        if (this != &other) {
            sprite = other.sprite;
            other.blank();
        }
        return *this;
    }
    FrameSprite(const FrameSprite&) = delete;
    FrameSprite& operator=(const FrameSprite&) = delete;
    ~FrameSprite() = default;

    sf::Sprite* operator->() { return &sprite; }
    const sf::Sprite* operator->() const { return &sprite; }
    const sf::Sprite& operator*() const { return sprite; }

private:
    void blank() {
        sf::Sprite empty;
        empty.setOrigin(sprite.getOrigin());
        empty.setPosition(sprite.getPosition());
        empty.setScale(sprite.getScale());
        sprite = empty;
    }

    sf::Sprite sprite;
};
