// Pick-ups, HUD pictures, the fog puff, the window icon and the sliders.
#include "Art.hpp"
#include "Palettes.hpp"

#include <cmath>

namespace art {
namespace {

// clang-format off
const Grid kHeartBig = {
    "...............",
    "..KKKK...KKKK..",
    ".KRRRRK.KRRRRK.",
    "KRWWRRRKRRRRRrK",
    "KRWRRRRRRRRRRrK",
    "KRRRRRRRRRRRRrK",
    "KRRRRRRRRRRRRrK",
    ".KRRRRRRRRRRrK.",
    "..KRRRRRRRRrK..",
    "...KRRRRRRrK...",
    "....KRRRRrK....",
    ".....KRRrK.....",
    "......KrK......",
    ".......K.......",
    "...............",
};

// Edged in dark red: at 9 x 9 a black outline would be half the heart.
const Grid kHeartSmall = {
    ".rr...rr.",
    "rWRr.rRRr",
    "rRRRrRRRr",
    "rRRRRRRRr",
    ".rRRRRRr.",
    "..rRRRr..",
    "...rRr...",
    "....r....",
    ".........",
};

const Grid kSpeedPotion = {
    "................",
    "......KKKK......",
    "......KNNK......",
    "......KnnK......",
    ".....KKMMKK.....",
    "......KMMK......",
    ".....KMCCMK.....",
    "....KMCCYCMK....",
    "...KMCBCYYCMK...",
    "...KCBBYYYBCK...",
    "...KCBBBYYBBK...",
    "...KCBBYYBBbK...",
    "...KCBBYBBBbK...",
    "....KCBBBBbK....",
    ".....KKKKKK.....",
    "................",
};

const Grid kGhostShield = {
    "................",
    "...KKKKKKKKKK...",
    "..KBCCCCCCCCBK..",
    "..KCWWWWWWWWbK..",
    "..KCWKWWWKWWbK..",
    "..KCWKWWWKWWbK..",
    "..KCWWWWWWWWbK..",
    "..KCWWWKKWWWbK..",
    "..KCWWWKKWWWbK..",
    "...KCWWWWWWbK...",
    "...KCWWWWWWbK...",
    "....KCWKWWbK....",
    ".....KCKKbK.....",
    "......KbbK......",
    ".......KK.......",
    "................",
};
// clang-format on

// The weed pick-up: a tied burlap pouch with a leaf on it, unlike the
// potted plant the duck collects for the NPC.
// clang-format off
const Grid kWeedPouch = {
    "................",
    "......K..K......",
    ".....KtKKtK.....",
    "......KRRK......",
    ".....KTRRTK.....",
    "....KTTTTTTK....",
    "...KTTTTTTTtK...",
    "..KTTTTGTTTTtK..",
    "..KTTGTGTGTTtK..",
    "..KTTTGGGTTTtK..",
    "..KTGGGLGGGTtK..",
    "..KTTTGGGTTTtK..",
    "..KTTGTdTGTttK..",
    "...KTTTdTTttK...",
    "....KKttttKK....",
    "......KKKK......",
};
// clang-format on

// HUD icon of the plant counter: one fan leaf.
// clang-format off
const Grid kWeedIcon = {
    "................",
    ".......44.......",
    "......4554......",
    "..4...4554...4..",
    "..44..4554..44..",
    "...44.4554.44...",
    "4...4444544...4.",
    ".44..44554..44..",
    "..44444554444...",
    "....4444544.....",
    ".......44.......",
    "......4.3.4.....",
    ".....4..3..4....",
    ".......33.......",
    ".......3........",
    "................",
};

// HUD ammunition icons, drawn at 1.2: five picture pixels per art pixel
// make six whole screen pixels.
const Grid kShell = {
    "KKKKKKKK",
    "KYyKRRPK",
    "KyyKRRrK",
    "KKKKKKKK",
};

const Grid kBullet = {
    ".KKKK.",
    "KYYFoK",
    ".KKKK.",
};

const Grid kIcon = {
    "................",
    "....KKKKKKK.....",
    "...KWWWWWWWK....",
    "..KWWWWWWWWWK...",
    "..KWWWWWEhWWK...",
    "..KWWWWWEEWWKKK.",
    "..KWWWWWWWWKOOOK",
    "..KwWWWWWWKoooK.",
    "..KwwWWWWWWKKK..",
    "...KwwWWWWWWK...",
    "..KRRRRRRRRRRK..",
    "..KrRRRRRRRRrK..",
    "..KwWWWWWWWWwK..",
    "..KgwwwwwwwwgK..",
    "...KKKKKKKKKK...",
    "................",
};
// clang-format on

// A soft cloud: overlapping puffs, pale and partly see-through.
Picture fogPuff() {
    const int n = 31;
    Grid g = blankGrid(n, n);
    const float puffs[][3] = {{15.5f, 17.f, 9.5f}, {9.f, 18.f, 6.5f},   {22.f, 18.f, 6.5f},
                              {12.f, 11.f, 6.f},   {19.f, 10.5f, 6.5f}, {15.5f, 22.5f, 6.f},
                              {6.f, 14.f, 4.f},    {25.f, 13.f, 4.f}};
    for (const auto& p : puffs) fillEllipse(g, p[0], p[1], p[2], p[2] * 0.9f, '2');
    for (const auto& p : puffs)
        fillEllipse(g, p[0] - 1.f, p[1] - 1.2f, p[2] * 0.72f, p[2] * 0.62f, '3');
    for (const auto& p : puffs)
        fillEllipse(g, p[0] - 1.6f, p[1] - 2.f, p[2] * 0.35f, p[2] * 0.3f, '4');
    Grid edge = outlined(g, '1');
    const Palette pal{{'1', sf::Color(200, 230, 220, 70)},
                      {'2', sf::Color(215, 240, 230, 140)},
                      {'3', sf::Color(235, 252, 245, 190)},
                      {'4', sf::Color(255, 255, 255, 225)}};
    return picture(assets::kFog, edge, pal, 5, 0.62f);
}

// The fill is stretched to the volume as a whole picture, so it has no
// ends of its own: every column is the same, and its left edge lines up
// with the track's at any volume.
Grid sliderFill(char body, char light, char dark) {
    Grid g = blankGrid(55, 6);
    for (int x = 0; x < 55; ++x) {
        set(g, x, 0, 'K');
        set(g, x, 1, light);
        set(g, x, 2, body);
        set(g, x, 3, body);
        set(g, x, 4, dark);
        set(g, x, 5, 'K');
    }
    return g;
}

// The track: a groove with rounded dark ends.
Grid sliderTrack(char body, char light, char dark) {
    Grid g = sliderFill(body, light, dark);
    for (int y = 1; y < 5; ++y) {
        set(g, 0, y, 'K');
        set(g, 54, y, 'K');
    }
    set(g, 0, 0, '.');
    set(g, 54, 0, '.');
    set(g, 0, 5, '.');
    set(g, 54, 5, '.');
    return g;
}

}  // namespace

void addItems(std::vector<Picture>& out) {
    const Palette& c = commonPalette();
    out.push_back(picture(assets::kIcon, kIcon, c, 2, 1.f));
    out.push_back(fogPuff());
    out.push_back(picture(assets::kHeart, kHeartBig, c, 6, 0.42f));
    out.push_back(picture(assets::kHeartSmall, kHeartSmall, c, 1, 4.f));
    out.push_back(picture(assets::kPickupSpeed, kSpeedPotion, c, 2, 1.6f));
    out.push_back(picture(assets::kPickupGhost, kGhostShield, c, 2, 1.6f));
    out.push_back(picture(assets::kPickupWeed, kWeedPouch, c, 2, 1.6f));
    out.push_back(picture(assets::kWeedIcon, kWeedIcon, fieldsPalette(), 4, 0.55f));
    out.push_back(picture(assets::kShotgunBullet, kShell, c, 5, 1.2f));
    Picture bullet = picture(assets::kPistolBullet, kBullet, c, 5, 1.2f);
    bullet.image = blankImage(32, 16);  // the icon keeps its 32 x 16 size
    draw(bullet.image, kBullet, c, 1, 0, 5);
    out.push_back(bullet);
    out.push_back(picture(assets::kSliderTrack, sliderTrack('g', 'w', 'k'), c, 2, 2.f));
    out.push_back(picture(assets::kSliderFill, sliderFill('G', 'L', 'd'), c, 2, 2.f));
}

}  // namespace art
