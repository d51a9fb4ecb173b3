/*
 * Turns a set of plain values into positioned text lines and leaves the drawing to the caller.
 * Each line that is switched on takes the next free row, so hidden ones leave no gap.
 */
#include "debug/DebugHud.hpp"

#include <climits>
#include <cmath>

namespace {

// The integer part of `v` (towards zero), held within the range of an int.
int truncated(double v) {
    // Only NaN differs from itself. It would pass both range tests below, and converting it to an
    // int is undefined.
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

std::vector<DebugHud::Line> DebugHud::lines(const Facts& facts) {
    std::vector<Line> out;
    float y = kFirstLineY;
    if (facts.showFps) {
        // A frame time of zero or less would give a meaningless rate, so 0.016 stands in and shows
        // 62.
        const float frame = facts.frameTime > 0.f ? facts.frameTime : 0.016f;
        out.push_back({y, "FPS: " + std::to_string(truncated(1.f / frame))});
        y += kLineStep;
    }
    if (facts.showPos) {
        const float x = facts.playerPosition.x;
        const float py = facts.playerPosition.y;
        // Tiles are 64 units wide: x = 130 shows tile 2. Truncation is towards zero, so x = -10
        // shows tile 0.
        out.push_back({y, "POS: " + std::to_string(truncated(x)) + "," +
                              std::to_string(truncated(py)) + "  (tile " +
                              std::to_string(truncated(x / 64.f)) + "," +
                              std::to_string(truncated(py / 64.f)) + ")"});
        y += kLineStep;
    }
    if (facts.showEntities) {
        out.push_back({y, "ENEMIES: " + std::to_string(facts.enemiesAlive) + " alive / " +
                              std::to_string(facts.enemiesTotal) +
                              " total   collectibles: " + std::to_string(facts.plantsCollected) +
                              "/" + std::to_string(facts.plantsTotal)});
        y += kLineStep;
    }
    // y is not advanced after this line, so a line added below it would need that step first.
    if (facts.showSeed) out.push_back({y, "SEED: " + std::to_string(facts.seed)});
    return out;
}
