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

// ---- King Chomp: a giant biting plant, 23 x 31 cells of 16 px ----

Grid plantFrame(bool open, int sway) {
    Grid g = blankGrid(23, 31);
    // soil mound and roots
    fillEllipse(g, 12.f, 30.5f, 9.f, 3.f, '7');
    fillEllipse(g, 12.f, 30.5f, 7.f, 1.8f, '8');
    // stem, bending with the sway
    for (int y = 14; y <= 28; ++y) {
        float t = (y - 14) / 14.f;
        float x = 13.f + sway * (1.f - t) * 1.2f + std::sin(t * kPi) * 1.5f;
        fillEllipse(g, x, y + 0.5f, 1.9f, 0.8f, '3');
    }
    // two serrated leaves
    for (int i = 0; i < 7; ++i) {
        fillEllipse(g, 8.f - i * 0.9f, 24.f - i * 0.55f, 2.4f - i * 0.2f, 1.4f, '4');
        fillEllipse(g, 17.5f + i * 0.8f, 23.f - i * 0.7f, 2.4f - i * 0.2f, 1.4f, '4');
    }
    shadeRegion(g, '4', '5', '3');
    shadeRegion(g, '3', '4', '2');
    // the head: two green jaws hinged on the right, mouth to the left
    float hx = 12.5f + sway, hy = 9.f;
    fillEllipse(g, hx, hy, 9.5f, 8.f, '3');
    shadeRegion(g, '3', '4', '2');
    // mouth wedge opening to the left
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 23; ++x) {
            float dx = hx + 3.f - (x + 0.5f);  // distance left of the hinge
            float dy = (y + 0.5f) - hy;
            if (dx <= 0) continue;
            float half = open ? dx * 0.62f : 0.45f;
            if (std::fabs(dy) < half && at(g, x, y) != '.')
                set(g, x, y, std::fabs(dy) < half - 1.2f ? 'r' : 'R');
        }
    // teeth along both lips
    for (int x = static_cast<int>(hx - 9); x < static_cast<int>(hx + 1); x += 2) {
        float dx = hx + 3.f - (x + 0.5f);
        float half = open ? dx * 0.62f : 0.45f;
        int top = static_cast<int>(std::floor(hy - half));
        int bottom = static_cast<int>(std::ceil(hy + half)) - 1;
        if (open) {
            if (at(g, x, top) == 'R') set(g, x, top + 1, 'W');
            if (at(g, x + 1, bottom) == 'R') set(g, x + 1, bottom - 1, 'W');
        } else {
            set(g, x, static_cast<int>(hy) - 1, 'W');
            set(g, x + 1, static_cast<int>(hy), 'W');
        }
    }
    if (open) {  // tongue
        fillEllipse(g, hx - 3.f, hy + 1.2f, 2.5f, 1.f, 'P');
    }
    // angry eye above the mouth, and spots on the jaws
    float ey = open ? hy - 5.5f : hy - 3.5f;
    fillEllipse(g, hx - 1.f, ey, 1.8f, 1.5f, 'Y');
    set(g, static_cast<int>(hx - 2.f), static_cast<int>(ey), 'K');
    set(g, static_cast<int>(hx - 3.f), static_cast<int>(ey - 1.f), 'K');
    set(g, static_cast<int>(hx - 1.f), static_cast<int>(ey - 2.f), 'K');
    set(g, static_cast<int>(hx - 2.f), static_cast<int>(ey - 2.f), 'K');
    set(g, static_cast<int>(hx + 4.f), static_cast<int>(hy - 4.f), '5');
    set(g, static_cast<int>(hx + 5.f), static_cast<int>(hy + 4.f), '5');
    set(g, static_cast<int>(hx + 2.f), static_cast<int>(hy + 5.f), '4');
    // leafy crown
    set(g, static_cast<int>(hx + 2), 0, '4');
    set(g, static_cast<int>(hx + 4), 1, '4');
    set(g, static_cast<int>(hx + 1), 1, '4');
    g = outlined(g, 'K');
    g.resize(31);
    for (auto& row : g) row.resize(23, '.');
    return g;
}

Picture plantSheet() {
    const int cell = 16, fw = 376, fh = 500;
    sf::Image img = blankImage(fw * 2, fh);
    std::vector<sf::IntRect> frames;
    for (int i = 0; i < 2; ++i) {
        Grid g = plantFrame(i == 0, i == 0 ? 0 : -1);
        draw(img, g, fieldsPalette(), i * fw + (fw - 23 * cell) / 2, (fh - 31 * cell) / 2, cell);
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
