// Using items from the bag: the shared cooldown, refused uses, and what each
// item does to the duck.

#include "ui/ItemUse.hpp"

#include "actors/Player.hpp"
#include "app/World.hpp"
#include "support/Display.hpp"
#include "ui/Inventory.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using T = PowerUp::Type;
using items::UseOutcome;

// The last check uses a value that names no item. It still gets 2 s, the same as Speed and Ghost,
// so a bad type does not skip the cooldown.
TEST(ItemUse, CooldownByType) {
    EXPECT_EQ(items::cooldownFor(T::Heart), 1.f);
    EXPECT_EQ(items::cooldownFor(T::Weed), 3.f);
    EXPECT_EQ(items::cooldownFor(T::Speed), 2.f);
    EXPECT_EQ(items::cooldownFor(T::Ghost), 2.f);
    EXPECT_EQ(items::cooldownFor(static_cast<T>(9)), 2.f);
}

// cooldown and full belong to the caller and are changed by reference. A use writes the item's
// length into both: cooldown is what remains, full is the length the remainder is measured
// against.
TEST(ItemUse, UsingTakesOneOutAndStartsTheSharedCooldown) {
    Inventory bag;
    bag.add(T::Heart);
    bag.add(T::Speed);
    bag.toggle();
    // Rows follow Inventory::order(), not the order of adding, and kinds the bag lacks have no
    // row. The heart went in first but sits on row 1, one step below Speed.
    bag.moveDown();  // the heart (Speed, then Heart)
    float cooldown = 0.f, full = 0.f;

    items::UseResult r = items::useSelected(bag, cooldown, full);
    EXPECT_EQ(r.outcome, UseOutcome::Used);
    EXPECT_EQ(r.type, T::Heart);
    // The heart's row disappears with its last item and the highlight falls back to row 0. That is
    // why the next accepted use takes the speed potion without another move.
    EXPECT_EQ(bag.count(T::Heart), 0);
    EXPECT_EQ(cooldown, 1.f);
    EXPECT_EQ(full, 1.f);

    // Any item is refused while the cooldown runs, and nothing changes.
    r = items::useSelected(bag, cooldown, full);
    EXPECT_EQ(r.outcome, UseOutcome::Refused);
    EXPECT_EQ(bag.count(T::Speed), 1);
    EXPECT_EQ(cooldown, 1.f);

    // useSelected does not count time down itself. The caller has to lower the cooldown, here
    // straight to 0.
    cooldown = 0.f;  // a second later
    r = items::useSelected(bag, cooldown, full);
    EXPECT_EQ(r.outcome, UseOutcome::Used);
    EXPECT_EQ(r.type, T::Speed);
    EXPECT_EQ(cooldown, 2.f);
    EXPECT_EQ(full, 2.f);
    EXPECT_TRUE(bag.isEmpty());
}

// An open bag without rows has nothing selected, so the use is refused and neither float is
// written. A refused use must not start a cooldown.
TEST(ItemUse, AnEmptyBagRefuses) {
    Inventory bag;
    bag.toggle();
    float cooldown = 0.f, full = 0.f;
    EXPECT_EQ(items::useSelected(bag, cooldown, full).outcome, UseOutcome::Refused);
    EXPECT_EQ(cooldown, 0.f);
    EXPECT_EQ(full, 0.f);
}

// Supplies a Player in a World of default size. When SetUp skips, GoogleTest does not run the test
// body, so the bodies can use player without a null check.
class ItemEffects : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::haveDisplay()) GTEST_SKIP() << "needs a display";
        // This is a static call, so it is not tied to the world member. It comes before the Player
        // is built so that the player starts from the defaults.
        World::resetToDefaults();
        player = std::make_unique<Player>(world);
    }
    // Declared before player, so it is built first and destroyed last; the Player is constructed
    // from it.
    World world{World::kDefaultSize, World::kDefaultSize};
    std::unique_ptr<Player> player;
};

// The effects pile up on one player, so the order of the checks matters: invulnerability has to be
// ruled out after Speed and before Ghost sets it.
TEST_F(ItemEffects, EachItemDoesItsOwnThing) {
    items::applyEffect(*player, T::Speed);
    EXPECT_EQ(player->getSpeedTimer(), 6.f);
    EXPECT_FALSE(player->isInvulnerable());

    items::applyEffect(*player, T::Ghost);
    EXPECT_EQ(player->getInvulnTimer(), 4.f);

    // The starting number is read instead of assumed. A heart raises the maximum by one and leaves
    // health at the new maximum, one health point per heart.
    const int hearts = player->getMaxHearts();
    player->takeDamage(0.f);  // nothing
    items::applyEffect(*player, T::Heart);
    EXPECT_EQ(player->getMaxHearts(), hearts + 1);
    EXPECT_EQ(player->getHealth(), static_cast<float>(hearts + 1));

    items::applyEffect(*player, T::Weed);
    EXPECT_TRUE(player->isFog());
    EXPECT_EQ(player->getFogTimer(), 8.f);
    EXPECT_EQ(player->getFogDuration(), 8.f);
}

TEST_F(ItemEffects, HeartsStopAtTen) {
    // Twelve uses are enough to reach 10 from any starting number, so the last ones run against
    // the limit.
    for (int i = 0; i < 12; ++i) items::applyEffect(*player, T::Heart);
    EXPECT_EQ(player->getMaxHearts(), 10);
}

// Speed gives 6 s, but 9 s are already running. The longer time stays: the timer is neither cut to
// 6 nor summed to 15.
TEST_F(ItemEffects, ReusingATimedItemKeepsTheLongerTime) {
    player->setSpeedBoost(9.f);
    items::applyEffect(*player, T::Speed);
    EXPECT_EQ(player->getSpeedTimer(), 9.f);
}

}  // namespace
