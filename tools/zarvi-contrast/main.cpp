// zarvi-contrast PICTURE LEFT TOP WIDTH HEIGHT RRGGBB [RING] [AIM]
//
// Finds the pixels of colour RRGGBB (hex) inside the rectangle of the picture
// and measures the contrast ratio between that colour and every pixel of the
// RING-pixel ring around them (2 by default). Prints one line:
//   mark <pixels> ring <pixels> worst <ratio> at <x>,<y> (<r>,<g>,<b>) below <pixels>
// and exits 0 when the worst ratio reaches AIM (4.5 by default), 1 when it
// does not or no pixel of the colour is there, 2 on bad arguments.
#include "debug/ContrastMeasure.hpp"

#include <SFML/Graphics/Image.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool readInt(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0') return false;
    out = static_cast<int>(v);
    return true;
}

bool readColour(const std::string& text, sf::Color& out) {
    if (text.size() != 6) return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (*end != '\0') return false;
    out = sf::Color(static_cast<sf::Uint8>(v >> 16), static_cast<sf::Uint8>(v >> 8),
                    static_cast<sf::Uint8>(v));
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: zarvi-contrast PICTURE LEFT TOP WIDTH HEIGHT RRGGBB [RING] [AIM]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7 || argc > 9) return usage();
    sf::IntRect area;
    sf::Color fill;
    int ring = 2;
    double aim = 4.5;
    if (!readInt(argv[2], area.left) || !readInt(argv[3], area.top) ||
        !readInt(argv[4], area.width) || !readInt(argv[5], area.height) ||
        !readColour(argv[6], fill)) {
        return usage();
    }
    if (argc > 7 && (!readInt(argv[7], ring) || ring < 1)) return usage();
    if (argc > 8) {
        char* end = nullptr;
        aim = std::strtod(argv[8], &end);
        if (end == argv[8] || *end != '\0') return usage();
    }
    sf::Image picture;
    if (!picture.loadFromFile(argv[1])) {
        std::fprintf(stderr, "zarvi-contrast: cannot read %s\n", argv[1]);
        return 2;
    }
    const contrast::RingReport r = contrast::measureRing(picture, area, fill, ring, aim);
    std::printf("mark %d ring %d worst %.2f at %u,%u (%d,%d,%d) below %d\n", r.markPixels,
                r.ringPixels, r.worstRatio, r.worstPixel.x, r.worstPixel.y, r.worstColour.r,
                r.worstColour.g, r.worstColour.b, r.pixelsBelow);
    return r.markPixels > 0 && r.worstRatio >= aim ? 0 : 1;
}
