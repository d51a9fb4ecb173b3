// The shotgun, its pellets, the slimes' balls and shell packs in the running
// game, on open ground (a blank map) with no enemy but the ones a test puts
// down.
#include "GameProbe.hpp"
#include "GameTestSupport.hpp"

#include "app/VectorMath.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

using K = sf::Keyboard;
using Type = Enemy::Type;

namespace {

class GameProjectiles : public GamePlaying {
protected:
    void SetUp() override {
        GamePlaying::SetUp();
        GameProbe::tileMap(g()).newBlank(43, 43);
        enemies().clear();
    }
    Game& g() { return *game; }
    std::vector<Enemy>& enemies() { return GameProbe::enemies(*game); }
    std::vector<Game::Pellet>& pellets() { return GameProbe::pellets(*game); }
    std::vector<Game::SlimeBall>& balls() { return GameProbe::slimeBalls(*game); }
    Player& duck() { return GameProbe::player(*game); }

    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) g().update(dt);
    }
    Game::Pellet pelletAt(sf::Vector2f position, sf::Vector2f velocity) {
        Game::Pellet p;
        p.position = position;
        p.velocity = velocity;
        return p;
    }
    Game::SlimeBall ballAt(sf::Vector2f position, sf::Vector2f velocity) {
        Game::SlimeBall b;
        b.position = position;
        b.velocity = velocity;
        return b;
    }
};

TEST_F(GameProjectiles, AShotTakesOneShellAndFansOutFivePellets) {
    duck().setHasGun(true);
    duck().setAmmo(1);
    press(g(), K::F);
    ASSERT_EQ(pellets().size(), 5u);
    EXPECT_EQ(duck().getAmmo(), 0);
    EXPECT_FLOAT_EQ(GameProbe::shotCooldown(g()), 2.f);
    EXPECT_FLOAT_EQ(GameProbe::muzzleFlashTimer(g()), 0.1f);
    EXPECT_GE(duck().getRecoilSpeed(), 260.f);
    EXPECT_GT(GameProbe::camera(g()).getShakeTimer(), 0.f);
    for (const Game::Pellet& p : pellets()) {
        EXPECT_EQ(p.position, duck().getMuzzle());
        EXPECT_NEAR(vecmath::length(p.velocity), 560.f, 0.01f);
        EXPECT_GT(p.velocity.x, 0.f);  // the duck faces right
        EXPECT_EQ(p.radius, 5.f);
        EXPECT_EQ(p.life, 0.5f);
    }

    // Out of shells: F does nothing, not even the cooldown.
    frames(150);  // the cooldown, the recoil and the pellets are over
    ASSERT_TRUE(pellets().empty());
    press(g(), K::F);
    EXPECT_TRUE(pellets().empty());
    EXPECT_EQ(GameProbe::shotCooldown(g()), 0.f);
}

TEST_F(GameProjectiles, TheNextShotComesTwoSecondsAfterTheLast) {
    duck().setHasGun(true);
    duck().setAmmo(5);
    press(g(), K::F);
    frames(114);  // 1.9 s
    press(g(), K::F);
    EXPECT_EQ(duck().getAmmo(), 4);
    frames(12);  // 2.1 s
    press(g(), K::F);
    EXPECT_EQ(duck().getAmmo(), 3);
}

TEST_F(GameProjectiles, APelletFiredSidewaysDropsAboutOneHundredFifteenPixels) {
    pellets().push_back(pelletAt({300.f, 1000.f}, {560.f, 0.f}));
    sf::Vector2f last = pellets()[0].position;
    int framesFlown = 0;
    while (!pellets().empty() && framesFlown < 100) {
        last = pellets()[0].position;
        g().update(1.f / 60.f);
        ++framesFlown;
    }
    EXPECT_NEAR(last.y - 1000.f, 115.f, 10.f);
    EXPECT_NEAR(framesFlown, 30, 1);  // half a second
}

TEST_F(GameProjectiles, APelletEndsOnStoneAndAtTheWorldsEdge) {
    TileMap& map = GameProbe::tileMap(g());
    map.tiles[static_cast<std::size_t>(15) * map.width + 10] = TileMap::Stone;
    // 3 px left of the stone tile (x 640..704), flying into it.
    pellets().push_back(pelletAt({632.f, 15 * 64.f + 32.f}, {560.f, 0.f}));
    // Above the top edge of the world on the next step.
    pellets().push_back(pelletAt({1000.f, 7.f}, {0.f, -560.f}));
    g().update(1.f / 60.f);
    EXPECT_TRUE(pellets().empty());
}

