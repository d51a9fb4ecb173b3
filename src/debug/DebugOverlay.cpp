/*
 * Turns the part of the world a view shows into vertex arrays that a caller can draw. The path
 * runs from viewArea, which gives a world rectangle, through tilesIn, which cuts it to a range of
 * map tiles, to gridLines and solidTiles, which walk just that range. The functions keep no state,
 * so each call depends on its arguments alone.
 */
#include "debug/DebugOverlay.hpp"

#include "world/TileMap.hpp"

#include <algorithm>
#include <cmath>

namespace debugoverlay {

namespace {

// The tile index of a world coordinate, held within [0, limit]; NaN gives 0.
int tileIndex(float world, int limit, bool roundUp) {
    // Near edges round down and far edges round up, because the far bound is exclusive: an area
    // ending at 130 gives 130 / 64 = 2.03, so 3, and column 2 is still walked.
    const double t = roundUp ? std::ceil(world / kTile) : std::floor(world / kTile);
    // Written as a negated test so that NaN, which fails every comparison, also ends here.
    if (!(t > 0.0)) return 0;
    // The limit is compared while t is still a double; converting a value too large for int would
    // be undefined.
    return t >= limit ? limit : static_cast<int>(t);
}

void addLine(sf::VertexArray& lines, sf::Vector2f from, sf::Vector2f to, sf::Color colour) {
    lines.append(sf::Vertex(from, colour));
    lines.append(sf::Vertex(to, colour));
}

}  // namespace

sf::FloatRect viewArea(const sf::View& view) {
    // A view's transform maps what it shows onto the square from -1 to 1, so the inverse takes
    // that square back to world coordinates.
    return view.getInverseTransform().transformRect(sf::FloatRect(-1.f, -1.f, 2.f, 2.f));
}

TileRange tilesIn(const sf::FloatRect& area, int mapWidth, int mapHeight) {
    const int w = std::max(mapWidth, 0);
    const int h = std::max(mapHeight, 0);
    return {tileIndex(area.left, w, false), tileIndex(area.top, h, false),
            tileIndex(area.left + area.width, w, true), tileIndex(area.top + area.height, h, true)};
}

sf::VertexArray gridLines(const TileRange& range) {
    sf::VertexArray lines(sf::Lines);
    // The loops below include their far bound, so an empty range would still yield lines without
    // this return.
    if (range.right <= range.left || range.bottom <= range.top) return lines;
    const float top = kTile * static_cast<float>(range.top);
    const float bottom = kTile * static_cast<float>(range.bottom);
    const float left = kTile * static_cast<float>(range.left);
    const float right = kTile * static_cast<float>(range.right);
    for (int i = range.left; i <= range.right; ++i) {
        const float x = kTile * static_cast<float>(i);
        addLine(lines, {x, top}, {x, bottom}, kGridColour);
    }
    for (int j = range.top; j <= range.bottom; ++j) {
        const float y = kTile * static_cast<float>(j);
        addLine(lines, {left, y}, {right, y}, kGridColour);
    }
    return lines;
}

SolidTiles solidTiles(const TileMap& map, const TileRange& range, bool fill, bool outline) {
    SolidTiles out;
    if (!fill && !outline) return out;
    for (int y = range.top; y < range.bottom; ++y) {
        for (int x = range.left; x < range.right; ++x) {
            if (!map.isSolid(x, y)) continue;
            const sf::Vector2f a(kTile * static_cast<float>(x), kTile * static_cast<float>(y));
            const sf::Vector2f b(a.x + kTile, a.y);
            const sf::Vector2f c(a.x + kTile, a.y + kTile);
            const sf::Vector2f d(a.x, a.y + kTile);
            if (fill) {
                // Quads need their corners in order around the edge; swapping two would fold the
                // square.
                for (sf::Vector2f corner : {a, b, c, d}) {
                    out.quads.append(sf::Vertex(corner, kSolidFill));
                }
            }
            if (outline) {
                addLine(out.edges, a, b, kSolidEdge);
                addLine(out.edges, b, c, kSolidEdge);
                addLine(out.edges, c, d, kSolidEdge);
                addLine(out.edges, d, a, kSolidEdge);
            }
        }
    }
    return out;
}

}  // namespace debugoverlay
