/*
 * Finds built assets and reads them back through SFML; a picture that fails to load fails the
 * running test here, while a sound that cannot be opened only leaves Decoded::ok false.
 */
#include "AssetTestSupport.hpp"

#include "app/Assets.hpp"
#include "audio/Mp3SoundFileReader.hpp"

#include <SFML/Audio/InputSoundFile.hpp>

#include <gtest/gtest.h>

namespace assettest {

// Where the build wrote an asset.
std::string assetPath(const std::string& relative) {
    return std::string(ZARVI_BINARY_DIR) + "/" + assets::path(relative);
}

sf::Image loadPicture(const std::string& relative) {
    sf::Image img;
    EXPECT_TRUE(img.loadFromFile(assetPath(relative))) << relative;
    return img;
}

std::vector<float> Decoded::mono() const {
    std::vector<float> out;
    if (channels == 0) return out;
    out.reserve(samples.size() / channels);
    // An incomplete last frame is dropped: 5 stereo samples give 2 values.
    for (size_t i = 0; i + channels <= samples.size(); i += channels) {
        float sum = 0.f;
        for (unsigned c = 0; c < channels; ++c) sum += samples[i + c];
        out.push_back(sum / channels);
    }
    return out;
}

Decoded decode(const std::string& file) {
    // SFML picks from the readers registered when a file is opened, so this comes first.
    Mp3SoundFileReader::registerOnce();
    Decoded d;
    sf::InputSoundFile in;
    if (!in.openFromFile(file)) return d;
    d.channels = in.getChannelCount();
    d.rate = in.getSampleRate();
    std::vector<sf::Int16> chunk(1 << 16);
    // read() counts samples, not frames, and returns 0 at the end; -32768 becomes -1.
    for (sf::Uint64 n; (n = in.read(chunk.data(), chunk.size())) > 0;)
        for (sf::Uint64 i = 0; i < n; ++i) d.samples.push_back(chunk[i] / 32768.f);
    d.ok = true;
    return d;
}

}  // namespace assettest
