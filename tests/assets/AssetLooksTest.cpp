// How the generated pictures look in play: ground that does not show a grid,
// walls, water and floor told apart, objects that stand out from their
// ground, readable characters and art pixels of a whole number of screen
// pixels. Each test prints the figures it measures ("[figure] ...").
#include "AssetTestSupport.hpp"
#include "app/Assets.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using assettest::loadPicture;

// ------------------------------------------------------------------ colour

struct Lab {
    double L = 0, a = 0, b = 0;
};

double linear(double channel) {
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// sRGB (D65) to CIE L*a*b*.
Lab toLab(double r, double g, double b) {
    double R = linear(r), G = linear(g), B = linear(b);
    double X = (0.4124 * R + 0.3576 * G + 0.1805 * B) / 0.95047;
    double Y = 0.2126 * R + 0.7152 * G + 0.0722 * B;
    double Z = (0.0193 * R + 0.1192 * G + 0.9505 * B) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(Y) - 16.0, 500.0 * (f(X) - f(Y)), 200.0 * (f(Y) - f(Z))};
}

Lab toLab(sf::Color c) { return toLab(c.r, c.g, c.b); }

// CIE 1976 colour difference.
double deltaE(const Lab& p, const Lab& q) {
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

sf::Color pixel(const sf::Image& img, int x, int y) {
    return img.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

// The mean colour of a rectangle (averaged in sRGB, as a viewer's eye blends
// small pixels), in L*a*b*.
Lab meanLab(const sf::Image& img, const sf::IntRect& r) {
    double sr = 0, sg = 0, sb = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) {
            sf::Color c = pixel(img, x, y);
            sr += c.r;
            sg += c.g;
            sb += c.b;
        }
    double n = double(r.width) * r.height;
    return toLab(sr / n, sg / n, sb / n);
}

const char* const kTilesets[3] = {assets::kFieldsTileset, assets::kDesertTileset,
                                  assets::kCaveTileset};
const char* const kBiomeNames[3] = {"fields", "desert", "cave"};
const char* const kCellNames[4] = {"ground", "wall", "water", "path"};

sf::IntRect cell(int i) { return {i * 64, 0, 64, 64}; }

Lab groundMean(int biome) { return meanLab(loadPicture(kTilesets[biome]), cell(0)); }

// The outline colour every character and object is drawn with.
const sf::Color kOutline(0x1f, 0x1a, 0x2b);

// ------------------------------------------------------------------ ground

// One colour may not cover most of a cell, or the ground reads as a flat
// sheet with a few dots on it.
TEST(GroundCells, NoColourCoversMoreThanSixtyPercent) {
    for (int biome = 0; biome < 3; ++biome) {
        sf::Image img = loadPicture(kTilesets[biome]);
        for (int c : {0, 3}) {
            std::map<unsigned, int> count;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) ++count[pixel(img, c * 64 + x, y).toInteger()];
            int most = 0;
            for (const auto& e : count) most = std::max(most, e.second);
            double share = most / 4096.0;
            std::cout << "[figure] " << kBiomeNames[biome] << " " << kCellNames[c]
                      << " largest colour share " << share << "\n";
            EXPECT_LE(share, 0.60) << kTilesets[biome] << " cell " << c;
        }
    }
}

// Normalised cyclic autocorrelation of the cell's lightness: a feature that
// repeats inside the cell (a pattern of period 32 or 16) shows as a strong
// correlation at that shift. Shifts of less than a quarter cell only see the
// size of the clumps themselves and are left out.
double strongestRepeat(const sf::Image& img, const sf::IntRect& r, int& bestDx, int& bestDy) {
    std::vector<double> v(static_cast<size_t>(r.width * r.height));
    double mean = 0;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            double L = toLab(pixel(img, r.left + x, r.top + y)).L;
            v[static_cast<size_t>(y * r.width + x)] = L;
            mean += L;
        }
    mean /= double(v.size());
    double var = 0;
    for (double& e : v) {
        e -= mean;
        var += e * e;
    }
    double best = -1;
    for (int dy = 0; dy < r.height; ++dy)
        for (int dx = 0; dx < r.width; ++dx) {
            int cx = std::min(dx, r.width - dx), cy = std::min(dy, r.height - dy);
            if (std::max(cx, cy) < r.width / 4) continue;
            double sum = 0;
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width; ++x)
                    sum += v[static_cast<size_t>(y * r.width + x)] *
                           v[static_cast<size_t>(((y + dy) % r.height) * r.width +
                                                 (x + dx) % r.width)];
            double c = var > 0 ? sum / var : 0;
            if (c > best) {
                best = c;
                bestDx = dx;
                bestDy = dy;
            }
        }
    return best;
}

