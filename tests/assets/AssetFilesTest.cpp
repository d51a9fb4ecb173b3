// Every file the game reads under assets/: present at its exact path, in a
// format SFML 2.5 (plus our MP3 reader) decodes, with the size and frame
// layout the drawing code relies on, no empty frame, and sounds and music
// that fit (length, peak level, loudness, a seamless loop).
#include "AssetTestSupport.hpp"
#include "app/Assets.hpp"
#include "audio/Mp3SoundFileReader.hpp"
#include "support/Files.hpp"
#include "support/TempFolder.hpp"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using assettest::assetPath;
using assettest::decode;
using assettest::Decoded;
using assettest::loadPicture;
using testsupport::readBytes;

// The kind decides which parameterised suite a table entry joins through ofKind(): FontAsset,
// PictureAsset, EffectAsset or MusicAsset. EveryAsset takes the whole table whatever the kind. The
// NPC voice is listed as Music, so the limits on length, loop and loudness hold for it too.
enum class Kind { Font, Picture, Effect, Music };
// How w and h are compared with the decoded size. AtLeast suits sheets that may carry more than
// the listed frames, and AtMost sets an upper bound for both sides. Any checks the height alone,
// and only if h is not 0: the slider entries {Any, 0, 12} may have any width but must be 12 px
// high.
enum class Fit { Exact, AtLeast, AtMost, Any };

// The table fills this struct by position, so a new or moved field changes the meaning of its
// rows. Font and audio rows stop after the kind and keep the defaults, since fit, w, h and frames
// are read for pictures alone. Paths are relative to the folder that assetPath() prepends.
struct Asset {
    std::string path;
    Kind kind;
    Fit fit = Fit::Any;
    unsigned w = 0, h = 0;
    std::vector<sf::IntRect> frames = {};  // rectangles the game draws; empty: the whole picture
};

// The step may be larger than the frame width, which leaves a gap between frames: row(4, 0, 18, 2,
// 16, 16) gives left edges 0, 18, 36 and 54, with 2 px between neighbours.
std::vector<sf::IntRect> row(int count, int x0, int step, int y, int w, int h) {
    std::vector<sf::IntRect> r;
    for (int i = 0; i < count; ++i) r.emplace_back(x0 + i * step, y, w, h);
    return r;
}

// Thirteen 16x16 rectangles from three rows, at y 2, 20 and 92. The last walk frame ends at x = 4
// * 18 + 16 = 88 and y = 92 + 16 = 108, which is where the sheet's minimum size in the table comes
// from. A change to these rows must be carried over to that size. The tint test samples the same
// rectangles.
std::vector<sf::IntRect> skeletonFrames() {
    std::vector<sf::IntRect> r = row(4, 0, 18, 2, 16, 16);
    auto attack = row(4, 0, 18, 20, 16, 16), walk = row(5, 0, 18, 92, 16, 16);
    r.insert(r.end(), attack.begin(), attack.end());
    r.insert(r.end(), walk.begin(), walk.end());
    return r;
}

