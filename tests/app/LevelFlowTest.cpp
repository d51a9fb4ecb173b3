// The level flow in a real game: restarting, advancing through the biomes to
// the win, map files chosen on the command line or from the console, plants
// and items as the frame update and the keys run them.
#include "GameProbe.hpp"
#include "GameTestSupport.hpp"

#include "support/StderrCapture.hpp"
#include "support/TempFolder.hpp"
#include "world/MapIO.hpp"

#include "app/VectorMath.hpp"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using K = sf::Keyboard;

namespace {

// A 20 x 20 map file of `biome`: grass inside a stone ring.
void writeMap(const std::string& path, TileMap::Biome biome) {
    TileMap map{TileMap::Headless{}};
    map.newBlank(20, 20);
    map.biome = biome;
    // A failed ASSERT only returns from this helper. The calling test is marked as failed but runs
    // on with no file at the path.
    ASSERT_TRUE(MapIO::save(path, map));
}

}  // namespace

// A bare name gets the maps/ folder, while a slash or backslash anywhere keeps the name's own
// folder. The extension is added unless the name already ends in exactly ".zarvi". The check
// respects case, so "castle.ZARVI" gets a second one, and an empty name ends up as the same path
// as ".zarvi".
TEST(LevelRules, ConsoleMapNames) {
    struct Case {
        std::string name, file;
    };
    const Case cases[] = {
        {"castle", "maps/castle.zarvi"},
        {"castle.zarvi", "maps/castle.zarvi"},
        {"my/castle", "my/castle.zarvi"},
        {"my\\castle.zarvi", "my\\castle.zarvi"},
        {"/abs/castle", "/abs/castle.zarvi"},
        {"castle.ZARVI", "maps/castle.ZARVI.zarvi"},
        {".zarvi", "maps/.zarvi"},
        {"", "maps/.zarvi"},
        {"a.zarvi.txt", "maps/a.zarvi.txt.zarvi"},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it. The name is
    // printed because the expected file alone does not always tell the rows apart.
    for (const Case& c : cases) EXPECT_EQ(Game::mapFileForName(c.name), c.file) << c.name;
}

// Holds the one game each test drives. Most tests go through start(); those that need the title
// screen, or want to capture what startGame() prints, build the Game themselves.
class LevelFlow : public GameFixture {
protected:
    // With an empty path the levels use the game's own biomes; with a file, that map is played on
    // every level. The ASSERT leaves only start(), so a test goes on after a failure here, with
    // game already set.
    void start(const std::string& mapPath = "") {
        game = std::make_unique<Game>(mapPath);
        game->startGame();
        ASSERT_EQ(game->getScreen(), Game::Screen::Playing);
    }
    void TearDown() override { game.reset(); }

    std::unique_ptr<Game> game;
};

TEST_F(LevelFlow, EveryLevelGetsItsBiomeOnPlantsHudAndNpc) {
    start();
    Game& g = *game;
    struct Case {
        int level;
        TileMap::Biome biome;
    };
    const Case cases[] = {{1, TileMap::Fields}, {2, TileMap::Desert}, {3, TileMap::Cave}};
    for (const Case& c : cases) {
        // Level 1 is what start() leaves behind. The later rows advance the same game without a
        // restart, so each biome has to replace the one before it.
        if (c.level > 1) g.advanceLevel();
        ASSERT_EQ(g.getLevel(), c.level);
        // The biome is held in several places, and the NPC goes by the level number instead. Each
        // is read on its own, since one left behind would show the old look on the new level.
        EXPECT_EQ(GameProbe::tileMap(g).getBiome(), c.biome);
        EXPECT_EQ(GameProbe::collectibles(g).getBiome(), c.biome);
        EXPECT_EQ(GameProbe::hud(g).getBiome(), c.biome);
        EXPECT_EQ(GameProbe::npc(g).getScene(), c.level);
        // Fresh plants, hidden until the NPC has spoken.
        EXPECT_EQ(GameProbe::collectibles(g).collectedCount(), 0);
        EXPECT_FALSE(GameProbe::collectibles(g).isActive());
        for (int i = 0; i < Collectible::kPlantCount; ++i) {
            const sf::Vector2f p = GameProbe::collectibles(g).getPosition(i);
            // The world's size belongs to the current map, so the centre is worked out again on
            // each level. 320 px is five tiles of 64 px, which keeps plants away from where the
            // duck stands after an advance.
            EXPECT_GE(std::hypot(p.x - World::Width / 2.f, p.y - World::Height / 2.f), 320.f);
        }
    }
}

TEST_F(LevelFlow, TheDesertSkinKeepsTheShotgunAndTheBagCarriesOver) {
    start();
    Game& g = *game;
    // The reference is taken once and read after both advances, so advanceLevel() has to keep this
    // Player usable and must not reset its gun or ammo.
    Player& duck = GameProbe::player(g);
    duck.setHasGun(true);
    duck.setAmmo(7);
    GameProbe::inventory(g).add(PowerUp::Type::Ghost);
    g.advanceLevel();
    EXPECT_EQ(g.getLevel(), 2);
    EXPECT_TRUE(duck.hasGun());
    EXPECT_EQ(duck.getAmmo(), 7);
    EXPECT_EQ(GameProbe::inventory(g).count(PowerUp::Type::Ghost), 1);
    g.advanceLevel();
    EXPECT_EQ(g.getLevel(), 3);
    EXPECT_TRUE(duck.hasGun());
}

TEST_F(LevelFlow, LevelThreeAdvancesToTheWinAndLeavesTheLevelAsItIs) {
    start();
    Game& g = *game;
    g.advanceLevel();
    g.advanceLevel();
    // One plant taken makes the count 1. A level built again would put it back to 0, so the count
    // below shows whether the win touched the level.
    GameProbe::collectibles(g).forceCollect(2);
    const sf::Vector2f plant = GameProbe::collectibles(g).getPosition(4);
    // Zeroed by hand because the two advances before may have left the banner running. A value
    // above 0 afterwards can then only come from the third advance.
    GameProbe::transitionTimer(g) = 0.f;
    g.advanceLevel();
    EXPECT_TRUE(GameProbe::won(g));
    EXPECT_EQ(g.getLevel(), 3);
    EXPECT_EQ(GameProbe::tileMap(g).getBiome(), TileMap::Cave);
    EXPECT_EQ(GameProbe::collectibles(g).collectedCount(), 1);
    EXPECT_EQ(GameProbe::collectibles(g).getPosition(4), plant);
    EXPECT_EQ(GameProbe::transitionTimer(g), 0.f);  // no banner for the win
    // advanceLevel() has already set the won flag. The screen is read after one more frame, and R
    // below depends on the end screen being up.
    g.update(0.016f);
    EXPECT_EQ(g.getScreen(), Game::Screen::Over);

    // R on the end screen: level 1 again, everything fresh.
    press(g, K::R);
    EXPECT_EQ(g.getLevel(), 1);
    EXPECT_FALSE(GameProbe::won(g));
    EXPECT_EQ(g.getScreen(), Game::Screen::Playing);
    EXPECT_EQ(GameProbe::tileMap(g).getBiome(), TileMap::Fields);
    EXPECT_EQ(GameProbe::npc(g).getScene(), 1);
    EXPECT_EQ(GameProbe::collectibles(g).collectedCount(), 0);
}

TEST_F(LevelFlow, RestartEmptiesTheLevelAndTheBag) {
    start();
    Game& g = *game;
    // Starting from level 2 makes the return to level 1 and to the fields HUD visible. On level 1
    // both checks would pass even if restart() did nothing.
    g.advanceLevel();
    GameProbe::inventory(g).add(PowerUp::Type::Heart);
    // No frame runs between this line and restart(), so the duck cannot pick the item up and the
    // empty list below is the work of restart() alone.
    GameProbe::powerUps(g).emplace_back(PowerUp::Type::Weed, sf::Vector2f(100.f, 100.f));
    GameProbe::allPlantsCollected(g) = true;
    GameProbe::fogActive(g) = true;
    GameProbe::introDone(g) = true;
    g.restart();
    EXPECT_EQ(g.getLevel(), 1);
    EXPECT_TRUE(GameProbe::inventory(g).isEmpty());
    EXPECT_TRUE(GameProbe::powerUps(g).empty());
    EXPECT_FALSE(GameProbe::allPlantsCollected(g));
    EXPECT_FALSE(GameProbe::fogActive(g));
    EXPECT_FALSE(GameProbe::introDone(g));
    EXPECT_EQ(GameProbe::hud(g).getBiome(), TileMap::Fields);
}

// R on the end screen starts a run exactly like a fresh game: every member a
// run owns is put away from its start value, and after R each one reads as it
// did right after START. (A speed potion's 2 s item cooldown once outlived a
// death and showed on the new run's empty inventory panel.)
TEST_F(LevelFlow, RestartStartsEveryPerRunMemberOverAsAFreshGameHasIt) {
    using P = GameProbe;
    // One row for each member of a run: moveAway gives it a value a fresh game does not have, and
    // read turns it into a float. Flags, enums, counts and timers can then share one list of start
    // values. A new per-run member needs a row here to be covered.
    struct Member {
        const char* name;
        std::function<void(Game&)> moveAway;
        std::function<float(Game&)> read;
    };
    const auto flag = [](bool& b) { return b ? 1.f : 0.f; };
    // The next level first: it starts some of the others over itself.
    const std::vector<Member> members = {
        {"npc scene", [](Game& g) { g.advanceLevel(); },
         [](Game& g) { return static_cast<float>(P::npc(g).getScene()); }},
        {"shotCooldown", [](Game& g) { P::shotCooldown(g) = 2.f; },
         [](Game& g) { return P::shotCooldown(g); }},
        {"itemCooldown", [](Game& g) { P::itemCooldown(g) = 2.f; },
         [](Game& g) { return P::itemCooldown(g); }},
        {"itemCooldownMax", [](Game& g) { P::itemCooldownMax(g) = 2.f; },
         [](Game& g) { return P::itemCooldownMax(g); }},
        {"muzzleFlashTimer", [](Game& g) { P::muzzleFlashTimer(g) = 0.1f; },
         [](Game& g) { return P::muzzleFlashTimer(g); }},
        {"hitStopTimer", [](Game& g) { P::hitStopTimer(g) = 0.1f; },
         [](Game& g) { return P::hitStopTimer(g); }},
        {"fogActive", [](Game& g) { P::fogActive(g) = true; },
         [&](Game& g) { return flag(P::fogActive(g)); }},
        {"fogTimer", [](Game& g) { P::fogTimer(g) = 5.f; }, [](Game& g) { return P::fogTimer(g); }},
        {"transitionTimer", [](Game& g) { P::transitionTimer(g) = 1.5f; },
         [](Game& g) { return P::transitionTimer(g); }},
        {"jumpGraceTimer", [](Game& g) { P::jumpGraceTimer(g) = 0.2f; },
         [](Game& g) { return P::jumpGraceTimer(g); }},
        {"allPlantsCollected", [](Game& g) { P::allPlantsCollected(g) = true; },
         [&](Game& g) { return flag(P::allPlantsCollected(g)); }},
        {"bossSpawned", [](Game& g) { P::bossSpawned(g) = true; },
         [&](Game& g) { return flag(P::bossSpawned(g)); }},
        {"bossDefeated", [](Game& g) { P::bossDefeated(g) = true; },
         [&](Game& g) { return flag(P::bossDefeated(g)); }},
        {"dashHitLatch", [](Game& g) { P::dashHitLatch(g) = true; },
         [&](Game& g) { return flag(P::dashHitLatch(g)); }},
        {"won", [](Game& g) { P::won(g) = true; }, [&](Game& g) { return flag(P::won(g)); }},
        {"dead", [](Game& g) { P::dead(g) = true; }, [&](Game& g) { return flag(P::dead(g)); }},
        {"introDone", [](Game& g) { P::introDone(g) = true; },
         [&](Game& g) { return flag(P::introDone(g)); }},
        {"talkState", [](Game& g) { P::talkState(g) = Game::TalkState::Answer; },
         [](Game& g) { return static_cast<float>(P::talkState(g)); }},
        {"dialogue", [](Game& g) { P::dialogue(g).show("a line", true); },
         [](Game& g) { return P::dialogue(g).isOpen() ? 1.f : 0.f; }},
        {"menu",
         [](Game& g) {
             // read only asks whether the menu is open, so the entries themselves do not matter.
             P::menu(g).open({"a", "b"});
         },
         [](Game& g) { return P::menu(g).isOpen() ? 1.f : 0.f; }},
        {"paused", [](Game& g) { P::paused(g) = true; },
         [&](Game& g) { return flag(P::paused(g)); }},
        {"pauseSelection", [](Game& g) { P::pauseSelection(g) = 2; },
         [](Game& g) { return static_cast<float>(P::pauseSelection(g)); }},
        {"afkTimer", [](Game& g) { P::afkTimer(g) = 30.f; },
         [](Game& g) { return P::afkTimer(g); }},
        {"afkLine", [](Game& g) { P::afkLine(g) = 2; },
         [](Game& g) { return static_cast<float>(P::afkLine(g)); }},
        {"afkLineTimer", [](Game& g) { P::afkLineTimer(g) = 1.f; },
         [](Game& g) { return P::afkLineTimer(g); }},
        {"afkHintShown", [](Game& g) { P::afkHintShown(g) = true; },
         [&](Game& g) { return flag(P::afkHintShown(g)); }},
        {"level", [](Game& g) { P::level(g) = 3; },
         [](Game& g) { return static_cast<float>(P::level(g)); }},
        {"lastHealth", [](Game& g) { P::lastHealth(g) = 1.f; },
         [](Game& g) { return P::lastHealth(g); }},
        {"player health", [](Game& g) { P::player(g).takeDamage(4.f); },
         [](Game& g) { return P::player(g).getHealth(); }},
        {"player ammo", [](Game& g) { P::player(g).setAmmo(12); },
         [](Game& g) { return static_cast<float>(P::player(g).getAmmo()); }},
        {"inventory", [](Game& g) { P::inventory(g).add(PowerUp::Type::Speed); },
         [](Game& g) { return P::inventory(g).isEmpty() ? 0.f : 1.f; }},
        {"powerUps",
         [](Game& g) { P::powerUps(g).emplace_back(PowerUp::Type::Weed, sf::Vector2f(90, 90)); },
         [](Game& g) { return static_cast<float>(P::powerUps(g).size()); }},
        {"pellets", [](Game& g) { P::pellets(g).emplace_back(); },
         [](Game& g) { return static_cast<float>(P::pellets(g).size()); }},
        {"slimeBalls", [](Game& g) { P::slimeBalls(g).emplace_back(); },
         [](Game& g) { return static_cast<float>(P::slimeBalls(g).size()); }},
        {"ammoDrops", [](Game& g) { P::ammoDrops(g).emplace_back(); },
         [](Game& g) { return static_cast<float>(P::ammoDrops(g).size()); }},
        {"enemies", [](Game& g) { P::enemies(g).clear(); },
         [](Game& g) { return static_cast<float>(P::enemies(g).size()); }},
    };

    start();
    Game& g = *game;
    std::vector<float> fresh;
    // The start values are read from the running game, not written down here, so a changed default
    // needs no change in this test.
    for (const Member& m : members) fresh.push_back(m.read(g));
    // All rows are moved before any is read back, because one change may undo another:
    // advanceLevel() in the first row would reset members set before it. Most rows raise a value,
    // but enemies are cleared, as a fresh level already has some.
    for (const Member& m : members) m.moveAway(g);
    for (size_t i = 0; i < members.size(); ++i) {
        // Without this check a row whose moveAway had no effect would pass after the restart
        // without proving anything. It also catches a later row that puts an earlier one back.
        EXPECT_NE(members[i].read(g), fresh[i]) << members[i].name << " did not move away";
    }
    // What outlives a run on purpose.
    P::godMode(g) = true;
    P::player(g).setFogDuration(8.f);  // a weed's fog length

    press(g, K::R);  // the duck is dead: R starts over
    EXPECT_EQ(g.getScreen(), Game::Screen::Playing);
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].read(g), fresh[i]) << members[i].name;
    }
    // The opposite of the loop above: these two were changed as well, and a restart that wiped
    // everything would fail here.
    EXPECT_TRUE(P::godMode(g));
    EXPECT_EQ(P::player(g).getFogDuration(), 8.f);
}

