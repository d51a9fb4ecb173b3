// The three guardians, drawn small and scaled up into their large frames.
// Unlike every other sprite they face LEFT (the game mirrors them to face
// right). Each is anchored at its frame centre.
#include "Art.hpp"
#include "Palettes.hpp"

#include <cmath>

namespace art {
namespace {

const float kPi = 3.14159265f;

void disc(Grid& g, float cx, float cy, float r, char key) { fillEllipse(g, cx, cy, r, r, key); }

// Shades a filled region: cells of `key` become `dark` on the lower right
// of the shape and `light` on its upper left edge.
void shadeRegion(Grid& g, char key, char light, char dark) {
    Grid src = g;
    for (int y = 0; y < gridHeight(g); ++y)
        for (int x = 0; x < gridWidth(g); ++x) {
            if (at(src, x, y) != key) continue;
            if (at(src, x + 1, y + 1) != key || at(src, x, y + 1) != key) set(g, x, y, dark);
            else if (at(src, x - 1, y) != key || at(src, x, y - 1) != key) set(g, x, y, light);
        }
}

// ---- King Chomp: a crowned biting plant, 15 x 20 cells of 25 px ----
// The game draws the frame at 120/500, so one cell is 6 screen pixels.

// clang-format off
// Jaws open: the red inside of the trap, a row of teeth on each lip and the
// tongue, an angry yellow eye above the mouth. Rows 0..13.
const Grid kPlantHeadOpen = {
    "...............",
    ".......Y.Y.Y...",
    ".......YyYyY...",
    ".....4KK4444...",
    "....4YYEK334...",
    "...RWYYE33334..",
    "..rRRW43333332.",
    "..PPrRRW433332.",
    "..PPPrrrRR3332.",
    "..rrrRRW433332.",
    "..rRRW43333322.",
    "...RW43333322..",
    "....23333322...",
    ".....222222....",
};

// Jaws shut on interlocking teeth, the head swung one cell forward.
const Grid kPlantHeadShut = {
    "...............",
    "......Y.Y.Y....",
    "......YyYyY....",
    "....4KK4444....",
    "...4YYEK334....",
    "..45YYE333334..",
    "..45544333332..",
    "..44444333332..",
    "..WKWKWKW3332..",
    "..KWKWKWK3332..",
    "..33333333322..",
    "...333333322...",
    "....2333322....",
    ".....22222.....",
};

// The stem between two leaves, on a mound of soil. Rows 14..19.
const Grid kPlantStem = {
    "..5....43....5.",
    "..45...43...54.",
    "..4555.43.5542.",
    "...2455435542..",
    "..67788888776..",
    "...............",
};
// clang-format on

Grid plantFrame(const Grid& head) {
    Grid g = head;
    g.insert(g.end(), kPlantStem.begin(), kPlantStem.end());
    return outlined(g, 'K');
}

Picture plantSheet() {
    const int cell = 25, fw = 376, fh = 500;
    sf::Image img = blankImage(fw * 2, fh);
    std::vector<sf::IntRect> frames;
    for (int i = 0; i < 2; ++i) {
        draw(img, plantFrame(i == 0 ? kPlantHeadOpen : kPlantHeadShut), fieldsPalette(), i * fw, 0,
             cell);
        frames.emplace_back(i * fw, 0, fw, fh);
    }
    return sheet(assets::kBossSheets[0], img, frames, 120.f / 500.f);
}

// ---- Sarlacc: a sand worm, 27 x 29 cells of 17 px, eight frames ----

Grid wormFrame(int f) {
    Grid g = blankGrid(27, 29);
    float phase = f * 2.f * kPi / 8.f;
    const int segments = 9;
    // body from the sand (bottom right) up to the head (upper left)
    for (int s = 0; s < segments; ++s) {
        float t = s / float(segments - 1);
        float x = 16.5f - t * 5.f + std::sin(phase + t * 3.f) * 1.6f * t;
        float y = 25.f - t * 15.f + std::cos(phase * 1.f + t * 2.f) * 0.6f * t;
        float r = 6.2f - t * 1.3f;
        disc(g, x, y, r, (s % 2) ? 'J' : 'I');
        disc(g, x - 0.6f, y - 0.6f, r - 1.8f, (s % 2) ? 'Q' : 'J');
    }
    // head
    float t = 1.f;
    float hx = 16.5f - 5.f + std::sin(phase + 3.f) * 1.6f - 2.f;
    float hy = 25.f - 15.f + std::cos(phase + 2.f) * 0.6f - 2.f;
    (void)t;
    disc(g, hx, hy, 5.6f, 'J');
    disc(g, hx + 0.8f, hy - 1.f, 3.8f, 'Q');
    disc(g, hx + 1.5f, hy - 2.f, 1.6f, 'U');
    // round mouth on the left, opening and closing
    float open = 0.55f + 0.45f * std::sin(phase * 2.f);
    float mx = hx - 3.2f, my = hy + 0.5f;
    fillEllipse(g, mx, my, 2.2f + open * 0.8f, 2.2f + open * 1.8f, 'X');
    fillEllipse(g, mx - 0.3f, my, 1.4f + open * 0.6f, 1.3f + open * 1.5f, 'Z');
    fillEllipse(g, mx - 0.5f, my, 0.6f + open * 0.5f, 0.6f + open * 0.8f, 'K');
    // ring of teeth
    for (int k = 0; k < 8; ++k) {
        float a = k * 2.f * kPi / 8.f + 0.3f;
        float rx = 1.9f + open * 0.7f, ry = 1.9f + open * 1.6f;
        set(g, static_cast<int>(std::floor(mx + std::cos(a) * rx)),
            static_cast<int>(std::floor(my + std::sin(a) * ry)), 'W');
    }
    // small eyes behind the mouth
    set(g, static_cast<int>(hx + 0.5f), static_cast<int>(hy - 3.f), 'K');
    set(g, static_cast<int>(hx + 2.5f), static_cast<int>(hy - 2.5f), 'K');
    // sand mound with flying grains, kept inside the frame
    fillEllipse(g, 13.5f, 28.f, 11.f, 3.2f, '3');
    fillEllipse(g, 13.5f, 27.5f, 8.f, 1.6f, '4');
    fillEllipse(g, 14.f, 28.8f, 9.5f, 1.2f, '2');
    int gx = static_cast<int>(8 + (f % 4) * 2), gy = 24 - (f % 4);
    set(g, gx, gy, '4');
    set(g, 23 - (f % 3) * 2, 23 - (f % 3), '4');
    g = outlined(g, 'K');
    g.resize(29);
    for (auto& row : g) row.resize(27, '.');
    return g;
}

Picture wormSheet() {
    const int cell = 17, fw = 459, fh = 507;
    sf::Image img = blankImage(fw * 8, fh);
    std::vector<sf::IntRect> frames;
    for (int i = 0; i < 8; ++i) {
        draw(img, wormFrame(i), desertPalette(), i * fw, (fh - 29 * cell) / 2, cell);
        frames.emplace_back(i * fw, 0, fw, fh);
    }
    return sheet(assets::kBossSheets[1], img, frames, 120.f / 507.f);
}

// ---- Boulder: a rock golem, 32 x 32 cells of 2 px, seven walking frames ----

void rock(Grid& g, float cx, float cy, float rx, float ry) { fillEllipse(g, cx, cy, rx, ry, 'Z'); }

// One outlined rock part, laid over what is drawn so far.
void rockPart(Grid& g, float cx, float cy, float rx, float ry, char light) {
    Grid part = blankGrid(gridWidth(g), gridHeight(g));
    rock(part, cx, cy, rx, ry);
    shadeRegion(part, 'Z', light, 'X');
    g = overlay(g, outlined(part, 'K'));
}

Grid golemFrame(int f) {
    Grid g = blankGrid(32, 32);
    float ph = f * 2.f * kPi / 7.f;
    float bob = -std::fabs(std::sin(ph));
    float step = std::sin(ph);
    // back leg and arm, away from the viewer
    rockPart(g, 19.f - step * 2.f, 27.5f, 3.2f, 3.4f, 'D');
    rockPart(g, 22.f + step * 1.5f, 18.f + bob, 3.f, 5.f, 'D');
    // body, then the head on top of it
    rockPart(g, 16.f, 17.f + bob, 8.5f, 8.5f, 'D');
    rockPart(g, 13.f, 7.5f + bob, 5.5f, 4.5f, '0');
    // front leg
    rockPart(g, 12.f + step * 2.f, 27.5f, 3.4f, 3.6f, 'D');
    // front arm: shoulder and a big fist, swinging
    float ax = 7.5f - step * 2.f, ay = 20.f + bob;
    rockPart(g, 10.5f - step * 0.5f, 14.5f + bob, 3.f, 3.5f, '0');
    rockPart(g, ax, ay, 4.f, 3.8f, '0');
    // cracks and moss
    set(g, 18, static_cast<int>(14 + bob), 'X');
    set(g, 19, static_cast<int>(15 + bob), 'X');
    set(g, 19, static_cast<int>(16 + bob), 'X');
    set(g, 16, static_cast<int>(21 + bob), 'X');
    set(g, 17, static_cast<int>(22 + bob), 'X');
    set(g, static_cast<int>(ax), static_cast<int>(ay), 'X');
    set(g, static_cast<int>(ax) - 1, static_cast<int>(ay) - 1, 'X');
    set(g, 13, static_cast<int>(3 + bob), 'I');
    set(g, 14, static_cast<int>(3 + bob), 'J');
    set(g, 15, static_cast<int>(3 + bob), 'I');
    set(g, 21, static_cast<int>(10 + bob), 'I');
    set(g, 22, static_cast<int>(11 + bob), 'J');
    // glowing eyes and core, looking left
    int ey = static_cast<int>(7 + bob);
    set(g, 9, ey, '#');
    set(g, 10, ey, '@');
    set(g, 12, ey, '#');
    set(g, 13, ey, '@');
    set(g, 16, static_cast<int>(17 + bob), '@');
    set(g, 17, static_cast<int>(17 + bob), '#');
    set(g, 16, static_cast<int>(18 + bob), '@');
    g.resize(32);
    for (auto& row : g) row.resize(32, '.');
    return g;
}

Picture golemSheet() {
    sf::Image img = blankImage(64 * 7, 64);
    std::vector<sf::IntRect> frames;
    for (int i = 0; i < 7; ++i) {
        draw(img, golemFrame(i), cavePalette(), i * 64, 0, 2);
        frames.emplace_back(i * 64, 0, 64, 64);
    }
    return sheet(assets::kBossSheets[2], img, frames, 110.f / 64.f);
}

}  // namespace

void addBosses(std::vector<Picture>& out) {
    out.push_back(plantSheet());
    out.push_back(wormSheet());
    out.push_back(golemSheet());
}

}  // namespace art