const std::vector<Asset>& gameAssets() {
    // Built once, on the first call, and shared by reference afterwards. The parameterised suites
    // take their values from it when the tests are registered, so a new row gets its checks
    // without further code, apart from the total in AssetTable. The slime frames are written out
    // because their widths differ; the last one ends at 1908 + 212 = 2120, the sheet's minimum
    // width.
    static const std::vector<Asset> table = {
        {assets::kPixelFont, Kind::Font},
        {assets::kSansFont, Kind::Font},
        {assets::kDuckIdle1, Kind::Picture, Fit::Exact, 96, 96},
        {assets::kDuckIdle2, Kind::Picture, Fit::Exact, 96, 96},
        {assets::kDuckWalk1, Kind::Picture, Fit::Exact, 96, 96},
        {assets::kDuckWalk2, Kind::Picture, Fit::Exact, 96, 96},
        {assets::kDuckRun1, Kind::Picture, Fit::Exact, 96, 96},
        {assets::kDuckRun2, Kind::Picture, Fit::Exact, 96, 96},
        {assets::kDuckJump, Kind::Picture, Fit::Exact, 96, 96},
        {assets::kDuckDead, Kind::Picture, Fit::Exact, 96, 96},
        {assets::kDuckGunIdle1, Kind::Picture, Fit::Exact, 96, 96},
        {assets::kDuckGunIdle2, Kind::Picture, Fit::Exact, 96, 96},
        {"sprites/Duck/Desert/Idle_m 001.png", Kind::Picture, Fit::Exact, 96, 96},
        {"sprites/Duck/Desert/Idle_m 002.png", Kind::Picture, Fit::Exact, 96, 96},
        {"sprites/Duck/Desert/Walking_m 001.png", Kind::Picture, Fit::Exact, 96, 96},
        {"sprites/Duck/Desert/Walking_m 002.png", Kind::Picture, Fit::Exact, 96, 96},
        {"sprites/Duck/Desert/Running_m 001.png", Kind::Picture, Fit::Exact, 96, 96},
        {"sprites/Duck/Desert/Running_m 002.png", Kind::Picture, Fit::Exact, 96, 96},
        {"sprites/Duck/Desert/Jumping_m 001.png", Kind::Picture, Fit::Exact, 96, 96},
        {"sprites/Duck/Desert/Idle_gun_m 001.png", Kind::Picture, Fit::Exact, 96, 96},
        {"sprites/Duck/Desert/Idle_gun_m 002.png", Kind::Picture, Fit::Exact, 96, 96},
        {assets::kSkeletonSheet, Kind::Picture, Fit::AtLeast, 88, 108, skeletonFrames()},
        {assets::kBatSheet, Kind::Picture, Fit::AtLeast, 128, 32, row(4, 0, 32, 0, 32, 32)},
        {assets::kSlimeSheet,
         Kind::Picture,
         Fit::AtLeast,
         2120,
         159,
         {{0, 0, 208, 159},
          {212, 0, 420, 159},
          {636, 0, 420, 159},
          {1060, 0, 420, 159},
          {1484, 0, 420, 159},
          {1908, 0, 212, 159}}},
        {assets::kBossSheets[0], Kind::Picture, Fit::AtLeast, 752, 500,
         row(2, 0, 376, 0, 376, 500)},
        {assets::kBossSheets[1], Kind::Picture, Fit::AtLeast, 3672, 507,
         row(8, 0, 459, 0, 459, 507)},
        {assets::kBossSheets[2], Kind::Picture, Fit::AtLeast, 448, 64, row(7, 0, 64, 0, 64, 64)},
        {assets::kNpc, Kind::Picture, Fit::Exact, 32, 48},
        {assets::kFieldsTileset, Kind::Picture, Fit::AtLeast, 256, 64, row(4, 0, 64, 0, 64, 64)},
        {assets::kDesertTileset, Kind::Picture, Fit::AtLeast, 256, 64, row(4, 0, 64, 0, 64, 64)},
        {assets::kCaveTileset, Kind::Picture, Fit::AtLeast, 256, 64, row(4, 0, 64, 0, 64, 64)},
        {assets::kTrees[0], Kind::Picture, Fit::AtMost, 90, 200},
        {assets::kTrees[1], Kind::Picture, Fit::AtMost, 90, 200},
        {assets::kTrees[2], Kind::Picture, Fit::AtMost, 90, 200},
        {assets::kBush, Kind::Picture, Fit::Exact, 32, 24},
        {assets::kFlower, Kind::Picture, Fit::Exact, 16, 16},
        {assets::kCactus, Kind::Picture, Fit::Exact, 32, 48},
        {assets::kScrub, Kind::Picture, Fit::Exact, 32, 24},
        {assets::kWeedPlant, Kind::Picture, Fit::Exact, 32, 32},
        {assets::kMushroom, Kind::Picture, Fit::Exact, 32, 32},
        {assets::kIcon, Kind::Picture, Fit::Exact, 32, 32},
        {assets::kFog, Kind::Picture, Fit::AtMost, 170, 170},
        {assets::kHeart, Kind::Picture, Fit::AtMost, 90, 90},
        {assets::kHeartSmall, Kind::Picture, Fit::Exact, 9, 9},
        {assets::kPickupSpeed, Kind::Picture, Fit::Exact, 32, 32},
        {assets::kPickupGhost, Kind::Picture, Fit::Exact, 32, 32},
        {assets::kPickupWeed, Kind::Picture, Fit::Exact, 32, 32},
        {assets::kWeedIcon, Kind::Picture, Fit::AtMost, 123, 123},
        {assets::kShotgunBullet, Kind::Picture, Fit::AtMost, 40, 46},
        {assets::kPistolBullet, Kind::Picture, Fit::AtMost, 40, 46},
        {assets::kSliderTrack, Kind::Picture, Fit::Any, 0, 12},
        {assets::kSliderFill, Kind::Picture, Fit::Any, 0, 12},
        {assets::sound(assets::kEffectFiles[0]), Kind::Effect},
        {assets::sound(assets::kEffectFiles[1]), Kind::Effect},
        {assets::sound(assets::kEffectFiles[2]), Kind::Effect},
        {assets::sound(assets::kEffectFiles[3]), Kind::Effect},
        {assets::sound(assets::kEffectFiles[4]), Kind::Effect},
        {assets::sound(assets::kEffectFiles[5]), Kind::Effect},
        {assets::sound(assets::kEffectFiles[6]), Kind::Effect},
        {assets::sound(assets::kEffectFiles[7]), Kind::Effect},
        {assets::sound(assets::kEffectFiles[8]), Kind::Effect},
        {assets::sound(assets::kEffectFiles[9]), Kind::Effect},
        {assets::sound(assets::kEffectFiles[10]), Kind::Effect},
        {assets::sound(assets::kEffectFiles[11]), Kind::Effect},
        {assets::sound(assets::kEffectFiles[12]), Kind::Effect},
        {assets::sound(assets::kEffectFiles[13]), Kind::Effect},
        {assets::sound(assets::kFieldsMusic), Kind::Music},
        {assets::sound(assets::kTitleMusic), Kind::Music},
        {assets::sound(assets::kDesertMusic), Kind::Music},
        {assets::sound(assets::kCaveMusic), Kind::Music},
        {assets::sound(assets::kNpcVoice), Kind::Music},
    };
    return table;
}

