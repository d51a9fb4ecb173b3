// Palette-indexed pixel art: sprites are written as small text grids, one
// character per pixel, and scaled up with nearest-neighbour sampling.
#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace art {

// One row per string; '.' (and ' ') is a transparent pixel.
using Grid = std::vector<std::string>;

class Palette {
public:
    Palette() = default;
    Palette(std::initializer_list<std::pair<const char, sf::Color>> entries) : colours(entries) {}

    // A palette that starts from this one with some keys replaced or added.
    Palette with(std::initializer_list<std::pair<const char, sf::Color>> entries) const;

    // Transparent for '.', ' ' and unknown keys (unknown keys are reported once).
    sf::Color colour(char key) const;
    bool has(char key) const { return colours.count(key) != 0; }

private:
    std::map<char, sf::Color> colours;
};

sf::Color hex(unsigned rgb, sf::Uint8 alpha = 255);

int gridWidth(const Grid& g);
int gridHeight(const Grid& g);
Grid blankGrid(int w, int h);

// Puts the non-transparent cells of top onto base at (dx, dy).
Grid overlay(Grid base, const Grid& top, int dx = 0, int dy = 0);
Grid shifted(const Grid& g, int dx, int dy);
Grid mirrored(const Grid& g);
// Replaces every occurrence of key `from` by `to`.
Grid recoloured(Grid g, char from, char to);
// Draws a dark outline key around every opaque cell that touches transparency.
Grid outlined(Grid g, char outline);
void fillEllipse(Grid& g, float cx, float cy, float rx, float ry, char key);
void fillRect(Grid& g, int x, int y, int w, int h, char key);
void set(Grid& g, int x, int y, char key);
char at(const Grid& g, int x, int y);

sf::Image blankImage(unsigned w, unsigned h);
// Draws the grid with each cell as a scale x scale block, top-left at (x, y),
// blending over what is already there.
void draw(sf::Image& dst, const Grid& g, const Palette& p, int x, int y, int scale);
sf::Image render(const Grid& g, const Palette& p, int scale);
void blendPixel(sf::Image& dst, int x, int y, sf::Color c);

// A picture that the generator writes, with the rectangles the game cuts
// from it and the scale it is drawn at, for the contact sheet.
struct Picture {
    std::string path;  // relative to assets/
    sf::Image image;
    std::vector<sf::IntRect> frames;  // empty: the whole picture is one frame
    float screenScale = 1.f;          // how large the game draws one picture pixel
    bool tile = false;                // show tiled (tileset cells) on the sheet
};

// A sprite sheet: `image` cut into `frames`, shown at `screenScale`.
Picture sheet(const std::string& path, const sf::Image& image, std::vector<sf::IntRect> frames,
              float screenScale);

// A single-frame picture: the grid drawn at `scale`, shown at `screenScale`.
Picture picture(const std::string& path, const Grid& g, const Palette& pal, int scale,
                float screenScale);

}  // namespace art
