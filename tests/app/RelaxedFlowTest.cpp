// RELAXED in play: the OPTIONS page's MODE row, the first CLASSIC death's
// offer (once per profile), the retry of a lost level with what was brought
// into it, the level's fewer and farther enemies in waves, the weaker boss,
// the HUD's label, and the introduction that goes on where Escape left it.
#include "GameProbe.hpp"
#include "GameTestSupport.hpp"

#include "actors/PlayInput.hpp"
#include "app/ProfileFiles.hpp"
#include "app/VectorMath.hpp"
#include "support/Files.hpp"
#include "ui/OptionsPage.hpp"

#include <algorithm>
#include <optional>
#include <string>

using K = sf::Keyboard;

namespace {

class RelaxedFlowTest : public GameFixture {
protected:
    void TearDown() override {
        game.reset();
        GameFixture::TearDown();
    }
    // A game started anew (it reads the options file), then played in
    // `mode` when one is given.
    Game& newGame(std::optional<PlayMode> mode = std::nullopt) {
        game.reset();
        game = std::make_unique<Game>("");
        focus(*game);
        if (mode) chooseMode(*mode);
        return *game;
    }
    static void chooseMode(PlayMode mode) {
        Options options = PlayInput::options();
        options.setMode(mode);
        PlayInput::setOptions(options);
    }
    static void die(Game& g) {
        GameProbe::transitionTimer(g) = 0.f;
        GameProbe::player(g).takeDamage(100.f);
        g.update(0.016f);
        ASSERT_EQ(g.getScreen(), Game::Screen::Over);
    }
    static std::string optionsText() { return testsupport::readText(profilefiles::optionsFile()); }
    static int alive(Game& g) {
        const std::vector<Enemy>& all = GameProbe::enemies(g);
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [](const Enemy& e) { return e.isAlive(); }));
    }
    // The duck beside the NPC, within talking reach.
    static void besideNpc(Game& g) {
        GameProbe::player(g).setPosition(GameProbe::npc(g).getPosition() + sf::Vector2f(0.f, 60.f));
        ASSERT_TRUE(GameProbe::canTalk(g));
    }

    std::unique_ptr<Game> game;
};

int optionsRowNamed(const std::string& name) {
    for (int row = 0; row < OptionsPage::backRow(); ++row) {
        if (OptionsPage::label(row) == name) return row;
    }
    return -1;
}

TEST_F(RelaxedFlowTest, TheModeRowChoosesAndSavesTheWayOfPlaying) {
    newGame();
    const int row = optionsRowNamed("MODE");
    ASSERT_GE(row, 0);
    EXPECT_EQ(OptionsPage::value(row), "CLASSIC");
    OptionsPage::change(row, 1);
    EXPECT_EQ(OptionsPage::value(row), "RELAXED");
    EXPECT_NE(optionsText().find("mode=relaxed\n"), std::string::npos) << optionsText();
    // A new game reads it back; a level started now plays RELAXED.
    Game& g = newGame();
    EXPECT_EQ(PlayInput::options().mode(), PlayMode::Relaxed);
    g.startGame();
    EXPECT_EQ(g.getLevelMode(), PlayMode::Relaxed);
    OptionsPage::change(row, -1);
    EXPECT_EQ(OptionsPage::value(row), "CLASSIC");
}

// The first CLASSIC death offers RELAXED once; M takes it, and Enter then
// plays the level again in RELAXED. A later death in a new game asks no more.
TEST_F(RelaxedFlowTest, TheFirstDeathOffersRelaxedOnce) {
    Game& g = newGame();
    g.startGame();
    EXPECT_EQ(g.getLevelMode(), PlayMode::Classic);
    die(g);
    EXPECT_TRUE(g.relaxedOffered());
    EXPECT_FALSE(g.retryOffered());  // CLASSIC has no retry
    EXPECT_NE(optionsText().find("relaxed_offered=yes"), std::string::npos);
    press(g, K::Return);  // nothing yet
    EXPECT_EQ(g.getScreen(), Game::Screen::Over);
    press(g, K::M);
    EXPECT_EQ(PlayInput::options().mode(), PlayMode::Relaxed);
    EXPECT_NE(optionsText().find("mode=relaxed"), std::string::npos);
    EXPECT_TRUE(g.retryOffered());
    press(g, K::Return);
    ASSERT_EQ(g.getScreen(), Game::Screen::Playing);
    EXPECT_EQ(g.getLevel(), 1);
    EXPECT_EQ(g.getLevelMode(), PlayMode::Relaxed);

    // Another profile setting of CLASSIC, a death in a new game: no offer.
    Game& again = newGame(PlayMode::Classic);
    again.startGame();
    die(again);
    EXPECT_FALSE(again.relaxedOffered());
    press(again, K::M);
    EXPECT_EQ(PlayInput::options().mode(), PlayMode::Classic);
}