// Returns copies in table order, so the numbers in a failure message of the effects comparison are
// positions among the effects, not in the whole table.
std::vector<Asset> ofKind(Kind k) {
    std::vector<Asset> out;
    for (const Asset& a : gameAssets())
        if (a.kind == k) out.push_back(a);
    return out;
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as Asset. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Asset& a, std::ostream* os) { *os << a.path; }

// GoogleTest accepts only letters, digits and underscores in a parameter name and wants names to
// be unique within a suite. "sprites/Duck/Desert/Idle_m 001.png" becomes
// "sprites_Duck_Desert_Idle_m_001_png"; two paths that differ just in punctuation would collide.
std::string testName(const testing::TestParamInfo<Asset>& info) {
    std::string n;
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (char c : info.param.path) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
}

// Any alpha above 0 counts, so soft, half-transparent edges are included. The rectangle must lie
// inside the image, because sf::Image::getPixel does not check its coordinates.
int opaquePixels(const sf::Image& img, const sf::IntRect& r) {
    int n = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x)
            if (img.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a > 0) ++n;
    return n;
}

// Takes the magnitude, so a deep negative swing counts as much as a positive one. No samples give
// 0.
float peakOf(const Decoded& d) {
    float p = 0.f;
    for (float s : d.samples) p = std::max(p, std::fabs(s));
    return p;
}

// The squares are summed in a double: minutes of music add up millions of small terms, which a
// float total would start to swallow. The empty case returns 0 instead of dividing by zero.
float rmsOf(const Decoded& d) {
    double sum = 0.0;
    for (float s : d.samples) sum += double(s) * s;
    return d.samples.empty() ? 0.f : static_cast<float>(std::sqrt(sum / d.samples.size()));
}

// 10^(-1/20) = 0.8913, as a fraction of a full scale of 1.0.
const float kMinusOneDb = 0.8913f;  // -1 dBFS

// ------------------------------------------------------------------ every file

