#include "actors/SpatialGrid.hpp"

#include "actors/Enemy.hpp"

#include <algorithm>

namespace {

// Column or row of a coordinate: truncated towards zero, then clamped into
// [0, count - 1]. Anything that is not a number lands in cell 0.
int clampedCell(float v, int count) {
    if (!(v > 0.f)) return 0;
    const float cell = v / static_cast<float>(SpatialGrid::kCellSize);
    if (cell >= static_cast<float>(count)) return count - 1;
    return static_cast<int>(cell);
}

int cellsFor(int pixels) {
    // At least one cell, so that every enemy has somewhere to go.
    return std::max(1, (pixels + SpatialGrid::kCellSize - 1) / SpatialGrid::kCellSize);
}

}  // namespace

sf::Vector2i SpatialGrid::cellOf(sf::Vector2f position) const {
    return {clampedCell(position.x, cols), clampedCell(position.y, rows)};
}

template <typename PositionOf>
void SpatialGrid::fill(int count, PositionOf&& positionOf, int widthPx, int heightPx) {
    cols = cellsFor(widthPx);
    rows = cellsFor(heightPx);
    const int cellCount = cols * rows;

    // A counting sort by cell keeps each cell's indices in list order and
    // reuses the same three buffers every frame.
    cellStart.assign(static_cast<std::size_t>(cellCount) + 1, 0);
    cellOfItem.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const sf::Vector2i c = cellOf(positionOf(i));
        const int cell = c.y * cols + c.x;
        cellOfItem[i] = cell;
        ++cellStart[cell + 1];
    }
    for (int cell = 0; cell < cellCount; ++cell) cellStart[cell + 1] += cellStart[cell];
    items.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // cellStart[cell] runs ahead while the cell fills and is put back below.
        items[cellStart[cellOfItem[i]]++] = i;
    }
    for (int cell = cellCount; cell > 0; --cell) cellStart[cell] = cellStart[cell - 1];
    cellStart[0] = 0;
}

void SpatialGrid::build(const std::vector<Enemy>& enemies, int widthPx, int heightPx) {
    fill(
        static_cast<int>(enemies.size()), [&](int i) { return enemies[i].getPosition(); }, widthPx,
        heightPx);
}

void SpatialGrid::build(const std::vector<sf::Vector2f>& positions, int widthPx, int heightPx) {
    fill(
        static_cast<int>(positions.size()), [&](int i) { return positions[i]; }, widthPx, heightPx);
}

std::vector<int> SpatialGrid::cellContents(int column, int row) const {
    const int cell = row * cols + column;
    return std::vector<int>(items.begin() + cellStart[cell], items.begin() + cellStart[cell + 1]);
}
