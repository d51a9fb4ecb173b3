/*
 * Turns text grids into SFML images. The grid functions build or change a Grid of characters; draw
 * looks each character up in a Palette and blends it into the image as a square block, and render,
 * sheet and picture wrap that up into a Picture. Reads go through at, which gives '.' outside the
 * grid, and writes through set, which can lengthen a row to the right but adds no rows.
 */
#include "PixelArt.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>

namespace art {

// Works on a copy, so the palette it is called on stays as it was; when a key is listed twice, the
// later entry wins.
Palette Palette::with(std::initializer_list<std::pair<const char, sf::Color>> entries) const {
    Palette p = *this;
    for (const auto& e : entries) p.colours[e.first] = e.second;
    return p;
}

sf::Color Palette::colour(char key) const {
    if (key == '.' || key == ' ') return sf::Color::Transparent;
    auto it = colours.find(key);
    if (it != colours.end()) return it->second;
    // One set serves all palettes: a key missing from two of them is reported for the first only.
    static std::set<char> reported;
    if (reported.insert(key).second)
        std::cerr << "zarvi-assetgen: palette has no colour for '" << key << "'\n";
    return sf::Color::Transparent;
}

// Takes 0xRRGGBB: 0xff8000 gives red 255, green 128, blue 0. Bits above the lowest 24 are ignored.
sf::Color hex(unsigned rgb, sf::Uint8 alpha) {
    return sf::Color((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, alpha);
}

// Rows may differ in length; the longest one counts, and an empty grid has width 0.
int gridWidth(const Grid& g) {
    size_t w = 0;
    for (const auto& row : g) w = std::max(w, row.size());
    return static_cast<int>(w);
}

int gridHeight(const Grid& g) { return static_cast<int>(g.size()); }

// Neither size may be negative, as the cast to size_t would turn it into a huge number.
Grid blankGrid(int w, int h) {
    return Grid(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
}

// Cells beyond the edge or past the end of a short row read as '.', so callers can look at
// neighbours without checking bounds.
char at(const Grid& g, int x, int y) {
    if (y < 0 || y >= gridHeight(g)) return '.';
    const std::string& row = g[static_cast<size_t>(y)];
    if (x < 0 || x >= static_cast<int>(row.size())) return '.';
    return row[static_cast<size_t>(x)];
}

// Cells above, below or left of the grid are dropped, but one past the right end lengthens that
// row with '.', so gridWidth may grow.
void set(Grid& g, int x, int y, char key) {
    if (y < 0 || y >= gridHeight(g)) return;
    std::string& row = g[static_cast<size_t>(y)];
    if (x < 0) return;
    if (x >= static_cast<int>(row.size())) row.resize(static_cast<size_t>(x) + 1, '.');
    row[static_cast<size_t>(x)] = key;
}

Grid overlay(Grid base, const Grid& top, int dx, int dy) {
    for (int y = 0; y < gridHeight(top); ++y)
        for (int x = 0; x < static_cast<int>(top[static_cast<size_t>(y)].size()); ++x) {
            char c = top[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (c != '.' && c != ' ') set(base, x + dx, y + dy, c);
        }
    return base;
}

Grid shifted(const Grid& g, int dx, int dy) {
    return overlay(blankGrid(gridWidth(g), gridHeight(g)), g, dx, dy);
}

// Every row is flipped about the full grid width, so short rows stay aligned: "ab" in a grid 3
// wide becomes ".ba".
Grid mirrored(const Grid& g) {
    int w = gridWidth(g);
    Grid out = blankGrid(w, gridHeight(g));
    for (int y = 0; y < gridHeight(g); ++y)
        for (int x = 0; x < w; ++x) set(out, w - 1 - x, y, at(g, x, y));
    return out;
}

Grid recoloured(Grid g, char from, char to) {
    for (auto& row : g) std::replace(row.begin(), row.end(), from, to);
    return g;
}

Grid outlined(Grid g, char outline) {
    // Neighbours are read from this untouched copy. If they were read from g, each new outline
    // cell would count as opaque and the outline would creep on across the grid.
    Grid src = g;
    int w = gridWidth(g), h = gridHeight(g);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (at(src, x, y) != '.') continue;
            // Only the four direct neighbours count, so cells that touch at a corner stay blank.
            // The outline stays inside the grid: art that reaches the edge gets none on that side.
            bool touch = at(src, x - 1, y) != '.' || at(src, x + 1, y) != '.' ||
                         at(src, x, y - 1) != '.' || at(src, x, y + 1) != '.';
            if (touch) set(g, x, y, outline);
        }
    return g;
}

void fillEllipse(Grid& g, float cx, float cy, float rx, float ry, char key) {
    for (int y = 0; y < gridHeight(g); ++y)
        for (int x = 0; x < gridWidth(g); ++x) {
            // Tests the centre of the cell, hence the 0.5. With cx 4 and rx 2, a row through the
            // middle fills cells 2 to 5: cell 5 gives 0.75, cell 6 gives 1.25.
            float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
            if (nx * nx + ny * ny <= 1.f) set(g, x, y, key);
        }
}

void fillRect(Grid& g, int x, int y, int w, int h, char key) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(g, i, j, key);
}

sf::Image blankImage(unsigned w, unsigned h) {
    sf::Image img;
    img.create(w, h, sf::Color::Transparent);
    return img;
}

void blendPixel(sf::Image& dst, int x, int y, sf::Color c) {
    if (x < 0 || y < 0 || x >= static_cast<int>(dst.getSize().x) ||
        y >= static_cast<int>(dst.getSize().y))
        return;
    if (c.a == 0) return;
    if (c.a == 255) {
        dst.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), c);
        return;
    }
    sf::Color d = dst.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    // Source-over blending with straight alpha. A red of 200 at alpha 51 (0.2) over an opaque 100
    // gives 200 * 0.2 + 100 * 0.8 = 120. The division by oa is sound because alpha 0 has already
    // returned, so oa is above 0.
    float sa = c.a / 255.f, da = d.a / 255.f;
    float oa = sa + da * (1.f - sa);
    auto mix = [&](sf::Uint8 s, sf::Uint8 t) {
        return static_cast<sf::Uint8>(std::lround((s * sa + t * da * (1.f - sa)) / oa));
    };
    dst.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                 sf::Color(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b),
                           static_cast<sf::Uint8>(std::lround(oa * 255.f))));
}

