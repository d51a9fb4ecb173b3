// Ground tiles, decorations and the collectible plants.
#include "Art.hpp"
#include "Palettes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace art {
namespace {

const float kPi = 3.14159265f;

// ---- seamless 16 x 16 tile patterns (drawn 4x into 64 x 64 cells) ----
// Every pattern is computed on a torus (coordinates modulo 16), so a cell
// meets copies of itself without a seam. Grounds are irregular clumps of
// several tones, each tone a fixed share of the cell, with a few small
// scattered details: no tone covers most of the cell, and nothing stands
// out enough to mark out the grid of repeated cells.

std::uint32_t hash3(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x & 15) * 374761393u +
                      static_cast<std::uint32_t>(y & 15) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float unit(std::uint32_t h) { return (h & 0xffffff) / float(0x1000000); }

int wrap(int v) { return ((v % 16) + 16) % 16; }

// Smooth periodic value noise on a lattice of `step` cells (16 / step
// lattice points each way, so its period is the whole cell).
float valueNoise(int x, int y, int step, std::uint32_t seed) {
    const int points = 16 / step;
    auto lattice = [&](int i, int j) {
        return unit(
            hash3(((i % points) + points) % points, ((j % points) + points) % points, seed));
    };
    float fx = x / float(step), fy = y / float(step);
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = lattice(ix, iy), b = lattice(ix + 1, iy), c = lattice(ix, iy + 1),
          d = lattice(ix + 1, iy + 1);
    return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
}

// Clumps of two sizes with a little grain on top.
float clumps(int x, int y, std::uint32_t seed) {
    return 0.55f * valueNoise(x, y, 4, seed) + 0.3f * valueNoise(x, y, 2, seed + 1) +
           0.15f * unit(hash3(x, y, seed + 2));
}

// The clumps less their average over the 5 x 5 pixels round them: what is
// left is the small-scale shape of the clumps, while every part of the cell
// gets the same mix of light and dark. A cell repeats all over the screen,
// so any broad light or dark patch in it would mark out the grid of tiles.
float evenClumps(int x, int y, std::uint32_t seed) {
    float around = 0.f;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) around += clumps(wrap(x + dx), wrap(y + dy), seed);
    return clumps(x, y, seed) - around / 25.f;
}

// Fills the cell with the tones, darkest first, each covering its share of
// the cells (shares add up to 1): the darkest tone goes to the lowest noise.
Grid tonedGround(const std::string& tones, const std::vector<float>& shares, std::uint32_t seed) {
    std::vector<std::pair<float, int>> order;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) order.push_back({evenClumps(x, y, seed), y * 16 + x});
    std::sort(order.begin(), order.end());
    Grid g = blankGrid(16, 16);
    size_t i = 0;
    float upTo = 0.f;
    for (size_t t = 0; t < tones.size(); ++t) {
        upTo += shares[t];
        size_t end =
            t + 1 == tones.size() ? order.size() : static_cast<size_t>(upTo * 256.f + 0.5f);
        for (; i < end && i < order.size(); ++i)
            set(g, order[i].second % 16, order[i].second / 16, tones[t]);
    }
    return g;
}

void setWrapped(Grid& g, int x, int y, char key) { set(g, wrap(x), wrap(y), key); }

// `count` scattered spots at irregular places (a jittered 4 x 4 layout, so
// they never bunch up or line up).
template <typename F>
void scatter(int count, std::uint32_t seed, F put) {
    for (int i = 0; i < count; ++i) {
        int slot = static_cast<int>(hash3(i, 7, seed) % 16);
        int x = (slot % 4) * 4 + static_cast<int>(hash3(i, 0, seed) % 4);
        int y = (slot / 4) * 4 + static_cast<int>(hash3(i, 1, seed) % 4);
        put(x, y, i);
    }
}

Grid grassTile() {
    Grid g = tonedGround("HIJQ", {0.1f, 0.4f, 0.34f, 0.16f}, 14);
    scatter(6, 13, [&](int x, int y, int i) {  // tufts: a light blade over its shadow
        setWrapped(g, x, y, 'U');
        setWrapped(g, x + (i % 2 ? 1 : -1), y - 1, 'Q');
        setWrapped(g, x, y + 1, 'H');
    });
    return g;
}

Grid sandTile() {
    Grid g = tonedGround("2345", {0.1f, 0.4f, 0.34f, 0.16f}, 23);
    scatter(6, 22, [&](int x, int y, int) {  // a sun-lit grain over its shadow
        setWrapped(g, x, y, '5');
        setWrapped(g, x, y + 1, '3');
    });
    return g;
}

