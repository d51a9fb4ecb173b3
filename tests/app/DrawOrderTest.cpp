// The actors' drawing order: back to front by their feet, ties in the order
// they are listed.
#include "app/DrawOrder.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using draworder::Entry;
using draworder::Kind;

// Takes the list by value, so the sort reorders a copy and the const table in the test stays as
// listed. Reducing the result to kinds leaves just who is drawn before whom to compare.
std::vector<Kind> kindsAfterSorting(std::vector<Entry> entries) {
    draworder::sortByFeet(entries);
    std::vector<Kind> kinds;
    for (const Entry& e : entries) kinds.push_back(e.kind);
    return kinds;
}

}  // namespace

TEST(DrawOrderTest, BackToFrontByTheFeet) {
    struct Case {
        const char* what;
        std::vector<Entry> listed;
        std::vector<Kind> drawn;
    };
    const Case cases[] = {
        {"a boss below the duck stands in front of it",
         {{500.f, Kind::Enemy, 0}, {420.f, Kind::Duck, 0}},
         {Kind::Duck, Kind::Enemy}},
        {"a duck below the boss stands in front of it",
         {{400.f, Kind::Enemy, 0}, {420.f, Kind::Duck, 0}},
         {Kind::Enemy, Kind::Duck}},
        {"a pick-up above a brute lies behind it",
         {{300.f, Kind::Enemy, 0}, {280.f, Kind::PowerUp, 0}},
         {Kind::PowerUp, Kind::Enemy}},
        {"a duck above the NPC is behind him",
         {{208.f, Kind::Duck, 0}, {300.f, Kind::Npc, 0}},
         {Kind::Duck, Kind::Npc}},
        {"a duck below the NPC is in front of him",
         {{340.f, Kind::Duck, 0}, {300.f, Kind::Npc, 0}},
         {Kind::Npc, Kind::Duck}},
        {"equal feet keep the listing order",
         {{300.f, Kind::Enemy, 0},
          {300.f, Kind::PowerUp, 0},
          {300.f, Kind::Duck, 0},
          {300.f, Kind::Npc, 0}},
         {Kind::Enemy, Kind::PowerUp, Kind::Duck, Kind::Npc}},
        {"nothing to sort", {}, {}},
    };
    for (const Case& c : cases) {
        // A failed case does not stop the loop; its label tells which one broke.
        EXPECT_EQ(kindsAfterSorting(c.listed), c.drawn) << c.what;
    }

    // Many enemies: sorted by the feet, equal feet by their index.
    std::vector<Entry> many;
    for (std::size_t i = 0; i < 50; ++i) {
        // The feet run 0, 7, 4, 1, 8, 5, 2, 9, 6, 3 and then repeat, so each of the ten values
        // occurs five times: 7, for example, at indices 1, 11, 21, 31 and 41.
        many.push_back({static_cast<float>((i * 37) % 10), Kind::Enemy, i});
    }
    draworder::sortByFeet(many);
    for (std::size_t i = 1; i < many.size(); ++i) {
        ASSERT_LE(many[i - 1].feetY, many[i].feetY);
        if (many[i - 1].feetY == many[i].feetY) {
            // Entries were added with rising indices, so a tie with a falling index here means the
            // sort is not stable.
            EXPECT_LT(many[i - 1].index, many[i].index);
        }
    }
}
