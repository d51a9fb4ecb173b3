// Drawing the tile map and its decorations, culled to a view.
#include "world/TileMap.hpp"

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Tile window of a view: rows/columns one tile beyond the view, cut to the map.
struct TileWindow {
    // Both ends are inclusive, and a first value greater than its last means that no tile is in
    // view.
    int firstRow, lastRow, firstCol, lastCol;
};

// Turns the view's pixel edges into tile numbers by dividing by 64, then limits them to the grid.
// A view centred at x = 400 and 640 wide spans pixels 80 to 720, which gives 1 and 11, widened to
// columns 0 to 12. View rotation is not taken into account.
TileWindow windowOf(const sf::View& view, int width, int height) {
    const sf::Vector2f c = view.getCenter();
    const sf::Vector2f s = view.getSize();
    auto trunc = [](float v) -> long long {
        // Clamp first so that huge views cannot overflow the conversion.
        const float limit = 1e12f;
        v = std::max(-limit, std::min(limit, v));
        return static_cast<long long>(std::trunc(v / 64.f));
    };
    TileWindow w;
    // Truncation rounds towards zero, so an edge at -32 gives 0 rather than -1; the extra tile on
    // each side absorbs that. Only the low end is raised to 0 here and only the high end is cut
    // below, so a view wholly off the map produces an empty window.
    w.firstRow = static_cast<int>(std::max<long long>(0, trunc(c.y - s.y / 2.f) - 1));
    w.lastRow = static_cast<int>(std::min<long long>(height - 1, trunc(c.y + s.y / 2.f) + 1));
    w.firstCol = static_cast<int>(std::max<long long>(0, trunc(c.x - s.x / 2.f) - 1));
    w.lastCol = static_cast<int>(std::min<long long>(width - 1, trunc(c.x + s.x / 2.f) + 1));
    return w;
}

// A 64 x 64 magenta-and-black checker that marks a missing picture.
void drawCorruptChecker(sf::RenderTarget& target, sf::Vector2f topLeft, float size) {
    const sf::Color magenta(242, 0, 242, 255);
    const sf::Color dark(18, 18, 20, 255);
    const float half = size / 2.f;
    sf::Vertex vertices[24];
    int n = 0;
    auto quad = [&](float x, float y, sf::Color color) {
        const sf::Vector2f a(x, y), b(x + half, y), c(x + half, y + half), d(x, y + half);
        // Two triangles sharing the diagonal a-c, six vertices per quad, so the four quads fill
        // the array of 24 exactly.
        for (const sf::Vector2f& p : {a, b, c, a, c, d}) vertices[n++] = sf::Vertex(p, color);
    };
    quad(topLeft.x, topLeft.y, magenta);
    quad(topLeft.x + half, topLeft.y, dark);
    quad(topLeft.x, topLeft.y + half, dark);
    quad(topLeft.x + half, topLeft.y + half, magenta);
    target.draw(vertices, 24, sf::Triangles);
}

// The bush, flower, cactus and scrub stand on their foot point, drawn larger
// than their pictures.
struct SmallDecoration {
    TileMap::DecorationKind kind;
    // A pointer to member, not to a texture: one constant table serves every map, and the map
    // being drawn supplies the object.
    LazyTexture TileMap::*picture;
    // Measured in unscaled picture pixels. For the bush, {16, 24} at scale 1.6 puts the picture's
    // top left corner 25.6 pixels left of and 38.4 above its position.
    sf::Vector2f origin;
    float scale;
};

const SmallDecoration kSmallDecorations[] = {
    {TileMap::Bush, &TileMap::bushTexture, {16.f, 24.f}, 1.6f},
    {TileMap::Flower, &TileMap::flowerTexture, {8.f, 16.f}, 1.5f},
    {TileMap::Cactus, &TileMap::cactusTexture, {16.f, 48.f}, 2.2f},
    {TileMap::Scrub, &TileMap::scrubTexture, {16.f, 24.f}, 1.6f},
};

