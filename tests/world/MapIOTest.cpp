// Map files: the byte layout, every normalisation on load, the messages,
// truncated and hostile files, saving and the maps folder helpers. Files are
// written by the tests into a temporary folder.

#include "WorldTestSupport.hpp"

#include "world/MapIO.hpp"
#include "world/TileMap.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using worldtest::Bytes;
using worldtest::CerrCapture;
using worldtest::mapHash;
using worldtest::readBytes;
using worldtest::TempDir;
using worldtest::WorkingDir;
using worldtest::writeBytes;

// Gives each test its own temporary folder plus two helpers: one writes bytes to a file and loads
// it while collecting the messages, the other builds a valid file in which every section has
// content. GoogleTest creates a new fixture per test, so files do not carry over between tests.
class MapIOTest : public ::testing::Test {
protected:
    // Loads bytes into a fresh headless map; returns the result.
    bool loadBytes(const Bytes& bytes, TileMap& map, std::string* messages = nullptr) {
        // The name is fixed, so a later call in the same test overwrites the file, and tests can
        // predict the path that appears in messages.
        const std::string path = dir.file("test.zarvi");
        writeBytes(path, bytes.data);
        // The loader reports through std::cerr. The capture has to exist before the load and be
        // read before it goes out of scope on return.
        CerrCapture capture;
        const bool ok = MapIO::load(path, map);
        // messages may be null when a test does not care about the text.
        if (messages) *messages = capture.text();
        return ok;
    }

    // A complete small file: 3 x 2 desert map with every section filled.
    static Bytes fullFile() {
        Bytes b;
        // The header holds width, height, biome and palette count after the six magic bytes. The 6
        // must match the entries that follow: four built-in ones and two extra, which get the
        // indices 4 and 5.
        b.header(3, 2, 1, 6)
            .builtinPalette()
            .entry(0x01, "tiles/rock.png")
            .entry(0x1C, "tiles/bridge.png");
        // One byte per cell, row by row; each is a palette index. The second row is therefore 5,
        // 2, 3, and the tiles 4 and 5 use the two extra entries.
        const std::uint8_t tiles[6] = {1, 0, 4, 5, 2, 3};
        for (std::uint8_t t : tiles) b.u8(t);
        // The count comes first, then ten bytes per record: kind, variant, and x and y in pixels.
        // Later sections refer to decorations by their position in this list.
        b.i32(3)
            .decoration(TileMap::Tree, 1, 96.f, 128.f)
            .decoration(TileMap::TileSprite, 0, 64.f, 0.f)
            .decoration(TileMap::Flower, 0, 10.f, 20.f);
        // Player start first, then NPC start, both in tiles.
        b.start(2, 1).start(0, 1);
        // Two collision overrides, each as x, y, value: (1, 0) gets 2 and (2, 1) gets 1.
        b.i32(2).i32(1).i32(0).u8(2).i32(2).i32(1).u8(1);
        // Two enemy spawns, each as type, x, y. Unlike in the overrides, the single byte comes
        // first here.
        b.i32(2).u8(1).i32(0).i32(0).u8(3).i32(2).i32(1);
        // One sprite picture record: decoration 1 shows palette entry 4.
        b.i32(1).i32(1).i32(4);
        // Three blocking records, each a decoration index and a flag. Only decoration 1, the
        // sprite, blocks.
        b.i32(3).i32(0).u8(0).i32(1).u8(1).i32(2).u8(0);
        return b;
    }

    TempDir dir;
};

// mapPath puts a bare name into the maps folder and adds the extension when it is lacking, with
// "untitled" standing in for an empty name. resolveMapPath gives back an empty path and a path to
// a file that does not exist unchanged.
TEST_F(MapIOTest, NamesAndPaths) {
    EXPECT_EQ(MapIO::defaultMapPath(), "maps/default.zarvi");
    EXPECT_EQ(MapIO::mapsDir(), "maps/");
    struct Case {
        const char* name;
        const char* path;
    };
    // What counts is whether the name ends in ".zarvi" with the dot. ".zarvi" already does and
    // stays; "zarvi" and "a.zarv" do not and get the extension.
    const Case cases[] = {
        {"", "maps/untitled.zarvi"},         {"level", "maps/level.zarvi"},
        {"level.zarvi", "maps/level.zarvi"}, {".zarvi", "maps/.zarvi"},
        {"zarvi", "maps/zarvi.zarvi"},       {"a.zarv", "maps/a.zarv.zarvi"},
    };
    for (const Case& c : cases) EXPECT_EQ(MapIO::mapPath(c.name), c.path) << c.name;
    EXPECT_EQ(MapIO::resolveMapPath(""), "");
    EXPECT_EQ(MapIO::resolveMapPath("some/where.zarvi"), "some/where.zarvi");
}

TEST_F(MapIOTest, EnsureMapsDirCreatesTheFolder) {
    // The maps folder is a relative path, so the working directory is moved into the temporary
    // folder first. Otherwise the test would create "maps" wherever it was started.
    WorkingDir cwd(dir.path);
    MapIO::ensureMapsDir();
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "maps"));
    MapIO::ensureMapsDir();  // again: no error
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "maps"));
}

// The first six bytes decide, with case and version digit exact. What follows them is not looked
// at, so a true result does not mean that the file will load.
TEST_F(MapIOTest, IsMapFileLooksAtTheMagic) {
    struct Case {
        std::string content;
        bool expected;
    };
    const Case cases[] = {
        {"ZARVI2", true}, {"ZARVI2 and more", true}, {"ZARVI", false}, {"ZARVI1", false},
        {"", false},      {"zarvi2", false},
    };
    for (const Case& c : cases) {
        writeBytes(dir.file("m"), std::vector<std::uint8_t>(c.content.begin(), c.content.end()));
        EXPECT_EQ(MapIO::isMapFile(dir.file("m")), c.expected) << c.content;
    }
    // Paths that cannot be read as a file answer false instead of throwing.
    EXPECT_FALSE(MapIO::isMapFile(dir.file("missing.zarvi")));
    EXPECT_FALSE(MapIO::isMapFile(dir.path.string()));  // a folder
}