TEST(AssetTable, ListsSeventyOneDistinctFiles) {
    std::map<std::string, int> seen;
    // Counting by path catches a row pasted twice: the table could still have the right length,
    // but the map would then hold fewer keys than there are rows.
    for (const Asset& a : gameAssets()) ++seen[a.path];
    EXPECT_EQ(gameAssets().size(), 71u);
    EXPECT_EQ(seen.size(), 71u);
}

class EveryAsset : public testing::TestWithParam<Asset> {};

TEST_P(EveryAsset, ExistsAtItsExactPathAndIsNotEmpty) {
    const std::string file = assetPath(GetParam().path);
    // Has to stop the test on failure, since fs::file_size throws for a file that does not exist.
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    EXPECT_GT(fs::file_size(file), 0u);
}

INSTANTIATE_TEST_SUITE_P(Assets, EveryAsset, testing::ValuesIn(gameAssets()), testName);

// ------------------------------------------------------------------ pictures

class PictureAsset : public testing::TestWithParam<Asset> {};

TEST_P(PictureAsset, DecodesWithTheStatedSizeAndNoEmptyFrame) {
    const Asset& a = GetParam();
    sf::Image img;
    ASSERT_TRUE(img.loadFromFile(assetPath(a.path))) << a.path;
    const sf::Vector2u size = img.getSize();
    ASSERT_GT(size.x, 0u);
    ASSERT_GT(size.y, 0u);
    switch (a.fit) {
    case Fit::Exact:
        EXPECT_EQ(size.x, a.w);
        EXPECT_EQ(size.y, a.h);
        break;
    case Fit::AtLeast:
        EXPECT_GE(size.x, a.w);
        EXPECT_GE(size.y, a.h);
        break;
    case Fit::AtMost:
        EXPECT_LE(size.x, a.w);
        EXPECT_LE(size.y, a.h);
        break;
    case Fit::Any:
        // A height of 0 means no demand on the height either.
        if (a.h) {
            EXPECT_EQ(size.y, a.h);
        }
        break;
    }
    std::vector<sf::IntRect> frames = a.frames;
    // With no rectangles listed, the whole picture counts as one frame, so single pictures go
    // through the same emptiness check as sheets.
    if (frames.empty())
        frames.emplace_back(0, 0, static_cast<int>(size.x), static_cast<int>(size.y));
    for (size_t i = 0; i < frames.size(); ++i) {
        const sf::IntRect& r = frames[i];
        // Both bounds are assertions, not expectations, because the pixel count below reads the
        // rectangle unchecked. The threshold uses integer division: a 16x16 frame needs 256 * 3 /
        // 100 = 7 drawn pixels, a 32x32 one needs 30.
        ASSERT_LE(r.left + r.width, static_cast<int>(size.x)) << a.path << " frame " << i;
        ASSERT_LE(r.top + r.height, static_cast<int>(size.y)) << a.path << " frame " << i;
        // Not just a stray pixel: at least 3 % of the frame is drawn.
        EXPECT_GE(opaquePixels(img, r), r.width * r.height * 3 / 100)
            << a.path << " frame " << i << " is (nearly) empty";
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureAsset, testing::ValuesIn(ofKind(Kind::Picture)),
                         testName);

// Average colour step between columns a and b of the cell starting at x0, over the 64 rows from
// top. The three channel differences are added, so the result runs from 0 (equal) to 765 (black
// against white). The 8-bit channels are promoted to int before subtracting, so negative
// differences survive until std::abs.
float columnDifference(const sf::Image& img, int x0, int a, int b, int top) {
    float sum = 0.f;
    for (int y = top; y < top + 64; ++y) {
        sf::Color p = img.getPixel(static_cast<unsigned>(x0 + a), static_cast<unsigned>(y));
        sf::Color q = img.getPixel(static_cast<unsigned>(x0 + b), static_cast<unsigned>(y));
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    return sum / 64.f;
}

// The same measure for two rows, averaged over the 64 columns of the cell. Rows a and b count from
// the top of the image, as the cells lie in its first 64 rows.
float rowDifference(const sf::Image& img, int x0, int a, int b) {
    float sum = 0.f;
    for (int x = x0; x < x0 + 64; ++x) {
        sf::Color p = img.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(a));
        sf::Color q = img.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(b));
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    return sum / 64.f;
}

// Tileset cells are copied onto black and laid edge to edge: they must be
// fully opaque, and the step from a cell's last column (row) to its first
// must look like any step inside the cell, or the grid would show.
TEST(Tilesets, CellsAreOpaqueAndTileWithoutSeams) {
    for (const char* path :
         {assets::kFieldsTileset, assets::kDesertTileset, assets::kCaveTileset}) {
        sf::Image img = loadPicture(path);
        ASSERT_GE(img.getSize().x, 256u);
        for (int cell = 0; cell < 4; ++cell) {
            const int x0 = cell * 64;
            EXPECT_EQ(opaquePixels(img, {x0, 0, 64, 64}), 64 * 64) << path << " cell " << cell;
            float insideCols = 0.f, insideRows = 0.f;
            // Finds the largest step among the 63 neighbouring pairs of columns and of rows. It
            // stops at 62 because i + 1 would otherwise leave the cell.
            for (int i = 0; i < 63; ++i) {
                insideCols = std::max(insideCols, columnDifference(img, x0, i, i + 1, 0));
                insideRows = std::max(insideRows, rowDifference(img, x0, i, i + 1));
            }
            // The wrap from column 63 to column 0 may exceed the strongest inner step by a quarter
            // plus 2: with an inner maximum of 20 the limit is 27. The constant keeps nearly flat
            // cells, whose inner steps are close to 0, from failing over a tiny difference.
            EXPECT_LE(columnDifference(img, x0, 63, 0, 0), insideCols * 1.25f + 2.f)
                << path << " cell " << cell << " left/right seam";
            EXPECT_LE(rowDifference(img, x0, 63, 0), insideRows * 1.25f + 2.f)
                << path << " cell " << cell << " top/bottom seam";
        }
    }
}

// The four ground cells of one biome must be told apart at a glance.
TEST(Tilesets, CellsOfABiomeDifferInColour) {
    for (const char* path :
         {assets::kFieldsTileset, assets::kDesertTileset, assets::kCaveTileset}) {
        sf::Image img = loadPicture(path);
        sf::Vector3f mean[4];
        for (int cell = 0; cell < 4; ++cell) {
            sf::Vector3f m;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    sf::Color c = img.getPixel(static_cast<unsigned>(cell * 64 + x),
                                               static_cast<unsigned>(y));
                    m += sf::Vector3f(c.r, c.g, c.b);
                }
            // 4096 is the 64 * 64 pixels of a cell.
            mean[cell] = m / 4096.f;
        }
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) {
                sf::Vector3f d = mean[a] - mean[b];
                // The channel differences are added: means of (100, 120, 80) and (110, 125, 84)
                // are 10 + 5 + 4 = 19 apart and fail. Averages ignore pattern, so two cells with
                // different drawings but the same overall colour fail as well.
                EXPECT_GT(std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z), 20.f)
                    << path << " cells " << a << " and " << b;
            }
    }
}

