// The console inside the game: the console key, typing through the game's
// event dispatch, and the commands' effects and replies.
#include "app/GameProbe.hpp"
#include "app/GameTestSupport.hpp"

#include "ConsoleEvents.hpp"
#include "world/MapIO.hpp"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using K = sf::Keyboard;
using consoletest::textEvent;

// Each test sends lines to a real Game and compares everything the console logged in answer, so a
// reply with a missing or an extra line fails as well as one with wrong words. State is then read
// back from the game, since a right reply alone would not show that the command took effect.
class GameConsole : public GameFixture {
protected:
    // Runs one line as if entered and returns the lines it logged.
    static std::vector<std::string> run(Game& game, const std::string& line) {
        const Console& console = game.getConsole();
        // A count is kept rather than an iterator, because the command adds to this same log and
        // could invalidate one.
        const std::size_t before = console.getLines().size();
        game.consoleCommand(line);
        const auto& lines = console.getLines();
        // Normally the new lines start where the log ended before. If the command left the log
        // shorter, as clear does after a long help, the old count would lie past the end, so the
        // whole log is taken.
        const std::size_t from = lines.size() >= before ? before : 0;
        return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
    }
    static std::string reply(Game& game, const std::string& line) {
        const std::vector<std::string> lines = run(game, line);
        return lines.empty() ? std::string() : lines.back();
    }
    static std::vector<std::string> one(const std::string& line) { return {line}; }
};

}  // namespace

TEST_F(GameConsole, ConsoleKeyOpensWithoutTypingItsCharacter) {
    Game game("");
    // A press of the key sends the key, then its character.
    press(game, K::Tilde);
    // This character belongs to the press that opened the console and has to be swallowed, or each
    // command would start with a stray backtick.
    game.dispatchEvent(textEvent('`'));
    ASSERT_TRUE(game.isConsoleOpen());
    EXPECT_EQ(game.getConsole().getInput(), "");
    // Held: repeats neither toggle nor type.
    press(game, K::Tilde);
    // No release has come since the first press, so this pair stands for key repeat. A toggle on
    // each press would have closed the console here.
    game.dispatchEvent(textEvent('`'));
    release(game, K::Tilde);
    EXPECT_TRUE(game.isConsoleOpen());
    EXPECT_EQ(game.getConsole().getInput(), "");

    // Typed and entered through the game's dispatch, then run after the
    // frame's events.
    for (char c : std::string("give_gun")) game.dispatchEvent(textEvent(c));
    press(game, K::Enter);
    game.handleEvents();
    EXPECT_TRUE(GameProbe::player(game).hasGun());
    EXPECT_EQ(game.getConsole().getLines().back(), "You got the shotgun (30 shells).");

    // Escape closes the console (and does not reach the title menu).
    for (char c : std::string("hea")) game.dispatchEvent(textEvent(c));
    press(game, K::Escape);
    EXPECT_FALSE(game.isConsoleOpen());
    // Closing keeps the unfinished line instead of discarding it.
    EXPECT_EQ(game.getConsole().getInput(), "hea");
    EXPECT_EQ(game.getScreen(), Game::Screen::Title);
}

TEST_F(GameConsole, GodModeSwitches) {
    Game game("");
    // Without an argument the command flips the mode; with 0 or 1 it sets it, so a second "godmode
    // 1" still answers ON.
    EXPECT_EQ(run(game, "godmode"), one("God mode: ON"));
    EXPECT_TRUE(GameProbe::godMode(game));
    EXPECT_EQ(run(game, "godmode"), one("God mode: OFF"));
    EXPECT_EQ(run(game, "godmode 1"), one("God mode: ON"));
    EXPECT_EQ(run(game, "godmode 1"), one("God mode: ON"));
    // A refused argument must leave the mode as it was, which the check after it confirms.
    EXPECT_EQ(run(game, "godmode 2"), one("Usage: godmode 0 or 1"));
    EXPECT_TRUE(GameProbe::godMode(game));
    // The argument needs its blank: run together, the line is looked up as one unknown word.
    EXPECT_EQ(run(game, "godmode2"), one("Unknown command: 'godmode2'  (type 'help')"));
    EXPECT_EQ(run(game, "godmode 0"), one("God mode: OFF"));
    EXPECT_FALSE(GameProbe::godMode(game));
}