// A typed path may name a pipe or a device: reading one could wait for
// ever. Only regular files are maps, whatever a pipe holds. The pipe here is
// opened for reading and writing by the test itself and already holds a map
// header, so that the check fails at once instead of hanging if the pipe is
// read.
TEST_F(MapIOTest, PipesAndDevicesAreNotMapFiles) {
    const std::string pipe = dir.file("pipe.zarvi");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int fd = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    const std::string header = "ZARVI2";
    ASSERT_EQ(write(fd, header.data(), header.size()), static_cast<ssize_t>(header.size()));
    EXPECT_FALSE(MapIO::isMapFile(pipe));
    TileMap map{TileMap::Headless{}};
    // Taken before the load so that the refusal can be shown to have left the map alone.
    const std::uint64_t before = mapHash(map);
    std::string messages;
    {
        CerrCapture capture;
        EXPECT_FALSE(MapIO::load(pipe, map));
        messages = capture.text();
    }
    // A pipe gets the same message as a missing file, not the one about a wrong magic, so it was
    // turned down before its content was judged.
    EXPECT_EQ(messages, "[MapIO] cannot open: " + pipe + "\n");
    EXPECT_EQ(mapHash(map), before);
    // The descriptor has to stay open until here: once the last end of a pipe is closed, the bytes
    // waiting in it are lost and the checks above would prove nothing.
    close(fd);

    // Neither device is a regular file. /dev/null would end at once, while /dev/zero would supply
    // bytes without end.
    EXPECT_FALSE(MapIO::isMapFile("/dev/null"));
    EXPECT_FALSE(MapIO::isMapFile("/dev/zero"));
}

// The loader checks the magic, then the dimensions, and touches the map only after both have
// passed. Width and height must lie in 1..4096.
TEST_F(MapIOTest, FailuresBeforeThePaletteLeaveTheMapUntouched) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::string message;  // after the path-free prefix
    };
    // An empty message marks the cases that fail on the magic; the loop fills in their text, which
    // contains the path. With only the magic present, the missing width and height read as 0,
    // hence "0x0".
    std::vector<Case> cases = {
        {"only the magic", Bytes().raw("ZARVI2"), "[MapIO] bad map dimensions 0x0\n"},
        {"not the magic", Bytes().raw("ZARVI1").i32(3).i32(3), ""},
        {"five bytes", Bytes().raw("ZARVI"), ""},
        {"width 4097", Bytes().header(4097, 8, 0, 4), "[MapIO] bad map dimensions 4097x8\n"},
        {"height 0", Bytes().header(8, 0, 0, 4), "[MapIO] bad map dimensions 8x0\n"},
        {"negative width", Bytes().header(-3, 8, 0, 4), "[MapIO] bad map dimensions -3x8\n"},
    };
    const std::string path = dir.file("test.zarvi");
    for (Case& c : cases) {
        if (c.message.empty()) c.message = "[MapIO] not a zarvi map: " + path + "\n";
        TileMap map{TileMap::Headless{}};
        // Biome and start are set to values that differ from a fresh map's, so that a load that
        // reset them before failing would be noticed.
        map.setBiome(TileMap::Cave);
        map.playerStart = sf::Vector2i(3, 4);
        // The hash must be taken after the changes above, or it would differ for a reason that has
        // nothing to do with the load.
        const std::uint64_t before = mapHash(map);
        std::string messages;
        EXPECT_FALSE(loadBytes(c.bytes, map, &messages)) << c.what;
        EXPECT_EQ(messages, c.message) << c.what;
        EXPECT_EQ(mapHash(map), before) << c.what;
        EXPECT_EQ(map.getBiome(), TileMap::Cave) << c.what;
        EXPECT_TRUE(map.playerStart.has_value()) << c.what;
    }

    TileMap map{TileMap::Headless{}};
    const std::uint64_t before = mapHash(map);
    CerrCapture capture;
    EXPECT_FALSE(MapIO::load(dir.file("missing.zarvi"), map));
    EXPECT_EQ(capture.text(), "[MapIO] cannot open: " + dir.file("missing.zarvi") + "\n");
    EXPECT_EQ(mapHash(map), before);
}

// Once the dimensions are accepted the map takes on the file's size and biome. A bad palette count
// then still returns false, but the map is a freshly generated one and not the map from before the
// load.
TEST_F(MapIOTest, BadPaletteCountLeavesAGeneratedMapOfTheFilesSizeAndBiome) {
    for (std::int32_t count : {0, -1, 4097, std::numeric_limits<std::int32_t>::min()}) {
        TileMap map{TileMap::Headless{}};
        // The leftover sprite stands on tile (21, 21), since 21 * 64 = 1344 px. The reference map
        // below has no such sprite, so equal hashes show that it did not influence the generated
        // result.
        map.decorations.push_back({TileMap::TileSprite, {21 * 64.f, 21 * 64.f}});
        map.decorations.back().blocking = true;  // as a previous map may leave it
        std::string messages;
        EXPECT_FALSE(loadBytes(Bytes().header(50, 45, 2, count), map, &messages));
        EXPECT_EQ(messages, "[MapIO] bad palette count " + std::to_string(count) + "\n");
        EXPECT_EQ(map.getBiome(), TileMap::Cave);
        TileMap reference{TileMap::Headless{}};
        // The biome has to be set before generate(), which builds the terrain for the current
        // biome.
        reference.setBiome(TileMap::Cave);
        reference.generate(50, 45);
        EXPECT_EQ(mapHash(map), mapHash(reference)) << count;
    }
    // The biome is clamped.
    for (std::int32_t biome : {-7, 3, 1000}) {
        TileMap map{TileMap::Headless{}};
        // The palette count of 0 makes this load fail, but the biome has been applied by then. Of
        // the three values, -7 becomes 0 (Fields), and 3 and 1000 become 2 (Cave).
        loadBytes(Bytes().header(10, 10, biome, 0), map);
        EXPECT_EQ(map.getBiome(), biome < 0 ? TileMap::Fields : TileMap::Cave) << biome;
    }
}

