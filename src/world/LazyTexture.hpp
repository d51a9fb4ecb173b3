#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <memory>
#include <string>

// A texture that exists only once something is loaded into it. Creating an
// sf::Texture opens a graphics context, which aborts the process on a machine
// without a display; a LazyTexture that is never loaded never does that, so
// maps built for tools and tests can hold empty ones. Copies are deep.
class LazyTexture {
public:
    LazyTexture() = default;
    LazyTexture(const LazyTexture& other);
    LazyTexture& operator=(const LazyTexture& other);
    LazyTexture(LazyTexture&&) noexcept = default;
    LazyTexture& operator=(LazyTexture&&) noexcept = default;
    ~LazyTexture() = default;

    bool loadFromFile(const std::string& path);
    bool loadFromImage(const sf::Image& image);
    void setSmooth(bool smooth);

    // Size in pixels; (0, 0) while nothing is loaded.
    sf::Vector2u getSize() const;
    bool isEmpty() const { return getSize().x == 0; }

    // The texture, or nullptr when none was ever created.
    const sf::Texture* get() const { return texture.get(); }

private:
    sf::Texture& ensure();

    std::unique_ptr<sf::Texture> texture;
};