Grid caveFloorTile() {
    Grid g = tonedGround("2345", {0.14f, 0.4f, 0.34f, 0.12f}, 36);
    scatter(5, 32, [&](int x, int y, int) {  // a pebble over its shadow
        setWrapped(g, x, y, '5');
        setWrapped(g, x, y + 1, '2');
    });
    return g;
}

// Packed stones: nearest-seed cells on the torus, bevelled light on the
// upper left and dark on the lower right, with dark joints between them.
Grid stoneTile(std::uint32_t seed) {
    const int seeds = 6;
    float sx[seeds], sy[seeds];
    for (int i = 0; i < seeds; ++i) {
        sx[i] = (i % 3) * 5.33f + 2.f + unit(hash3(i, 0, seed)) * 2.5f;
        sy[i] = (i / 3) * 8.f + 2.f + unit(hash3(i, 1, seed)) * 4.f + (i % 3 == 1 ? 4.f : 0.f);
    }
    Grid owner = blankGrid(16, 16), g = blankGrid(16, 16);
    auto nearest = [&](float px, float py, float& d1, float& d2) {
        int best = 0;
        d1 = d2 = 1e9f;
        for (int i = 0; i < seeds; ++i) {
            float dx = std::fabs(px - sx[i]), dy = std::fabs(py - sy[i]);
            dx = std::min(dx, 16.f - dx);
            dy = std::min(dy, 16.f - dy);
            float d = std::sqrt(dx * dx + dy * dy);
            if (d < d1) {
                d2 = d1;
                d1 = d;
                best = i;
            } else if (d < d2) {
                d2 = d;
            }
        }
        return best;
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float d1, d2;
            int o = nearest(x + 0.5f, y + 0.5f, d1, d2);
            set(owner, x, y, d2 - d1 < 0.9f ? '#' : static_cast<char>('A' + o));
        }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            char o = at(owner, x, y);
            char key;
            if (o == '#') key = 'a';
            else if (at(owner, wrap(x - 1), y) == '#' || at(owner, x, wrap(y - 1)) == '#')
                key = 'e';
            else if (at(owner, wrap(x + 1), y) == '#' || at(owner, x, wrap(y + 1)) == '#')
                key = 'b';
            else key = unit(hash3(x, y, seed + 5)) < 0.12f ? 'b' : 'c';
            set(g, x, y, key);
        }
    return g;
}

Grid waterTile(std::uint32_t seed) {
    Grid g = tonedGround("ijm", {0.25f, 0.45f, 0.3f}, seed);
    scatter(5, seed + 1, [&](int x, int y, int i) {  // little wave crests
        setWrapped(g, x, y, 'p');
        setWrapped(g, x + 1, y, i % 2 ? 'p' : 'q');
        setWrapped(g, x + 2, y + 1, 'j');
    });
    return g;
}

Grid dirtTile(std::uint32_t seed) {
    Grid g = tonedGround("6789", {0.14f, 0.38f, 0.32f, 0.16f}, seed);
    scatter(5, seed + 2, [&](int x, int y, int) {  // pebbles
        setWrapped(g, x, y, '9');
        setWrapped(g, x, y + 1, '6');
    });
    return g;
}

Picture tileset(const std::string& path, const Palette& pal, const Grid& ground, const Grid& stone,
                const Grid& water, const Grid& dirt) {
    sf::Image img;
    img.create(256, 64, sf::Color::Black);
    const Grid* cells[4] = {&ground, &stone, &water, &dirt};
    for (int i = 0; i < 4; ++i) draw(img, *cells[i], pal, i * 64, 0, 4);
    Picture p;
    p.path = path;
    p.image = img;
    for (int i = 0; i < 4; ++i) p.frames.emplace_back(i * 64, 0, 64, 64);
    p.tile = true;
    return p;
}

// ---- decorations ----

void shade(Grid& g, char key, char light, char dark) {
    Grid src = g;
    for (int y = 0; y < gridHeight(g); ++y)
        for (int x = 0; x < gridWidth(g); ++x) {
            if (at(src, x, y) != key) continue;
            if (at(src, x + 1, y + 1) != key && at(src, x + 1, y + 1) != light) set(g, x, y, dark);
            else if (at(src, x - 1, y - 1) == '.' || at(src, x, y - 1) == '.') set(g, x, y, light);
        }
}