// Follows fullFile() section by section, so a change to the bytes there needs the matching change
// here.
TEST_F(MapIOTest, FullFileLoadsWithEveryField) {
    TileMap map{TileMap::Headless{}};
    std::string messages;
    ASSERT_TRUE(loadBytes(fullFile(), map, &messages));
    EXPECT_EQ(messages, "");
    EXPECT_EQ(map.width, 3);
    EXPECT_EQ(map.height, 2);
    EXPECT_EQ(map.getBiome(), TileMap::Desert);
    ASSERT_EQ(map.palette.size(), 6u);
    EXPECT_EQ(map.palette[4].name, "tiles/rock.png");
    // The flag byte is read bit by bit: bit 0 is solid and bit 1 is water. Entry 4 has 0x01 and is
    // solid; entry 5 has 0x1C = 11100 in binary, so bits 2, 3 and 4 are set and the first two are
    // not.
    EXPECT_TRUE(map.palette[4].solid);
    EXPECT_FALSE(map.palette[5].solid);
    EXPECT_FALSE(map.palette[5].water);
    EXPECT_TRUE(map.palette[5].flagBit2);
    EXPECT_TRUE(map.palette[5].flagBit3);
    EXPECT_TRUE(map.palette[5].flagBit4);
    EXPECT_TRUE(map.palette[2].water && map.palette[2].solid && map.palette[2].flagBit4);
    const std::vector<TileMap::Tile> tiles = {TileMap::Stone,
                                              TileMap::Grass,
                                              static_cast<TileMap::Tile>(4),
                                              static_cast<TileMap::Tile>(5),
                                              TileMap::Water,
                                              TileMap::Dirt};
    EXPECT_EQ(map.tiles, tiles);
    ASSERT_EQ(map.decorations.size(), 3u);
    EXPECT_EQ(map.decorations[0].kind, TileMap::Tree);
    EXPECT_EQ(map.decorations[0].variant, 1);
    EXPECT_EQ(map.decorations[0].position, sf::Vector2f(96.f, 128.f));
    // -1 means that no palette picture is assigned. The file's one picture record names decoration
    // 1, so the tree keeps this value.
    EXPECT_EQ(map.decorations[0].tileIndex, -1);
    EXPECT_FALSE(map.decorations[0].blocking);
    EXPECT_EQ(map.decorations[1].kind, TileMap::TileSprite);
    EXPECT_EQ(map.decorations[1].tileIndex, 4);
    EXPECT_TRUE(map.decorations[1].blocking);
    EXPECT_FALSE(map.decorations[2].blocking);
    EXPECT_EQ(map.playerStart, std::optional<sf::Vector2i>(sf::Vector2i(2, 1)));
    EXPECT_EQ(map.npcStart, std::optional<sf::Vector2i>(sf::Vector2i(0, 1)));
    // Overrides are kept as one value per cell at y * width + x: (1, 0) lands on 1 and (2, 1) on 1
    // * 3 + 2 = 5. Cells without a record hold 0. The 2 on cell (1, 0) does not keep the blocking
    // sprite there from making the tile solid.
    EXPECT_EQ(map.collisionOverrides, (std::vector<std::uint8_t>{0, 2, 0, 0, 0, 1}));
    ASSERT_EQ(map.enemySpawns.size(), 2u);
    EXPECT_EQ(map.enemySpawns[0].type, 1);
    EXPECT_EQ(map.enemySpawns[0].tile, sf::Vector2i(0, 0));
    EXPECT_EQ(map.enemySpawns[1].type, 3);
    EXPECT_EQ(map.enemySpawns[1].tile, sf::Vector2i(2, 1));
    // The blocking sprite on tile (1, 0) makes it solid.
    EXPECT_TRUE(map.isSolid(1, 0));
}

// Odd values inside a readable file do not fail the load. Depending on the field they are clamped,
// wrapped, replaced by a default or dropped, and the sections after them are still read in step.
TEST_F(MapIOTest, ValuesAreNormalisedOnLoad) {
    // 43 x 43 fields map, palette of 2 entries, every odd value in one file.
    Bytes b;
    // 0xE1 is 11100001 in binary: bit 0 makes the entry solid, and the three top bits have no
    // effect.
    b.header(43, 43, 0, 2).entry(0, "tiles/grass cell").entry(0xE1, "tiles/stone cell");
    b.tiles(43 * 43 - 1, 1).u8(5);  // last tile 5: not in the palette
    // Kind 9 does not exist and becomes a tree, whose variant 200 is stored as 2. Kind 5 is the
    // tile sprite that the picture record below refers to.
    b.i32(2).decoration(9, 200, 1.f, 2.f).decoration(5, 0, 64.f, 64.f);
    // Both starts are clamped per axis to 0..42: (-5, 999) becomes (0, 42) and (100, -100) becomes
    // (42, 0).
    b.start(-5, 999).start(100, -100);
    // An override is judged by its computed cell index, not by x and y alone. (50, 0) gives 50 and
    // is kept although x is past the row; (0, 43) gives 43 * 43 = 1849, one past the last cell,
    // and is dropped.
    b.i32(4)
        .i32(50)
        .i32(0)
        .u8(1)  // x outside the row, index inside: cell 50 = (7, 1)
        .i32(3)
        .i32(3)
        .u8(7)  // value 7 ignored
        .i32(-1)
        .i32(0)
        .u8(1)  // index -1 ignored
        .i32(0)
        .i32(43)
        .u8(2);  // index w*h ignored
    // Spawn types wrap around at 4, so 4 becomes 0, 6 becomes 2 and 255 becomes 3. Spawn tiles are
    // clamped like the starts: (-1, 50) becomes (0, 42).
    b.i32(3).u8(4).i32(1).i32(1).u8(6).i32(-1).i32(50).u8(255).i32(2).i32(2);
    // The two halves of a record are treated differently: a palette index that is too large is
    // pulled to the last entry, while a record for a decoration that does not exist is skipped.
    b.i32(2).i32(1).i32(99).i32(7).i32(0);  // palette index clamped; decoration 7 does not exist
    // Any non-zero flag byte counts as blocking, here 9. An explicit record also applies to a
    // decoration that is not a sprite.
    b.i32(1).i32(0).u8(9);
    TileMap map{TileMap::Headless{}};
    ASSERT_TRUE(loadBytes(b, map));
    EXPECT_TRUE(map.palette[1].solid);
    EXPECT_FALSE(map.palette[1].water);  // bits 5..7 are ignored
    EXPECT_EQ(map.tiles.back(), TileMap::Grass);
    EXPECT_EQ(map.tiles.front(), TileMap::Stone);
    ASSERT_EQ(map.decorations.size(), 2u);
    EXPECT_EQ(map.decorations[0].kind, TileMap::Tree);
    EXPECT_EQ(map.decorations[0].variant, 2);
    EXPECT_TRUE(map.decorations[0].blocking);
    EXPECT_EQ(map.decorations[1].tileIndex, 1);  // 99 clamped to P - 1
    EXPECT_FALSE(map.decorations[1].blocking);   // not listed: stays false
    EXPECT_EQ(map.playerStart, std::optional<sf::Vector2i>(sf::Vector2i(0, 42)));
    EXPECT_EQ(map.npcStart, std::optional<sf::Vector2i>(sf::Vector2i(42, 0)));
    // The full array is compared, so a dropped record that had landed on another cell would show
    // up.
    std::vector<std::uint8_t> overrides(43 * 43, 0);
    overrides[50] = 1;
    EXPECT_EQ(map.collisionOverrides, overrides);
    ASSERT_EQ(map.enemySpawns.size(), 3u);
    EXPECT_EQ(map.enemySpawns[0].type, 0);                    // 4 -> Skeleton
    EXPECT_EQ(map.enemySpawns[1].type, 2);                    // 6 -> Bat
    EXPECT_EQ(map.enemySpawns[1].tile, sf::Vector2i(0, 42));  // clamped
    EXPECT_EQ(map.enemySpawns[2].type, 3);
}

// The index has to be computed in more than 32 bits. Wrapped, the first record would give 7 and
// mark a cell that the file does not mean.
TEST_F(MapIOTest, OverrideIndexIsComputedWithoutOverflow) {
    // (7, 2^21) on a 2048-wide map: 2^21 * 2048 = 2^32 would wrap onto cell 7.
    Bytes b;
    b.header(2048, 2, 0, 1).entry(0, "");
    b.tiles(2048 * 2, 0).i32(0).noStart().noStart();
    // The second record is valid, (9, 1) giving 2048 + 9 = 2057. It shows that a rejected record
    // does not end the section.
    b.i32(2).i32(7).i32(1 << 21).u8(1).i32(9).i32(1).u8(2);
    TileMap map{TileMap::Headless{}};
    ASSERT_TRUE(loadBytes(b, map));
    EXPECT_EQ(map.collisionOverrides[7], 0);
    EXPECT_EQ(map.collisionOverrides[2048 + 9], 2);
}

