/*
 * Computes contrast ratios between colours and applies them to the surroundings of a
 * single-coloured mark. measureRing makes two passes: the first finds the fill pixels and flags
 * everything near them, the second compares each flagged pixel that is not fill with the fill
 * colour. Flagging first means that a pixel close to several fill pixels is counted once.
 */
#include "debug/ContrastMeasure.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contrast {

namespace {

// Undoes the sRGB encoding, which is a straight line near black and a power curve above it; 0
// stays 0 and 255 becomes 1.
double linear(sf::Uint8 channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

bool sameColour(sf::Color a, sf::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

double relativeLuminance(sf::Color colour) {
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double ratio(sf::Color a, sf::Color b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Taking the larger and the smaller makes the order of the arguments irrelevant, and the 0.05
    // keeps the divisor above zero for black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

RingReport measureRing(const sf::Image& picture, sf::IntRect area, sf::Color fill, int ring,
                       double aim) {
    RingReport report;
    const sf::Vector2u size = picture.getSize();
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    const int left = std::max(0, area.left);
    const int top = std::max(0, area.top);
    const int right = std::min(width, area.left + area.width);
    const int bottom = std::min(height, area.top + area.height);
    // An empty area, or one wholly outside the picture, gives a report of zeros. Past this point
    // the box sizes below are positive for a ring of 0 or more.
    if (left >= right || top >= bottom) return report;

    // The ring's candidates: the area grown by the ring, marked once each.
    const int gl = std::max(0, left - ring);
    const int gt = std::max(0, top - ring);
    const int gr = std::min(width, right + ring);
    const int gb = std::min(height, bottom + ring);
    const int gw = gr - gl;
    // One flag per pixel of the grown box, row by row. An area over columns 10 to 19 with a ring
    // of 2 covers columns 8 to 21, so gw is 14.
    std::vector<char> inRing(static_cast<std::size_t>(gw * (gb - gt)), 0);

    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!sameColour(picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)),
                            fill)) {
                continue;
            }
            ++report.markPixels;
            for (int ny = std::max(gt, y - ring); ny < std::min(gb, y + ring + 1); ++ny) {
                for (int nx = std::max(gl, x - ring); nx < std::min(gr, x + ring + 1); ++nx) {
                    inRing[static_cast<std::size_t>((ny - gt) * gw + (nx - gl))] = 1;
                }
            }
        }
    }

    report.worstRatio = 0.;
    bool first = true;
    for (int y = gt; y < gb; ++y) {
        for (int x = gl; x < gr; ++x) {
            if (!inRing[static_cast<std::size_t>((y - gt) * gw + (x - gl))]) continue;
            const sf::Vector2u at(static_cast<unsigned>(x), static_cast<unsigned>(y));
            const sf::Color c = picture.getPixel(at.x, at.y);
            // Fill pixels flag themselves and each other, so they are left out here, including
            // those that lie just past the area.
            if (sameColour(c, fill)) continue;
            ++report.ringPixels;
            const double r = ratio(fill, c);
            if (r < aim) ++report.pixelsBelow;
            // worstRatio starts at 0, below any real ratio, so the first ring pixel has to be
            // taken unconditionally. On a tie the earlier pixel stays.
            if (first || r < report.worstRatio) {
                first = false;
                report.worstRatio = r;
                report.worstPixel = at;
                report.worstColour = c;
            }
        }
    }
    return report;
}

}  // namespace contrast
