#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Graphics/View.hpp>

class TileMap;

// The world-layer pictures of the debug views: the tile grid and the solid
// tiles. Both are built only for the tiles a view shows, so a huge map costs
// no more per frame than a small one; the picture is the same as walking the
// whole map.
namespace debugoverlay {

constexpr float kTile = 64.f;
const sf::Color kGridColour(255, 255, 255, 40);
const sf::Color kSolidFill(230, 60, 60, 90);
const sf::Color kSolidEdge(255, 120, 60, 220);

// Columns [left, right) and rows [top, bottom) of the map's tiles.
struct TileRange {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const TileRange& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// The world rectangle a view shows (the box around it when it is rotated).
sf::FloatRect viewArea(const sf::View& view);

// The map's tiles that touch `area`, within the map.
TileRange tilesIn(const sf::FloatRect& area, int mapWidth, int mapHeight);

// The boundary lines of the tiles of `range` (its far edges included): one
// vertical line per column boundary and one horizontal line per row
// boundary, as line pairs.
sf::VertexArray gridLines(const TileRange& range);

// The solid tiles of `range` (by the map's full solid test), row by row:
// filled quads when `fill`, four edges each (top, right, bottom, left) when
// `outline`.
struct SolidTiles {
    sf::VertexArray quads{sf::Quads};
    sf::VertexArray edges{sf::Lines};
};
SolidTiles solidTiles(const TileMap& map, const TileRange& range, bool fill, bool outline);

}  // namespace debugoverlay