TEST_F(LevelFlow, PlantsAreTakenOnlyAfterTheIntroductionAndTheEighthEndsTheHunt) {
    start();
    Game& g = *game;
    Collectible& plants = GameProbe::collectibles(g);
    Player& duck = GameProbe::player(g);
    // The duck stands right on the first plant, so only the missing introduction can keep the
    // count at 0.
    duck.setPosition(plants.getPosition(0));
    g.update(0.016f);
    EXPECT_EQ(plants.collectedCount(), 0);  // the NPC has not spoken yet
    GameProbe::enemies(g).clear();          // nobody to bother the hunt

    GameProbe::introDone(g) = true;
    // This frame has to come before the loop. Without it the plants would still be off during the
    // first pass, and the count would lag one behind i + 1.
    g.update(0.016f);  // plants switch on at the end of the frame
    for (int i = 0; i < Collectible::kPlantCount; ++i) {
        duck.setPosition(plants.getPosition(i));
        g.update(0.016f);
        EXPECT_EQ(plants.collectedCount(), i + 1);
        // Compared on every pass, so the flag may not turn true early: it stays false up to the
        // last plant and flips in the same frame that takes it.
        EXPECT_EQ(GameProbe::allPlantsCollected(g), i + 1 == Collectible::kPlantCount);
    }
    EXPECT_TRUE(GameProbe::bossSpawned(g));
}