// A RELAXED death on level 3 is retried on level 3 with the hearts, gun,
// shells and items brought into it; its enemies and plants are active at
// once, and the first E at the NPC is the introduction again.
TEST_F(RelaxedFlowTest, ALostLevelIsRetriedWithWhatWasBroughtIntoIt) {
    Game& g = newGame(PlayMode::Relaxed);
    g.startGame();
    Player& duck = GameProbe::player(g);
    duck.setHasGun(true);
    duck.setWeapon(Player::Weapon::Shotgun);
    duck.setAmmo(14);
    duck.restoreHearts(3, 6);
    GameProbe::inventory(g).add(PowerUp::Type::Ghost);
    g.advanceLevel();
    duck.restoreHearts(3, 6);
    g.advanceLevel();
    ASSERT_EQ(g.getLevel(), 3);
    // Spent and lost in the level, then killed.
    duck.setAmmo(2);
    GameProbe::inventory(g).clear();
    die(g);
    EXPECT_TRUE(g.retryOffered());
    EXPECT_FALSE(g.relaxedOffered());  // RELAXED already
    press(g, K::Return);
    ASSERT_EQ(g.getScreen(), Game::Screen::Playing);
    EXPECT_EQ(g.getLevel(), 3);
    EXPECT_EQ(g.getLevelMode(), PlayMode::Relaxed);
    const Player& back = g.getPlayer();
    EXPECT_EQ(back.getMaxHearts(), 6);
    EXPECT_EQ(back.getHealth(), 5.f);  // the three brought in and the level's two
    EXPECT_TRUE(back.hasGun());
    EXPECT_EQ(back.getAmmo(), 14);
    EXPECT_EQ(GameProbe::inventory(g).count(PowerUp::Type::Ghost), 1);
    // Active from the start: the plants show, the enemies move.
    EXPECT_TRUE(GameProbe::introDone(g));
    GameProbe::transitionTimer(g) = 0.f;
    g.update(0.016f);
    EXPECT_TRUE(GameProbe::collectibles(g).isActive());
    // The first E plays the introduction once more, a later one the topics.
    besideNpc(g);
    press(g, K::E);
    EXPECT_EQ(GameProbe::talkState(g), Game::TalkState::Intro);
    for (int i = 0; i < 40 && GameProbe::talkState(g) == Game::TalkState::Intro; ++i) {
        GameProbe::dialogue(g).skip();
        press(g, K::E);
    }
    EXPECT_EQ(GameProbe::talkState(g), Game::TalkState::None);
    press(g, K::E);
    EXPECT_EQ(GameProbe::talkState(g), Game::TalkState::Topics);
}

