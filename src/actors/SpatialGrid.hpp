#pragma once

#include <SFML/System/Vector2.hpp>

#include <vector>

class Enemy;

// Buckets of 128 x 128 pixels over the level, each listing the indices of the
// enemies standing in it, so that an enemy finds its neighbours in the nine
// cells around it instead of among all enemies. Rebuilt every frame of play
// from the enemies' positions; needs no window.
//
// Cells are row-major (index = row * cols + column); within a cell the
// indices are in list order. Positions outside the level count as in the
// nearest edge cell.
class SpatialGrid {
public:
    static constexpr int kCellSize = 128;

    // Sizes the grid for a level of widthPx x heightPx pixels and files every
    // enemy of `enemies` (dead ones included) into its cell.
    void build(const std::vector<Enemy>& enemies, int widthPx, int heightPx);
    // The same from bare positions.
    void build(const std::vector<sf::Vector2f>& positions, int widthPx, int heightPx);

    int getCols() const { return cols; }
    int getRows() const { return rows; }
    // The clamped cell of a position.
    sf::Vector2i cellOf(sf::Vector2f position) const;
    // The indices filed in cell (column, row), which must lie in the grid.
    std::vector<int> cellContents(int column, int row) const;

    // Calls visit(index) for every index filed in the clamped cell of
    // `position` and the eight cells around it that lie in the grid, cell by
    // cell, row by row. The caller skips itself and the dead.
    template <typename Visit>
    void forEachNear(sf::Vector2f position, Visit&& visit) const {
        if (cols <= 0 || rows <= 0) return;
        const sf::Vector2i c = cellOf(position);
        const int r0 = c.y > 0 ? c.y - 1 : 0;
        const int r1 = c.y + 1 < rows ? c.y + 1 : rows - 1;
        const int c0 = c.x > 0 ? c.x - 1 : 0;
        const int c1 = c.x + 1 < cols ? c.x + 1 : cols - 1;
        for (int r = r0; r <= r1; ++r) {
            for (int col = c0; col <= c1; ++col) {
                const int cell = r * cols + col;
                for (int k = cellStart[cell]; k < cellStart[cell + 1]; ++k) visit(items[k]);
            }
        }
    }

private:
    template <typename PositionOf>
    void fill(int count, PositionOf&& positionOf, int widthPx, int heightPx);

    int cols = 0;
    int rows = 0;
    // Cell c holds items[cellStart[c]] .. items[cellStart[c + 1] - 1].
    std::vector<int> cellStart;
    std::vector<int> items;
    // The cell of each filed index (scratch of build, kept for its capacity).
    std::vector<int> cellOfItem;
};