// The two conditions are switched one at a time, and no frame runs in between, so nothing but
// these lines changes the flag or the enemy list.
TEST_F(LevelFlow, LevelClearedNeedsEveryPlantAndNoLivingEnemy) {
    start();
    Game& g = *game;
    GameProbe::enemies(g).clear();
    EXPECT_FALSE(g.levelCleared());
    GameProbe::allPlantsCollected(g) = true;
    EXPECT_TRUE(g.levelCleared());  // an empty list counts as cleared
    GameProbe::enemies(g).emplace_back(Enemy::Type::Skeleton, sf::Vector2f(100.f, 100.f));
    EXPECT_FALSE(g.levelCleared());
}

TEST_F(LevelFlow, UsingItemsFromThePanelSharesOneCooldown) {
    start();
    Game& g = *game;
    Inventory& bag = GameProbe::inventory(g);
    Player& duck = GameProbe::player(g);
    bag.add(PowerUp::Type::Speed);
    bag.add(PowerUp::Type::Weed);
    press(g, K::I);
    // The rows follow the order of adding: speed first, weed second, so one step down reaches the
    // weed. Once the weed is used up its row is gone and the next Enter acts on the speed potion.
    press(g, K::S);  // the weed row
    press(g, K::E);
    EXPECT_TRUE(duck.isFog());
    EXPECT_EQ(bag.count(PowerUp::Type::Weed), 0);
    // The wait depends on the item just used, 3 s for the weed and 2 s for the speed potion, but
    // there is one timer for all. The maximum is stored beside it.
    EXPECT_EQ(GameProbe::itemCooldown(g), 3.f);
    EXPECT_EQ(GameProbe::itemCooldownMax(g), 3.f);

    press(g, K::Enter);  // refused: the cooldown runs
    // A refused use must cost nothing: the potion stays in the bag and its effect does not start.
    EXPECT_EQ(bag.count(PowerUp::Type::Speed), 1);
    EXPECT_EQ(duck.getSpeedTimer(), 0.f);

    // 61 steps of 0.05 s make 3.05 s. The extra step covers rounding in the float sums, and the
    // timer has to stop at exactly 0 instead of going below. It also runs down while the panel is
    // open.
    for (int i = 0; i < 61; ++i) g.update(0.05f);  // a little over 3 s
    EXPECT_EQ(GameProbe::itemCooldown(g), 0.f);
    press(g, K::Enter);
    EXPECT_EQ(duck.getSpeedTimer(), 6.f);
    EXPECT_TRUE(bag.isEmpty());
    EXPECT_EQ(GameProbe::itemCooldown(g), 2.f);
}

