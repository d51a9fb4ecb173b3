// The duck: default skin, desert skin, shotgun idle (for both skins) and the
// dead duck.
// 24 x 24 grids drawn 4x into the 96 x 96 frames, facing right, feet on the
// bottom row (the game anchors the frame at its bottom centre).
#include "Art.hpp"
#include "Palettes.hpp"

namespace art {
namespace {

const int kScale = 4;

// Head and body without wing or legs.
// clang-format off
const Grid kBody = {
    "........................",
    "........................",
    "............KKKKK.......",
    "...........KWWWWWK......",
    "..........KWWWWWWWK.....",
    "..........KWWWWWWWWK....",
    "..........KWWWWWEhWK....",
    "..........KWWWWWEEWWKKK.",
    "..........KwWWWWWWWKOOOK",
    "..........KwWWWWWWKoooK.",
    "..........KwwWWWWWWKKK..",
    "..KK......KwwWWWWWWK....",
    "..KWK.....KwWWWWWWWK....",
    "..KWWKKKKKKWWWWWWWWWK...",
    "..KWWWWWWWWWWWWWWWWWK...",
    "..KwWWWWWWWWWWWWWWWWK...",
    "..KwWWWWWWWWWWWWWWWWK...",
    "...KwWWWWWWWWWWWWWWwK...",
    "...KwwWWWWWWWWWWWWwwK...",
    "....KgwwwwwwwwwwwwwgK...",
    ".....KKgggggggggggKK....",
    ".......KKKKKKKKKKKK.....",
};

const Grid kWingFolded = {
    "......gggggggg..........",
    ".....gWWWWWWWWg.........",
    "....gwWWWWWWWWg.........",
    "...gwwWWWWWWWg..........",
    "....ggwwwwwgg...........",
    "......ggggg.............",
};  // rows 14..19

const Grid kWingUp = {
    "...KK...................",
    "..KWWK..................",
    "..KWWWK.................",
    ".KWWWWWK................",
    ".KwWWWWWK...............",
    "..KwWWWWWK..............",
    "..KgwWWWWK..............",
    "...KgwwwgK..............",
    "....KKKKK...............",
};  // rows 8..16

// The wing folded down over the gun's grip, its tip curled under it.
const Grid kWingGrip = {
    ".....gggggg.............",
    "....gWWWWWWg............",
    "...gwWWWWWWWg...........",
    "...gwwWWWWWWWg..........",
    "....gwwwwwwWWg..........",
    ".....ggggggwWg..........",
    "...........gg...........",
};  // rows 11..17

// The shotgun held along the duck's side: the stock under the wing, the
// barrel forward past the breast to the frame's right edge (muzzle height).
const Grid kShotgun = {
    ".........KKKKKKKKKKKKKKK",
    "........KNNNNsSSMMMMMMMM",
    "........KnnnKKsKKKKKKKKK",
    ".........KKK.KK.........",
};  // rows 13..16

// The three rows of a leg grid sit on rows 21..23 whatever the body does, so the feet stay
// planted. The body is drawn over them: unmoved, it hides row 21 of this grid; sunk by one, it
// hides rows 21 and 22 and leaves just the toes.
const Grid kLegsStand = {
    "..........oO...oO.......",
    "..........oO...oO.......",
    ".........oOOO.oOOO......",
};
const Grid kLegsWalkA = {
    "..........oO....oO......",
    ".........oO.....oO......",
    "........oOOO.....oOOO...",
};
// Goes with a body lifted by one, which bares row 21, so these legs have to be complete from their
// first row.
const Grid kLegsWalkB = {
    "...........oO.oO........",
    "...........oOoOOO.......",
    "...........oOOO.........",
};
const Grid kLegsRunA = {
    "..........oO...oO.......",
    "........oOO.....oO......",
    "......oOO........oOOO...",
};
const Grid kLegsRunB = {
    "...........oOoO.........",
    "...........oOOOO........",
    "..........oOOO..........",
};
// The blank last row leaves row 23 empty, so the feet end one cell above the line where the other
// poses stand.
const Grid kLegsTuck = {
    "..........oOOOoOOO......",
    "...........oO..oO.......",
    "........................",
};
// clang-format on

// Desert skin: straw hat, dark glasses, red neckerchief.
// clang-format off
const Grid kDesertHat = {
    "............KKKKK.......",
    "...........KTTTTTK......",
    "..........KTTTTTTTK.....",
    "..........KrrrrrrrK.....",
    "........KKtTTTTTTTTKK...",
    ".......KttttttttttttK...",
    "........KKKKKKKKKKKK....",
};  // rows 0..6
// Row 7 covers the lower half of the eye in kBody; the upper half, on row 6, is already under the
// hat brim.
const Grid kDesertGlasses = {
    "..............KKKKKK....",
    "..............KsCsK.....",
    "...............KKK......",
};  // rows 6..7 (the brim shadow sits on row 6)
// The single cell on row 14 is the tip of the hanging end; the folded wing, drawn later from that
// row, covers it.
const Grid kDesertScarf = {
    "..........KRRRRRRRRK....",
    ".........KRRRRRRRRRK....",
    "........KRrKrrrrrrK.....",
    "........KrK.KKKKKK......",
    ".........K..............",
};  // rows 10..14

// One stance for composeDuck. The braces in addDuck fill the fields by position, so their order
// here matters. The grids are held by pointer and have to outlive the pose, as the file's
// constants do.
struct Pose {
    // Rows count downwards: 1 sinks the body, -1 lifts it. The legs don't follow.
    int bodyDy = 0;
    const Grid* legs = &kLegsStand;
    const Grid* wing = &kWingFolded;
    // Counted from the body's own top row, so bodyDy is added to it when the wing is placed.
    int wingRow = 14;
    int bodyDx = 0;
};
// clang-format on

Grid composeDuck(const Pose& pose, bool desert, bool gun) {
    // Layers go from back to front, later ones covering earlier ones: legs, body, desert clothes,
    // then the wing or the gun.
    Grid g = blankGrid(24, 24);
    g = overlay(g, *pose.legs, 0, 21);
    g = overlay(g, kBody, pose.bodyDx, pose.bodyDy);
    if (desert) {
        g = overlay(g, kDesertScarf, pose.bodyDx, 10 + pose.bodyDy);
        g = overlay(g, kDesertHat, pose.bodyDx, pose.bodyDy);
        g = overlay(g, kDesertGlasses, pose.bodyDx, 6 + pose.bodyDy);
    }
    if (gun) {
        // Gun and grip follow bodyDy but not bodyDx, so they fit the body just in poses where
        // bodyDx is 0, like the two idle ones used with the gun.
        g = overlay(g, kShotgun, 0, 13 + pose.bodyDy);
        // Has to come after the gun to hide its stock. This wing takes the place of pose.wing,
        // which is not read in this branch.
        g = overlay(g, kWingGrip, 0, 11 + pose.bodyDy);
    } else {
        g = overlay(g, *pose.wing, pose.bodyDx, pose.wingRow + pose.bodyDy);
    }
    // Fixes the result at 24 rows of 24 cells: any surplus is cut at the bottom and right, and
    // short rows are filled up with blank cells.
    g.resize(24);
    for (auto& row : g) row.resize(24, '.');
    return g;
}

// clang-format off
const Grid kDead = {
    "........................",
    "........................",
    "........................",
    "........................",
    ".....OOO..OOO...........",
    "......o....o............",
    "......O....O............",
    "......O....O............",
    "....KKKKKKKKKKK.........",
    "...KgwwwwwwwwwwK.KKKK...",
    "..KwWWWWWWWWWWWWKWWWWK..",
    ".KWWWggggggWWWWWWWKWKWK.",
    ".KWWgWWWWWWgWWWWWWWKWWK.",
    ".KWWWgWWWWgWWWWWWWKWKWKK",
    "..KWWWggggWWWWWWWWWWWKOK",
    "...KKWWWWWWWWWWWWWWWKOOK",
    ".....KKKKKKKKKKKKKKKKKK.",
    "........................",
    "........................",
    "........................",
    "........................",
    "........................",
    "........................",
    "........................",
};
// clang-format on

Picture picture(const std::string& path, const Grid& g) {
    // The art:: prefix is needed: a plain call would find this two-argument helper first and not
    // the general function.
    return art::picture(path, g, commonPalette(), kScale, 1.f);
}

}  // namespace

void addDuck(std::vector<Picture>& out) {
    // The second idle frame sinks body and wing by one cell over unmoved legs, which reads as
    // breathing.
    const Pose idle1{}, idle2{1, &kLegsStand, &kWingFolded, 14, 0};
    const Pose walk1{0, &kLegsWalkA, &kWingFolded, 14, 0},
        walk2{-1, &kLegsWalkB, &kWingFolded, 14, 0};
    // Both frames put the wing on the same row, 8 + 0 and 9 - 1, so it holds still while the body
    // rises by one.
    const Pose run1{0, &kLegsRunA, &kWingUp, 8, 0}, run2{-1, &kLegsRunB, &kWingUp, 9, 0};
    // The wing starts on row 7 - 1 = 6, two rows higher than in the run.
    const Pose jump{-1, &kLegsTuck, &kWingUp, 7, 0};

    out.push_back(picture(assets::kDuckIdle1, composeDuck(idle1, false, false)));
    out.push_back(picture(assets::kDuckIdle2, composeDuck(idle2, false, false)));
    out.push_back(picture(assets::kDuckWalk1, composeDuck(walk1, false, false)));
    out.push_back(picture(assets::kDuckWalk2, composeDuck(walk2, false, false)));
    out.push_back(picture(assets::kDuckRun1, composeDuck(run1, false, false)));
    out.push_back(picture(assets::kDuckRun2, composeDuck(run2, false, false)));
    out.push_back(picture(assets::kDuckJump, composeDuck(jump, false, false)));
    // Lying on its back, the dead duck shares no layer with the poses, so its full 24 x 24 grid
    // skips composeDuck.
    out.push_back(picture(assets::kDuckDead, kDead));
    out.push_back(picture(assets::kDuckGunIdle1, composeDuck(idle1, false, true)));
    out.push_back(picture(assets::kDuckGunIdle2, composeDuck(idle2, false, true)));

    // The desert set reuses the same poses, so a change to one of them alters both skins.
    const std::string m = std::string(assets::kDesertSkin) + "/";
    out.push_back(picture(m + "Idle_m 001.png", composeDuck(idle1, true, false)));
    out.push_back(picture(m + "Idle_m 002.png", composeDuck(idle2, true, false)));
    out.push_back(picture(m + "Walking_m 001.png", composeDuck(walk1, true, false)));
    out.push_back(picture(m + "Walking_m 002.png", composeDuck(walk2, true, false)));
    out.push_back(picture(m + "Running_m 001.png", composeDuck(run1, true, false)));
    out.push_back(picture(m + "Running_m 002.png", composeDuck(run2, true, false)));
    out.push_back(picture(m + "Jumping_m 001.png", composeDuck(jump, true, false)));
    out.push_back(picture(m + "Idle_gun_m 001.png", composeDuck(idle1, true, true)));
    out.push_back(picture(m + "Idle_gun_m 002.png", composeDuck(idle2, true, true)));
}

}  // namespace art