TEST_F(GameConsole, GunAndAmmo) {
    Game game("");
    // Held by reference, so the checks below see what each command did to the player.
    const Player& player = GameProbe::player(game);
    EXPECT_EQ(run(game, "ammo"), one("Unknown command: 'ammo'  (type 'help')"));
    EXPECT_EQ(run(game, "ammo -3"), one("Usage: ammo <count>"));
    // Neither refused line may hand out the gun as a side effect.
    EXPECT_FALSE(player.hasGun());
    // Text that is no number counts as 0, yet the command still goes through and grants the gun.
    EXPECT_EQ(run(game, "ammo abc"), one("Ammo set to 0."));
    EXPECT_TRUE(player.hasGun());
    EXPECT_EQ(player.getAmmo(), 0);
    // A count too large for int is held at INT_MAX instead of wrapping round to a negative number.
    EXPECT_EQ(run(game, "ammo 99999999999999"), one("Ammo set to 2147483647."));
    EXPECT_EQ(player.getAmmo(), INT_MAX);
    EXPECT_EQ(run(game, "give_gun"), one("You got the shotgun (30 shells)."));
    // The shells are set to 30, not added to the INT_MAX already there, which would overflow.
    EXPECT_EQ(player.getAmmo(), 30);
    EXPECT_EQ(player.getWeapon(), Player::Weapon::Shotgun);
}

TEST_F(GameConsole, HealRestoresFullHealth) {
    Game game("");
    game.startGame();
    Player& player = GameProbe::player(game);
    player.takeDamage(2.f);
    // Stops the test if the damage did nothing, since heal would then pass without healing.
    ASSERT_LT(player.getHealth(), static_cast<float>(player.getMaxHearts()));
    EXPECT_EQ(run(game, "heal"), one("Health restored to full."));
    EXPECT_EQ(player.getHealth(), static_cast<float>(player.getMaxHearts()));
}

TEST_F(GameConsole, HelpIsTheWholeLine) {
    Game game("");
    const std::vector<std::string> help = {
        "Commands:",
        "  load <path>  - load a map and restart (maps/foo.zarvi)",
        "  help         - show this message",
        "  clear        - clear the console",
        "  seed         - show this run's seed",
        "  exit / quit  - close the game",
        "  `            - close the console",
        "Cheats:",
        "  godmode [0/1] - ignore damage, stay at full health",
        "  give_gun       - grant the shotgun + ammo",
        "  ammo <n>       - set shotgun shells",
        "  heal           - restore health to full",
        "  killall        - defeat all alive enemies",
        "  addplant       - mark one more plant as collected",
        "  nextlevel      - advance to the next level/map",
        "Debug (each takes 0/1, e.g. showcollision 1):",
        "  showcollision  showhitboxes  showfps",
        "  showpos        showentities  showgrid",
        "  wireframe      debug (master switch)",
    };
    // Compared line by line, blanks included, so a change to the help text has to be made in the
    // list above too.
    EXPECT_EQ(run(game, "help"), help);
    EXPECT_EQ(run(game, "help me"), one("Unknown command: 'help me'  (type 'help')"));
}

// "seed" answers with the seed the run started on.
TEST_F(GameConsole, SeedNamesTheRunsSeed) {
    Game game("");
    // Must come before startGame, because the run takes its seed when it starts.
    game.fixNextRunSeed(424242u);
    game.startGame();
    EXPECT_EQ(run(game, "seed"), one("Seed: 424242"));
    EXPECT_EQ(run(game, "seed 1"), one("Unknown command: 'seed 1'  (type 'help')"));
}

TEST_F(GameConsole, ClearLeavesOnlyItsReply) {
    Game game("");
    run(game, "help");
    // Called without the helper, because the claim is about the whole log: the help lines are gone
    // and the reply, logged after the clearing, is left.
    game.consoleCommand("clear");
    const auto& lines = game.getConsole().getLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), one("Console cleared."));
}