// A section whose count is out of range is treated as empty and the load still succeeds. Reading
// goes on directly after the count, so no attempt is made to step over the declared records.
TEST_F(MapIOTest, CountsOutsideTheirRangesGiveEmptySections) {
    Bytes b;
    b.header(4, 4, 0, 4).builtinPalette().tiles(16, 0);
    b.i32(1).decoration(TileMap::TileSprite, 0, 0.f, 0.f);
    b.noStart().noStart();
    // An out-of-range count reads no records, so the next count follows it.
    b.i32(1000000);  // V too large
    // Were the loader to read records for the count before it, it would swallow this count and the
    // ones after it.
    b.i32(0);        // S = 0
    b.i32(100000);   // T too large
    b.i32(-1);       // B out of range: changes nothing (no fallback either)
    TileMap map{TileMap::Headless{}};
    ASSERT_TRUE(loadBytes(b, map));
    EXPECT_EQ(map.collisionOverrides, std::vector<std::uint8_t>(16, 0));
    EXPECT_TRUE(map.enemySpawns.empty());
    // With the picture section rejected, the sprite has no palette entry to point to.
    EXPECT_EQ(map.decorations[0].tileIndex, -1);
    EXPECT_FALSE(map.decorations[0].blocking);
}

// Without a blocking section, a tile sprite takes over the solid flag of the palette entry it
// shows. This differs from a section whose count is present but out of range, which changes
// nothing.
TEST_F(MapIOTest, FileWithoutBlockingSectionTakesBlockingFromThePalette) {
    Bytes b;
    b.header(4, 4, 0, 5).builtinPalette().entry(0x01, "tiles/rock.png").tiles(16, 0);
    b.i32(4)
        .decoration(TileMap::TileSprite, 0, 0.f, 0.f)    // entry 4: solid
        .decoration(TileMap::TileSprite, 0, 64.f, 0.f)   // entry 3: not solid
        .decoration(TileMap::TileSprite, 0, 128.f, 0.f)  // no record: tileIndex -1
        .decoration(TileMap::Tree, 0, 192.f, 64.f);      // not a sprite
    // Two absent starts, no overrides and no spawns. These must be written out so that the next
    // count is read as the picture section.
    b.noStart().noStart().i32(0).i32(0);
    // Three picture records as pairs of decoration and entry: 0 shows 4, 1 shows 3 and 3 shows 1.
    // Decoration 2 is left out on purpose.
    b.i32(3).i32(0).i32(4).i32(1).i32(3).i32(3).i32(1);
    TileMap map{TileMap::Headless{}};
    ASSERT_TRUE(loadBytes(b, map));  // ends before the blocking count
    EXPECT_TRUE(map.decorations[0].blocking);
    EXPECT_FALSE(map.decorations[1].blocking);
    EXPECT_FALSE(map.decorations[2].blocking);
    EXPECT_EQ(map.decorations[3].tileIndex, 1);
    EXPECT_FALSE(map.decorations[3].blocking);  // only tile sprites take the palette's flag
}

// The sections after the decorations may be absent altogether. They then read as no starts, no
// overrides and no spawns, and the file still loads.
TEST_F(MapIOTest, FileEndingAfterTheDecorationsLoads) {
    Bytes b;
    b.header(5, 5, 1, 4)
        .builtinPalette()
        .tiles(25, 3)
        .i32(1)
        .decoration(TileMap::Cactus, 0, 96.f, 128.f);
    TileMap map{TileMap::Headless{}};
    // Filled with ones beforehand, so that the zeros expected below must come from the load and
    // not from a fresh map.
    map.collisionOverrides.assign(map.collisionOverrides.size(), 1);
    ASSERT_TRUE(loadBytes(b, map));
    EXPECT_EQ(map.width, 5);
    EXPECT_EQ(map.tiles, std::vector<TileMap::Tile>(25, TileMap::Dirt));
    EXPECT_EQ(map.decorations.size(), 1u);
    EXPECT_FALSE(map.playerStart.has_value());
    EXPECT_FALSE(map.npcStart.has_value());
    EXPECT_EQ(map.collisionOverrides, std::vector<std::uint8_t>(25, 0));
    EXPECT_TRUE(map.enemySpawns.empty());
}

// Cuts the full file at each length from nothing to complete. The load succeeds from byte 22 on,
// where the header ends; whatever is missing after that reads as zeros or as empty sections, and
// the map keeps a consistent size either way.
TEST_F(MapIOTest, EveryTruncationOfAValidFileLoadsSafely) {
    const Bytes full = fullFile();
    TileMap complete{TileMap::Headless{}};
    ASSERT_TRUE(loadBytes(full, complete));
    // Offset of the first tile byte: the header, four built-in entries with 3 bytes plus the name
    // each, and the two extra entries. That is 22 + 12 + 63 + 6 + 14 + 16 = 133, so the sum must
    // follow any change to the palette in fullFile().
    const std::size_t paletteEnd = 22 + 4 * 3 + (16 + 16 + 16 + 15) + 2 * 3 + 14 + 16;
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        Bytes part;
        part.data.assign(full.data.begin(), full.data.begin() + static_cast<std::ptrdiff_t>(cut));
        TileMap map{TileMap::Headless{}};
        std::string messages;
        const bool ok = loadBytes(part, map, &messages);
        SCOPED_TRACE(testing::Message() << "cut at " << cut);
        // 22 is 6 bytes of magic plus four integers of 4 bytes: width, height, biome and palette
        // count.
        EXPECT_EQ(ok, cut >= 22);
        std::string expected;
        if (cut < 6) {
            // The expected message follows from which header field is incomplete, because an
            // integer cut short reads as 0. At 8 bytes the width is missing (0x0), at 12 the
            // height (3x0), and at 20 the palette count.
            expected = "[MapIO] not a zarvi map: " + dir.file("test.zarvi") + "\n";
        } else if (cut < 10) {
            expected = "[MapIO] bad map dimensions 0x0\n";
        } else if (cut < 14) {
            expected = "[MapIO] bad map dimensions 3x0\n";
        } else if (cut < 22) {
            expected = "[MapIO] bad palette count 0\n";
        }
        EXPECT_EQ(messages, expected);
        // Whatever happened, the map is complete.
        ASSERT_EQ(map.tiles.size(), static_cast<std::size_t>(map.width * map.height));
        // Other code indexes overrides and tiles with the same cell index, so the two must have
        // equal length even after a failed load.
        ASSERT_EQ(map.collisionOverrides.size(), map.tiles.size());
        ASSERT_FALSE(map.palette.empty());
        if (!ok) continue;
        EXPECT_EQ(map.width, 3);
        // The palette has the declared number of entries even when the cut falls inside it; the
        // missing ones are filled in, which keeps tile values within range.
        EXPECT_EQ(map.palette.size(), 6u);
        for (TileMap::Tile t : map.tiles)
            EXPECT_LT(static_cast<std::size_t>(t), map.palette.size());
        // Tiles the file no longer holds read as 0; those it holds are kept.
        for (std::size_t i = 0; i < 6; ++i) {
            // Tile i is the byte at paletteEnd + i, so the file must be one byte longer than that
            // to hold it: tile 0 needs 134 bytes, tile 5 needs 139.
            const bool held = cut >= paletteEnd + i + 1;
            EXPECT_EQ(map.tiles[i], held ? complete.tiles[i] : TileMap::Grass) << "tile " << i;
        }
        EXPECT_LE(map.decorations.size(), 3u);
        // A spawn record cut in the middle may still be stored, but its tile has to lie inside the
        // 3 x 2 grid.
        for (const TileMap::EnemySpawn& s : map.enemySpawns) {
            EXPECT_TRUE(s.tile.x >= 0 && s.tile.x < 3 && s.tile.y >= 0 && s.tile.y < 2);
        }
    }
    // The untruncated file gives the complete map.
    TileMap again{TileMap::Headless{}};
    ASSERT_TRUE(loadBytes(full, again));
    EXPECT_EQ(mapHash(again), mapHash(complete));
}

