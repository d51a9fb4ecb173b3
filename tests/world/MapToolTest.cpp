// The zarvi-map tool, run as its own process. Every command but `render` runs
// with the display variable removed, as on a build server.

#include "WorldTestSupport.hpp"

#include "world/MapIO.hpp"
#include "world/TileMap.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using worldtest::mapHash;
using worldtest::TempDir;

// Drives the map tool through a shell and checks its exit status, its two output streams and the
// files it writes. Tests go through MapToolTest::run, which sends both streams to files in the
// fixture's directory and returns their text in a ToolRun. Maps the tool writes are loaded with
// MapIO and compared with maps built in this process; its reading commands mostly get the map from
// authoredMap, whose positions reappear in the expected texts. The expected statuses are 0 for
// success, 1 for a failed load, write or render, and 2 for wrong arguments. Without ZARVI_MAP_TOOL
// at compile time the tests are skipped.
struct ToolRun {
    // Stays -1 when the tool did not exit normally, which matches none of the statuses the tests
    // expect.
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened yields an empty string, the same as an empty file. Binary mode
// keeps the bytes as written.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts newline characters, so an unterminated last line is not counted: "a\nb" gives 1. A check
// for one line therefore also requires the message to end in a newline.
std::size_t lineCount(const std::string& text) {
    std::size_t n = 0;
    for (char c : text)
        if (c == '\n') ++n;
    return n;
}

class MapToolTest : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so no test sees the placeholder
    // result that run returns without the tool.
    void SetUp() override {
#ifndef ZARVI_MAP_TOOL
        GTEST_SKIP() << "zarvi-map is not built";
#endif
    }

    // Runs the tool with the given arguments (paths without spaces).
    ToolRun run(const std::string& args, bool withDisplay = false) {
#ifdef ZARVI_MAP_TOOL
        // Every call reuses these two names and overwrites the previous capture. The texts are
        // copied into the ToolRun before returning, so a test can hold several results at once.
        const std::string out = dir.file("stdout.txt"), err = dir.file("stderr.txt");
        const std::string command = std::string(withDisplay ? "" : "env -u DISPLAY ") +
                                    ZARVI_MAP_TOOL + " " + args + " > " + out + " 2> " + err;
        // std::system returns a wait status, not the exit code, so it has to be unpacked with the
        // macros below before comparing it with 0, 1 or 2.
        const int raw = std::system(command.c_str());
        ToolRun r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
#else
        (void)args;
        (void)withDisplay;
        return ToolRun();
#endif
    }

    // googletest builds a new fixture object for each test, so this is constructed anew every
    // time.
    TempDir dir;
};

TEST_F(MapToolTest, HelpAndUsageErrors) {
    const ToolRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"gen", "new", "info", "dump", "ascii", "render"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;

    // Covers no command, an unknown one, missing or surplus operands, an unknown biome, a width
    // without a height, and sizes that are zero, negative, above the limit or followed by a
    // letter.
    const std::vector<std::string> wrong = {"",
                                            "frobnicate",
                                            "gen",
                                            "gen swamp out.zarvi",
                                            "gen fields 10 out.zarvi",
                                            "gen fields 0 10 out.zarvi",
                                            "gen fields 4097 10 out.zarvi",
                                            "gen fields 1x 10 out.zarvi",
                                            "new 5 out.zarvi",
                                            "new -5 5 out.zarvi",
                                            "info",
                                            "dump a b",
                                            "ascii",
                                            "render only-one"};
    for (const std::string& args : wrong) {
        const ToolRun r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(lineCount(r.err), 1u) << args << ": " << r.err;
        EXPECT_EQ(r.out, "") << args;
    }
}

TEST_F(MapToolTest, GenWritesTheGeneratedMapOfEachBiome) {
    // An empty size leaves the numbers off the command line; w and h are then the default the tool
    // must choose, 43 by 43.
    struct Case {
        std::string biome;
        TileMap::Biome value;
        std::string size;
        int w, h;
    };
    // The last case overwrites the first one's fields.zarvi, which has been checked by then.
    // Unequal sides such as 2 by 3 would reveal swapped width and height.
    const Case cases[] = {{"fields", TileMap::Fields, "", 43, 43},
                          {"desert", TileMap::Desert, "", 43, 43},
                          {"cave", TileMap::Cave, "120 90", 120, 90},
                          {"fields", TileMap::Fields, "2 3", 2, 3}};
    for (const Case& c : cases) {
        const std::string path = dir.file(c.biome + ".zarvi");
        const ToolRun r = run("gen " + c.biome + " " + c.size + " " + path);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        TileMap loaded{TileMap::Headless{}};
        ASSERT_TRUE(MapIO::load(path, loaded));
        // Neither side sets a seed, so equal hashes rely on the tool and this map starting from
        // the same generator state.
        TileMap expected{TileMap::Headless{}};
        expected.setBiome(c.value);
        expected.generate(c.w, c.h);
        EXPECT_EQ(loaded.getBiome(), c.value);
        EXPECT_EQ(mapHash(loaded), mapHash(expected)) << c.biome << " " << c.size;
    }
}