TEST_F(GameConsole, DebugSwitches) {
    Game game("");
    EXPECT_EQ(run(game, "showfps"), one("FPS counter: ON"));
    EXPECT_EQ(run(game, "showfps 1"), one("FPS counter: ON"));
    EXPECT_EQ(run(game, "showfps 7"), one("Usage: showfps 0 or 1"));
    // The bare command turns the counter off here, which shows that the refused 7 left it on.
    EXPECT_EQ(run(game, "showfps"), one("FPS counter: OFF"));
    EXPECT_EQ(run(game, "showfps 0"), one("FPS counter: OFF"));
    struct Row {
        const char* command;
        const char* label;
    };
    const Row rows[] = {{"showcollision", "Collision debug"},
                        {"showhitboxes", "Hitboxes debug"},
                        {"showpos", "Position debug"},
                        {"showentities", "Entity debug"},
                        {"showgrid", "Grid debug"},
                        {"wireframe", "Wireframe"},
                        {"debug", "Debug mode"}};
    for (const Row& r : rows) {
        // Setting 1 first gives a known state, so the bare command after it can only answer OFF.
        EXPECT_EQ(run(game, std::string(r.command) + " 1"), one(std::string(r.label) + ": ON"));
        EXPECT_EQ(run(game, r.command), one(std::string(r.label) + ": OFF"));
        EXPECT_EQ(run(game, std::string(r.command) + " on"),
                  one("Usage: " + std::string(r.command) + " 0 or 1"));
    }
    // False tells the caller that the name is not one of the debug switches.
    EXPECT_FALSE(game.handleDebugCommand("godmode", ""));
}

TEST_F(GameConsole, NextLevelStopsAtTheLast) {
    Game game("");
    game.startGame();
    EXPECT_EQ(run(game, "nextlevel"), one("Advanced to level 2."));
    EXPECT_EQ(run(game, "nextlevel"), one("Advanced to level 3."));
    EXPECT_EQ(game.getLevel(), 3);
    EXPECT_EQ(run(game, "nextlevel"), one("Already on the final level (3)."));
    EXPECT_EQ(game.getLevel(), 3);
    // Asking for a level past the last must not count as winning the run.
    EXPECT_FALSE(GameProbe::won(game));
}

TEST_F(GameConsole, ExitClosesTheWindow) {
    Game game("");
    EXPECT_EQ(run(game, "quit"), one("Goodbye."));
    EXPECT_FALSE(game.getWindow().isOpen());
    game.run();  // returns at once
}

TEST_F(GameConsole, AbsurdLinesGetAReply) {
    Game game("");
    const std::string longLine(4000, 'x');
    EXPECT_EQ(run(game, longLine), one("Unknown command: '" + longLine + "'  (type 'help')"));
    // The length is given because the text holds control bytes: four letters and two of them make
    // 6. Only the number of reply lines is checked.
    EXPECT_EQ(run(game, std::string("show\x01\x7f", 6)).size(), 1u);
    EXPECT_EQ(run(game, "load " + longLine).size(), 1u);
    // Drawn with the console open, on the title screen: no trouble.
    press(game, K::Tilde);
    game.render();
}

TEST_F(GameConsole, CheatsOnTheDeathScreenBringTheDuckBack) {
    for (const char* command : {"heal", "godmode 1", "nextlevel"}) {
        SCOPED_TRACE(command);
        // A fresh game for each command, so that one revival cannot hide the failure of the next.
        Game game("");
        game.startGame();
        GameProbe::player(game).takeDamage(100.f);
        // The end screen appears in an update, not at the moment of the damage, so one has to run
        // before the command.
        game.update(0.016f);
        ASSERT_EQ(game.getScreen(), Game::Screen::Over);
        game.consoleCommand(command);
        // A second update shows that the revival lasts and the game does not fall back to the end
        // screen.
        game.update(0.016f);
        // Not an end screen without its title, where nothing moves any more:
        // the duck lives and play goes on.
        EXPECT_FALSE(GameProbe::dead(game));
        EXPECT_EQ(game.getScreen(), Game::Screen::Playing);
    }
}