// The shotgun's barrel ends at the frame's right edge where the muzzle
// flash is drawn (frame pixel (103, 58), 7 px past the edge).
TEST(DuckPictures, ShotgunBarrelReachesTheRightEdgeAtMuzzleHeight) {
    for (const char* path : {assets::kDuckGunIdle1, assets::kDuckGunIdle2}) {
        sf::Image img = loadPicture(path);
        bool found = false;
        // Column 95 is the last of the 96, and the rows allow 6 px either way around the muzzle's
        // y of 58. One fully opaque pixel is enough.
        for (unsigned y = 52; y <= 64; ++y) found = found || img.getPixel(95, y).a == 255;
        EXPECT_TRUE(found) << path;
    }
}

// The corpse is drawn centred on the feet point, so its art must not sit
// at the bottom of the frame (it would lie far below where the duck stood).
TEST(DuckPictures, DeadDuckLeavesTheBottomOfItsFrameEmpty) {
    sf::Image img = loadPicture(assets::kDuckDead);
    EXPECT_EQ(opaquePixels(img, {0, 72, 96, 24}), 0);
    // Rows 24 to 63 must hold real art, or a blank picture would pass the check on the bottom 24
    // rows.
    EXPECT_GT(opaquePixels(img, {0, 24, 96, 40}), 500);
}

