/*
 * Takes the selected item out of the inventory under a shared cooldown and, separately, turns an
 * item type into its effect. useSelected never touches the player, so the effect needs its own
 * applyEffect call with the returned type, which is meaningful to apply only when the outcome is
 * Used.
 */
#include "ui/ItemUse.hpp"

#include "actors/Player.hpp"
#include "ui/Inventory.hpp"

namespace items {

namespace {

constexpr float kSpeedSeconds = 6.f;
constexpr float kGhostSeconds = 4.f;
constexpr float kFogSeconds = 8.f;

}  // namespace

float cooldownFor(PowerUp::Type type) {
    switch (type) {
    case PowerUp::Type::Heart: return 1.f;
    case PowerUp::Type::Weed: return 3.f;
    default: return 2.f;
    }
}

UseResult useSelected(Inventory& inventory, float& cooldown, float& cooldownMax,
                      float (*cooldownOf)(PowerUp::Type)) {
    UseResult result;
    if (cooldown > 0.f) return result;
    const std::optional<PowerUp::Type> type = inventory.selected();
    // The type is filled in only past this check, so a refused result still carries the default
    // Speed.
    if (!type || inventory.count(*type) <= 0) return result;
    result.type = *type;
    // A Silent result leaves both cooldown values as they were, because they are set only after
    // the item has been taken.
    if (!inventory.use(*type)) {
        result.outcome = UseOutcome::Silent;
        return result;
    }
    cooldown = cooldownOf(*type);
    cooldownMax = cooldown;
    result.outcome = UseOutcome::Used;
    return result;
}

void applyEffect(Player& player, PowerUp::Type type) {
    switch (type) {
    case PowerUp::Type::Speed: player.setSpeedBoost(kSpeedSeconds); break;
    case PowerUp::Type::Ghost: player.setInvulnerable(kGhostSeconds); break;
    case PowerUp::Type::Heart: player.addHeart(); break;
    case PowerUp::Type::Weed:
        player.setFog(true);
        player.setFogDuration(kFogSeconds);
        break;
    }
}

}  // namespace items
