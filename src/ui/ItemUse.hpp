#pragma once

// The rules for using an item from the inventory, apart from the game: which
// use is refused, how long the shared item cooldown runs, and what each item
// does to the duck.

#include "ui/PowerUp.hpp"

class Inventory;
class Player;

namespace items {

// Length of the shared item cooldown after using `type`: a heart 1 s, weed
// 3 s, everything else 2 s.
float cooldownFor(PowerUp::Type type);

enum class UseOutcome {
    Refused,  // cooldown running, nothing selected or none left: the refusal click
    Silent,   // the bag would not give the item: nothing happens, no sound
    Used,     // taken out of the bag; the cooldown runs
};

struct UseResult {
    UseOutcome outcome = UseOutcome::Refused;
    PowerUp::Type type = PowerUp::Type::Speed;
};

// Uses the item on the panel's highlighted row: unless refused, takes one out
// of the bag and starts the shared cooldown (`cooldown` and `cooldownMax`) for
// as long as `cooldownOf` gives for its type. The effect itself is
// applyEffect's.
UseResult useSelected(Inventory& inventory, float& cooldown, float& cooldownMax,
                      float (*cooldownOf)(PowerUp::Type) = cooldownFor);

// What a used item does to the duck: speed for 6 s, a ghost shield for 4 s,
// one more heart (up to 10), or the fog form for 8 s.
void applyEffect(Player& player, PowerUp::Type type);

}  // namespace items