TEST_F(LevelFlow, PickupsGoIntoTheBagNotStraightIntoTheDuck) {
    start();
    Game& g = *game;
    const sf::Vector2f duck = g.getPlayer().getPosition();
    // 20 px is within reach of the duck and 300 px is not, so a single frame takes the ghost and
    // leaves the heart lying.
    GameProbe::powerUps(g).emplace_back(PowerUp::Type::Ghost, duck + sf::Vector2f(20.f, 0.f));
    GameProbe::powerUps(g).emplace_back(PowerUp::Type::Heart, duck + sf::Vector2f(300.f, 0.f));
    g.update(0.016f);
    EXPECT_EQ(GameProbe::inventory(g).count(PowerUp::Type::Ghost), 1);
    // A ghost that took effect on pickup would make the duck invulnerable at once. Here it may
    // only raise the count in the bag.
    EXPECT_FALSE(g.getPlayer().isInvulnerable());
    // ASSERT, because the next line reads element 0 and would run past the end of an empty list.
    ASSERT_EQ(GameProbe::powerUps(g).size(), 1u);
    EXPECT_EQ(GameProbe::powerUps(g)[0].getType(), PowerUp::Type::Heart);
}

// ---- map files

TEST_F(LevelFlow, AMapFilePlaysOnEveryLevel) {
    testsupport::TempDir dir;
    const std::string file = dir.file("arena.zarvi");
    writeMap(file, TileMap::Desert);
    start(file);
    Game& g = *game;
    // A desert file tells most on levels 1 and 3, which would be fields and cave without it. Level
    // 2 is a desert either way.
    for (int level = 1; level <= 3; ++level) {
        if (level > 1) g.advanceLevel();
        EXPECT_EQ(GameProbe::tileMap(g).width, 20) << level;
        EXPECT_EQ(GameProbe::tileMap(g).getBiome(), TileMap::Desert) << level;
        EXPECT_EQ(GameProbe::hud(g).getBiome(), TileMap::Desert) << level;
        // The world's size has to follow the map: 20 tiles of 64 px are 1280 px.
        EXPECT_EQ(World::Width, 20 * 64.f) << level;
    }
}