// Every duck frame on the ground stands on the bottom row (origin (48, 96)),
// near the middle; only the hop frame may tuck its feet up.
TEST(DuckPictures, LiveFramesStandOnTheBottomRow) {
    for (const Asset& a : gameAssets()) {
        std::string p = a.path;
        // rfind with position 0 is a prefix test. The corpse and the hop are picked out by words
        // in their file names, so renaming those files can bring them under this rule.
        if (p.rfind("sprites/Duck/", 0) != 0 || p.find("Dead") != std::string::npos ||
            p.find("Jumping") != std::string::npos)
            continue;
        sf::Image img = loadPicture(p);
        // Looks at the last four rows and the middle 48 columns; a single drawn pixel there is
        // enough.
        EXPECT_GT(opaquePixels(img, {24, 92, 48, 4}), 0) << p;
    }
}

// The brute is the skeleton tinted purple: the skeleton art must be light.
TEST(EnemyPictures, SkeletonArtIsLightEnoughToTint) {
    sf::Image img = loadPicture(assets::kSkeletonSheet);
    int light = 0, n = 0;
    for (const sf::IntRect& r : skeletonFrames())
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x) {
                sf::Color c = img.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                int brightness = (c.r + c.g + c.b) / 3;
                // Skipped pixels enter neither count, so the share below is taken from the bones,
                // not from the outline or the transparent background.
                if (c.a == 0 || brightness < 60)
                    continue;  // the dark outline stays dark under any tint
                if (brightness > 180) ++light;
                ++n;
            }
    // Without this an empty sheet would pass, as 0 >= 0 holds in the next check.
    ASSERT_GT(n, 0);
    // An 80 % share in whole numbers: of 1000 counted pixels at least 800 must be brighter than
    // 180.
    EXPECT_GE(light * 10, n * 8) << "the bones should be light";
}

// The window icon logs the alpha of its centre pixel: it should be opaque.
TEST(UiPictures, IconIsSquareWithAnOpaqueCentre) {
    sf::Image img = loadPicture(assets::kIcon);
    ASSERT_EQ(img.getSize().x, img.getSize().y);
    EXPECT_EQ(img.getPixel(img.getSize().x / 2, img.getSize().y / 2).a, 255);
}

// ------------------------------------------------------------------ fonts

class FontAsset : public testing::TestWithParam<Asset> {};

TEST_P(FontAsset, LoadsAsAFont) {
    sf::Font font;
    EXPECT_TRUE(font.loadFromFile(assetPath(GetParam().path)));
    EXPECT_FALSE(font.getInfo().family.empty());
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontAsset, testing::ValuesIn(ofKind(Kind::Font)), testName);

// The licence texts are not in gameAssets(), so neither the total nor the checks on the table
// cover them; this test does.
TEST(Fonts, LicenceTextsComeWithThem) {
    for (const char* p : {"fonts/PressStart2P-OFL.txt", "fonts/DejaVuSans-copyright.txt"}) {
        std::vector<unsigned char> bytes = readBytes(assetPath(p));
        EXPECT_GT(bytes.size(), 500u) << p;
    }
    std::vector<unsigned char> ofl = readBytes(assetPath("fonts/PressStart2P-OFL.txt"));
    EXPECT_NE(std::string(ofl.begin(), ofl.end()).find("Open Font License"), std::string::npos);
}

// ------------------------------------------------------------------ sounds

class EffectAsset : public testing::TestWithParam<Asset> {};

// Uses two routes: SFML's own loader shows that the file opens and gives the length, and decode()
// supplies the samples for the peak. The lower limit of 0.25 is about -12 dBFS.
TEST_P(EffectAsset, LoadsAsAShortAudibleSoundBelowMinusOneDb) {
    sf::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromFile(assetPath(GetParam().path)));
    const float seconds = buffer.getDuration().asSeconds();
    EXPECT_GT(seconds, 0.02f);
    EXPECT_LT(seconds, 2.5f);
    Decoded d = decode(assetPath(GetParam().path));
    ASSERT_TRUE(d.ok);
    EXPECT_LE(peakOf(d), kMinusOneDb);
    EXPECT_GT(peakOf(d), 0.25f) << "too quiet";
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectAsset, testing::ValuesIn(ofKind(Kind::Effect)), testName);

