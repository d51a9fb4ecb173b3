// The shotgun's blast, falling pellets, slime aim and the world's edge.

#include "gameplay/Projectiles.hpp"

#include "app/VectorMath.hpp"
#include "app/World.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

TEST(Shotgun, FiveEqualSpeedPelletsFanSevenHundredthsApart) {
    for (bool right : {true, false}) {
        std::mt19937 rng(11);
        const auto v = projectiles::shotgunVelocities(right, rng);
        for (const sf::Vector2f& p : v) EXPECT_NEAR(vecmath::length(p), 560.f, 0.01f);
        // Every pellet heads the way the duck faces, within the fan and its
        // jitter (0.14 + 0.05 rad of the facing direction).
        for (const sf::Vector2f& p : v) {
            // Mirroring x for a duck facing left measures both directions from the facing
            // direction and keeps atan2 away from its jump between pi and -pi.
            const float ahead = right ? p.x : -p.x;
            EXPECT_GT(ahead, 0.f);
            EXPECT_LE(std::abs(std::atan2(p.y, ahead)), 0.14f + 0.05f + 1e-5f);
        }
    }
}

TEST(Shotgun, EachPelletsAngleIsItsPlaceInTheFanPlusItsJitter) {
    // Pellet i (-2..2) flies at i / 5 x 0.35 rad from the facing direction,
    // plus (r / 100 - 0.5) x 0.1 for the generator's next output r mod 100.
    for (bool right : {true, false}) {
        // Two generators with the same seed give the same outputs, so replay shows what the blast
        // drew. This holds only while the code draws once per pellet, in order from -2 to 2; an
        // extra draw would shift all later angles.
        std::mt19937 rng(5), replay(5);
        const auto v = projectiles::shotgunVelocities(right, rng);
        for (int i = -2; i <= 2; ++i) {
            const float r = static_cast<float>(replay() % 100u);
            // For i = -2 and r = 75 facing right this is -0.14 + 0.025 = -0.115 rad. The cast
            // matters: as integers, -2 / 5 would be 0 and the fan would close up.
            const float angle = (right ? 0.f : vecmath::kPi) + static_cast<float>(i) / 5.f * 0.35f +
                                (r / 100.f - 0.5f) * 0.1f;
            const sf::Vector2f p = v[static_cast<std::size_t>(i + 2)];
            EXPECT_NEAR(p.x, std::cos(angle) * 560.f, 0.01f) << i;
            EXPECT_NEAR(p.y, std::sin(angle) * 560.f, 0.01f) << i;
        }
    }
}

TEST(Shotgun, APelletFiredSidewaysDropsAboutOneHundredFifteenPixelsOverItsLife) {
    for (float dt : {1.f / 60.f, 1.f / 144.f, 0.05f}) {
        sf::Vector2f pos(0.f, 0.f), vel(560.f, 0.f);
        float life = projectiles::kPelletLife;
        for (;;) {
            // Life is reduced before the move, so the step in which it runs out does not move the
            // pellet.
            life -= dt;
            if (life <= 0.f) break;
            projectiles::fall(pos, vel, dt);
        }
        EXPECT_NEAR(pos.y, 115.f, 15.f) << "dt " << dt;
        // 280 px at 560 px/s is half a second of flight. One step of the coarsest dt covers 560 *
        // 0.05 = 28 px, so the margin of 30 allows for a step more or less.
        EXPECT_NEAR(pos.x, 280.f, 30.f) << "dt " << dt;
        // Falling changes the vertical speed and leaves the horizontal speed exactly as it was.
        EXPECT_EQ(vel.x, 560.f);
    }
}

TEST(Projectiles, LeavingTheWorldCountsTheRadius) {
    // The size is static and outlives the test, so it is reset after the loop. The loop uses
    // EXPECT, which carries on after a failure, so the reset is still reached.
    World::setSize(1000.f, 800.f);
    struct Case {
        sf::Vector2f c;
        bool out;
    };
    // A ball that just touches the edge is still inside: with radius 5, x = 5 reaches exactly 0
    // and x = 995 exactly 1000. Anything beyond that is out.
    const Case cases[] = {
        {{5.f, 400.f}, false},   {{4.9f, 400.f}, true},  {{995.f, 400.f}, false},
        {{995.1f, 400.f}, true}, {{500.f, 5.f}, false},  {{500.f, 4.f}, true},
        {{500.f, 795.f}, false}, {{500.f, 796.f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(projectiles::leavesWorld(c.c, 5.f), c.out) << c.c.x << "," << c.c.y;
    }
    World::resetToDefaults();
    const sf::FloatRect sq = projectiles::squareAround({100.f, 50.f}, 12.f);
    EXPECT_EQ(sq, sf::FloatRect(88.f, 38.f, 24.f, 24.f));
}

TEST(SlimeBalls, AimedFortyPixelsAboveTheFeetAtTwoHundredSixty) {
    // The feet are at (500, 540), so the aim point is (500, 500), level with the slime, and the
    // shot flies straight right. In the second case the aim point (100, 100) lies on the diagonal,
    // so both parts are equal, about 184 each.
    const auto v = projectiles::slimeBallVelocity({500.f, 540.f}, {200.f, 500.f});
    ASSERT_TRUE(v.has_value());
    EXPECT_NEAR(v->x, 260.f, 0.01f);
    EXPECT_NEAR(v->y, 0.f, 0.01f);
    const auto diag = projectiles::slimeBallVelocity({100.f, 140.f}, {0.f, 0.f});
    ASSERT_TRUE(diag.has_value());
    EXPECT_NEAR(vecmath::length(*diag), 260.f, 0.01f);
    EXPECT_NEAR(diag->x, diag->y, 0.01f);
    // Standing on the aim point (within 1 px) fires nothing.
    EXPECT_FALSE(projectiles::slimeBallVelocity({10.f, 50.f}, {10.5f, 10.5f}).has_value());
    // The aim point is (10, 10). The shot above starts about 0.71 px from it and has no usable
    // direction; this one starts exactly 1 px away, which is enough to fire.
    EXPECT_TRUE(projectiles::slimeBallVelocity({10.f, 50.f}, {11.f, 10.f}).has_value());
}

TEST(Shells, PacksStopAtThirty) {
    struct Case {
        int ammo;
        int after;
    };
    // A pack holds 3 shells, but the total stops at 30: from 27 all three fit, from 29 only one
    // does.
    const Case cases[] = {{0, 3}, {26, 29}, {27, 30}, {29, 30}};
    for (const Case& c : cases) {
        EXPECT_TRUE(projectiles::takesShells(c.ammo)) << c.ammo;
        EXPECT_EQ(projectiles::shellsAfterPack(c.ammo), c.after) << c.ammo;
    }
    EXPECT_FALSE(projectiles::takesShells(30));  // a full duck leaves the pack lying
}

}  // namespace