// A count above the format's limit is not believed: decorations are read while whole records
// remain, and the two stray bytes at the end do not become a sixth one. Memory use follows the
// file and not the declared number.
TEST_F(MapIOTest, HugeDecorationCountIsReadOnlyAsFarAsTheFileGoes) {
    Bytes b;
    b.header(4, 4, 0, 1).entry(0, "").tiles(16, 0);
    b.i32(2000000000);
    for (int i = 0; i < 5; ++i) b.decoration(TileMap::Bush, 0, 64.f * i, 64.f);
    b.u8(1).u8(2);  // a partial record
    // Keeps the point of the test: the file has 22 + 3 + 16 + 4 + 50 + 2 = 97 bytes and yet
    // declares two billion records.
    ASSERT_LT(b.size(), 120u);
    TileMap map{TileMap::Headless{}};
    ASSERT_TRUE(loadBytes(b, map));
    ASSERT_EQ(map.decorations.size(), 5u);
    EXPECT_EQ(map.decorations[4].position, sf::Vector2f(256.f, 64.f));
    // The bytes of the partial record must not be taken for the start section that would follow.
    EXPECT_FALSE(map.playerStart.has_value());

    // Within the format's limit, missing records read as zeros (trees at 0, 0).
    Bytes c;
    c.header(4, 4, 0, 1).entry(0, "").tiles(16, 0).i32(3).decoration(TileMap::Bush, 0, 5.f, 5.f);
    // The same map is used again, so this also checks that the five decorations of the previous
    // load are replaced and not added to.
    ASSERT_TRUE(loadBytes(c, map));
    ASSERT_EQ(map.decorations.size(), 3u);
    EXPECT_EQ(map.decorations[2].kind, TileMap::Tree);
    EXPECT_EQ(map.decorations[2].position, sf::Vector2f(0.f, 0.f));
}

// Covers both ends of the allowed range on each axis. The thin maps matter because generating and
// searching must also cope with grids that have no inner cells.
TEST_F(MapIOTest, LargestAndSmallestSizesLoad) {
    const struct {
        int w, h;
        bool ok;
    } cases[] = {{4096, 8, true}, {4097, 8, false}, {8, 4097, false}, {1, 1, true},
                 {1, 3, true},    {2, 2, true},     {3, 1, true}};
    for (const auto& c : cases) {
        Bytes b;
        // The cast makes the product a size_t before multiplying.
        b.header(c.w, c.h, 2, 4).builtinPalette().tiles(static_cast<std::size_t>(c.w) * c.h, 1);
        TileMap map{TileMap::Headless{}};
        ASSERT_EQ(loadBytes(b, map), c.ok) << c.w << "x" << c.h;
        if (!c.ok) continue;
        EXPECT_EQ(map.width, c.w);
        EXPECT_EQ(map.height, c.h);
        EXPECT_EQ(map.tiles,
                  std::vector<TileMap::Tile>(static_cast<std::size_t>(c.w) * c.h, TileMap::Stone));
        // Tiny maps also regenerate and answer queries within their grid.
        if (c.w * c.h <= 9) {
            // Passing 0 for both sizes keeps the present size, as the next check shows.
            map.generate(0, 0);
            EXPECT_EQ(map.tiles.size(), static_cast<std::size_t>(c.w * c.h));
            (void)map.computeReachable(0, 0);
            // x = width is one past the last column, and anything outside the grid counts as
            // solid.
            EXPECT_TRUE(map.isSolid(c.w, 0));
        }
    }
}

// A load regenerates the map before reading the file's content, so blocking sprites from the load
// before are still there at that moment. The main point is that each pass finishes; a generator
// that kept searching for a free place would hang here.
TEST_F(MapIOTest, RepeatedLoadsOfAMapWithBlockingSpritesEnd) {
    // Loading regenerates while the previous map's decorations are present.
    Bytes b;
    b.header(43, 43, 0, 5).builtinPalette().entry(0x01, "tiles/rock.png").tiles(43 * 43, 0);
    // The sprites stand on tile (21, 21), the middle of the 43 x 43 grid, and on (10, 10), since
    // 640 / 64 = 10.
    b.i32(2)
        .decoration(TileMap::TileSprite, 0, 21 * 64.f, 21 * 64.f)
        .decoration(TileMap::TileSprite, 0, 640.f, 640.f);
    // Both sprites show entry 4, the solid rock. The file ends before the blocking section, so
    // they become blocking through the palette's flag.
    b.noStart().noStart().i32(0).i32(0).i32(2).i32(0).i32(4).i32(1).i32(4);
    TileMap map{TileMap::Headless{}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(loadBytes(b, map));
        EXPECT_TRUE(map.isSolid(21, 21));
        map.generate(43, 43);  // a level start on the generated map
        // Emptied so that the next load also runs once without leftovers from before.
        map.decorations = {};
        ASSERT_TRUE(loadBytes(b, map));
        // Then a file with a bad palette, which regenerates with them present.
        EXPECT_FALSE(loadBytes(Bytes().header(43, 43, 1, 0), map));
        EXPECT_EQ(map.width, 43);
    }
}

