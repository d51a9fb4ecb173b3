/*
 * Lays out pictures on one sheet, each as a block with a text label above a grid of its frames,
 * and saves the sheet as an image. The writer makes three passes over the same list: it measures
 * each block, flows the blocks into rows to find the sheet height, and only then creates the image
 * and draws. The drawing pass repeats the cell arithmetic of the measuring pass, so a change to a
 * gap or label height must be made in both. Text comes from a small glyph table that is scaled up
 * by filling squares.
 */
#include "ContactSheet.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace art {
namespace {

// 3 x 5 glyphs, rows top to bottom.
const std::map<char, Grid>& glyphs() {
    // Each entry needs five rows of at least three characters, because drawLabel reads 5 x 3 cells
    // without checking the sizes. Only '#' paints.
    static const std::map<char, Grid> g = {
        {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
        {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
        {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
        {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
        {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
        {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
        {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
        {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
        {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
        {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
        {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
        {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
        {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
        {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
        {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
        {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
        {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
        {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
        {'.', {"...", "...", "...", "...", ".#."}}, {'/', {"..#", "..#", ".#.", "#..", "#.."}},
        {'_', {"...", "...", "...", "...", "###"}}, {'-', {"...", "...", "###", "...", "..."}},
        {'(', {".#.", "#..", "#..", "#..", ".#."}}, {')', {".#.", "..#", "..#", "..#", ".#."}},
        {':', {"...", ".#.", "...", ".#.", "..."}}, {' ', {"...", "...", "...", "...", "..."}},
        {',', {"...", "...", "...", ".#.", "#.."}},
    };
    return g;
}

const sf::Color kBackground = hex(0x24232f);
const sf::Color kCheckA = hex(0x3a394b), kCheckB = hex(0x323142);
const sf::Color kLabel = hex(0xf0ead8), kDim = hex(0x9a96ac), kFrameEdge = hex(0x5c5a78);
const int kMaxWidth = 2000;
const int kPad = 16;

struct Block {
    // Points into the caller's vector, so a block must not outlive the pictures it was made from.
    const Picture* pic;
    // These are the maxima over all frames, so frames of unequal size still share one grid.
    int displayW, displayH;  // size of one shown frame (or tiled cell)
    std::vector<sf::IntRect> frames;
    int cols, rows;
    int width, height;  // whole block with label
};

// Clips pixel by pixel, so labels and edges that run past the sheet are cut off there.
void fillRect(sf::Image& img, int x, int y, int w, int h, sf::Color c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (i >= 0 && j >= 0 && i < static_cast<int>(img.getSize().x) &&
                j < static_cast<int>(img.getSize().y))
                img.setPixel(static_cast<unsigned>(i), static_cast<unsigned>(j), c);
}

// Does no clipping, unlike fillRect: the whole box must lie inside the image. Squares are 8 pixels
// wide; (8, 0) sums to 1 and takes kCheckA, while (8, 8) sums to 2 and takes kCheckB.
void checker(sf::Image& img, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            img.setPixel(static_cast<unsigned>(x + i), static_cast<unsigned>(y + j),
                         ((i / 8 + j / 8) % 2) ? kCheckA : kCheckB);
}

// Nearest-neighbour copy of a source rectangle into a w x h target box.
void blitScaled(sf::Image& dst, const sf::Image& src, const sf::IntRect& r, int x, int y, int w,
                int h, bool tiled) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int sx, sy;
            if (tiled) {  // two copies each way
                // With a 32-pixel cell shown 128 wide, i = 64 gives 64 * 2 * 32 / 128 = 32, which
                // wraps to 0, so the second copy starts exactly halfway.
                sx = r.left + (i * 2 * r.width / w) % r.width;
                sy = r.top + (j * 2 * r.height / h) % r.height;
            } else {
                // Multiplying before dividing keeps the integer steps even: 48 pixels shown at 96
                // map i = 95 to 47, the last source column.
                sx = r.left + i * r.width / w;
                sy = r.top + j * r.height / h;
            }
            // A frame rectangle may reach past its image; those pixels are skipped and the checker
            // stays visible there.
            if (sx < 0 || sy < 0 || sx >= static_cast<int>(src.getSize().x) ||
                sy >= static_cast<int>(src.getSize().y))
                continue;
            sf::Color c = src.getPixel(static_cast<unsigned>(sx), static_cast<unsigned>(sy));
            if (tiled) c.a = 255;  // the game copies cells onto opaque black
            if (tiled &&
                src.getPixel(static_cast<unsigned>(sx), static_cast<unsigned>(sy)).a < 255) {
                sf::Color s = src.getPixel(static_cast<unsigned>(sx), static_cast<unsigned>(sy));
                // Scaling the colour by its alpha is the same as laying it over black: red 200 at
                // alpha 128 becomes 100. The three-argument colour is opaque again.
                float a = s.a / 255.f;
                c = sf::Color(static_cast<sf::Uint8>(s.r * a), static_cast<sf::Uint8>(s.g * a),
                              static_cast<sf::Uint8>(s.b * a));
            }
            blendPixel(dst, x + i, y + j, c);
        }
}

// Twice the on-screen size; tileset cells twice that again, as 2 x 2 tiles.
sf::Vector2i shownSize(const Picture& p, const sf::IntRect& r) {
    // A 48-pixel frame with a screenScale of 2 gets a factor of 4 and is shown 192 wide; a tile
    // with the same values would be 384.
    float s = 2.f * p.screenScale * (p.tile ? 2.f : 1.f);
    return {std::max(1, static_cast<int>(std::lround(r.width * s))),
            std::max(1, static_cast<int>(std::lround(r.height * s)))};
}

}  // namespace

// Every character takes four columns, three for the glyph and one for the gap, and the gap after
// the last one is counted too. Ten characters at scale 2 measure 80 pixels.
int labelWidth(const std::string& text, int scale) {
    return static_cast<int>(text.size()) * 4 * scale;
}

void drawLabel(sf::Image& img, int x, int y, const std::string& text, sf::Color colour, int scale) {
    for (size_t n = 0; n < text.size(); ++n) {
        // The cast to unsigned char is required, since toupper is undefined for negative char
        // values.
        char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(text[n])));
        auto it = glyphs().find(ch);
        // A character without a glyph is drawn as a space, so it still takes its four columns and
        // labelWidth stays right.
        if (it == glyphs().end()) it = glyphs().find(' ');
        for (int gy = 0; gy < 5; ++gy)
            for (int gx = 0; gx < 3; ++gx)
                if (it->second[static_cast<size_t>(gy)][static_cast<size_t>(gx)] == '#')
                    fillRect(img, x + (static_cast<int>(n) * 4 + gx) * scale, y + gy * scale, scale,
                             scale, colour);
    }
}

bool writeContactSheet(const std::vector<Picture>& pictures, const std::string& file) {
    // With a scale of 2 the label strip is 16 pixels high and the strip for a frame number is 14.
    const int labelScale = 2, labelH = 5 * labelScale + 6, indexH = 5 * 2 + 4;
    std::vector<Block> blocks;
    for (const Picture& p : pictures) {
        Block b{};
        b.pic = &p;
        b.frames = p.frames;
        // A picture without a frame list is shown whole, as a single frame. This also keeps b.cols
        // above zero for the division below.
        if (b.frames.empty())
            b.frames.push_back(sf::IntRect(0, 0, static_cast<int>(p.image.getSize().x),
                                           static_cast<int>(p.image.getSize().y)));
        b.displayW = b.displayH = 1;
        for (const auto& f : b.frames) {
            sf::Vector2i size = shownSize(p, f);
            b.displayW = std::max(b.displayW, size.x);
            b.displayH = std::max(b.displayH, size.y);
        }
        // For frames 192 wide this is (2000 - 32) / 200 = 9 per row. The minimum of 1 covers a
        // frame wider than the row.
        int perRow = std::max(1, (kMaxWidth - 2 * kPad) / (b.displayW + 8));
        b.cols = std::min(static_cast<int>(b.frames.size()), perRow);
        // Rounds up: 10 frames in 9 columns give (10 + 8) / 9 = 2 rows.
        b.rows = (static_cast<int>(b.frames.size()) + b.cols - 1) / b.cols;
        std::string label = p.path + "  " + std::to_string(p.image.getSize().x) + "x" +
                            std::to_string(p.image.getSize().y);
        // The last column needs no gap, hence the 8 taken off. A long label can be wider than the
        // frames and then sets the block's width.
        b.width = std::max(b.cols * (b.displayW + 8) - 8, labelWidth(label, labelScale));
        b.height = labelH + b.rows * (b.displayH + (b.frames.size() > 1 ? indexH : 0) + 8);
        blocks.push_back(b);
    }
    // Flow layout: blocks left to right, wrapping rows.
    struct Placed {
        int x, y;
    };
    std::vector<Placed> placed;
    int x = kPad, y = kPad, rowH = 0, sheetW = 0;
    for (const Block& b : blocks) {
        // A block at the start of a row never wraps, so one that is too wide does not leave an
        // empty row above it.
        if (x > kPad && x + b.width > kMaxWidth - kPad) {
            x = kPad;
            y += rowH + kPad;
            rowH = 0;
        }
        placed.push_back({x, y});
        x += b.width + kPad * 2;
        rowH = std::max(rowH, b.height);
        sheetW = std::max(sheetW, x);
    }
    // The last row has not been added to y yet, so its height is added here.
    int sheetH = y + rowH + kPad;
    sf::Image img;
    img.create(static_cast<unsigned>(std::min(sheetW, kMaxWidth)), static_cast<unsigned>(sheetH),
               kBackground);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        const Picture& p = *b.pic;
        int bx = placed[i].x, by = placed[i].y;
        std::string label = p.path + "  " + std::to_string(p.image.getSize().x) + "x" +
                            std::to_string(p.image.getSize().y);
        drawLabel(img, bx, by, label, kLabel, labelScale);
        for (size_t f = 0; f < b.frames.size(); ++f) {
            // Frames fill the grid row by row: with 9 columns, frame 9 lands in column 0 of row 1.
            int c = static_cast<int>(f) % b.cols, r = static_cast<int>(f) / b.cols;
            const sf::IntRect& fr = b.frames[f];
            sf::Vector2i size = shownSize(p, fr);
            int w = size.x, h = size.y;
            // Smaller frames are centred across their cell but stay aligned to its top.
            int fx = bx + c * (b.displayW + 8) + (b.displayW - w) / 2;
            int fy = by + labelH + r * (b.displayH + (b.frames.size() > 1 ? indexH : 0) + 8);
            // The order matters: the edge is a filled box one pixel larger on each side, and the
            // checker then covers all but its rim.
            fillRect(img, fx - 1, fy - 1, w + 2, h + 2, kFrameEdge);
            checker(img, fx, fy, w, h);
            blitScaled(img, p.image, fr, fx, fy, w, h, p.tile);
            // The number starts 3 pixels below the frame and is 10 high, so it fits in the 14
            // pixels of indexH.
            if (b.frames.size() > 1) drawLabel(img, fx, fy + h + 3, std::to_string(f), kDim, 2);
        }
    }
    return img.saveToFile(file);
}

}  // namespace art
