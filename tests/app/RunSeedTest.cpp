// One seed per run: the same seed and the same input at a fixed frame step
// give the same run; another seed gives another run; the run after R follows
// from the one before.
#include "app/GameProbe.hpp"
#include "app/GameTestSupport.hpp"
#include "gameplay/RunRandom.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

constexpr float kStep = 1.f / 60.f;

// Everything chance decides in a run, written out exactly.
std::string snapshot(Game& g) {
    std::ostringstream out;
    out.precision(9);
    const Player& duck = GameProbe::player(g);
    out << "duck " << duck.getPosition().x << ',' << duck.getPosition().y << " hp "
        << duck.getHealth() << " ammo " << duck.getAmmo() << '\n';
    const Collectible& plants = GameProbe::collectibles(g);
    for (int i = 0; i < plants.count(); ++i) {
        out << "plant " << plants.getPosition(i).x << ',' << plants.getPosition(i).y << ' '
            << plants.isCollected(i) << '\n';
    }
    for (const Enemy& e : GameProbe::enemies(g)) {
        out << "enemy " << static_cast<int>(e.getType()) << ' ' << e.getPosition().x << ','
            << e.getPosition().y << ' ' << e.getHp() << '\n';
    }
    for (const PowerUp& p : GameProbe::powerUps(g)) {
        out << "item " << static_cast<int>(p.getType()) << ' ' << p.getPosition().x << ','
            << p.getPosition().y << '\n';
    }
    for (const Game::Pellet& p : GameProbe::pellets(g)) {
        out << "pellet " << p.position.x << ',' << p.position.y << '\n';
    }
    return out.str();
}

class RunSeed : public GameFixture {
protected:
    // A run on `seed`: the enemies let out, then ten seconds of scripted
    // walking and shooting at a fixed step; the state it ends in.
    std::string play(std::uint32_t seed) {
        Game game("");
        focus(game);
        game.fixNextRunSeed(seed);
        game.startGame();
        EXPECT_EQ(game.getRunSeed(), seed);
        GameProbe::introDone(game) = true;
        GameProbe::player(game).setHasGun(true);
        GameProbe::player(game).setAmmo(20);
        const sf::Keyboard::Key walks[] = {sf::Keyboard::D, sf::Keyboard::S, sf::Keyboard::A,
                                           sf::Keyboard::W};
        for (int frame = 0; frame < 600; ++frame) {
            keys.releaseAll();
            if (frame % 150 < 120) keys.press(walks[(frame / 150) % 4]);
            else if (frame % 150 == 130) press(game, sf::Keyboard::F);
            game.update(kStep);
        }
        keys.releaseAll();
        return snapshot(game);
    }
};

}  // namespace

TEST_F(RunSeed, SameSeedSameRunOtherSeedOtherRun) {
    const std::string first = play(20261217u);
    EXPECT_EQ(play(20261217u), first);
    EXPECT_NE(play(20261218u), first);
}

// After R the next run starts on the seed derived from the last one, the
// same in every game started on the same seed.
TEST_F(RunSeed, RestartsFollowTheFirstSeed) {
    Game game("");
    game.fixNextRunSeed(5u);
    game.startGame();
    EXPECT_EQ(game.getRunSeed(), 5u);
    game.restart();
    EXPECT_EQ(game.getRunSeed(), RunRandom::nextRunSeed(5u));
    game.restart();
    EXPECT_EQ(game.getRunSeed(), RunRandom::nextRunSeed(RunRandom::nextRunSeed(5u)));
    EXPECT_NE(RunRandom::nextRunSeed(5u), 5u);
}

// Each user draws from its own engine: draws by one leave the others alone,
// and the same seed gives every user the same sequence again.
TEST(RunRandomTest, UsersDrawApart) {
    RunRandom::begin(99u);
    const std::uint32_t plantsFirst = RunRandom::engine(RunRandom::User::Plants)();
    const std::uint32_t shotgunFirst = RunRandom::engine(RunRandom::User::Shotgun)();
    RunRandom::begin(99u);
    for (int i = 0; i < 50; ++i) RunRandom::engine(RunRandom::User::Shotgun)();
    EXPECT_EQ(RunRandom::engine(RunRandom::User::Plants)(), plantsFirst);
    EXPECT_EQ(RunRandom::seed(), 99u);
    RunRandom::begin(99u);
    EXPECT_EQ(RunRandom::engine(RunRandom::User::Shotgun)(), shotgunFirst);
    EXPECT_NE(plantsFirst, shotgunFirst);
}

TEST(RunRandomTest, ParseTable) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"0", 0u},   {"17", 17u},        {"4294967295", 4294967295u},
        {"004", 4u}, {"4294967296", {}}, {"12345678901", {}},
        {"-3", {}},  {"+3", {}},         {"", {}},
        {"3.5", {}}, {"0x10", {}},       {" 1", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RunRandom::parse(c.text), c.expected) << c.text;
}