TEST_F(GameProjectiles, APelletHitsOneEnemyFreezesTheWorldAndLeavesLoot) {
    const sf::Vector2f spot(700.f, 700.f);  // far from the duck
    enemies().emplace_back(Type::Skeleton, spot);
    enemies().emplace_back(Type::Skeleton, spot);
    pellets().push_back(pelletAt(spot, {1.f, 0.f}));
    g().update(1.f / 60.f);
    EXPECT_TRUE(pellets().empty());
    EXPECT_FALSE(enemies()[0].isAlive());
    EXPECT_TRUE(enemies()[1].isAlive());
    EXPECT_FLOAT_EQ(GameProbe::hitStopTimer(g()), 0.045f);
    EXPECT_GT(GameProbe::camera(g()).getShakeTimer(), 0.f);
    ASSERT_EQ(GameProbe::powerUps(g()).size(), 1u);
    EXPECT_LE(vecmath::distance(GameProbe::powerUps(g())[0].getPosition(), spot), 30.f);

    // The world stands still while the hit stop runs.
    const sf::Vector2f duckBefore = duck().getPosition();
    keys.press(K::D);
    g().update(0.02f);
    EXPECT_EQ(duck().getPosition(), duckBefore);
}

TEST_F(GameProjectiles, TheSecondPelletPassesTheSkeletonTheFirstKilled) {
    const sf::Vector2f spot(700.f, 700.f);
    enemies().emplace_back(Type::Skeleton, spot);
    pellets().push_back(pelletAt(spot, {1.f, 0.f}));
    pellets().push_back(pelletAt(spot + sf::Vector2f(0.f, 3.f), {1.f, 0.f}));
    g().update(1.f / 60.f);
    EXPECT_FALSE(enemies()[0].isAlive());
    ASSERT_EQ(pellets().size(), 1u);  // the second flies on
    EXPECT_TRUE(pellets()[0].alive);
}

TEST_F(GameProjectiles, ABruteSurvivesAPelletAndIsKnockedBack) {
    const sf::Vector2f spot(700.f, 700.f);
    enemies().emplace_back(Type::Brute, spot);
    pellets().push_back(pelletAt(spot - sf::Vector2f(20.f, 0.f), {1.f, 0.f}));
    g().update(1.f / 60.f);
    const Enemy& brute = enemies()[0];
    EXPECT_TRUE(brute.isAlive());
    EXPECT_EQ(brute.getHp(), 2);
    EXPECT_NEAR(brute.getPosition().x, spot.x + 90.f, 0.5f);
    EXPECT_TRUE(GameProbe::powerUps(g()).empty());
}

TEST_F(GameProjectiles, AKnockBackStopsAtTheWallInsteadOfBuryingTheBrute) {
    // A brute just above the bottom row of stone (it starts at y 2688), hit
    // from above: thrown 90 px down it would sit in the rock, out of reach.
    const sf::Vector2f spot(1000.f, 2650.f);
    enemies().emplace_back(Type::Brute, spot);
    pellets().push_back(pelletAt(spot - sf::Vector2f(0.f, 20.f), {0.f, 1.f}));
    g().update(1.f / 60.f);
    const Enemy& brute = enemies()[0];
    ASSERT_TRUE(brute.isAlive());
    EXPECT_FALSE(GameProbe::tileMap(g()).squareTouchesSolid(brute.getPosition(), 30.f));
    EXPECT_GT(brute.getPosition().y, spot.y);  // still thrown back, up to the wall
    EXPECT_EQ(brute.getPosition().x, spot.x);
}

TEST_F(GameProjectiles, AWalkerBrushingTheRockIsNotThrownIntoIt) {
    // Rock in every column left of x 1024; the boss stands brushing it by a
    // pixel, as in a tight pocket. Every spot of a 90 px throw to the left
    // touches the rock, so it stays where it stood, not deep in the stone.
    TileMap& map = GameProbe::tileMap(g());
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < 16; ++x)
            map.collisionOverrides[static_cast<std::size_t>(y * map.width + x)] = 1;
    }
    const sf::Vector2f spot(1024.f + 29.f, 1500.f);
    enemies().emplace_back(Type::Boss, spot);
    pellets().push_back(pelletAt(spot + sf::Vector2f(20.f, 0.f), {-1.f, 0.f}));
    g().update(1.f / 60.f);
    const Enemy& boss = enemies()[0];
    ASSERT_TRUE(boss.isAlive());
    ASSERT_LT(boss.getHp(), boss.getMaxHp());
    EXPECT_EQ(boss.getPosition(), spot);
}

