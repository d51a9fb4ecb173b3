// Enemies in the running game: who is spawned where on each level, the boss,
// the duck against walls, water and the NPC, enemies asleep until the NPC's
// introduction, and a dash through a row of them.
#include "GameProbe.hpp"
#include "GameTestSupport.hpp"

#include "app/VectorMath.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

using K = sf::Keyboard;
using Type = Enemy::Type;

namespace {

class GameEnemies : public GamePlaying {
protected:
    Game& g() { return *game; }
    std::vector<Enemy>& enemies() { return GameProbe::enemies(*game); }
    Player& duck() { return GameProbe::player(*game); }
    TileMap& map() { return GameProbe::tileMap(*game); }

    int count(Type type) {
        int n = 0;
        for (const Enemy& e : enemies()) n += e.getType() == type;
        return n;
    }

    // Every enemy keeps away from the duck and the NPC, out of sight, inside
    // the world and, unless it flies, off the walls.
    void expectFairSpawns(float minDist) {
        const sf::Vector2f npc = GameProbe::npc(*game).getPosition();
        for (const Enemy& e : enemies()) {
            const sf::Vector2f p = e.getPosition();
            EXPECT_GE(vecmath::distance(p, duck().getPosition()), minDist);
            EXPECT_GE(vecmath::distance(p, npc), minDist);
            EXPECT_FALSE(g().isVisibleToPlayer(p));
            EXPECT_TRUE(World::contains(p, 36.f));
            if (!e.isFlying()) {
                EXPECT_FALSE(map().squareTouchesSolid(p, 36.f));
            }
        }
    }

    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) g().update(dt);
    }
};

TEST_F(GameEnemies, ANewGameHasTheFieldsCrowdOutOfSight) {
    ASSERT_EQ(enemies().size(), 30u);
    for (int i = 0; i < 26; ++i) EXPECT_EQ(enemies()[i].getType(), Type::Skeleton) << i;
    for (int i = 26; i < 30; ++i) EXPECT_EQ(enemies()[i].getType(), Type::Brute) << i;
    expectFairSpawns(260.f);
}

TEST_F(GameEnemies, EachLevelSpawnsItsOwnCrowd) {
    g().advanceLevel();
    EXPECT_EQ(count(Type::Skeleton), 34);
    EXPECT_EQ(count(Type::Brute), 16);
    expectFairSpawns(260.f);
    g().advanceLevel();
    EXPECT_EQ(count(Type::Skeleton), 28);
    EXPECT_EQ(count(Type::Brute), 14);
    EXPECT_EQ(count(Type::Bat), 12);
    EXPECT_EQ(count(Type::Slime), 6);
    EXPECT_EQ(enemies().size(), 60u);
    expectFairSpawns(260.f);
}

TEST_F(GameEnemies, AMapWithPlacedEnemiesGetsExactlyThose) {
    map().enemySpawns = {{1, {5, 6}}, {7, {8, 9}}, {-2, {10, 11}}, {2, {12, 13}}};
    g().spawnEnemies(3);
    ASSERT_EQ(enemies().size(), 4u);
    EXPECT_EQ(enemies()[0].getType(), Type::Brute);
    EXPECT_EQ(enemies()[1].getType(), Type::Slime);  // clamped: never a boss
    EXPECT_EQ(enemies()[2].getType(), Type::Skeleton);
    EXPECT_EQ(enemies()[3].getType(), Type::Bat);
    EXPECT_EQ(enemies()[0].getPosition(), Game::tileToWorldPos(5, 6));
}