// Returns null for a kind without a row, such as Tree and TileSprite, which drawDecorations
// handles itself.
const SmallDecoration* smallDecoration(TileMap::DecorationKind kind) {
    for (const SmallDecoration& look : kSmallDecorations)
        if (look.kind == kind) return &look;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Drawing

void TileMap::draw(sf::RenderTarget& target, const sf::View& view) const {
    // The bucket code below relies on this: an unknown tile falls back to entry 0, which must
    // exist.
    if (palette.empty() || tiles.empty()) return;
    const TileWindow win = windowOf(view, width, height);
    if (win.firstRow > win.lastRow || win.firstCol > win.lastCol) return;

    // Bucket the visible tiles by palette entry (a tile is one byte, so at
    // most 256 entries can be on screen), keeping row-major order per bucket.
    const std::size_t entries = std::min<std::size_t>(palette.size(), 256);
    // A counting sort. Counts are stored one slot up, so after the running sum bucket b occupies
    // start[b] up to, but not including, start[b + 1]. Counts 3, 0, 2 become 0, 3, 3, 5: bucket 1
    // is empty and bucket 2 holds positions 3 and 4.
    std::array<int, 257> start{};
    auto bucketOf = [&](Tile t) -> std::size_t {
        const std::size_t v = static_cast<std::size_t>(t);
        return v < entries ? v : 0;
    };
    for (int y = win.firstRow; y <= win.lastRow; ++y)
        for (int x = win.firstCol; x <= win.lastCol; ++x)
            ++start[bucketOf(tiles[static_cast<std::size_t>(y) * width + x]) + 1];
    for (std::size_t b = 1; b <= entries; ++b) start[b] += start[b - 1];
    std::vector<int> order(static_cast<std::size_t>(start[entries]));
    // A separate write cursor per bucket, because `start` must stay intact to delimit the buckets
    // when drawing.
    std::array<int, 257> fill = start;
    for (int y = win.firstRow; y <= win.lastRow; ++y)
        for (int x = win.firstCol; x <= win.lastCol; ++x) {
            const int i = y * width + x;
            order[static_cast<std::size_t>(fill[bucketOf(tiles[static_cast<std::size_t>(i)])]++)] =
                i;
        }

    std::vector<sf::Vertex> vertices;
    // Each entry with a picture is sent as a single draw call, however many of its tiles are
    // visible.
    for (std::size_t b = 0; b < entries; ++b) {
        const int first = start[b], last = start[b + 1];
        if (first == last) continue;
        const LazyTexture& texture = palette[b].texture;
        const sf::Vector2u size = texture.getSize();
        if (size.x == 0 || texture.get() == nullptr) {
            for (int k = first; k < last; ++k) {
                const int i = order[static_cast<std::size_t>(k)];
                // The tile index splits back into column and row: with a width of 43, index 90 is
                // column 4, row 2, drawn at (256, 128).
                drawCorruptChecker(target, sf::Vector2f(64.f * (i % width), 64.f * (i / width)),
                                   64.f);
            }
            continue;
        }
        const float tw = static_cast<float>(size.x), th = static_cast<float>(size.y);
        vertices.clear();
        vertices.reserve(static_cast<std::size_t>(last - first) * 6);
        for (int k = first; k < last; ++k) {
            const int i = order[static_cast<std::size_t>(k)];
            const float px = 64.f * static_cast<float>(i % width);
            const float py = 64.f * static_cast<float>(i / width);
            // Texture coordinates are in pixels and span the whole picture, so a picture of
            // another size is stretched to the 64 pixel cell.
            const sf::Vertex a({px, py}, sf::Color::White, {0.f, 0.f});
            const sf::Vertex bq({px + 64.f, py}, sf::Color::White, {tw, 0.f});
            const sf::Vertex c({px + 64.f, py + 64.f}, sf::Color::White, {tw, th});
            const sf::Vertex d({px, py + 64.f}, sf::Color::White, {0.f, th});
            vertices.push_back(a);
            vertices.push_back(bq);
            vertices.push_back(c);
            vertices.push_back(a);
            vertices.push_back(c);
            vertices.push_back(d);
        }
        sf::RenderStates states;
        states.texture = texture.get();
        target.draw(vertices.data(), vertices.size(), sf::Triangles, states);
    }
}

// Decorations are drawn in stored order, so a later one covers an earlier one where they overlap.
void TileMap::drawDecorations(sf::RenderTarget& target, const sf::View& view) const {
    const sf::Vector2f c = view.getCenter();
    const sf::Vector2f s = view.getSize();
    // Culling tests only the anchor point, so the bounds are widened by 80 pixels for pictures
    // that reach into view from an anchor outside it.
    const float left = c.x - s.x / 2.f - 80.f, right = c.x + s.x / 2.f + 80.f;
    const float top = c.y - s.y / 2.f - 80.f, bottom = c.y + s.y / 2.f + 80.f;
    for (const Decoration& d : decorations) {
        const sf::Vector2f p = d.position;
        if (p.x < left || p.x > right || p.y < top || p.y > bottom) continue;
        const LazyTexture* picture = nullptr;
        sf::Vector2f origin;
        sf::Vector2f scale(1.f, 1.f);
        if (d.kind == Tree) {
            // The double remainder keeps the index in 0 to 2 for negative variants too: -1 becomes
            // 2.
            picture = &treeTextures[static_cast<std::size_t>(((d.variant % 3) + 3) % 3)];
            const sf::Vector2u size = picture->getSize();
            // Bottom middle of the picture, so the tree stands on its position.
            origin = sf::Vector2f(size.x * 0.5f, static_cast<float>(size.y));
        } else if (d.kind == TileSprite) {
            if (d.tileIndex < 0 || static_cast<std::size_t>(d.tileIndex) >= palette.size())
                continue;
            picture = &palette[static_cast<std::size_t>(d.tileIndex)].texture;
            const sf::Vector2u size = picture->getSize();
            if (size.x == 0) {
                // The origin of a tile sprite stays at (0, 0), so its position is the top left
                // corner here as well.
                drawCorruptChecker(target, p, 64.f);
                continue;
            }
            // Fits any picture size to one cell: 32 x 16 is scaled by 2 and 4. The width is known
            // to be nonzero here, while the height still needs its guard against division by zero.
            scale = {64.f / size.x, 64.f / std::max(1u, size.y)};
        } else if (const SmallDecoration* look = smallDecoration(d.kind)) {
            picture = &(this->*(look->picture));
            origin = look->origin;
            scale = {look->scale, look->scale};
        } else {
            continue;
        }
        // A decoration whose picture never loaded has nothing to show.
        if (picture->get() == nullptr || picture->isEmpty()) continue;
        // The sprite only refers to the texture, which the map keeps alive throughout the draw.
        sf::Sprite sprite(*picture->get());
        sprite.setOrigin(origin);
        sprite.setScale(scale);
        sprite.setPosition(p);
        target.draw(sprite);
    }
}
