/*
 * Loads assets by their path relative to the assets folder, with SFML's error stream redirected
 * during the call. The overloads for each resource type go through one template, while music has
 * its own function because it is opened for streaming. On failure the caller's line is printed.
 */
#include "app/Resources.hpp"

#include "app/Assets.hpp"
#include "world/LazyTexture.hpp"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Err.hpp>

#include <iostream>

namespace resources {

namespace {

// Works for any type with a loadFromFile() taking a path, LazyTexture included.
template <typename Resource>
bool loadAsset(Resource& resource, std::string_view relative, std::string_view failLine) {
    const std::string full = assets::path(relative);
    const bool ok = quietly([&] { return resource.loadFromFile(full); });
    if (!ok) reportFailure(failLine);
    return ok;
}

}  // namespace

// rdbuf() installs the new buffer and returns the previous one. `caught` is declared before
// `saved`, so it is already built here.
SfmlErrorCapture::SfmlErrorCapture() : saved(sf::err().rdbuf(&caught)) {}

// Nested captures must end in reverse order, so that each puts back the buffer it found.
SfmlErrorCapture::~SfmlErrorCapture() { sf::err().rdbuf(saved); }

void reportFailure(std::string_view failLine) {
    if (!failLine.empty()) std::cerr << failLine;
}

bool load(sf::Texture& texture, std::string_view relative, std::string_view failLine) {
    return loadAsset(texture, relative, failLine);
}

bool load(sf::Image& image, std::string_view relative, std::string_view failLine) {
    return loadAsset(image, relative, failLine);
}

bool load(sf::Font& font, std::string_view relative, std::string_view failLine) {
    return loadAsset(font, relative, failLine);
}

bool load(sf::SoundBuffer& buffer, std::string_view relative, std::string_view failLine) {
    return loadAsset(buffer, relative, failLine);
}

bool load(LazyTexture& texture, std::string_view relative, std::string_view failLine) {
    return loadAsset(texture, relative, failLine);
}

bool open(sf::Music& music, std::string_view relative, std::string_view failLine) {
    const std::string full = assets::path(relative);
    const bool ok = quietly([&] { return music.openFromFile(full); });
    if (!ok) reportFailure(failLine);
    return ok;
}

}  // namespace resources