TEST_F(MapToolTest, NewWritesABlankWalledMap) {
    const std::string path = dir.file("blank.zarvi");
    const ToolRun r = run("new 6 4 " + path);
    ASSERT_EQ(r.status, 0) << r.err;
    TileMap loaded{TileMap::Headless{}};
    ASSERT_TRUE(MapIO::load(path, loaded));
    TileMap expected{TileMap::Headless{}};
    expected.newBlank(6, 4);
    EXPECT_EQ(loaded.tiles, expected.tiles);
    EXPECT_TRUE(loaded.decorations.empty());

    const ToolRun ascii = run("ascii " + path);
    EXPECT_EQ(ascii.status, 0);
    // Six columns by four rows: the wall takes the outer ring and leaves 4 by 2 floor tiles.
    EXPECT_EQ(ascii.out, "######\n#....#\n#....#\n######\n");
}

TEST_F(MapToolTest, WriteFailureIsOneLine) {
    // The arguments are well formed but the parent folders do not exist, hence status 1 and not 2.
    const ToolRun r = run("new 6 4 " + dir.file("missing/folder/x.zarvi"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "[MapIO] cannot open for write: " + dir.file("missing/folder/x.zarvi") + "\n");
}

// A small authored map with every section, saved through MapIO.
std::string authoredMap(const TempDir& dir) {
    TileMap map{TileMap::Headless{}};
    map.setBiome(TileMap::Desert);
    map.newBlank(5, 4);
    TileMap::TileDef rock;
    rock.name = "tiles/rock.png";
    rock.solid = true;
    rock.flagBit3 = true;
    // Lands at index 4, behind the four entries newBlank provides; the tile below and the sprite's
    // tileIndex refer to it by that number.
    map.palette.push_back(rock);
    // Tiles are stored row by row, so with width 5 index 6 is x 1, y 1, and index 7 is x 2, y 1.
    map.tiles[6] = static_cast<TileMap::Tile>(4);
    map.tiles[7] = TileMap::Water;
    // Decorations use pixels, 64 to a tile. The cactus is anchored at its bottom centre, so (96,
    // 128) stands on tile (1, 1), while the sprite's (192, 64) is the top left corner of tile (3,
    // 1).
    map.decorations.push_back({TileMap::Cactus, {96.f, 128.f}});
    TileMap::Decoration sprite{TileMap::TileSprite, {192.f, 64.f}};
    sprite.tileIndex = 4;
    sprite.blocking = true;
    map.decorations.push_back(sprite);
    map.playerStart = sf::Vector2i(1, 2);
    // Keyed by the same flat index: 8 is x 3, y 1, which is how dump must print it.
    map.collisionOverrides[8] = 2;
    map.enemySpawns.push_back({3, {3, 2}});
    const std::string path = dir.file("authored.zarvi");
    MapIO::save(path, map);
    return path;
}

TEST_F(MapToolTest, InfoPrintsTheSummaryAndTheLoadResult) {
    const std::string path = authoredMap(dir);
    const ToolRun r = run("info " + path);
    EXPECT_EQ(r.status, 0) << r.err;
    // The newline in each expected text stops a longer number from matching, as "overrides: 1"
    // would within "overrides: 12".
    for (const char* line :
         {"load: ok\n", "size: 5 x 4\n", "biome: desert (1)\n", "palette: 5 entries\n",
          "decorations: 2 (1 blocking)\n", "overrides: 1\n", "enemy spawns: 1\n",
          "player start: (1, 2)\n", "npc start: none\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << " in\n" << r.out;

    const ToolRun missing = run("info " + dir.file("nope.zarvi"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "[MapIO] cannot open: " + dir.file("nope.zarvi") + "\n");
    // Unlike dump, info still reports on stdout when loading fails.
    EXPECT_NE(missing.out.find("load: failed"), std::string::npos);

    worldtest::writeBytes(dir.file("badpal.zarvi"), worldtest::Bytes().header(10, 10, 0, 0).data);
    const ToolRun bad = run("info " + dir.file("badpal.zarvi"));
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "[MapIO] bad palette count 0\n");
}

TEST_F(MapToolTest, DumpPrintsTheLoadedMapAsJson) {
    const std::string path = authoredMap(dir);
    const ToolRun r = run("dump " + path);
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["width"], 5);
    EXPECT_EQ(j["height"], 4);
    EXPECT_EQ(j["biome"], "desert");
    ASSERT_EQ(j["palette"].size(), 5u);
    EXPECT_EQ(j["palette"][4]["name"], "tiles/rock.png");
    EXPECT_EQ(j["palette"][4]["solid"], true);
    EXPECT_EQ(j["palette"][4]["water"], false);
    EXPECT_EQ(j["palette"][4]["flagBit3"], true);
    EXPECT_EQ(j["palette"][2]["flagBit4"], true);
    ASSERT_EQ(j["tiles"].size(), 4u);
    EXPECT_EQ(j["tiles"][0], nlohmann::json({1, 1, 1, 1, 1}));
    // Wall, the added rock, water, floor, wall: the inner row that authoredMap edited.
    EXPECT_EQ(j["tiles"][1], nlohmann::json({1, 4, 2, 0, 1}));
    ASSERT_EQ(j["decorations"].size(), 2u);
    EXPECT_EQ(j["decorations"][0]["kind"], "cactus");
    EXPECT_EQ(j["decorations"][0]["x"], 96.0);
    EXPECT_EQ(j["decorations"][0]["y"], 128.0);
    EXPECT_EQ(j["decorations"][1]["kind"], "tileSprite");
    EXPECT_EQ(j["decorations"][1]["tileIndex"], 4);
    EXPECT_EQ(j["decorations"][1]["blocking"], true);
    EXPECT_EQ(j["decorations"][0]["variant"], 0);
    EXPECT_EQ(j["playerStart"], nlohmann::json({{"x", 1}, {"y", 2}}));
    // The key must be present with a null value, because operator[] on a const json cannot add a
    // missing one.
    EXPECT_TRUE(j["npcStart"].is_null());
    EXPECT_EQ(j["overrides"], nlohmann::json::array({{{"x", 3}, {"y", 1}, {"value", 2}}}));
    EXPECT_EQ(j["enemySpawns"], nlohmann::json::array({{{"type", 3}, {"x", 3}, {"y", 2}}}));

    // A generated map with nothing optional still gives valid JSON.
    ASSERT_EQ(run("new 3 3 " + dir.file("tiny.zarvi")).status, 0);
    const ToolRun tiny = run("dump " + dir.file("tiny.zarvi"));
    ASSERT_EQ(tiny.status, 0);
    const nlohmann::json t = nlohmann::json::parse(tiny.out);
    EXPECT_TRUE(t["decorations"].empty());
    EXPECT_TRUE(t["overrides"].empty());
    EXPECT_TRUE(t["enemySpawns"].empty());
    EXPECT_TRUE(t["playerStart"].is_null());

    const ToolRun missing = run("dump " + dir.file("nope.zarvi"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(lineCount(missing.err), 1u);
    EXPECT_EQ(missing.out, "");
}

TEST_F(MapToolTest, AsciiShowsTilesAndMarkers) {
    const std::string path = authoredMap(dir);
    const ToolRun r = run("ascii " + path);
    ASSERT_EQ(r.status, 0) << r.err;
    // Markers hide the tile beneath: C covers the rock at (1, 1). S is the sprite, P the player
    // start and E the enemy spawn.
    EXPECT_EQ(r.out, "#####\n"
                     "#C~S#\n"
                     "#P.E#\n"
                     "#####\n");
}

TEST_F(MapToolTest, RenderDrawsThePictureOrExplainsItNeedsADisplay) {
    const std::string path = authoredMap(dir);
    const std::string png = dir.file("map.png");
    // Runs before the display check, so the failure path is tested on every machine.
    const ToolRun headless = run("render " + path + " " + png);
    EXPECT_EQ(headless.status, 1);
    EXPECT_EQ(lineCount(headless.err), 1u);

    if (!worldtest::haveDisplay()) GTEST_SKIP() << "rendering needs a display";
    const ToolRun r = run("render " + path + " " + png, true);
    ASSERT_EQ(r.status, 0) << r.err;
    sf::Image image;
    ASSERT_TRUE(image.loadFromFile(png));
    // 64 pixels per tile makes the 5 by 4 map 320 by 256.
    EXPECT_EQ(image.getSize(), sf::Vector2u(5 * 64, 4 * 64));
}

}  // namespace
