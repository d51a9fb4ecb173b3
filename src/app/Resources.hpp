#pragma once

// One way to load a picture, a font or a sound from the assets folder: SFML's
// own explanation of a failure is kept off the error stream, and the game's
// one line (given with its "\n") is written instead. An empty line means the
// failure is silent, for the loads that have a fallback.

#include <sstream>
#include <string>
#include <string_view>

namespace sf {
class Font;
class Image;
class Music;
class SoundBuffer;
class Texture;
}  // namespace sf

class LazyTexture;

namespace resources {

// Given to the constructor of an owner of pictures: the owner is made without
// them, and its loadPictures() loads them when they are wanted. The game
// leaves what the title screen does not show until its first frame is up.
struct PicturesLater {};

// While alive, what SFML writes to its error stream is collected here
// instead of reaching the process's error stream. Captures nest.
class SfmlErrorCapture {
public:
    SfmlErrorCapture();
    ~SfmlErrorCapture();
    SfmlErrorCapture(const SfmlErrorCapture&) = delete;
    SfmlErrorCapture& operator=(const SfmlErrorCapture&) = delete;

    // Everything SFML wrote so far.
    std::string text() const { return caught.str(); }

private:
    std::stringbuf caught;
    std::streambuf* saved;
};

// Runs `loadCall` (which returns whether it worked) with SFML's error output
// kept quiet, and returns its result.
template <typename LoadCall>
bool quietly(LoadCall&& loadCall) {
    SfmlErrorCapture quiet;
    return loadCall();
}

// Writes `failLine` to the error stream exactly as given; nothing when empty.
void reportFailure(std::string_view failLine);

// Loads assets::path(relative). On failure writes `failLine` (see above) and
// leaves the resource empty.
bool load(sf::Texture& texture, std::string_view relative, std::string_view failLine);
bool load(sf::Image& image, std::string_view relative, std::string_view failLine);
bool load(sf::Font& font, std::string_view relative, std::string_view failLine);
bool load(sf::SoundBuffer& buffer, std::string_view relative, std::string_view failLine);
bool load(LazyTexture& texture, std::string_view relative, std::string_view failLine);
// Opens a streamed track the same way.
bool open(sf::Music& music, std::string_view relative, std::string_view failLine);

}  // namespace resources