Grid finish(Grid g, int w, int h) {
    g = outlined(g, 'K');
    g.resize(static_cast<size_t>(h));
    for (auto& row : g) row.resize(static_cast<size_t>(w), '.');
    return g;
}

// A canopy of overlapping leaf clumps over a trunk, with a shadow below.
Grid roundTree(int w, int h, char leaf, char leafLight, char leafDark, const float clumps[][3],
               int n, int trunkTop, char blossom) {
    Grid g = blankGrid(w, h);
    fillEllipse(g, w / 2.f, h - 1.5f, w * 0.36f, 1.6f, ';');
    Grid t = blankGrid(w, h);
    fillRect(t, w / 2 - 2, trunkTop, 4, h - 2 - trunkTop, '7');
    set(t, w / 2 - 3, h - 3, '7');
    set(t, w / 2 + 2, h - 3, '7');
    for (int y = trunkTop; y < h - 2; ++y) set(t, w / 2 + 1, y, '6');
    for (int y = trunkTop; y < h - 2; y += 3) set(t, w / 2 - 1, y, '8');
    Grid c = blankGrid(w, h);
    for (int i = 0; i < n; ++i)
        fillEllipse(c, clumps[i][0], clumps[i][1], clumps[i][2], clumps[i][2] * 0.9f, leaf);
    shade(c, leaf, leafLight, leafDark);
    for (int i = 0; i < n; ++i) {  // a highlight in each clump
        set(c, static_cast<int>(clumps[i][0] - clumps[i][2] * 0.4f),
            static_cast<int>(clumps[i][1] - clumps[i][2] * 0.45f), leafLight);
        if (blossom != '.')
            set(c, static_cast<int>(clumps[i][0] + 1), static_cast<int>(clumps[i][1]), blossom);
    }
    g = overlay(g, outlined(t, 'K'));
    g = overlay(g, outlined(c, 'K'));
    g.resize(static_cast<size_t>(h));
    for (auto& row : g) row.resize(static_cast<size_t>(w), '.');
    return g;
}

Grid pineTree() {
    const int w = 18, h = 32;
    Grid g = blankGrid(w, h);
    fillEllipse(g, w / 2.f, h - 1.5f, 6.f, 1.6f, ';');
    Grid t = blankGrid(w, h);
    fillRect(t, 8, 24, 3, 6, '7');
    set(t, 10, 25, '6');
    set(t, 10, 27, '6');
    Grid c = blankGrid(w, h);
    for (int tier = 0; tier < 4; ++tier) {  // stacked triangles
        int top = 1 + tier * 5, height = 9, half0 = 1;
        for (int y = 0; y < height; ++y) {
            int half = half0 + (y * (3 + tier)) / height + y / 3;
            for (int x = -half; x <= half; ++x) set(c, 9 + x, top + y, '2');
        }
    }
    shade(c, '2', '3', '1');
    for (int y = 4; y < 24; y += 5) {
        set(c, 7, y, '3');
        set(c, 6, y + 1, '3');
    }
    g = overlay(g, outlined(t, 'K'));
    g = overlay(g, outlined(c, 'K'));
    g.resize(static_cast<size_t>(h));
    for (auto& row : g) row.resize(static_cast<size_t>(w), '.');
    return g;
}

// clang-format off
const Grid kBush = {
    "................",
    "................",
    "......333.......",
    "....3333333.....",
    "...33333u3333...",
    "..333333333333..",
    "..3u3333333u33..",
    ".33333333333333.",
    ".33333u333333u3.",
    "..333333333333..",
    "...;;;;;;;;;;...",
    "................",
};

// Pink petals round a yellow heart, edged in a darker pink rather than the
// black outline (at this size an outline would swallow it).
const Grid kFlower = {
    "..x.x...",
    ".xxuxx..",
    "xuxYxux.",
    ".xYYYx..",
    "xuxYxux.",
    ".xxuxx4.",
    "..x4.44.",
    "..;4;;..",
};

const Grid kCactus = {
    "................",
    "................",
    ".......KK.......",
    "......KxxK......",
    "......KxAxK.....",
    "......KxAxK.....",
    "......KxAxK.KK..",
    "..KK..KxAxKKxxK.",
    ".KxxK.KxAxKxAxK.",
    ".KxAxKKxAxKxAxK.",
    ".KxAxKKxAxKxAxK.",
    ".KxAxKKxAxKxAxK.",
    ".KxAxxxxAxxxAuK.",
    ".KuxAAAAAxxuuK..",
    "..KuuxxxAxuuK...",
    "...KKKKxAxuK....",
    "......KxAxuK....",
    "......KxAxuK....",
    "......KxAxuK....",
    "......KxAxuK....",
    "......KxAxuK....",
    ".....KxxAxuuK...",
    "....;;KKKKKK;;..",
    "................",
};