TEST(GroundCells, NoFeatureRepeatsWithinTheCell) {
    for (int biome = 0; biome < 3; ++biome) {
        sf::Image img = loadPicture(kTilesets[biome]);
        for (int c = 0; c < 4; ++c) {
            int dx = 0, dy = 0;
            double r = strongestRepeat(img, cell(c), dx, dy);
            std::cout << "[figure] " << kBiomeNames[biome] << " " << kCellNames[c]
                      << " strongest repeat " << r << " at (" << dx << ", " << dy << ")\n";
            EXPECT_LT(r, 0.35) << kTilesets[biome] << " cell " << c << " repeats at (" << dx << ", "
                               << dy << ")";
        }
    }
}

// Every ground tile of a level is the same cell, so whatever makes one part
// of the cell lighter or darker than another repeats every 64 pixels across
// the screen and draws the grid. Seen from a step back (the lightness
// averaged over a quarter-cell window, wrapping round as the tiles do) the
// cell must be even; its texture belongs in the small grain.
double coarseLightnessSpread(const sf::Image& img, const sf::IntRect& r, int window,
                             double& range) {
    std::vector<double> L(static_cast<size_t>(r.width * r.height));
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            L[static_cast<size_t>(y * r.width + x)] = toLab(pixel(img, r.left + x, r.top + y)).L;
    std::vector<double> means;
    for (int oy = 0; oy < r.height; ++oy)
        for (int ox = 0; ox < r.width; ++ox) {
            double sum = 0;
            for (int y = 0; y < window; ++y)
                for (int x = 0; x < window; ++x)
                    sum += L[static_cast<size_t>(((oy + y) % r.height) * r.width +
                                                 (ox + x) % r.width)];
            means.push_back(sum / (window * window));
        }
    double mean = 0;
    for (double m : means) mean += m;
    mean /= double(means.size());
    double var = 0;
    for (double m : means) var += (m - mean) * (m - mean);
    auto [lo, hi] = std::minmax_element(means.begin(), means.end());
    range = *hi - *lo;
    return std::sqrt(var / double(means.size()));
}

TEST(GroundCells, EvenFromAStepBackSoTheTilesShowNoGrid) {
    for (int biome = 0; biome < 3; ++biome) {
        sf::Image img = loadPicture(kTilesets[biome]);
        for (int c = 0; c < 4; ++c) {
            double range = 0;
            double spread = coarseLightnessSpread(img, cell(c), 16, range);
            std::cout << "[figure] " << kBiomeNames[biome] << " " << kCellNames[c]
                      << " quarter-cell lightness spread " << spread << " (range " << range
                      << ")\n";
            // The ground fills most of every screen; walls, water and paths
            // come in smaller patches and are only reported.
            if (c == 0) {
                EXPECT_LE(spread, 3.0) << kTilesets[biome] << " ground";
            }
        }
    }
}

// Floor, wall, water and path must be told apart at a glance; in particular
// the wall must be a clear step lighter or darker than the floor.
TEST(GroundCells, FloorWallAndWaterAreClearlyApart) {
    for (int biome = 0; biome < 3; ++biome) {
        sf::Image img = loadPicture(kTilesets[biome]);
        Lab mean[4];
        for (int c = 0; c < 4; ++c) mean[c] = meanLab(img, cell(c));
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) {
                double d = deltaE(mean[a], mean[b]);
                std::cout << "[figure] " << kBiomeNames[biome] << " " << kCellNames[a] << "/"
                          << kCellNames[b] << " delta E " << d << " (L* " << mean[a].L << " / "
                          << mean[b].L << ")\n";
                EXPECT_GE(d, a == 0 && b == 1 ? 25.0 : 20.0)
                    << kTilesets[biome] << " " << kCellNames[a] << " and " << kCellNames[b];
            }
        EXPECT_GE(std::fabs(mean[0].L - mean[1].L), 12.0)
            << kTilesets[biome] << ": no clear lightness step between floor and wall";
    }
}

// Dark outlines must not vanish on any ground.
TEST(GroundCells, OutlinesShowOnEveryGround) {
    for (int biome = 0; biome < 3; ++biome) {
        double d = deltaE(toLab(kOutline), groundMean(biome));
        std::cout << "[figure] " << kBiomeNames[biome] << " outline delta E " << d << "\n";
        EXPECT_GE(d, 20.0) << kTilesets[biome];
    }
}

// ------------------------------------------------------------------ objects