// Effects that sound different: no two share the same decoded samples.
TEST(Effects, AreDistinct) {
    std::vector<Decoded> all;
    for (const Asset& a : ofKind(Kind::Effect)) all.push_back(decode(assetPath(a.path)));
    // Compares each pair once, 91 pairs for the 14 effects. Decoded samples are compared, not file
    // bytes, so the same sound stored with a different header would still be caught.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(all[i].samples, all[j].samples) << i << " and " << j;
}

// SFML 2.5 reads only integer PCM and trips over odd-sized chunks before the
// data, so the WAV files hold just "fmt " (PCM, 16 bit) and "data".
TEST(WavFiles, AreSixteenBitPcmWithOnlyFmtAndData) {
    for (const Asset& a : gameAssets()) {
        std::string p = a.path;
        // The length test comes first because size() - 4 would wrap around for a shorter path.
        if (p.size() < 4 || p.substr(p.size() - 4) != ".wav") continue;
        std::vector<unsigned char> b = readBytes(assetPath(p));
        // 44 bytes are the 12 of the RIFF header, the 24 of the "fmt " chunk and the 8 that open
        // "data". The fixed offsets read below all lie within them.
        ASSERT_GE(b.size(), 44u) << p;
        auto u16 = [&](size_t o) { return unsigned(b[o] | (b[o + 1] << 8)); };
        auto u32 = [&](size_t o) {
            // WAV numbers are little-endian. The top byte is widened before the shift because 0x80
            // or more moved up 24 bits does not fit in a signed int.
            return std::uint32_t(b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) |
                                 (std::uint32_t(b[o + 3]) << 24));
        };
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << p;
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE") << p;
        EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "fmt ") << p;
        // A format chunk of 16 bytes has no extension, and that is what puts "data" at offset 36.
        EXPECT_EQ(u32(16), 16u) << p;
        EXPECT_EQ(u16(20), 1u) << p << ": not integer PCM";
        EXPECT_EQ(u16(34), 16u) << p << ": not 16 bit";
        EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data") << p;
        EXPECT_LE(44 + u32(40), b.size()) << p;
    }
}

TEST(CompressedFiles, AreRealVorbisAndMpegAudio) {
    for (const char* p : {"sounds/dash.ogg", "sounds/hop.ogg", "sounds/music_desert.ogg",
                          "sounds/music_cave.ogg"}) {
        std::vector<unsigned char> b = readBytes(assetPath(p));
        ASSERT_GT(b.size(), 64u) << p;
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "OggS") << p;
        // The first Ogg page has a 27-byte header and one byte of segment table, then the packet's
        // type byte at 28, so the codec name starts at 29.
        EXPECT_EQ(std::string(b.begin() + 29, b.begin() + 35), "vorbis") << p << ": not Vorbis";
    }
    for (const char* p : {"sounds/main_menu.mp3", "sounds/npc_dialogue.mp3"}) {
        std::vector<unsigned char> b = readBytes(assetPath(p));
        ASSERT_GT(b.size(), 4u) << p;
        EXPECT_EQ(b[0], 0xff) << p;
        // An MPEG frame starts with eleven set bits: all of the first byte and the top three of
        // the second. A file that opens with an ID3 tag fails here, since its first byte is the
        // letter I.
        EXPECT_EQ(b[1] & 0xe0, 0xe0) << p << ": no MPEG frame sync";
        EXPECT_FALSE(std::string(b.begin(), b.begin() + 4) == "RIFF" ||
                     std::string(b.begin(), b.begin() + 4) == "OggS")
            << p;
    }
}

// ------------------------------------------------------------------ music

class MusicAsset : public testing::TestWithParam<Asset> {};