void draw(sf::Image& dst, const Grid& g, const Palette& p, int x, int y, int scale) {
    for (int gy = 0; gy < gridHeight(g); ++gy)
        for (int gx = 0; gx < static_cast<int>(g[static_cast<size_t>(gy)].size()); ++gx) {
            sf::Color c = p.colour(g[static_cast<size_t>(gy)][static_cast<size_t>(gx)]);
            if (c.a == 0) continue;
            // At scale 4 and x 10, grid column 3 covers pixels 22 to 25. Blocks that stick out of
            // the image are clipped pixel by pixel in blendPixel.
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx)
                    blendPixel(dst, x + gx * scale + sx, y + gy * scale + sy, c);
        }
}

sf::Image render(const Grid& g, const Palette& p, int scale) {
    sf::Image img = blankImage(static_cast<unsigned>(gridWidth(g) * scale),
                               static_cast<unsigned>(gridHeight(g) * scale));
    draw(img, g, p, 0, 0, scale);
    return img;
}

Picture sheet(const std::string& path, const sf::Image& image, std::vector<sf::IntRect> frames,
              float screenScale) {
    Picture p;
    p.path = path;
    p.image = image;
    p.frames = std::move(frames);
    p.screenScale = screenScale;
    return p;
}

Picture picture(const std::string& path, const Grid& g, const Palette& pal, int scale,
                float screenScale) {
    return sheet(path, render(g, pal, scale), {}, screenScale);
}

}  // namespace art
