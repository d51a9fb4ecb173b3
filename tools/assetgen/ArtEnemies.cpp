// Skeleton (and the brute, the same art tinted), bat and slime sheets.
// All face right; the game mirrors them for the left.
#include "Art.hpp"
#include "Palettes.hpp"

#include <cmath>

namespace art {
namespace {

// ---- skeleton: 16 x 16 frames, drawn 1:1 (the game scales them 4x) ----

// clang-format off
// A skull seen from the front-right: two eye sockets, a nose hole, a row of
// teeth and the jaw under it.
const Grid kSkull = {
    "....KKKKKK......",
    "...KWWWWWWK.....",
    "..KWWWWWWWWK....",
    "..KWKKWWKKWK....",
    "..KWKKWWKKWK....",
    "..KwWWWKWWWK....",
    "...KwWWWWWK.....",
    "...KWKWKWK......",
    "....KKKKK.......",
};  // rows 1..9

// The same skull with the jaw dropped open (chattering, swinging): the open
// mouth and the jaw under the teeth, rows 1..11.
Grid skullWithJawDropped() {
    Grid g = kSkull;
    g.resize(11, std::string(16, '.'));
    return overlay(g, {"...KKKKKKK......", "....KwWWK.......", ".....KKK........"}, 0, 8);
}
const Grid kSkullJaw = skullWithJawDropped();

const Grid kRibs = {
    ".....KKWKK......",
    "....KWKWKWK.....",
    "....KgWwWgK.....",
    ".....KKWKK......",
};  // rows 9..12

const Grid kArmsDown = {
    "...KK.....KK....",
    "..KWK.....KWK...",
    "..KWK.....KWK...",
    "...K.......K....",
};  // rows 9..12

const Grid kArmsSwingA = {
    "...KK.....KK....",
    "...KWK....KWK...",
    "....KWK..KWK....",
    ".....K....K.....",
};
const Grid kArmsSwingB = {
    "..KK.......KK...",
    "..KWK.....KWK...",
    ".KWK.......KWK..",
    "..K.........K...",
};

const Grid kPelvisLegs = {
    ".....KWWWK......",
    ".....KWKWK......",
    ".....KW.KW......",
    "....KWW.KWW.....",
};  // rows 12..15 (feet point right)

const Grid kLegsStepA = {
    ".....KWWWK......",
    "....KWK.KWK.....",
    "...KWK...KWK....",
    "..KWW.....KWW...",
};
const Grid kLegsStepB = {
    ".....KWWWK......",
    ".....KWKKW......",
    "......KWKW......",
    ".....KWWWW......",
};
// clang-format on

// Bone club held in the front (right) hand.
// clang-format off
const Grid kClubBack = {
    "KK..............",
    "KWK.............",
    ".KWK............",
    "..KWKK..........",
    "...KWK..........",
};  // raised behind the head, rows 5..9
const Grid kClubUp = {
    "............KK..",
    "...........KWWK.",
    "...........KWK..",
    "...........KWK..",
    "..........KWK...",
    "..........KK....",
};  // rows 0..5, raised beside the head
const Grid kClubForward = {
    "...........KK...",
    "..........KWWK..",
    "..........KWWK..",
    ".........KWK....",
    "........KWK.....",
};  // rows 6..10
const Grid kClubDown = {
    "...........K....",
    "...........KWK..",
    "............KWK.",
    ".............KWK",
    "..............KK",
};  // rows 10..14

Grid skeletonFrame(int headDy, const Grid& skull, const Grid& arms, const Grid& legs, const Grid* club, int clubRow) {
    Grid g = blankGrid(16, 16);
    g = overlay(g, legs, 0, 12);
    g = overlay(g, kRibs, 0, 9 + headDy);
    g = overlay(g, arms, 0, 9 + headDy);
    g = overlay(g, skull, 0, 1 + headDy);
    if (club) g = overlay(g, *club, 0, clubRow);
    g.resize(16);
    for (auto& row : g) row.resize(16, '.');
    return g;
}
// clang-format on

Picture skeletonSheet() {
    sf::Image img = blankImage(90, 110);
    const Palette& pal = commonPalette();
    std::vector<sf::IntRect> frames;
    auto put = [&](const Grid& g, int col, int rowY) {
        draw(img, g, pal, col * 18, rowY, 1);
        frames.emplace_back(col * 18, rowY, 16, 16);
    };
    // idle, y = 2: breathing and a chattering jaw
    put(skeletonFrame(0, kSkull, kArmsDown, kPelvisLegs, nullptr, 0), 0, 2);
    put(skeletonFrame(1, kSkull, kArmsDown, kPelvisLegs, nullptr, 0), 1, 2);
    put(skeletonFrame(1, kSkullJaw, kArmsDown, kPelvisLegs, nullptr, 0), 2, 2);
    put(skeletonFrame(0, kSkull, kArmsDown, kPelvisLegs, nullptr, 0), 3, 2);
    // attack, y = 20: club back, overhead, forward, down
    put(skeletonFrame(0, kSkull, kArmsSwingB, kPelvisLegs, &kClubBack, 5), 0, 20);
    put(skeletonFrame(0, kSkullJaw, kArmsSwingA, kPelvisLegs, &kClubUp, 0), 1, 20);
    put(skeletonFrame(1, kSkullJaw, kArmsSwingA, kLegsStepA, &kClubForward, 6), 2, 20);
    put(skeletonFrame(1, kSkull, kArmsDown, kLegsStepA, &kClubDown, 10), 3, 20);
    // walk, y = 92: five steps
    put(skeletonFrame(0, kSkull, kArmsSwingA, kLegsStepA, nullptr, 0), 0, 92);
    put(skeletonFrame(1, kSkull, kArmsDown, kLegsStepB, nullptr, 0), 1, 92);
    put(skeletonFrame(0, kSkull, kArmsSwingB, kPelvisLegs, nullptr, 0), 2, 92);
    put(skeletonFrame(0, kSkullJaw, kArmsSwingA, kLegsStepA, nullptr, 0), 3, 92);
    put(skeletonFrame(1, kSkull, kArmsDown, kLegsStepB, nullptr, 0), 4, 92);
    return sheet(assets::kSkeletonSheet, img, frames, 4.f);
}

// ---- bat: four 32 x 32 frames, 16 x 16 art drawn 2x ----

// clang-format off
const Grid kWingUpHalf = {
    "........", "........", ".K......", ".KK.....", ".KvK....", ".KvVK...", "..KvVK..", "..KvVVKK",
    "...KvVVK", "...KvvVK", "....KKvK", "......KK", "........", "........", "........", "........",
};
const Grid kWingMidHalf = {
    "........", "........", "........", "........", "........", "........", "......KK", "..KKKKvK",
    ".KvVVVVK", ".KvVvVvK", "..KvKvKK", "...K.K..", "........", "........", "........", "........",
};
const Grid kWingDownHalf = {
    "........", "........", "........", "........", "........", "........", "......KK", ".....KvK",
    "....KvVK", "...KvVVK", "..KvVVK.", ".KvVVK..", ".KvKK...", "..K.....", "........", "........",
};
const Grid kBatBody = {
    "................",
    "................",
    "................",
    "................",
    "......K..K......",
    "......KKKK......",
    ".....KVVVVK.....",
    ".....KVVVRK.....",
    ".....KVVVVK.....",
    ".....KlVVWK.....",
    "......KlVK......",
    ".......KK.......",
    "................",
    "................",
    "................",
    "................",
};
// clang-format on

Grid batFrame(const Grid& half, int bodyDy) {
    Grid g = blankGrid(16, 16);
    g = overlay(g, half, 0, 0);
    g = overlay(g, mirrored(half), 8, 0);
    g = overlay(g, kBatBody, 0, bodyDy);
    g.resize(16);
    for (auto& row : g) row.resize(16, '.');
    return g;
}

Picture batSheet() {
    sf::Image img = blankImage(128, 32);
    std::vector<sf::IntRect> frames;
    const Grid* halves[4] = {&kWingUpHalf, &kWingMidHalf, &kWingDownHalf, &kWingMidHalf};
    const int dy[4] = {1, 0, -1, 0};
    for (int i = 0; i < 4; ++i) {
        draw(img, batFrame(*halves[i], dy[i]), cavePalette(), i * 32, 0, 2);
        frames.emplace_back(i * 32, 0, 32, 32);
    }
    return sheet(assets::kBatSheet, img, frames, 2.5f);
}

// ---- slime: six frames of uneven width, 12-px art pixels ----

// A jelly dome standing on row `base` (bottom row), shaded from the top left.
void slimeDome(Grid& g, float cx, int base, float rx, float ry) {
    for (int y = 0; y < gridHeight(g); ++y)
        for (int x = 0; x < gridWidth(g); ++x) {
            float nx = (x + 0.5f - cx) / rx;
            float ny = (y + 0.5f - (base + 1 - ry)) / ry;  // centre one radius above the bottom
            if (y > base) continue;
            if (ny > 0) ny *= 0.35f;  // flat, wide bottom
            float d = nx * nx + ny * ny;
            if (d > 1.f) continue;
            char key = 'J';
            float light = -nx * 0.45f - ny * 0.9f;
            if (light > 0.55f) key = 'Q';
            else if (light < -0.25f || d > 0.8f) key = 'I';
            set(g, x, y, key);
        }
}

Grid slimeFrame(int width, float rx, float ry, float puddle, int wobble, bool mouthOpen,
                int dropSpread) {
    Grid g = blankGrid(width, 13);
    float cx = width / 2.f;
    if (puddle > 0) {
        fillEllipse(g, cx, 12.5f, puddle, 1.6f, 'I');
        fillEllipse(g, cx, 12.2f, puddle - 1.5f, 0.9f, 'J');
    }
    if (dropSpread > 0) {
        set(g, static_cast<int>(cx) - dropSpread, 10, 'J');
        set(g, static_cast<int>(cx) + dropSpread, 9, 'J');
        set(g, static_cast<int>(cx) - dropSpread - 2, 11, 'I');
        set(g, static_cast<int>(cx) + dropSpread + 3, 11, 'I');
    }
    slimeDome(g, cx + wobble * 0.5f, 12, rx, ry);
    int top = static_cast<int>(std::lround(12 + 1 - 2 * ry));
    // shine
    int sx = static_cast<int>(cx - rx * 0.45f), sy = top + 2;
    set(g, sx, sy, 'U');
    set(g, sx + 1, sy, 'U');
    set(g, sx, sy + 1, 'U');
    // eyes look right
    int ex = static_cast<int>(cx + rx * 0.2f) + wobble, ey = top + static_cast<int>(ry * 0.7f);
    for (int e = 0; e < 2; ++e) {
        int x = ex + e * 3;
        set(g, x, ey, 'K');
        set(g, x, ey + 1, 'K');
        set(g, x, ey - 1, 'h');
    }
    if (mouthOpen) {
        set(g, ex + 1, ey + 3, 'K');
        set(g, ex + 2, ey + 3, 'K');
        set(g, ex + 1, ey + 4, 'H');
        set(g, ex + 2, ey + 4, 'H');
    } else {
        set(g, ex + 1, ey + 3, 'H');
        set(g, ex + 2, ey + 3, 'H');
    }
    g = outlined(g, 'K');
    g.resize(13);
    for (auto& row : g) row.resize(static_cast<size_t>(width), '.');
    return g;
}

Picture slimeSheet() {
    const int scale = 12;
    const sf::IntRect rects[6] = {{0, 0, 208, 159},    {212, 0, 420, 159},  {636, 0, 420, 159},
                                  {1060, 0, 420, 159}, {1484, 0, 420, 159}, {1908, 0, 212, 159}};
    sf::Image img = blankImage(2120, 159);
    // clang-format off
    Grid frames[6] = {
        slimeFrame(17, 6.5f, 5.5f, 0.f, 0, false, 0),   // gathered
        slimeFrame(35, 7.5f, 4.8f, 9.f, 1, false, 0),   // squashes, goo spreads
        slimeFrame(35, 8.5f, 4.3f, 13.f, 1, true, 10),  // spits, drops fly
        slimeFrame(35, 6.5f, 5.9f, 15.f, 0, true, 13),  // springs up
        slimeFrame(35, 7.0f, 5.3f, 11.f, -1, false, 0), // settles
        slimeFrame(17, 6.8f, 5.3f, 0.f, 0, false, 0),   // gathered again
    };
    // clang-format on
    for (int i = 0; i < 6; ++i) {
        int w = gridWidth(frames[i]) * scale;
        int x = rects[i].left + (rects[i].width - w) / 2;
        draw(img, frames[i], cavePalette(), x, 159 - 13 * scale, scale);
    }
    return sheet(assets::kSlimeSheet, img, {rects, rects + 6}, 0.34f);
}

}  // namespace

void addEnemies(std::vector<Picture>& out) {
    out.push_back(skeletonSheet());
    out.push_back(batSheet());
    out.push_back(slimeSheet());
}

}  // namespace art