// The colour that covers most of a picture, leaving out the dark outline
// and see-through pixels (shadows, glows).
sf::Color mainColour(const sf::Image& img, double& outlineShare) {
    std::map<unsigned, int> count;
    int opaque = 0, outline = 0;
    for (unsigned y = 0; y < img.getSize().y; ++y)
        for (unsigned x = 0; x < img.getSize().x; ++x) {
            sf::Color c = img.getPixel(x, y);
            if (c.a < 200) continue;
            ++opaque;
            if (toLab(c).L < 20.0) {
                ++outline;
                continue;
            }
            ++count[sf::Color(c.r, c.g, c.b).toInteger()];
        }
    outlineShare = opaque ? double(outline) / opaque : 0.0;
    unsigned best = 0;
    int most = -1;
    for (const auto& e : count)
        if (e.second > most) {
            most = e.second;
            best = e.first;
        }
    return sf::Color(best);
}

struct OnGround {
    const char* path;
    std::vector<int> biomes;  // grounds it stands on
};

const std::vector<OnGround>& objects() {
    static const std::vector<OnGround> table = {
        {assets::kTrees[0], {0}},
        {assets::kTrees[1], {0}},
        {assets::kTrees[2], {0}},
        {assets::kBush, {0}},
        {assets::kFlower, {0}},
        {assets::kCactus, {1}},
        {assets::kScrub, {1, 2}},
        // the plant of the fields and the desert, and a pick-up everywhere
        {assets::kWeedPlant, {0, 1, 2}},
        {assets::kMushroom, {2}},
        {assets::kPickupSpeed, {0, 1, 2}},
        {assets::kPickupGhost, {0, 1, 2}},
        {assets::kHeartSmall, {0, 1, 2}},
        // each level's boss on its own ground
        {assets::kBossSheets[0], {0}},
        {assets::kBossSheets[1], {1}},
        {assets::kBossSheets[2], {2}},
    };
    return table;
}

TEST(Objects, MainColourStandsOutFromTheirGround) {
    for (const OnGround& o : objects()) {
        double outlineShare = 0;
        sf::Color main = mainColour(loadPicture(o.path), outlineShare);
        for (int biome : o.biomes) {
            double d = deltaE(toLab(main), groundMean(biome));
            std::cout << "[figure] " << o.path << " on " << kBiomeNames[biome]
                      << ": main colour delta E " << d << "\n";
            EXPECT_GE(d, 20.0) << o.path << " on the " << kBiomeNames[biome] << " ground";
        }
    }
}

// A small picture that is mostly outline reads as a dark speck.
TEST(Objects, AreNotMostlyOutline) {
    for (const OnGround& o : objects()) {
        double outlineShare = 0;
        mainColour(loadPicture(o.path), outlineShare);
        std::cout << "[figure] " << o.path << " outline share " << outlineShare << "\n";
        EXPECT_LE(outlineShare, 0.4) << o.path;
    }
}

// ------------------------------------------------------------------ characters

bool isDark(sf::Color c) { return c.a > 0 && toLab(c).L < 30.0; }
bool isBone(sf::Color c) { return c.a > 0 && toLab(c).L >= 60.0; }

// Dark areas inside the skull that bone surrounds on every side (4-connected
// flood fill that never reaches transparency or the frame's edge).
int enclosedDarkAreas(const sf::Image& img, const sf::IntRect& r, int rows) {
    std::vector<int> seen(static_cast<size_t>(r.width * rows), 0);
    int areas = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < r.width; ++x) {
            if (seen[static_cast<size_t>(y * r.width + x)] ||
                !isDark(pixel(img, r.left + x, r.top + y)))
                continue;
            bool enclosed = true;
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[static_cast<size_t>(y * r.width + x)] = 1;
            while (!stack.empty()) {
                auto [px, py] = stack.back();
                stack.pop_back();
                const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& s : step) {
                    int nx = px + s[0], ny = py + s[1];
                    if (nx < 0 || ny < 0 || nx >= r.width || ny >= rows) {
                        enclosed = false;
                        continue;
                    }
                    sf::Color c = pixel(img, r.left + nx, r.top + ny);
                    if (c.a == 0) enclosed = false;
                    if (!isDark(c) || seen[static_cast<size_t>(ny * r.width + nx)]) continue;
                    seen[static_cast<size_t>(ny * r.width + nx)] = 1;
                    stack.push_back({nx, ny});
                }
            }
            if (enclosed) ++areas;
        }
    return areas;
}