TEST_F(LevelFlow, AMissingOrForeignMapFileFallsBackQuietly) {
    testsupport::TempDir dir;
    const std::string text = dir.file("notes.zarvi");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a game reads it.
    std::ofstream(text) << "just some notes\n";
    // Three ways for a path to be no map: nothing there, a file without the map header, and a
    // folder.
    for (const std::string& path : {dir.file("missing.zarvi"), text, dir.path.string()}) {
        game = std::make_unique<Game>(path);
        // Capturing starts after the constructor, so only what startGame() prints is compared.
        testsupport::StderrCapture err;
        game->startGame();
        EXPECT_EQ(err.finish(), "") << path;
        // The path stays stored even though no map came from it. The fallback shows in the tile
        // map, not here.
        EXPECT_EQ(game->getMapPath(), path);
        EXPECT_EQ(GameProbe::tileMap(*game).width, TileMap::kDefaultSize) << path;
        EXPECT_EQ(GameProbe::tileMap(*game).getBiome(), TileMap::Fields) << path;
        // The fallback has to hold past the first level: level 2 gets its usual desert, as in a
        // game started without a file.
        game->advanceLevel();
        EXPECT_EQ(GameProbe::tileMap(*game).getBiome(), TileMap::Desert) << path;
    }
}

TEST_F(LevelFlow, AMapFileThatFailsToLoadSaysSoOnceAndTheLevelGoesOn) {
    testsupport::TempDir dir;
    // Unlike the text file above, this one has the right header, so loading gets as far as the
    // size and has something to report. The eight bytes are two little-endian 32-bit numbers,
    // 0x1388 = 5000 and 8. Their length is passed because they contain zeros, and a plain C string
    // would end at the first one.
    const std::string bad = dir.file("huge.zarvi");
    // The magic, then a width of 5000 tiles.
    std::ofstream(bad, std::ios::binary) << "ZARVI2" << std::string("\x88\x13\0\0\x08\0\0\0", 8);
    game = std::make_unique<Game>(bad);
    testsupport::StderrCapture err;
    game->startGame();
    // The whole output is compared, so a second copy of the message would fail too.
    EXPECT_EQ(err.finish(), "[MapIO] bad map dimensions 5000x8\n");
    EXPECT_EQ(game->getScreen(), Game::Screen::Playing);
    EXPECT_EQ(GameProbe::tileMap(*game).width, TileMap::kDefaultSize);
}

