// Shared by the asset tests: where the generated files are, and reading
// pictures and sounds back from them.
#pragma once

#include <SFML/Graphics/Image.hpp>

#include <string>
#include <vector>

namespace assettest {

std::string assetPath(const std::string& relative);
sf::Image loadPicture(const std::string& relative);

// Decoded samples of a sound file, as floats in -1..1.
struct Decoded {
    bool ok = false;
    unsigned channels = 0, rate = 0;
    std::vector<float> samples;  // interleaved
    double seconds() const {
        return channels && rate ? double(samples.size()) / channels / rate : 0.0;
    }
    // The channels averaged into one.
    std::vector<float> mono() const;
};

Decoded decode(const std::string& file);

}  // namespace assettest