// Checks the writer in two ways: generated maps against a size worked out by hand and a reload,
// and an authored file against its own bytes.
TEST_F(MapIOTest, SaveThenLoadGivesTheSameMap) {
    for (TileMap::Biome biome : {TileMap::Fields, TileMap::Desert, TileMap::Cave}) {
        TileMap map{TileMap::Headless{}};
        map.setBiome(biome);
        map.generate(43, 43);
        const std::string path = dir.file("saved.zarvi");
        ASSERT_TRUE(MapIO::save(path, map));

        // Generated maps: no overrides, no sprites, blocking record per decoration.
        const std::vector<std::uint8_t> bytes = readBytes(path);
        const std::size_t d = map.decorations.size();
        // The terms follow the file's order: header, four palette entries, tiles, decorations, two
        // absent starts of one byte, then four counts of which only the blocking one has records.
        // For d decorations this comes to 1968 + 15 * d bytes.
        const std::size_t size = 22 + (1 + 2 + 16) * 3 + (1 + 2 + 15) + 43 * 43 + 4 + 10 * d + 1 +
                                 1 + 4 + 4 + 4 + 4 + 5 * d;
        EXPECT_EQ(bytes.size(), size);

        TileMap loaded{TileMap::Headless{}};
        ASSERT_TRUE(MapIO::load(path, loaded));
        EXPECT_EQ(loaded.getBiome(), biome);
        EXPECT_EQ(loaded.tiles, map.tiles);
        EXPECT_EQ(mapHash(loaded), mapHash(map));
        EXPECT_EQ(loaded.collisionOverrides, map.collisionOverrides);
        EXPECT_TRUE(loaded.enemySpawns.empty());
    }

    // Every field of an authored map survives.
    TileMap map{TileMap::Headless{}};
    ASSERT_TRUE(loadBytes(fullFile(), map));
    ASSERT_TRUE(MapIO::save(dir.file("again.zarvi"), map));
    // Saving what was loaded gives back the same bytes, so order, flags and optional sections all
    // survive. This holds because fullFile() contains no value that the load would normalise.
    EXPECT_EQ(readBytes(dir.file("again.zarvi")), fullFile().data);
}

TEST_F(MapIOTest, SaveWritesNoTemporaryFilesAndReplacesTheTarget) {
    TileMap map{TileMap::Headless{}};
    const std::string path = dir.file("level.zarvi");
    // The three bytes are no map, so the magic found afterwards must come from the save having
    // replaced them.
    writeBytes(path, {1, 2, 3});
    ASSERT_TRUE(MapIO::save(path, map));
    EXPECT_TRUE(MapIO::isMapFile(path));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
        (void)entry;
        ++files;
    }
    // One directory entry means that any helper file used while saving is gone and that the target
    // was not duplicated.
    EXPECT_EQ(files, 1u);
}