TEST_F(LevelFlow, LoadMapFromTheConsole) {
    start();
    Game& g = *game;
    testsupport::TempDir dir;
    const std::string file = dir.file("castle.zarvi");
    writeMap(file, TileMap::Cave);
    // Level 2 and one item in the bag make both outcomes visible: a failed load must keep them, a
    // successful one must reset them.
    g.advanceLevel();
    GameProbe::inventory(g).add(PowerUp::Type::Weed);

    const std::string missing = (dir.path / "nothing").string();
    // The name has a folder in it, so no maps/ is put in front. The answer names the full path
    // that was tried, with the extension added.
    EXPECT_EQ(g.loadMap(missing),
              "No map at '" + missing + ".zarvi' (file not found or not a .zarvi)");
    EXPECT_EQ(g.getLevel(), 2);  // nothing changed
    EXPECT_EQ(GameProbe::inventory(g).total(), 1);

    // The folder part is kept, the extension added.
    EXPECT_EQ(g.loadMap((dir.path / "castle").string()), "Loaded " + file);
    EXPECT_EQ(g.getMapPath(), file);
    // A successful load starts a new run on the new map and does not just swap the tiles under the
    // current level.
    EXPECT_EQ(g.getLevel(), 1);
    EXPECT_EQ(GameProbe::tileMap(g).getBiome(), TileMap::Cave);
    EXPECT_TRUE(GameProbe::inventory(g).isEmpty());
}