TEST_F(GameEnemies, WithNoFreeGroundSpawningStillEnds) {
    for (auto& t : map().tiles) t = TileMap::Stone;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> distX(100.f, World::Width - 100.f);
    std::uniform_real_distribution<float> distY(100.f, World::Height - 100.f);
    EXPECT_EQ(g().findSpot(rng, distX, distY, 260.f, true),
              sf::Vector2f(World::Width * 0.5f, World::Height * 0.5f + 500.f));
    // Flyers need no free ground.
    const sf::Vector2f bat = g().findSpot(rng, distX, distY, 260.f, false);
    EXPECT_GE(vecmath::distance(bat, duck().getPosition()), 260.f);
    EXPECT_FALSE(g().isVisibleToPlayer(bat));
    // A full level's crowd on solid rock: every walker at the fallback point.
    g().spawnEnemies(1);
    EXPECT_EQ(enemies().size(), 30u);
    EXPECT_EQ(enemies()[0].getPosition(),
              sf::Vector2f(World::Width * 0.5f, World::Height * 0.5f + 500.f));
}

TEST_F(GameEnemies, TheEighthPlantBringsOneBossOfTheBiome) {
    g().onAllPlantsCollected();
    g().onAllPlantsCollected();
    EXPECT_EQ(count(Type::Boss), 1);
    const Enemy& boss = enemies().back();
    EXPECT_EQ(boss.getType(), Type::Boss);
    EXPECT_EQ(boss.getBossSheet(), 0);
    EXPECT_STREQ(boss.bossName(), "King Chomp");
    EXPECT_GE(vecmath::distance(boss.getPosition(), duck().getPosition()), 420.f);
    EXPECT_FLOAT_EQ(g().bossHpFraction(), 1.f);
    GameProbe::enemies(g()).back().takeHit();
    EXPECT_NEAR(g().bossHpFraction(), 29.f / 30.f, 1e-6f);
}

// ---------------------------------------------------------------------------
// The duck against the level

TEST_F(GameEnemies, TheDuckIsPushedOutOfTheNpcUnlessInFogForm) {
    const sf::FloatRect npcBox = GameProbe::npc(g()).getCollisionBox();
    const sf::Vector2f npc = GameProbe::npc(g()).getPosition();
    EXPECT_EQ(npcBox, sf::FloatRect(npc.x - 26.f, npc.y - 92.f, 52.f, 92.f));
    duck().setPosition(npc + sf::Vector2f(-40.f, 0.f));
    g().resolvePlayerCollision();
    EXPECT_FALSE(duck().getCollisionBox().intersects(npcBox));
    EXPECT_EQ(duck().getPosition(), npc + sf::Vector2f(-56.f, 0.f));

    duck().setFog(true);
    duck().setPosition(npc + sf::Vector2f(-40.f, 0.f));
    g().resolvePlayerCollision();
    EXPECT_EQ(duck().getPosition(), npc + sf::Vector2f(-40.f, 0.f));
}

TEST_F(GameEnemies, WaterStopsTheDuckExceptJustAfterAHop) {
    for (auto& t : map().tiles) t = TileMap::Grass;
    for (int y = 0; y < map().height; ++y) {
        map().tiles[static_cast<std::size_t>(y) * map().width + 10] = TileMap::Water;
    }
    const sf::Vector2f inRiver(650.f, 700.f);  // 40 px into the river
    GameProbe::jumpGraceTimer(g()) = 0.1f;
    duck().setPosition(inRiver);
    g().resolvePlayerCollision();
    EXPECT_EQ(duck().getPosition(), inRiver);
    GameProbe::jumpGraceTimer(g()) = 0.f;
    g().resolvePlayerCollision();
    EXPECT_EQ(duck().getPosition(), sf::Vector2f(610.f, 700.f));
}

// ---------------------------------------------------------------------------
// Enemies at play

TEST_F(GameEnemies, EnemiesSleepUntilTheIntroductionIsHeard) {
    enemies().clear();
    enemies().emplace_back(Type::Skeleton, duck().getPosition() + sf::Vector2f(150.f, -30.f));
    const sf::Vector2f start = enemies()[0].getPosition();
    frames(30);
    EXPECT_EQ(enemies()[0].getPosition(), start);
    // A dash through it does nothing yet.
    keys.press(K::D);
    press(g(), K::K);
    frames(20);
    keys.releaseAll();
    ASSERT_EQ(enemies().size(), 1u);
    EXPECT_TRUE(enemies()[0].isAlive());

    GameProbe::introDone(g()) = true;
    frames(30);
    EXPECT_NE(enemies()[0].getPosition(), start);
    EXPECT_TRUE(enemies()[0].isChasing());
}