TEST_F(GameConsole, KillAllSparesTheBoss) {
    Game game("");
    EXPECT_EQ(run(game, "killall"), one("Defeated 0 enemies."));  // title screen, none yet
    std::vector<Enemy>& enemies = GameProbe::enemies(game);
    enemies.emplace_back(Enemy::Type::Boss, sf::Vector2f(300.f, 300.f));
    EXPECT_EQ(run(game, "killall"), one("Defeated 0 enemies."));
    // Enemies are reached by index, as a reference into the vector could dangle after the next
    // emplace_back.
    EXPECT_TRUE(enemies[0].isAlive());

    enemies.emplace_back(Enemy::Type::Skeleton, sf::Vector2f(400.f, 300.f));
    enemies.emplace_back(Enemy::Type::Bat, sf::Vector2f(500.f, 300.f));
    enemies.emplace_back(Enemy::Type::Slime, sf::Vector2f(600.f, 300.f));
    enemies.back().defeat();  // already dead: not counted
    // Three enemies joined the boss, but the slime was dead beforehand, so 2 are counted.
    EXPECT_EQ(run(game, "killall"), one("Defeated 2 enemies."));
    EXPECT_TRUE(enemies[0].isAlive());
    EXPECT_FALSE(enemies[1].isAlive());
    EXPECT_FALSE(enemies[2].isAlive());
    enemies.emplace_back(Enemy::Type::Brute, sf::Vector2f(700.f, 300.f));
    // Only those felled by this call count; the earlier dead are not added again.
    EXPECT_EQ(run(game, "killall"), one("Defeated 1 enemies."));
}

TEST_F(GameConsole, LoadRunsTheMapLoaderAndLogsItsReply) {
    Game game("");
    testsupport::TempDir dir;
    const std::string file = dir.file("castle.zarvi");
    {
        TileMap map{TileMap::Headless{}};
        map.newBlank(20, 20);
        // The biome is the mark by which the loaded map is recognised below.
        map.biome = TileMap::Cave;
        ASSERT_TRUE(MapIO::save(file, map));
    }
    // A folder with the right extension: a test of the name or of mere existence would let it
    // through.
    const std::string folder = dir.file("sub.zarvi");
    std::filesystem::create_directory(folder);

    EXPECT_EQ(run(game, "load " + folder),
              one("No map at '" + folder + "' (file not found or not a .zarvi)"));
    EXPECT_EQ(game.getScreen(), Game::Screen::Title);
    // With or without the blank, and a bare path with the extension.
    for (const std::string& line : {"load " + file, "load" + file, file}) {
        SCOPED_TRACE(line);
        // The reply names the bare path whichever form was typed. The second and third rounds also
        // load over a game already in play.
        EXPECT_EQ(run(game, line), one("Loaded " + file));
        EXPECT_EQ(game.getScreen(), Game::Screen::Playing);
        EXPECT_EQ(GameProbe::tileMap(game).getBiome(), TileMap::Cave);
    }
}

TEST_F(GameConsole, AddPlantMarksTheFirstMissingPlantAndTheEighthSpawnsTheBossOnce) {
    Game game("");
    game.startGame();
    Collectible& plants = GameProbe::collectibles(game);
    plants.forceCollect(0);
    plants.forceCollect(2);
    // Indices 0 and 2 are taken, so the first gap is index 1, which the reply counts from one as
    // plant 2. The next gap is index 3, plant 4.
    EXPECT_EQ(run(game, "addplant"), one("Marked plant 2 collected."));
    EXPECT_TRUE(plants.isCollected(1));
    EXPECT_EQ(run(game, "addplant"), one("Marked plant 4 collected."));
    // These mark plants 5, 6 and 7. With seven of eight collected the boss must still be absent.
    for (int i = 0; i < 3; ++i) run(game, "addplant");
    EXPECT_FALSE(GameProbe::bossSpawned(game));
    EXPECT_EQ(run(game, "addplant"), one("Marked plant 8 collected."));
    EXPECT_TRUE(GameProbe::allPlantsCollected(game));
    // Counts afresh at each call, so the same check serves before and after the surplus command.
    const auto bosses = [&] {
        return std::count_if(GameProbe::enemies(game).begin(), GameProbe::enemies(game).end(),
                             [](const Enemy& e) { return e.getType() == Enemy::Type::Boss; });
    };
    EXPECT_EQ(bosses(), 1);
    // With nothing left to mark, the command must not set off the boss a second time.
    EXPECT_EQ(run(game, "addplant"), one("All plants are already collected."));
    EXPECT_EQ(bosses(), 1);
}
