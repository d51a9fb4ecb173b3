#pragma once

// The order the actors of the world are drawn in: back to front by their
// feet, so whoever stands lower on the screen stands in front.

#include <cstddef>
#include <vector>

namespace draworder {

// What an entry draws; the listing order (enemies, pick-ups, the duck, the
// NPC) decides between equal feet.
enum class Kind { Enemy, PowerUp, Duck, Npc };

struct Entry {
    float feetY = 0.f;  // where the actor touches the ground, in world pixels
    Kind kind = Kind::Enemy;
    std::size_t index = 0;  // which enemy or pick-up
};

// Sorts back to front: smaller feet first, ties in their listing order.
void sortByFeet(std::vector<Entry>& entries);

}  // namespace draworder
