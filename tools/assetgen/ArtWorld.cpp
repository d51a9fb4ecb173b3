// Ground tiles, decorations and the collectible plants.
#include "Art.hpp"
#include "Palettes.hpp"

#include <cmath>
#include <cstdint>

namespace art {
namespace {

const float kPi = 3.14159265f;

// ---- seamless 16 x 16 tile patterns (drawn 4x into 64 x 64 cells) ----
// Every pattern is computed on a torus (coordinates modulo 16), so a cell
// meets copies of itself without a seam.

std::uint32_t hash3(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x & 15) * 374761393u +
                      static_cast<std::uint32_t>(y & 15) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float unit(std::uint32_t h) { return (h & 0xffffff) / float(0x1000000); }

// Smooth periodic value noise with a 4-cell lattice (period 16).
float valueNoise(int x, int y, std::uint32_t seed) {
    auto lattice = [&](int i, int j) { return unit(hash3((i & 3) * 4, (j & 3) * 4, seed)); };
    float fx = x / 4.f, fy = y / 4.f;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = lattice(ix, iy), b = lattice(ix + 1, iy), c = lattice(ix, iy + 1),
          d = lattice(ix + 1, iy + 1);
    return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
}

int wrap(int v) { return ((v % 16) + 16) % 16; }

void setWrapped(Grid& g, int x, int y, char key) { set(g, wrap(x), wrap(y), key); }

Grid grassTile(bool flowers) {
    Grid g = blankGrid(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float n = valueNoise(x, y, 11);
            char key = n < 0.3f ? '2' : '3';
            float r = unit(hash3(x, y, 12));
            if (r < 0.05f) key = '4';
            set(g, x, y, key);
        }
    // little tufts of blades
    for (int i = 0; i < 7; ++i) {
        int tx = static_cast<int>(hash3(i, 0, 13) % 16),
            ty = static_cast<int>(hash3(i, 1, 13) % 16);
        setWrapped(g, tx, ty, '4');
        setWrapped(g, tx - 1, ty - 1, '4');
        setWrapped(g, tx + 1, ty - 1, '5');
        setWrapped(g, tx, ty + 1, '2');
    }
    if (flowers) {
        setWrapped(g, 4, 11, 'Y');
        setWrapped(g, 12, 3, 'W');
        setWrapped(g, 12, 4, '2');
    }
    return g;
}

Grid sandTile() {
    Grid g = blankGrid(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int wave = static_cast<int>(std::lround(1.3f * std::sin(2 * kPi * x / 16.f)));
            int phase = wrap(y + wave) % 8;
            char key = '3';
            if (phase == 0) key = '4';
            else if (phase == 1) key = '2';
            float r = unit(hash3(x, y, 21));
            if (r < 0.04f) key = '5';
            else if (r < 0.07f) key = '2';
            set(g, x, y, key);
        }
    return g;
}

Grid caveFloorTile() {
    Grid g = blankGrid(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float n = valueNoise(x, y, 31);
            char key = n < 0.35f ? '1' : (n < 0.7f ? '2' : '3');
            set(g, x, y, key);
        }
    for (int i = 0; i < 5; ++i) {  // pebbles with a shadow below
        int px = static_cast<int>(hash3(i, 0, 32) % 16),
            py = static_cast<int>(hash3(i, 1, 32) % 16);
        setWrapped(g, px, py, '4');
        setWrapped(g, px + 1, py, i % 2 ? '5' : '4');
        setWrapped(g, px, py + 1, '1');
        setWrapped(g, px + 1, py + 1, '1');
    }
    setWrapped(g, 7, 9, 'u');  // a speck of glowing crystal
    setWrapped(g, 13, 2, 'x');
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
    Grid g = blankGrid(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float n = valueNoise(x, y, seed);
            set(g, x, y, n < 0.35f ? 'j' : 'm');
        }
    // little wave crests
    const int crest[6][2] = {{2, 2}, {10, 5}, {5, 9}, {13, 12}, {1, 13}, {8, 15}};
    for (int i = 0; i < 6; ++i) {
        int x = crest[i][0], y = crest[i][1];
        setWrapped(g, x, y, 'p');
        setWrapped(g, x + 1, y, 'p');
        setWrapped(g, x + 2, y, 'p');
        setWrapped(g, x - 1, y + 1, 'p');
        setWrapped(g, x + 3, y + 1, 'j');
        if (i % 2 == 0) setWrapped(g, x + 1, y - 1, 'q');
    }
    return g;
}

Grid dirtTile(std::uint32_t seed) {
    Grid g = blankGrid(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float n = valueNoise(x, y, seed);
            char key = n < 0.4f ? '7' : '8';
            if (unit(hash3(x, y, seed + 1)) < 0.06f) key = '9';
            set(g, x, y, key);
        }
    for (int i = 0; i < 4; ++i) {
        int px = static_cast<int>(hash3(i, 0, seed + 2) % 16),
            py = static_cast<int>(hash3(i, 1, seed + 2) % 16);
        setWrapped(g, px, py, '9');
        setWrapped(g, px, py + 1, '6');
    }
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

const Grid kFlower = {
    "........",
    "..u.u...",
    ".uYuYu..",
    "..uYu...",
    "...3..3.",
    ".3.3.33.",
    "..333...",
    "...3....",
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
    "....7...9...7...",
    ".7...9..7..9..9.",
    "..9..7.9..7..7..",
    "...7.9979.97.7..",
    ".9..7797977.9...",
    "..7.977797779.9.",
    "...799779777....",
    "....7797997.....",
    "..;;;;;;;;;;;;..",
    "................",
};

const Grid kWeedPlant = {
    "................",
    ".......4........",
    "......434.......",
    "..4...434...4...",
    "..43..434..34...",
    "...43.434.34....",
    "4...4343434...4.",
    ".443.44344.344..",
    "...4443334444...",
    "..4...434...4...",
    "......333.......",
    "....22.3.22.....",
    "...2...3...2....",
    "......888.......",
    ".....87778......",
    "....;;;;;;;;....",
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
    out.push_back(tileset(assets::kFieldsTileset, fieldsPalette(), grassTile(true), stoneTile(1),
                          waterTile(41), dirtTile(51)));
    out.push_back(tileset(assets::kDesertTileset, desertPalette(), sandTile(), stoneTile(2),
                          waterTile(42), dirtTile(52)));
    out.push_back(tileset(assets::kCaveTileset, cavePalette(), caveFloorTile(), stoneTile(3),
                          waterTile(43), dirtTile(53)));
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
    out.push_back(picture(assets::kFlower, finish(kFlower, 8, 8), f, 2, 1.5f));
    out.push_back(picture(assets::kCactus, kCactus, desertPalette(), 2, 2.2f));
    out.push_back(picture(assets::kScrub, finish(kScrub, 16, 12), desertPalette(), 2, 1.6f));
    Grid weed = kWeedPlant;
    out.push_back(picture(assets::kWeedPlant, finish(weed, 16, 16), f, 2, 2.f));
    out.push_back(picture(assets::kMushroom, kMushroom, cavePalette(), 2, 1.5f));
}

}  // namespace art