TEST_F(GameProjectiles, ASlimeFiresAtAPointFortyPixelsAboveTheDuck) {
    GameProbe::introDone(g()) = true;
    const sf::Vector2f feet = duck().getPosition();
    enemies().emplace_back(Type::Slime, feet + sf::Vector2f(300.f, 0.f));
    const sf::Vector2f muzzle = enemies()[0].getMuzzle();
    g().update(1.f / 60.f);
    ASSERT_EQ(balls().size(), 1u);
    const sf::Vector2f aim = sf::Vector2f(feet.x, feet.y - 40.f) - muzzle;
    const sf::Vector2f expected = aim / vecmath::length(aim) * 260.f;
    EXPECT_NEAR(balls()[0].velocity.x, expected.x, 0.5f);
    EXPECT_NEAR(balls()[0].velocity.y, expected.y, 0.5f);
    EXPECT_EQ(balls()[0].radius, 12.f);
}

TEST_F(GameProjectiles, ABallAimedAtTheStandingDuckFliesOverItWhenItCrouches) {
    GameProbe::introDone(g()) = true;
    const sf::Vector2f feet = duck().getPosition();
    const float health = duck().getHealth();

    keys.press(K::LControl);
    frames(50);  // the crouch needs 0.7 s of holding
    ASSERT_TRUE(duck().isCrouching());
    balls().push_back(ballAt(feet + sf::Vector2f(60.f, -40.f), {-260.f, 0.f}));
    frames(40);
    EXPECT_EQ(duck().getHealth(), health);
    ASSERT_EQ(balls().size(), 1u);
    EXPECT_LT(balls()[0].position.x, feet.x - 60.f);  // it flew on past

    keys.release(K::LControl);
    frames(10);
    ASSERT_FALSE(duck().isCrouching());
    balls().clear();
    balls().push_back(ballAt(feet + sf::Vector2f(60.f, -40.f), {-260.f, 0.f}));
    frames(20);
    EXPECT_TRUE(balls().empty());
    EXPECT_EQ(duck().getHealth(), health - 1.f);
}

TEST_F(GameProjectiles, AShieldedDuckSwallowsABallUnhurt) {
    GameProbe::introDone(g()) = true;
    const sf::Vector2f feet = duck().getPosition();
    const float health = duck().getHealth();
    duck().setInvulnerable(2.f);
    balls().push_back(ballAt(feet + sf::Vector2f(40.f, -40.f), {-260.f, 0.f}));
    frames(15);
    EXPECT_TRUE(balls().empty());
    EXPECT_EQ(duck().getHealth(), health);
}

TEST_F(GameProjectiles, ShellPacksFillUpToThirtyAndAFullDuckLeavesThemLying) {
    struct Case {
        int ammo;
        float distance;
        int after;
        bool taken;
    };
    const Case cases[] = {
        {29, 10.f, 30, true}, {0, 27.f, 3, true}, {5, 28.f, 5, false}, {30, 0.f, 30, false}};
    for (const Case& c : cases) {
        GameProbe::ammoDrops(g()).clear();
        duck().setAmmo(c.ammo);
        Game::AmmoDrop drop;
        drop.position = duck().getPosition() + sf::Vector2f(c.distance, 0.f);
        GameProbe::ammoDrops(g()).push_back(drop);
        g().update(1.f / 60.f);
        EXPECT_EQ(duck().getAmmo(), c.after) << c.ammo << " at " << c.distance;
        EXPECT_EQ(GameProbe::ammoDrops(g()).empty(), c.taken) << c.ammo << " at " << c.distance;
    }
    ASSERT_EQ(GameProbe::ammoDrops(g()).size(), 1u);
    EXPECT_GT(GameProbe::ammoDrops(g())[0].age, 0.f);  // it bobs while it lies
}

TEST_F(GameProjectiles, BallsShellsAndTheShotAreDrawnInTheWorld) {
    duck().setHasGun(true);
    duck().setAmmo(3);
    press(g(), K::F);
    const sf::Vector2f centre = g().getCamera().getView().getCenter();
    const sf::Vector2f ballSpot = centre + sf::Vector2f(200.f, 100.f);
    balls().push_back(ballAt(ballSpot, {0.f, 0.f}));
    Game::AmmoDrop drop;
    drop.position = centre + sf::Vector2f(-200.f, 100.f);
    GameProbe::ammoDrops(g()).push_back(drop);
    g().render();
    sf::Texture shot;
    ASSERT_TRUE(shot.create(1280, 720));
    shot.update(g().getWindow());
    const sf::Image image = shot.copyToImage();
    // The ball's green fill at its centre (the view is 1280 x 720 on screen).
    EXPECT_EQ(image.getPixel(640 + 200, 360 + 100), sf::Color(120, 220, 90));
}

}  // namespace