TEST_F(RelaxedFlowTest, ARelaxedLevelHasFewerEnemiesFartherOffInWaves) {
    for (const PlayMode mode : {PlayMode::Classic, PlayMode::Relaxed}) {
        Game& g = newGame(mode);
        g.fixNextRunSeed(5);
        g.startGame();
        const bool relaxed = mode == PlayMode::Relaxed;
        SCOPED_TRACE(relaxed ? "relaxed" : "classic");
        const int total = alive(g);
        EXPECT_EQ(total, relaxed ? 18 : 30);
        const sf::Vector2f start = g.getPlayer().getPosition();
        const sf::Vector2f npc = GameProbe::npc(g).getPosition();
        int asleep = 0;
        for (const Enemy& e : GameProbe::enemies(g)) {
            EXPECT_GE(vecmath::distance(e.getPosition(), start), g.rules().spawnDistance);
            EXPECT_GE(vecmath::distance(e.getPosition(), npc), g.rules().spawnDistance);
            EXPECT_EQ(e.getStrikeWindUp(), relaxed ? 0.35f : 0.f);
            asleep += e.isAsleep() ? 1 : 0;
        }
        EXPECT_EQ(asleep, relaxed ? total : 0);
        g.update(0.016f);
        EXPECT_EQ(GameProbe::hud(g).showsRelaxed(), relaxed);
        // The boss comes with the eighth plant, weaker in RELAXED.
        g.onAllPlantsCollected();
        const Enemy& boss = GameProbe::enemies(g).back();
        ASSERT_EQ(boss.getType(), Enemy::Type::Boss);
        EXPECT_EQ(boss.getMaxHp() < 30, relaxed);
        EXPECT_FALSE(boss.isAsleep());

        // Once the introduction is heard, the waves wake one after another,
        // but none while the duck talks.
        GameProbe::introDone(g) = true;
        if (relaxed) {
            GameProbe::talkState(g) = Game::TalkState::Topics;
            for (int i = 0; i < 60 * 30; ++i) g.update(1.f / 60.f);
            const auto& all = GameProbe::enemies(g);
            EXPECT_EQ(
                std::count_if(all.begin(), all.end(), [](const Enemy& e) { return e.isAsleep(); }),
                asleep);
            GameProbe::talkState(g) = Game::TalkState::None;
        }
        for (int i = 0; i < 60 * 140 && relaxed; ++i) {
            GameProbe::player(g).setPosition(start);  // out of the sleepers' way
            GameProbe::player(g).restoreHearts(5, 5);
            g.update(1.f / 60.f);
        }
        for (const Enemy& e : GameProbe::enemies(g)) EXPECT_FALSE(e.isAsleep());
    }
}

TEST_F(RelaxedFlowTest, EscapePausesTheIntroductionInRelaxedOnly) {
    for (const PlayMode mode : {PlayMode::Classic, PlayMode::Relaxed}) {
        Game& g = newGame(mode);
        g.startGame();
        SCOPED_TRACE(mode == PlayMode::Relaxed ? "relaxed" : "classic");
        besideNpc(g);
        press(g, K::E);
        ASSERT_EQ(GameProbe::talkState(g), Game::TalkState::Intro);
        const std::string first = GameProbe::npc(g).currentLine();
        for (int i = 0; i < 2; ++i) {
            GameProbe::dialogue(g).skip();
            press(g, K::E);
        }
        const std::string third = GameProbe::npc(g).currentLine();
        ASSERT_NE(third, first);
        press(g, K::Escape);
        ASSERT_EQ(GameProbe::talkState(g), Game::TalkState::None);
        EXPECT_FALSE(g.isPaused());
        press(g, K::E);
        EXPECT_EQ(GameProbe::npc(g).currentLine(), mode == PlayMode::Relaxed ? third : first);
    }
}

// A slime in range but below the screen's edge: CLASSIC's fires at the duck,
// RELAXED's holds its ball until it is on the screen.
TEST_F(RelaxedFlowTest, RelaxedSlimesShootOnlyFromTheScreen) {
    for (const PlayMode mode : {PlayMode::Classic, PlayMode::Relaxed}) {
        Game& g = newGame(mode);
        g.startGame();
        SCOPED_TRACE(mode == PlayMode::Relaxed ? "relaxed" : "classic");
        GameProbe::introDone(g) = true;
        GameProbe::transitionTimer(g) = 0.f;
        const sf::Vector2f duck = g.getPlayer().getPosition();
        std::vector<Enemy>& enemies = GameProbe::enemies(g);
        enemies.clear();
        enemies.emplace_back(Enemy::Type::Slime, duck + sf::Vector2f(0.f, 430.f));
        enemies.back().setStrikeWindUp(g.rules().strikeWindUp, g.rules().missRecovery);
        ASSERT_FALSE(g.isVisibleToPlayer(enemies.back().getPosition()));
        for (int i = 0; i < 60; ++i) {
            GameProbe::player(g).setPosition(duck);
            g.update(1.f / 60.f);
        }
        EXPECT_EQ(GameProbe::slimeBalls(g).empty(), mode == PlayMode::Relaxed);
    }
}

}  // namespace