// Three ways for a save to fail: no folder, a target that cannot be replaced, and a write that
// stops part way. Each returns false with the same message and leaves what was there before.
TEST_F(MapIOTest, FailedSaveReportsAndKeepsTheOldFile) {
    TileMap map{TileMap::Headless{}};
    {
        // Folder does not exist.
        const std::string path = dir.file("no/such/folder/x.zarvi");
        CerrCapture capture;
        EXPECT_FALSE(MapIO::save(path, map));
        EXPECT_EQ(capture.text(), "[MapIO] cannot open for write: " + path + "\n");
    }
    {
        // The target is a folder: it cannot be replaced.
        std::filesystem::create_directory(dir.path / "folder.zarvi");
        const std::string path = dir.file("folder.zarvi");
        CerrCapture capture;
        EXPECT_FALSE(MapIO::save(path, map));
        EXPECT_EQ(capture.text(), "[MapIO] cannot open for write: " + path + "\n");
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
    {
        // The disk "fills up" half way: the good map stays as it was.
        const std::string path = dir.file("good.zarvi");
        TileMap small{TileMap::Headless{}};
        // A small map that is saved before the limit is set; its bytes are what must survive.
        small.newBlank(4, 4);
        ASSERT_TRUE(MapIO::save(path, small));
        const std::vector<std::uint8_t> good = readBytes(path);

        // 200 * 200 cells are 40000 tile bytes alone, far above the 4096 bytes allowed below, so
        // the write has to fail part way.
        map.generate(200, 200);
        struct rlimit old {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // By default the signal sent when a file grows past the limit ends the process. Ignored,
        // it lets the write fail with an error that the save can report.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tight = old;
        // Only the soft limit is lowered. A process may raise that again up to the hard limit,
        // which makes the restore below possible.
        tight.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
        bool saved;
        std::string messages;
        {
            CerrCapture capture;
            saved = MapIO::save(path, map);
            messages = capture.text();
        }
        // The limit applies to the whole process, so it is lifted before the checks, which may
        // write output of their own. The signal handler is put back after it, while no write can
        // hit the limit any more.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
        EXPECT_FALSE(saved);
        EXPECT_EQ(messages, "[MapIO] cannot open for write: " + path + "\n");
        // Byte for byte the old map: the failed save must not have written into the target itself.
        EXPECT_EQ(readBytes(path), good);
        std::size_t files = 0;
        // Only regular files are counted because folder.zarvi from the block above is still in the
        // same directory.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path))
            if (entry.is_regular_file()) ++files;
        EXPECT_EQ(files, 1u) << "no temporary file is left behind";
    }
}

TEST(MapIOAssetNames, OnlyRelativeNamesInsideTheAssetsFolderAreSafe) {
    struct Case {
        std::string name;
        bool safe;
    };
    // The rule works on whole path components: ".." as a component is refused, even where the path
    // would end up inside the folder, while dots within a name such as "..rock.png" are fine.
    // Backslash paths and drive letters are refused as well. The last name is built with its
    // length of 20, because without it the string would end at the zero byte and equal the first,
    // accepted name.
    const Case cases[] = {
        {"tiles/rock.png", true},
        {"rock.png", true},
        {"tiles/./rock.png", true},
        {"tiles/..rock.png", true},
        {"tiles/rock..png", true},
        {"", false},
        {"/etc/hosts", false},
        {"\\server\\share.png", false},
        {"C:/pictures/rock.png", false},
        {"../rock.png", false},
        {"tiles/../../rock.png", false},
        {"tiles/..", false},
        {"..", false},
        {"tiles\\..\\..\\rock.png", false},
        {std::string("tiles/rock.png\0/../x", 20), false},
    };
    for (const Case& c : cases) EXPECT_EQ(MapIO::isSafeAssetName(c.name), c.safe) << c.name;
}

// With a display: pictures of palette entries, cut cells and refused names.
TEST_F(MapIOTest, PalettePicturesComeFromTheTilesetAndTheAssetsFolderOnly) {
    if (!worldtest::haveDisplay()) GTEST_SKIP() << "needs a display";
    // The loader looks for pictures under the relative folder "assets/", so the test's own folder
    // has to be the working directory.
    WorkingDir cwd(dir.path);
    std::filesystem::create_directories(dir.path / "assets" / "tiles");
    // A desert tileset with four coloured cells; a 16 x 16 extra picture; a
    // picture outside the assets folder.
    sf::Image tileset;
    // Four cells of 64 x 64 px side by side, one for each built-in palette entry. Each gets its
    // own colour, so a wrongly cut cell can be told from the right one.
    tileset.create(256, 64, sf::Color::Black);
    const sf::Color cells[4] = {sf::Color(10, 200, 10), sf::Color(90, 90, 90), sf::Color(0, 0, 220),
                                sf::Color(140, 90, 30)};
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned y = 0; y < 64; ++y)
            for (unsigned x = 0; x < 64; ++x) tileset.setPixel(64 * i + x, y, cells[i]);
    ASSERT_TRUE(tileset.saveToFile("assets/tiles/desert_tileset.png"));
    sf::Image extra;
    // 16 x 16 and red, so that both size and colour differ from the 64 x 64 cells used as
    // replacements.
    extra.create(16, 16, sf::Color::Red);
    ASSERT_TRUE(extra.saveToFile("assets/tiles/rock.png"));
    ASSERT_TRUE(extra.saveToFile("outside.png"));
    const std::string absolute = (dir.path / "outside.png").string();

    Bytes b;
    // Biome 1 is the desert, which is why the tileset above is saved as desert_tileset.png. The
    // palette count of 8 is four built-in entries and the four added next.
    b.header(2, 2, 1, 8).builtinPalette();
    // One name that works and three that do not. outside.png exists, so the two entries naming it
    // must fail because of their path and not because the file is missing.
    b.entry(0, "tiles/rock.png")
        .entry(0, "../outside.png")
        .entry(0, absolute)
        .entry(0, "tiles/missing.png");
    b.tiles(4, 0);

    // Built without Headless, because a headless map would have no pictures to check.
    TileMap map;  // with pictures
    std::string messages;
    {
        const std::string path = "test.zarvi";
        writeBytes(path, b.data);
        CerrCapture capture;
        ASSERT_TRUE(MapIO::load(path, map));
        messages = capture.text();
    }
    // Refused names and a missing file give the same wording, in palette order. The load itself
    // still succeeds.
    EXPECT_EQ(messages, "[MapIO] failed to load tile texture: assets/../outside.png\n"
                        "[MapIO] failed to load tile texture: assets/" +
                            absolute +
                            "\n"
                            "[MapIO] failed to load tile texture: assets/tiles/missing.png\n");
    ASSERT_EQ(map.palette.size(), 8u);
    // An entry without a texture gives a transparent pixel, which matches none of the cell colours
    // and so fails the check instead of crashing.
    auto colourOf = [](const LazyTexture& t) {
        return t.get() ? t.get()->copyToImage().getPixel(5, 5) : sf::Color::Transparent;
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(map.palette[i].texture.getSize(), sf::Vector2u(64, 64));
        EXPECT_EQ(colourOf(map.palette[i].texture), cells[i]) << "cell " << i;
    }
    // The entry keeps its picture's own size; it is not scaled to a 64 px cell.
    EXPECT_EQ(map.palette[4].texture.getSize(), sf::Vector2u(16, 16));
    for (int i = 5; i < 8; ++i) {
        EXPECT_EQ(map.palette[i].texture.getSize(), sf::Vector2u(64, 64)) << i;
        // Entries without a usable picture show cell 0, the ground tile, so drawing has something
        // for every palette index.
        EXPECT_EQ(colourOf(map.palette[i].texture), cells[0]) << "refused or missing entry " << i;
    }
}

// Everything a load leaves in the map that a file can set.
void expectSameMap(const TileMap& a, const TileMap& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.getBiome(), b.getBiome());
    EXPECT_EQ(mapHash(a), mapHash(b));
    EXPECT_EQ(a.collisionOverrides, b.collisionOverrides);
    // The sizes are asserted before each loop because the loops index both maps. A failed
    // assertion leaves this helper only; the calling test goes on.
    ASSERT_EQ(a.palette.size(), b.palette.size());
    for (std::size_t i = 0; i < a.palette.size(); ++i) {
        EXPECT_EQ(a.palette[i].name, b.palette[i].name) << i;
        EXPECT_EQ(a.palette[i].solid, b.palette[i].solid) << i;
    }
    ASSERT_EQ(a.decorations.size(), b.decorations.size());
    for (std::size_t i = 0; i < a.decorations.size(); ++i) {
        EXPECT_EQ(a.decorations[i].tileIndex, b.decorations[i].tileIndex) << i;
        EXPECT_EQ(a.decorations[i].blocking, b.decorations[i].blocking) << i;
    }
    EXPECT_EQ(a.playerStart, b.playerStart);
    EXPECT_EQ(a.npcStart, b.npcStart);
    ASSERT_EQ(a.enemySpawns.size(), b.enemySpawns.size());
    for (std::size_t i = 0; i < a.enemySpawns.size(); ++i) {
        EXPECT_EQ(a.enemySpawns[i].type, b.enemySpawns[i].type) << i;
        EXPECT_EQ(a.enemySpawns[i].tile, b.enemySpawns[i].tile) << i;
    }
}

// Loads the same bytes once through a path and once through a stream and compares result, messages
// and map. This covers failures at each header check as well as short files.
TEST_F(MapIOTest, AStreamLoadsLikeTheFileWithTheSameMessages) {
    const Bytes full = fullFile();
    // Returns the first n bytes of the full file.
    auto cut = [&full](std::size_t n) {
        Bytes b;
        b.data.assign(full.data.begin(), full.data.begin() + static_cast<std::ptrdiff_t>(n));
        return b;
    };
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"complete", full},
        {"empty", Bytes()},
        {"not the magic", Bytes().raw("ZARVI1").i32(3).i32(3)},
        {"bad dimensions", Bytes().header(0, 9, 1, 4)},
        {"bad palette count", Bytes().header(9, 7, 2, 0)},
        {"cut in the header", cut(15)},
        {"cut in the tiles", cut(100)},
        {"cut in the decorations", cut(full.size() - 80)},
        {"cut in the blocking section", cut(full.size() - 3)},
        {"decorations declared, not there",
         Bytes().header(4, 4, 0, 1).entry(0, "").tiles(16, 0).i32(500).u8(2)},
    };
    const std::string path = dir.file("test.zarvi");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both maps start out equal but different from a default map. Where a load fails early and
        // leaves the map alone, the comparison then also shows that neither way reset it.
        auto fresh = [] {
            TileMap map{TileMap::Headless{}};
            map.setBiome(TileMap::Desert);
            map.playerStart = sf::Vector2i(3, 4);
            return map;
        };
        TileMap fromFile = fresh(), fromStream = fresh();
        std::string fileMessages, streamMessages;
        const bool fileOk = loadBytes(c.bytes, fromFile, &fileMessages);
        bool streamOk;
        {
            std::istringstream in(std::string(c.bytes.data.begin(), c.bytes.data.end()));
            CerrCapture capture;
            // The path is passed along for the messages, which quote it; the data comes from the
            // stream.
            streamOk = MapIO::load(in, path, fromStream);
            streamMessages = capture.text();
        }
        EXPECT_EQ(streamOk, fileOk);
        EXPECT_EQ(streamMessages, fileMessages);
        expectSameMap(fromStream, fromFile);
    }
}