TEST_F(GameEnemies, OnlyAwakeEnemiesAreDrawn) {
    // A brute right in the middle of the screen, drawn orange.
    enemies().clear();
    const sf::Vector2f centre = GameProbe::camera(g()).getView().getCenter();
    enemies().emplace_back(Type::Brute, centre + sf::Vector2f(200.f, 0.f));
    auto orangePixels = [&] {
        g().renderGame();
        const sf::Vector2u size = g().getWindow().getSize();
        sf::Texture shot;
        EXPECT_TRUE(shot.create(size.x, size.y));
        shot.update(g().getWindow());
        const sf::Image image = shot.copyToImage();
        int orange = 0;
        for (unsigned y = 0; y < size.y; ++y)
            for (unsigned x = 0; x < size.x; ++x) {
                const sf::Color c = image.getPixel(x, y);
                orange += c.r > 180 && c.g > 70 && c.g < 150 && c.b < 90 && c.r > c.g + 60;
            }
        return orange;
    };
    // (The duck's legs are orange too: what counts is what the brute adds.)
    const int asleep = orangePixels();
    GameProbe::introDone(g()) = true;
    EXPECT_GT(orangePixels(), asleep + 300);
}

TEST_F(GameEnemies, ADashKillsARowOfSkeletonsAndOnlyWoundsABrute) {
    enemies().clear();
    const sf::Vector2f feet = duck().getPosition();
    // The duck's box stands on its feet, an enemy's is centred on its own.
    for (float dx : {70.f, 120.f, 170.f}) {
        enemies().emplace_back(Type::Skeleton, feet + sf::Vector2f(dx, -30.f));
    }
    enemies().emplace_back(Type::Brute, feet + sf::Vector2f(100.f, -50.f));
    GameProbe::introDone(g()) = true;
    keys.press(K::D);
    press(g(), K::K);
    ASSERT_TRUE(duck().isDashing());
    int frame = 0;
    for (; frame < 12 && duck().isDashing(); ++frame) g().update(1.f / 60.f);
    keys.releaseAll();
    EXPECT_GT(GameProbe::camera(g()).getShakeTimer(), 0.f);

    int skeletons = 0;
    const Enemy* brute = nullptr;
    for (const Enemy& e : enemies()) {
        if (e.getType() == Type::Skeleton && e.isAlive()) ++skeletons;
        if (e.getType() == Type::Brute) brute = &e;
    }
    EXPECT_EQ(skeletons, 0);
    ASSERT_NE(brute, nullptr);
    EXPECT_TRUE(brute->isAlive());
    EXPECT_EQ(brute->getHp(), 2);  // one hit for the whole dash
    // Every kill leaves a pick-up behind; the dash may already have run over
    // some of them and bagged them.
    EXPECT_EQ(GameProbe::powerUps(g()).size() +
                  static_cast<std::size_t>(GameProbe::inventory(g()).total()),
              3u);
    // The dead are gone after the next frame.
    g().update(1.f / 60.f);
    EXPECT_EQ(count(Type::Skeleton), 0);
}

TEST_F(GameEnemies, AnAttackerNextToTheDuckHurtsIt) {
    enemies().clear();
    enemies().emplace_back(Type::Skeleton, duck().getPosition() + sf::Vector2f(50.f, 0.f));
    GameProbe::introDone(g()) = true;
    const float health = duck().getHealth();
    g().update(1.f / 60.f);
    EXPECT_FLOAT_EQ(duck().getHealth(), health - 1.f);
    EXPECT_GT(GameProbe::camera(g()).getShakeTimer(), 0.f);
    // The collision pass keeps it at least 48 px from the duck's feet.
    EXPECT_GE(vecmath::distance(enemies()[0].getPosition(), duck().getPosition()), 47.99f);
}

}  // namespace