// A skull has two eye sockets and, below them, a row of teeth: bone, gap,
// bone, gap, bone across the jaw.
TEST(Characters, SkeletonHasTwoEyeSocketsAndAJawInEveryFrame) {
    sf::Image img = loadPicture(assets::kSkeletonSheet);
    std::vector<sf::IntRect> frames;
    for (int y : {2, 20})
        for (int i = 0; i < 4; ++i) frames.emplace_back(i * 18, y, 16, 16);
    for (int i = 0; i < 5; ++i) frames.emplace_back(i * 18, 92, 16, 16);
    for (size_t f = 0; f < frames.size(); ++f) {
        const sf::IntRect& r = frames[f];
        EXPECT_GE(enclosedDarkAreas(img, r, 9), 2) << "frame " << f << ": two eye sockets";
        bool teeth = false;
        for (int y = 4; y < 10 && !teeth; ++y) {
            int changes = 0;
            bool prevBone = false;
            for (int x = 0; x < r.width; ++x) {
                bool bone = isBone(pixel(img, r.left + x, r.top + y));
                if (bone && !prevBone) ++changes;
                prevBone = bone;
            }
            teeth = changes >= 3;
        }
        EXPECT_TRUE(teeth) << "frame " << f << ": a row of teeth";
    }
}

// The shotgun duck holds the gun at its side: nothing of the gun pokes out
// behind the body, and a wing (edged in the feather grey) lies over the grip.
TEST(Characters, ShotgunDuckHoldsTheGunAtItsSide) {
    const sf::Color wood(0x9a, 0x62, 0x38), darkWood(0x5e, 0x3a, 0x2a), metal(0x73, 0x7a, 0x8e),
        darkMetal(0x45, 0x4a, 0x5c), barrel(0xc4, 0xcc, 0xda), feather(0xa5, 0x9c, 0xa8);
    for (const char* path : {assets::kDuckGunIdle1, assets::kDuckGunIdle2}) {
        sf::Image img = loadPicture(path);
        int left = 96, top = 96, bottom = -1;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                sf::Color c = pixel(img, x, y);
                if (c == wood || c == darkWood || c == metal || c == darkMetal || c == barrel) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        ASSERT_GE(bottom, 0) << path << ": no gun";
        EXPECT_GE(left, 36) << path << ": the gun sticks out behind the duck";
        int wing = 0;
        for (int y = std::max(0, top - 8); y <= std::min(95, bottom + 8); ++y)
            for (int x = std::max(0, left - 12); x <= std::min(95, left + 12); ++x)
                if (pixel(img, x, y) == feather) ++wing;
        EXPECT_GE(wing, 6 * 16) << path << ": no wing at the grip";
    }
}

// Sprites drawn whole: nothing touches the left or right edge of its frame,
// or it shows cut off in play.
TEST(Characters, SpritesAreNotCutOffAtTheirFrameEdges) {
    struct Sheet {
        const char* path;
        int count, w, h, step;
    };
    const Sheet sheets[] = {{assets::kBossSheets[0], 2, 376, 500, 376},
                            {assets::kBossSheets[1], 8, 459, 507, 459},
                            {assets::kBossSheets[2], 7, 64, 64, 64},
                            {assets::kBatSheet, 4, 32, 32, 32}};
    for (const Sheet& s : sheets) {
        sf::Image img = loadPicture(s.path);
        for (int f = 0; f < s.count; ++f) {
            int touching = 0;
            for (int y = 0; y < s.h; ++y)
                for (int x : {f * s.step, f * s.step + s.w - 1})
                    if (pixel(img, x, y).a > 0) ++touching;
            EXPECT_EQ(touching, 0) << s.path << " frame " << f;
        }
    }
}

// ------------------------------------------------------------------ interface

// The settings screen stretches the whole fill picture to the volume: every
// column must be the same, so that nothing (an end cap) stretches with it.
TEST(Interface, SliderFillHasNoEndCaps) {
    sf::Image img = loadPicture(assets::kSliderFill);
    for (unsigned x = 1; x < img.getSize().x; ++x)
        for (unsigned y = 0; y < img.getSize().y; ++y)
            ASSERT_EQ(img.getPixel(x, y), img.getPixel(0, y)) << "column " << x << " row " << y;
}

// ------------------------------------------------------------------ pixel size

// Each picture is drawn from an art grid of `cell` x `cell` picture pixels.
// Where the game's drawing scale allows it, cell x scale is a whole number,
// so every art pixel covers the same number of screen pixels. Where it does
// not (`whole` false) the reason is given. The slime (0.34 = 17/50: 50
// picture pixels per whole art pixel) is drawn on a 12-pixel grid, 4.08 on
// screen; its frames have uneven widths and are left out here.
struct ArtGrid {
    const char* path;
    int cell;     // picture pixels per art pixel
    int offsetX;  // where the grid starts
    int offsetY;
    double scale;  // how large the game draws one picture pixel
    bool whole;
    int frameStep = 0;  // the grid starts again in every frame this far apart
};

