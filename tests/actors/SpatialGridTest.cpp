// The spatial grid: its size, where positions are filed and which indices a
// neighbour search visits. Built from bare positions, it needs no window.

#include "actors/SpatialGrid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

std::vector<int> near(const SpatialGrid& grid, sf::Vector2f p) {
    std::vector<int> seen;
    grid.forEachNear(p, [&](int i) { seen.push_back(i); });
    return seen;
}

TEST(SpatialGrid, SizeRoundsTheLevelUpToWholeCells) {
    SpatialGrid grid;
    const std::vector<sf::Vector2f> none;
    struct SizeCase {
        int widthPx, heightPx, cols, rows;
    };
    const SizeCase cases[] = {
        {43 * 64, 43 * 64, 22, 22},  // a generated map
        {128, 256, 1, 2},
        {129, 64, 2, 1},
        {64, 64, 1, 1},
        {0, 0, 1, 1},  // never without a cell
    };
    for (const SizeCase& c : cases) {
        grid.build(none, c.widthPx, c.heightPx);
        EXPECT_EQ(grid.getCols(), c.cols) << c.widthPx;
        EXPECT_EQ(grid.getRows(), c.rows) << c.heightPx;
    }
}

TEST(SpatialGrid, PositionsAreFiledByTruncationAndClampedToTheEdges) {
    const std::vector<sf::Vector2f> positions = {
        {0.f, 0.f},      {127.9f, 127.9f}, {128.f, 0.f},
        {-500.f, 300.f}, {5000.f, 5000.f}, {std::numeric_limits<float>::quiet_NaN(), 200.f},
    };
    SpatialGrid grid;
    grid.build(positions, 640, 640);  // 5 x 5 cells
    EXPECT_EQ(grid.cellContents(0, 0), (std::vector<int>{0, 1}));
    EXPECT_EQ(grid.cellContents(1, 0), (std::vector<int>{2}));
    EXPECT_EQ(grid.cellContents(0, 2), (std::vector<int>{3}));
    EXPECT_EQ(grid.cellContents(4, 4), (std::vector<int>{4}));
    EXPECT_EQ(grid.cellContents(0, 1), (std::vector<int>{5}));
    EXPECT_EQ(grid.cellOf({-1.f, 639.f}), sf::Vector2i(0, 4));
}

TEST(SpatialGrid, ASearchVisitsTheNineCellsAroundInListOrderPerCell) {
    // One position in the middle of each of the 5 x 5 cells, row by row.
    std::vector<sf::Vector2f> positions;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) positions.push_back({c * 128.f + 64.f, r * 128.f + 64.f});
    SpatialGrid grid;
    grid.build(positions, 640, 640);
    EXPECT_EQ(near(grid, {320.f, 320.f}), (std::vector<int>{6, 7, 8, 11, 12, 13, 16, 17, 18}));
    // Corners and edges skip the cells outside the grid.
    EXPECT_EQ(near(grid, {10.f, 10.f}), (std::vector<int>{0, 1, 5, 6}));
    EXPECT_EQ(near(grid, {639.f, 320.f}), (std::vector<int>{8, 9, 13, 14, 18, 19}));
    // A search from outside the level starts at the nearest edge cell.
    EXPECT_EQ(near(grid, {-900.f, -900.f}), (std::vector<int>{0, 1, 5, 6}));
}

TEST(SpatialGrid, RebuildingForgetsTheLastFrame) {
    SpatialGrid grid;
    grid.build(std::vector<sf::Vector2f>{{10.f, 10.f}, {20.f, 20.f}, {600.f, 600.f}}, 640, 640);
    grid.build(std::vector<sf::Vector2f>{{600.f, 600.f}}, 640, 640);
    EXPECT_TRUE(near(grid, {10.f, 10.f}).empty());
    EXPECT_EQ(near(grid, {600.f, 600.f}), (std::vector<int>{0}));
    grid.build(std::vector<sf::Vector2f>{}, 640, 640);
    EXPECT_TRUE(near(grid, {600.f, 600.f}).empty());
}

TEST(SpatialGrid, ManyOnOneSpotAllLandInOneCell) {
    const std::vector<sf::Vector2f> positions(50, sf::Vector2f(300.f, 300.f));
    SpatialGrid grid;
    grid.build(positions, 43 * 64, 43 * 64);
    std::vector<int> expected(50);
    for (int i = 0; i < 50; ++i) expected[i] = i;
    EXPECT_EQ(grid.cellContents(2, 2), expected);
    EXPECT_EQ(near(grid, {300.f, 300.f}), expected);
}

}  // namespace