TEST_F(LevelFlow, LoadMapFromTheTitleScreenStartsTheGame) {
    game = std::make_unique<Game>("");
    testsupport::TempDir dir;
    const std::string file = dir.file("castle.zarvi");
    writeMap(file, TileMap::Fields);
    ASSERT_EQ(game->getScreen(), Game::Screen::Title);
    // The name already ends in .zarvi and has a folder, so it is used unchanged. No startGame()
    // call comes first: loadMap() has to leave the title screen itself.
    EXPECT_EQ(game->loadMap(file), "Loaded " + file);
    EXPECT_EQ(game->getScreen(), Game::Screen::Playing);
    // The file is a fields map, as level 1 would be anyway, so the width of 20 is what shows that
    // it was loaded.
    EXPECT_EQ(GameProbe::tileMap(*game).width, 20);
}

TEST_F(LevelFlow, APlayerStartOnTheMapPlacesTheDuckOnRestartOnly) {
    testsupport::TempDir dir;
    const std::string file = dir.file("start.zarvi");
    TileMap map{TileMap::Headless{}};
    map.newBlank(20, 20);
    map.playerStart = sf::Vector2i(3, 4);
    map.npcStart = sf::Vector2i(10, 12);
    ASSERT_TRUE(MapIO::save(file, map));
    start(file);
    // Starts are given in tiles and land on the tile's centre: tile (3, 4) becomes (3 * 64 + 32, 4
    // * 64 + 32) = (224, 288).
    EXPECT_EQ(game->getPlayer().getPosition(), sf::Vector2f(3 * 64.f + 32.f, 4 * 64.f + 32.f));
    EXPECT_EQ(GameProbe::npc(*game).getPosition(),
              sf::Vector2f(10 * 64.f + 32.f, 12 * 64.f + 32.f));
    game->advanceLevel();
    // After an advance the duck stands at the world's centre, 20 * 64 / 2 = 640 on both axes,
    // although the map still names a start tile.
    EXPECT_EQ(game->getPlayer().getPosition(), sf::Vector2f(640.f, 640.f));
}

TEST_F(LevelFlow, AMapsOwnEnemiesComeBackOnEveryLevelAndItsBiomeChoosesTheBoss) {
    testsupport::TempDir dir;
    const std::string file = dir.file("placed.zarvi");
    TileMap map{TileMap::Headless{}};
    map.newBlank(30, 30);
    // Each entry is a type number and a tile. 0 gives a skeleton and 1 a brute.
    map.enemySpawns = {{0, {3, 3}}, {1, {26, 26}}, {6, {3, 26}}};  // 6 is read as a bat
    ASSERT_TRUE(MapIO::save(file, map));
    start(file);
    Game& g = *game;
    for (int level = 1; level <= 3; ++level) {
        if (level > 1) g.advanceLevel();
        const std::vector<Enemy>& enemies = GameProbe::enemies(g);
        // ASSERT, since the lines below index three elements. The exact count also shows that the
        // level's usual crowd is not added to the placed enemies and that none pile up from level
        // to level.
        ASSERT_EQ(enemies.size(), 3u) << level;
        EXPECT_EQ(enemies[0].getType(), Enemy::Type::Skeleton) << level;
        EXPECT_EQ(enemies[1].getType(), Enemy::Type::Brute) << level;
        EXPECT_EQ(enemies[2].getType(), Enemy::Type::Bat) << level;
        EXPECT_EQ(enemies[1].getPosition(), Game::tileToWorldPos(26, 26)) << level;
    }
    // Level 3 on a fields map meets the fields boss.
    g.onAllPlantsCollected();
    // Three placed enemies plus the boss. The boss is added at the end of the list, which is why
    // back() finds it.
    ASSERT_EQ(GameProbe::enemies(g).size(), 4u);
    EXPECT_STREQ(GameProbe::enemies(g).back().bossName(), "King Chomp");
}