TEST_F(MapIOTest, SavingToAStreamWritesTheFilesBytes) {
    TileMap map{TileMap::Headless{}};
    ASSERT_TRUE(loadBytes(fullFile(), map));
    std::ostringstream out;
    // The stream must receive exactly the bytes that a saved file would hold, checked here for an
    // authored map and below for a generated one.
    ASSERT_TRUE(MapIO::save(out, map));
    const std::string bytes = out.str();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), fullFile().data);

    TileMap generated{TileMap::Headless{}};
    generated.setBiome(TileMap::Cave);
    std::ostringstream stream;
    ASSERT_TRUE(MapIO::save(stream, generated));
    ASSERT_TRUE(MapIO::save(dir.file("cave.zarvi"), generated));
    const std::string streamed = stream.str();
    EXPECT_EQ(std::vector<std::uint8_t>(streamed.begin(), streamed.end()),
              readBytes(dir.file("cave.zarvi")));

    std::ostringstream broken;
    // A stream that is already broken makes the save return false without a message. The version
    // that takes a path prints one, as FailedSaveReportsAndKeepsTheOldFile shows.
    broken.setstate(std::ios::badbit);
    CerrCapture capture;
    EXPECT_FALSE(MapIO::save(broken, map));
    EXPECT_EQ(capture.text(), "");
}

// Maps of the largest size, declared by a file that holds all of it, part of
// it or nothing but the header. (The map fuzzer leaves these to this test.)
TEST_F(MapIOTest, LargestDeclaredSizesLoadWhateverTheFileHolds) {
    // 4096 * 4096 = 16777216 cells, one byte each in the file.
    const std::size_t cells = 4096u * 4096u;
    const struct {
        const char* what;
        std::size_t tilesHeld;
    } cases[] = {{"every tile", cells}, {"half the tiles", cells / 2}, {"no tile", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b;
        // Dirt (3) is written so that the cells held by the file can be told from the missing
        // ones, which read as 0, Grass. With half the tiles both counts below are 8388608.
        b.header(4096, 4096, 1, 4).builtinPalette().tiles(c.tilesHeld, 3);
        TileMap map{TileMap::Headless{}};
        ASSERT_TRUE(loadBytes(b, map));
        EXPECT_EQ(map.width, 4096);
        EXPECT_EQ(map.height, 4096);
        ASSERT_EQ(map.tiles.size(), cells);
        ASSERT_EQ(map.collisionOverrides.size(), cells);
        EXPECT_EQ(std::count(map.tiles.begin(), map.tiles.end(), TileMap::Dirt),
                  static_cast<std::ptrdiff_t>(c.tilesHeld));
        EXPECT_EQ(std::count(map.tiles.begin(), map.tiles.end(), TileMap::Grass),
                  static_cast<std::ptrdiff_t>(cells - c.tilesHeld));
        EXPECT_TRUE(map.decorations.empty());
        EXPECT_FALSE(map.playerStart.has_value());
        // One column past the edge is solid, while the last real cell is not, whether it was read
        // as dirt or filled in as grass.
        EXPECT_TRUE(map.isSolid(4096, 0));
        EXPECT_FALSE(map.isSolid(4095, 4095));
    }

    // A bad palette count at that size: the map is generated at that size.
    TileMap map{TileMap::Headless{}};
    std::string messages;
    // Biome and size are valid, so they are applied before the count of 0 ends the load.
    EXPECT_FALSE(loadBytes(Bytes().header(4096, 4096, 2, 0), map, &messages));
    EXPECT_EQ(messages, "[MapIO] bad palette count 0\n");
    EXPECT_EQ(map.getBiome(), TileMap::Cave);
    EXPECT_EQ(map.tiles.size(), cells);
    EXPECT_EQ(map.collisionOverrides.size(), cells);
    EXPECT_TRUE(map.isSolid(0, 0));  // the generated border
}

// Up to the format's limit the declared count is kept and missing records are filled with zeros.
// Above it, as in HugeDecorationCountIsReadOnlyAsFarAsTheFileGoes, the list stops at the last
// whole record.
TEST_F(MapIOTest, DecorationsTheFileLacksReadAsZerosUpToTheLimit) {
    // The first record is whole, the second has its kind and variant only.
    Bytes b;
    b.header(4, 4, 0, 1).entry(0, "").tiles(16, 0).i32(99999);
    // The second record stops after two of its ten bytes. What it holds is kept: it becomes a
    // cactus, with variant 4 stored as 1, and its position reads as (0, 0).
    b.decoration(TileMap::Bush, 2, 70.f, 80.f).u8(TileMap::Cactus).u8(4);
    TileMap map{TileMap::Headless{}};
    ASSERT_TRUE(loadBytes(b, map));
    ASSERT_EQ(map.decorations.size(), 99999u);
    EXPECT_EQ(map.decorations[0].kind, TileMap::Bush);
    EXPECT_EQ(map.decorations[0].variant, 2);
    EXPECT_EQ(map.decorations[0].position, sf::Vector2f(70.f, 80.f));
    EXPECT_EQ(map.decorations[1].kind, TileMap::Cactus);
    EXPECT_EQ(map.decorations[1].variant, 1);
    EXPECT_EQ(map.decorations[1].position, sf::Vector2f(0.f, 0.f));
    std::size_t zeros = 0;
    // Starts after the two records that the file holds at least in part, which leaves 99999 - 2 =
    // 99997 made of zeros: trees of variant 0 at the origin, without picture or blocking.
    for (std::size_t i = 2; i < map.decorations.size(); ++i) {
        const TileMap::Decoration& d = map.decorations[i];
        if (d.kind == TileMap::Tree && d.variant == 0 && d.position == sf::Vector2f(0.f, 0.f) &&
            d.tileIndex == -1 && !d.blocking)
            ++zeros;
    }
    EXPECT_EQ(zeros, 99997u);
    EXPECT_FALSE(map.playerStart.has_value());

    // Records that are all there leave the next section alone.
    Bytes whole;
    whole.header(4, 4, 0, 1).entry(0, "").tiles(16, 0).i32(2);
    whole.decoration(TileMap::Bush, 0, 1.f, 2.f).decoration(TileMap::Flower, 1, 3.f, 4.f);
    // Follows directly after the last decoration. Were the loader to read a byte too many or too
    // few for the records, this start would come out wrong.
    whole.start(2, 3);
    ASSERT_TRUE(loadBytes(whole, map));
    ASSERT_EQ(map.decorations.size(), 2u);
    EXPECT_EQ(map.decorations[1].kind, TileMap::Flower);
    EXPECT_EQ(map.playerStart, sf::Vector2i(2, 3));
}

}  // namespace