const std::vector<ArtGrid>& artGrids() {
    static const std::vector<ArtGrid> table = {
        {assets::kDuckIdle1, 4, 0, 0, 1.0, true},
        {assets::kDuckGunIdle1, 4, 0, 0, 1.0, true},
        {"sprites/Duck/Desert/Idle_m 001.png", 4, 0, 0, 1.0, true},
        {assets::kDuckDead, 4, 0, 0, 1.0, true},
        {assets::kSkeletonSheet, 1, 0, 0, 4.0, true},
        // drawn at 2.5: four screen pixels would need 1.6 picture pixels; five is the nearest
        {assets::kBatSheet, 2, 0, 0, 2.5, true},
        {assets::kNpc, 2, 0, 0, 2.0, true},
        {assets::kFieldsTileset, 4, 0, 0, 1.0, true},
        {assets::kDesertTileset, 4, 0, 0, 1.0, true},
        {assets::kCaveTileset, 4, 0, 0, 1.0, true},
        {assets::kTrees[0], 4, 0, 0, 1.0, true},
        {assets::kTrees[1], 4, 0, 0, 1.0, true},
        {assets::kTrees[2], 4, 0, 0, 1.0, true},
        {assets::kFlower, 2, 0, 0, 1.5, true},
        {assets::kWeedPlant, 2, 0, 0, 2.0, true},
        {assets::kMushroom, 2, 0, 0, 1.5, true},
        {assets::kHeartSmall, 1, 0, 0, 4.0, true},
        {assets::kShotgunBullet, 5, 0, 0, 1.2, true},
        // Whole screen pixels at 1.6 only every fifth picture pixel: 8-pixel
        // art pixels, a 6 x 4 bush. Drawn on a 2-pixel grid (3.2 on screen).
        {assets::kBush, 2, 0, 0, 1.6, false},
        {assets::kScrub, 2, 0, 0, 1.6, false},
        {assets::kPickupSpeed, 2, 0, 0, 1.6, false},
        {assets::kPickupGhost, 2, 0, 0, 1.6, false},
        // 2.2: every fifth picture pixel (11 on screen, a 6 x 9 cactus).
        {assets::kCactus, 2, 0, 0, 2.2, false},
        // 120/500: whole screen pixels every 25 picture pixels, so the plant is
        // 15 x 20 art pixels of 6 screen pixels.
        {assets::kBossSheets[0], 25, 0, 0, 120.0 / 500.0, true, 376},
        // 120/507: 169 picture pixels per whole art pixel (40 on screen).
        {assets::kBossSheets[1], 17, 0, 7, 120.0 / 507.0, false, 459},
        // 110/64: 32 picture pixels per whole art pixel (55 on screen).
        {assets::kBossSheets[2], 2, 0, 0, 110.0 / 64.0, false},
    };
    return table;
}

// The art grid as found in the picture: every cell x cell block is one colour.
TEST(PixelSize, EveryArtPixelIsOneBlockOfOneColour) {
    for (const ArtGrid& g : artGrids()) {
        sf::Image img = loadPicture(g.path);
        const int w = static_cast<int>(img.getSize().x), h = static_cast<int>(img.getSize().y);
        const int step = g.frameStep ? g.frameStep : w;
        int mixed = 0;
        for (int frame = 0; frame + step <= w; frame += step)
            for (int by = g.offsetY; by + g.cell <= h; by += g.cell)
                for (int bx = frame + g.offsetX; bx + g.cell <= frame + step; bx += g.cell) {
                    sf::Color first = pixel(img, bx, by);
                    bool same = true;
                    for (int y = by; y < by + g.cell && same; ++y)
                        for (int x = bx; x < bx + g.cell && same; ++x)
                            same = pixel(img, x, y) == first;
                    if (!same) ++mixed;
                }
        double onScreen = g.cell * g.scale;
        std::cout << "[figure] " << g.path << ": " << onScreen << " screen pixels per art pixel\n";
        EXPECT_EQ(mixed, 0) << g.path << " is not drawn on a " << g.cell << "-pixel grid";
        if (g.whole) {
            EXPECT_NEAR(onScreen, std::round(onScreen), 1e-6)
                << g.path << ": art pixels of " << onScreen << " screen pixels";
        }
    }
}

}  // namespace