TEST_F(LevelFlow, NewEnemiesStartOutOfTheDucksSightOnEveryLevel) {
    start();
    Game& g = *game;
    // Enemies placed by the duck's old position could end up in view of the new one. The level
    // start therefore has to move the duck and the camera before it picks their spots.
    GameProbe::player(g).setPosition({300.f, 300.f});  // far from where level 2 starts
    for (int level = 2; level <= 3; ++level) {
        g.advanceLevel();
        const sf::Vector2f duck = g.getPlayer().getPosition();
        // The camera opens on the duck, so "out of sight" means out of its sight.
        EXPECT_EQ(g.getCamera().getView().getCenter(), duck) << level;
        for (const Enemy& e : GameProbe::enemies(g)) {
            EXPECT_FALSE(g.isVisibleToPlayer(e.getPosition())) << level;
            // Sight alone is not enough: an enemy hidden close behind a wall would pass the check
            // above, so a distance of at least 260 px is asked for as well.
            EXPECT_GE(vecmath::distance(e.getPosition(), duck), 260.f) << level;
        }
    }
}

TEST_F(LevelFlow, SolidRockStartsEveryLevelWithEverythingInsideTheWorld) {
    // 20 x 12 tiles of stone: 768 px tall, so the last-resort spawn point
    // (500 px below the centre) lies past the bottom edge. The view shows
    // nearly all of it, so even the bats end up there.
    testsupport::TempDir dir;
    // The centre is at (640, 384), so 500 px below it is y = 884, past the 768 px edge. A spawn
    // point used without pulling it back inside would fail the checks below.
    const std::string file = dir.file("rock.zarvi");
    TileMap rock{TileMap::Headless{}};
    rock.newBlank(20, 12);
    // Every tile is overwritten, the grass inside the ring too, so a search for open ground finds
    // nothing and each placement has to use its fallback.
    for (auto& t : rock.tiles) t = TileMap::Stone;
    ASSERT_TRUE(MapIO::save(file, rock));
    start(file);
    Game& g = *game;
    g.advanceLevel();
    g.advanceLevel();  // the cave crowd: walkers, bats and slimes
    // The full crowd must still appear: a spawn that finds no open tile may not be dropped.
    ASSERT_EQ(GameProbe::enemies(g).size(), 60u);
    for (const Enemy& e : GameProbe::enemies(g)) {
        EXPECT_TRUE(World::contains(e.getPosition(), 30.f))
            << e.getPosition().x << "," << e.getPosition().y;
    }
    for (int i = 0; i < Collectible::kPlantCount; ++i) {
        // With no open ground, all plants share the world's centre, 1280 / 2 and 768 / 2.
        EXPECT_EQ(GameProbe::collectibles(g).getPosition(i), sf::Vector2f(640.f, 384.f));
    }
    // The boss arrives later than the crowd, so its spawn point is checked separately.
    g.onAllPlantsCollected();
    EXPECT_TRUE(World::contains(GameProbe::enemies(g).back().getPosition(), 30.f));
}

TEST_F(LevelFlow, AStartInsideAWallIsLeftAtOnce) {
    testsupport::TempDir dir;
    const std::string file = dir.file("wall.zarvi");
    TileMap map{TileMap::Headless{}};
    map.newBlank(20, 20);
    // Tiles are stored row by row, so tile (5, 5) is index 5 * 20 + 5 = 105.
    map.tiles[static_cast<std::size_t>(5) * map.width + 5] = TileMap::Stone;
    map.playerStart = sf::Vector2i(5, 5);
    ASSERT_TRUE(MapIO::save(file, map));
    start(file);
    Game& g = *game;
    // The start is taken as given even inside stone. This also makes sure the duck really begins
    // in the wall, without which the check after the frame would mean nothing.
    EXPECT_EQ(g.getPlayer().getPosition(), Game::tileToWorldPos(5, 5));
    g.update(1.f / 60.f);
    // The stone covers 320 to 384 px on both axes. intersects() does not count edges that merely
    // touch, so a duck pushed out flush against the stone passes.
    const sf::FloatRect stone(5 * 64.f, 5 * 64.f, 64.f, 64.f);
    EXPECT_FALSE(g.getPlayer().getCollisionBox().intersects(stone));
}