TEST_P(MusicAsset, OpensAsStreamedMusicOfAtLeast45Seconds) {
    // SFML 2.5 has no MP3 reader of its own, so ours must be registered before a track of that
    // format is opened.
    Mp3SoundFileReader::registerOnce();
    sf::Music music;
    ASSERT_TRUE(music.openFromFile(assetPath(GetParam().path))) << GetParam().path;
    EXPECT_GE(music.getDuration().asSeconds(), 45.f);
    EXPECT_LE(music.getDuration().asSeconds(), 120.f);
}

TEST_P(MusicAsset, PeaksAtMostMinusOneDbAndLoopsWithoutAClick) {
    Decoded d = decode(assetPath(GetParam().path));
    ASSERT_TRUE(d.ok);
    // Also guards the arithmetic below: with this much sound, frames - k - 1 stays well above 0
    // for k up to 63.
    ASSERT_GE(d.seconds(), 45.0);
    EXPECT_LE(peakOf(d), kMinusOneDb);
    // The step from the last frame back to the first must look like the
    // steps around it (a cut waveform would jump out of its neighbourhood).
    const unsigned ch = d.channels;
    const size_t frames = d.samples.size() / ch;
    // Samples are interleaved by channel: in stereo, frame 3 of channel 1 is at index 3 * 2 + 1 =
    // 7.
    auto sample = [&](size_t frame, unsigned c) { return d.samples[(frame % frames) * ch + c]; };
    for (unsigned c = 0; c < ch; ++c) {
        float local = 0.f;
        // Takes the largest of 63 steps at the start and 63 at the end, per channel, as the
        // measure of how fast the wave moves near the loop point.
        for (size_t k = 1; k < 64; ++k) {
            local = std::max(local, std::fabs(sample(k, c) - sample(k - 1, c)));
            local = std::max(local, std::fabs(sample(frames - k, c) - sample(frames - k - 1, c)));
        }
        float jump = std::fabs(sample(0, c) - sample(frames - 1, c));
        // With a local maximum of 0.02 the jump may be 0.04. The added 0.01 lets tracks pass that
        // fade to near silence, where the local steps are almost 0.
        EXPECT_LE(jump, local * 1.5f + 0.01f) << GetParam().path << " channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Music, MusicAsset, testing::ValuesIn(ofKind(Kind::Music)), testName);

// The tracks follow one another in play: their loudness stays within 3 dB
// of each other.
TEST(Music, TracksHaveSimilarLoudness) {
    std::vector<float> levels;
    for (const Asset& a : ofKind(Kind::Music)) {
        Decoded d = decode(assetPath(a.path));
        ASSERT_TRUE(d.ok) << a.path;
        // RMS level in dB. The floor of 1e-6 gives -120 dB for silence, where the logarithm of 0
        // would be minus infinity.
        levels.push_back(20.f * std::log10(std::max(rmsOf(d), 1e-6f)));
    }
    auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
    // Quietest against loudest covers all pairs at once: -18 and -20.5 dB are 2.5 apart and pass.
    EXPECT_LE(*hi - *lo, 3.f);
    EXPECT_GT(*lo, -26.f) << "music too quiet";
}

// ------------------------------------------------------------------ reproducible

#ifdef ZARVI_ASSETGEN
TEST(Generator, WritesTheSameFilesAgain) {
    testsupport::TempDir scratchDir;
    const fs::path scratch = scratchDir.path / "assets";
    std::string cmd = std::string("\"") + ZARVI_ASSETGEN + "\" --out \"" + scratch.string() +
                      "\" --pixel-font-dir \"" + ZARVI_PIXEL_FONT_DIR + "\" --dejavu \"" +
                      ZARVI_DEJAVU_FONT + "\" --dejavu-copyright \"" + ZARVI_DEJAVU_COPYRIGHT +
                      "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // The fresh output is compared with the files in the assets folder, so a picture or sound
    // edited by hand there shows up as a difference. EXPECT_TRUE on the comparison keeps a failure
    // message from printing the contents of both files.
    for (const Asset& a : gameAssets())
        EXPECT_TRUE(readBytes((scratch / a.path).string()) == readBytes(assetPath(a.path)))
            << a.path << " differs between runs";
}
#endif

}  // namespace
