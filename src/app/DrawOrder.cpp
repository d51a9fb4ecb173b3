/*
 * Sorts the draw list in place; stability keeps equal feet from swapping between frames.
 */
#include "app/DrawOrder.hpp"

#include <algorithm>

namespace draworder {

void sortByFeet(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.feetY < b.feetY; });
}

}  // namespace draworder