const Grid kScrub = {
    "................",
    "................",
    "................",
    "...#..#@..#.....",
    "..#@#.@@#.@@.#..",
    "..@@@@@@@@@@@#..",
    ".#@@#@@@#@@@@@..",
    "..@@@@@#@@@@@#..",
    "...D@@@@@@@@D...",
    "....DD@@@@DD....",
    "..;;;;;;;;;;;;..",
    "................",
};

// The plant to collect: broad emerald fan leaves with lime edges in a clay
// pot, so that it reads as a thing on every ground.
const Grid kWeedPlant = {
    "................",
    ".......XD.......",
    "......XDDA......",
    "..X...XDDA...X..",
    "..XD..XDDA..DA..",
    "...XD.XDDA.DA...",
    "Z...XDXDDADA...A",
    ".XDD.XDDDDA.DDA.",
    "..XDDDXDDADDDA..",
    "...XXDDDDDDAA...",
    ".......DA.......",
    ".....######.....",
    ".....#@@@@@.....",
    "......#@@@......",
    "......#@@@......",
    "................",
};

const Grid kMushroom = {
    "................",
    "................",
    ".....KKKKKK.....",
    "...KKzzAzzzKK...",
    "..KzzAAzzzzzzK..",
    ".KzzzzzzzzAzzxK.",
    ".KzAAzzzzzAAzxK.",
    ".KxzzzzAzzzzxxK.",
    "..KKxxxxxxxxKK..",
    "....KKWWWWKK....",
    ".....KWWWwK.....",
    ".....KWWWwK.....",
    ".....KWWWwK.....",
    "....KWWWWWwK....",
    "....KKKKKKKK....",
    "................",
};
// clang-format on

}  // namespace

void addTiles(std::vector<Picture>& out) {
    out.push_back(tileset(assets::kFieldsTileset, fieldsPalette(), grassTile(), stoneTile(1),
                          waterTile(41), dirtTile(51)));
    out.push_back(tileset(assets::kDesertTileset, desertPalette(), sandTile(), stoneTile(2),
                          waterTile(42), dirtTile(52)));
    out.push_back(tileset(assets::kCaveTileset, cavePalette(), caveFloorTile(), stoneTile(3),
                          waterTile(45), dirtTile(53)));
}

void addDecorations(std::vector<Picture>& out) {
    const Palette& f = fieldsPalette();
    const float oak[][3] = {{11.f, 10.f, 6.f}, {6.f, 13.f, 4.5f}, {16.f, 13.f, 4.5f},
                            {8.f, 7.f, 4.f},   {14.f, 6.f, 4.f},  {11.f, 15.f, 4.f}};
    out.push_back(
        picture(assets::kTrees[0], roundTree(22, 30, '3', '4', '2', oak, 6, 17, '.'), f, 4, 1.f));
    out.push_back(picture(assets::kTrees[1], pineTree(), f, 4, 1.f));
    const float bloom[][3] = {{10.f, 8.f, 5.f},  {5.5f, 11.f, 4.f}, {14.5f, 11.f, 4.f},
                              {10.f, 13.f, 4.f}, {7.f, 5.5f, 3.f},  {13.f, 5.f, 3.f}};
    out.push_back(
        picture(assets::kTrees[2], roundTree(20, 28, 'x', 'W', 'u', bloom, 6, 15, 'W'), f, 4, 1.f));
    Grid bush = kBush;
    shade(bush, '3', '4', '2');
    out.push_back(picture(assets::kBush, finish(bush, 16, 12), f, 2, 1.6f));
    out.push_back(picture(assets::kFlower, kFlower, f, 2, 1.5f));
    out.push_back(picture(assets::kCactus, kCactus, desertPalette(), 2, 2.2f));
    out.push_back(picture(assets::kScrub, finish(kScrub, 16, 12), desertPalette(), 2, 1.6f));
    Grid weed = kWeedPlant;
    out.push_back(picture(assets::kWeedPlant, finish(weed, 16, 16), f, 2, 2.f));
    out.push_back(picture(assets::kMushroom, kMushroom, cavePalette(), 2, 1.5f));
}

}  // namespace art
