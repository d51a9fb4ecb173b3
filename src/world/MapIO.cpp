/*
 * Turns a tile map into the bytes of a map file and back, and builds and checks the paths
 * involved. load() checks the header, reads the sections through one Reader into a MapFile,
 * fetches the pictures and moves the result into the map. save() encodes the same sections in the
 * same order in memory before it writes anything. The sections carry no tags, so both sides must
 * keep that order. Once the Reader has failed it delivers zeros, so a file cut short after the
 * palette count still gives a map.
 */
#include "world/MapIO.hpp"

#include "app/Assets.hpp"
#include "app/Resources.hpp"
#include "world/TileMap.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// Up to this count missing records are filled with zeros; above it only the records really present
// are taken.
constexpr int kMaxDecorationCount = 99999;

// Only regular files (or links to them) are read as maps: opening a pipe, a
// terminal or a device such as /dev/stdin would wait for input that may
// never come, and the game would hang on a typed path.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    // With the error code, a missing or unreadable path gives false instead of an exception.
    return std::filesystem::is_regular_file(path, error);
}
constexpr int kMaxOverrideCount = 999999;
constexpr int kMaxRecordCount = 99999;

// Reads little-endian values from a binary stream. A value that cannot be read
// completely reads as 0, and after the first failure every read fails.
class Reader {
public:
    explicit Reader(std::istream& stream) : in(stream) {}

    bool failed() const { return fail; }

    bool bytes(char* dst, std::size_t n) {
        if (fail) {
            std::memset(dst, 0, n);
            return false;
        }
        in.read(dst, static_cast<std::streamsize>(n));
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        if (got != n) {
            // A value is read whole or not at all: with two of four bytes present, the two are
            // cleared as well.
            std::memset(dst, 0, n);
            fail = true;
            return false;
        }
        return true;
    }

    // Reads up to n bytes into dst; bytes the file does not have are 0.
    void bulk(unsigned char* dst, std::size_t n) {
        if (fail) {
            std::memset(dst, 0, n);
            return;
        }
        in.read(reinterpret_cast<char*>(dst), static_cast<std::streamsize>(n));
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        if (got != n) {
            // Unlike bytes(), this keeps what arrived: with 10 of 16 bytes read, only the last 6
            // are cleared.
            std::memset(dst + got, 0, n - got);
            fail = true;
        }
    }

    bool u8(std::uint8_t& v) {
        unsigned char b[1];
        const bool ok = bytes(reinterpret_cast<char*>(b), 1);
        v = b[0];
        return ok;
    }

    bool u16(std::uint16_t& v) {
        unsigned char b[2];
        const bool ok = bytes(reinterpret_cast<char*>(b), 2);
        // Low byte first, whatever the machine's own order: the bytes 0x34 0x12 give 0x1234.
        v = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
        return ok;
    }

    bool u32(std::uint32_t& v) {
        unsigned char b[4];
        const bool ok = bytes(reinterpret_cast<char*>(b), 4);
        // Each byte is widened before the shift, because shifting a promoted int by 24 would run
        // into its sign bit.
        v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
            (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        return ok;
    }

    bool i32(std::int32_t& v) {
        std::uint32_t u = 0;
        const bool ok = u32(u);
        std::memcpy(&v, &u, sizeof v);
        return ok;
    }

    bool f32(float& v) {
        std::uint32_t u = 0;
        const bool ok = u32(u);
        // Copies the bit pattern without converting it, so a NaN or an infinity in the file
        // arrives unchanged.
        std::memcpy(&v, &u, sizeof v);
        return ok;
    }

private:
    std::istream& in;
    bool fail = false;
};

// Collects little-endian values in memory before they go to disk.
class Writer {
public:
    void u8(std::uint8_t v) { buffer.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v & 0xFF));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        // Step i writes bits 8i to 8i + 7, so the lowest byte goes first, as Reader::u32()
        // expects.
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }
    void i32(std::int32_t v) {
        std::uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        u32(u);
    }
    void f32(float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        u32(u);
    }
    // Copies bytes as they lie in memory, without ordering them, so it suits only data made of
    // single bytes.
    void raw(const void* data, std::size_t n) {
        const char* p = static_cast<const char*>(data);
        buffer.insert(buffer.end(), p, p + n);
    }

    std::vector<char> buffer;
};

int clampInt(std::int32_t v, int lo, int hi) {
    return std::max(lo, std::min(hi, static_cast<int>(v)));
}

bool readStart(Reader& in, int w, int h, std::optional<sf::Vector2i>& start) {
    start.reset();
    std::uint8_t present = 0;
    // An absent start takes this one byte; a present one is followed by two 32-bit coordinates,
    // nine bytes in all.
    if (!in.u8(present) || present == 0) return false;
    std::int32_t x = 0, y = 0;
    const bool okX = in.i32(x);
    const bool okY = in.i32(y);
    // A start outside the map moves to the nearest edge tile: x = 70 on a map 64 wide becomes 63.
    // If either coordinate is incomplete there is no start.
    if (okX && okY) start = sf::Vector2i(clampInt(x, 0, w - 1), clampInt(y, 0, h - 1));
    return start.has_value();
}

void writeStart(Writer& out, const std::optional<sf::Vector2i>& start) {
    if (!start) {
        out.u8(0);
        return;
    }
    out.u8(1);
    out.i32(start->x);
    out.i32(start->y);
}

std::string temporaryNameFor(const std::string& path) {
    static std::mt19937 rng{std::random_device{}()};
    static unsigned counter = 0;
    char suffix[32];
    // The random part keeps runs apart and the counter keeps saves within a run apart. The longest
    // suffix, with a 32-bit counter, is 4 + 8 + 10 characters, which fits the buffer.
    std::snprintf(suffix, sizeof suffix, ".tmp%08x%u", static_cast<unsigned>(rng()), counter++);
    // Appending to the path keeps the temporary file in the target's folder, so the later rename
    // stays within one directory.
    return path + suffix;
}

// ---------------------------------------------------------------------------
// Reading, section by section. The sections are read into a MapFile first;
// only a file that got past its header replaces the map.

struct MapFile {
    int width = 0;
    int height = 0;
    int paletteCount = 0;
    std::vector<TileMap::TileDef> palette;
    std::vector<TileMap::Tile> tiles;
    std::vector<TileMap::Decoration> decorations;
    std::optional<sf::Vector2i> playerStart;
    std::optional<sf::Vector2i> npcStart;
    // One entry per tile: 0 leaves the tile to its palette entry, 1 makes it solid, 2 lifts the
    // palette's solidity.
    std::vector<std::uint8_t> overrides;
    std::vector<TileMap::EnemySpawn> spawns;

    std::size_t cells() const {
        // Widened before multiplying; with both sides at the limit of 4096 this is 16,777,216.
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
};

void readPalette(Reader& in, MapFile& file) {
    // load() has already checked that the count lies between 1 and kMaxPaletteCount, which bounds
    // this allocation.
    file.palette.resize(static_cast<std::size_t>(file.paletteCount));
    for (TileMap::TileDef& def : file.palette) {
        std::uint8_t flags = 0;
        in.u8(flags);
        // The bits must match those in writePalette().
        def.solid = (flags & 0x01) != 0;
        def.water = (flags & 0x02) != 0;
        def.flagBit2 = (flags & 0x04) != 0;
        def.flagBit3 = (flags & 0x08) != 0;
        def.flagBit4 = (flags & 0x10) != 0;
        std::uint16_t length = 0;
        in.u16(length);
        def.name.assign(length, '\0');
        // The string already has its full length because bytes() writes straight into it. If the
        // name is cut off it holds only NUL bytes, which isSafeAssetName() refuses.
        if (length > 0) in.bytes(&def.name[0], length);
    }
}

// One byte per tile; an index beyond the palette becomes grass.
void readTiles(Reader& in, MapFile& file) {
    file.tiles.resize(file.cells());
    // Reads straight into the tile array, which relies on a tile being one byte. Tiles the file
    // lacks get index 0.
    in.bulk(reinterpret_cast<unsigned char*>(file.tiles.data()), file.cells());
    for (TileMap::Tile& t : file.tiles)
        if (static_cast<int>(t) >= file.paletteCount) t = TileMap::Grass;
}

bool readDecoration(Reader& in, TileMap::Decoration& d) {
    std::uint8_t kind = 0, variant = 0;
    float x = 0.f, y = 0.f;
    bool ok = in.u8(kind);
    // The read stands before the && because a false ok on the left would skip it.
    ok = in.u8(variant) && ok;
    ok = in.f32(x) && ok;
    ok = in.f32(y) && ok;
    // Kinds 0 to 5 are kept and larger ones become 0; the variant wraps, so 7 becomes 1.
    d.kind = static_cast<TileMap::DecorationKind>(kind >= 6 ? 0 : kind);
    d.variant = variant % 3;
    d.position = sf::Vector2f(x, y);
    // These two are defaults: readTileSprites() and readBlocking() fill them in from later
    // sections, and -1 means no palette entry.
    d.tileIndex = -1;
    d.blocking = false;
    return ok;
}

// Up to the format's limit, records the file lacks read as zeros; a larger
// count is read only as far as the file has records.
void readDecorations(Reader& in, MapFile& file) {
    std::int32_t count = 0;
    in.i32(count);
    if (count > 0 && count <= kMaxDecorationCount) {
        const std::size_t wanted = static_cast<std::size_t>(count);
        file.decorations.reserve(wanted);
        while (file.decorations.size() < wanted) {
            TileMap::Decoration d;
            const bool complete = readDecoration(in, d);
            // The incomplete record is kept too. With a count of 10 and three and a half records
            // in the file, four are added here and six zero records below.
            file.decorations.push_back(d);
            if (!complete) break;
        }
        // After the first incomplete record every later one is the same
        // all-zero record: made once, not read value by value.
        if (file.decorations.size() < wanted) {
            TileMap::Decoration zero;
            // The reader has failed by now, so this reads nothing from the file and yields zeros.
            readDecoration(in, zero);
            file.decorations.resize(wanted, zero);
        }
    } else if (count > kMaxDecorationCount) {
        // Nothing is reserved for such a count, so memory grows only with the records found. Here
        // an incomplete record is dropped.
        for (std::int32_t i = 0; i < count; ++i) {
            TileMap::Decoration d;
            if (!readDecoration(in, d)) break;
            file.decorations.push_back(d);
        }
    }
}

void readStarts(Reader& in, MapFile& file) {
    // The player's start comes first; nothing in the file tells the two apart but their order.
    readStart(in, file.width, file.height, file.playerStart);
    readStart(in, file.width, file.height, file.npcStart);
}

void readOverrides(Reader& in, MapFile& file) {
    // Done before the count is checked, so that there is one entry per tile even without records;
    // TileMap::isSolid() indexes this list by tile.
    file.overrides.assign(file.cells(), 0);
    std::int32_t count = 0;
    in.i32(count);
    if (count < 1 || count > kMaxOverrideCount) return;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t x = 0, y = 0;
        std::uint8_t value = 0;
        if (!in.i32(x) || !in.i32(y) || !in.u8(value)) break;
        // 64-bit index: a far-away y must not wrap onto a real cell.
        const std::int64_t index = static_cast<std::int64_t>(y) * file.width + x;
        // On a map 64 wide, x = 3 and y = 2 give index 131. An index outside the tiles skips this
        // record only.
        if (index < 0 || index >= static_cast<std::int64_t>(file.cells())) continue;
        // Other values are ignored, and of two valid records for one tile the later wins.
        if (value == 1 || value == 2) file.overrides[static_cast<std::size_t>(index)] = value;
    }
}

void readEnemySpawns(Reader& in, MapFile& file) {
    std::int32_t count = 0;
    const bool countRead = in.i32(count);
    if (!countRead || count < 1 || count > kMaxRecordCount) return;
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint8_t type = 0;
        std::int32_t x = 0, y = 0;
        if (!in.u8(type) || !in.i32(x) || !in.i32(y)) break;
        TileMap::EnemySpawn spawn;
        // Keeps the two lowest bits, so the type is 0 to 3: a 6 in the file becomes 2.
        spawn.type = type & 3;
        // A spawn outside the map is moved to the nearest edge tile, not dropped.
        spawn.tile = sf::Vector2i(clampInt(x, 0, file.width - 1), clampInt(y, 0, file.height - 1));
        file.spawns.push_back(spawn);
    }
}

// Which decorations show a palette entry's picture.
void readTileSprites(Reader& in, MapFile& file) {
    std::int32_t count = 0;
    in.i32(count);
    if (count < 1 || count > kMaxRecordCount) return;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t index = 0, tileIndex = 0;
        if (!in.i32(index) || !in.i32(tileIndex)) break;
        // The index counts in the decoration list, so readDecorations() must have run. The sign is
        // tested before the cast, which would turn a negative index into a huge one.
        if (index < 0 || static_cast<std::size_t>(index) >= file.decorations.size()) continue;
        // With ten palette entries, 12 becomes 9, so a sprite named here always has an entry to
        // show.
        file.decorations[static_cast<std::size_t>(index)].tileIndex =
            clampInt(tileIndex, 0, file.paletteCount - 1);
    }
}

void readBlocking(Reader& in, MapFile& file) {
    std::int32_t count = 0;
    // Here the failed read itself matters: it marks an older file, while a count of 0 that was
    // read means that no decoration blocks.
    if (!in.i32(count)) {
        // Older files end before this section: a tile sprite blocks when its
        // palette entry is solid.
        for (TileMap::Decoration& d : file.decorations) {
            // Needs the indices set by readTileSprites(); a sprite that got none keeps -1 and does
            // not block.
            if (d.kind == TileMap::TileSprite && d.tileIndex >= 0 &&
                d.tileIndex < file.paletteCount)
                d.blocking = file.palette[static_cast<std::size_t>(d.tileIndex)].solid;
        }
        return;
    }
    if (count < 1 || count > kMaxRecordCount) return;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t index = 0;
        std::uint8_t blocking = 0;
        if (!in.i32(index) || !in.u8(blocking)) break;
        if (index < 0 || static_cast<std::size_t>(index) >= file.decorations.size()) continue;
        file.decorations[static_cast<std::size_t>(index)].blocking = blocking != 0;
    }
}

// Pictures: the first four entries are cells of the biome's tileset, the
// others images under the assets folder. A name that would leave that folder
// is refused like an image that does not load.
void loadPictures(const TileMap& map, MapFile& file) {
    // A headless map must not create textures, so its entries stay empty.
    if (map.isHeadless()) return;
    for (std::size_t i = 0; i < file.palette.size(); ++i) {
        TileMap::TileDef& def = file.palette[i];
        if (i < 4) {
            // The name of these entries is not used for the picture. The cells come from the map's
            // current tileset, so the biome must be set before.
            map.cutTilesetCell(static_cast<int>(i), def.texture);
            continue;
        }
        if (!def.name.empty()) {
            const std::string failLine =
                "[MapIO] failed to load tile texture: " + assets::path(def.name) + "\n";
            // A refused name writes the same line as a failed load and leaves the texture empty
            // for the fallback below.
            if (!MapIO::isSafeAssetName(def.name)) resources::reportFailure(failLine);
            else resources::load(def.texture, def.name, failLine);
        }
        // An entry without a name or a usable image shows the first cell of the tileset.
        if (def.texture.getSize().x == 0) map.cutTilesetCell(0, def.texture);
    }
}

void install(MapFile&& file, TileMap& map) {
    map.width = file.width;
    map.height = file.height;
    map.tiles = std::move(file.tiles);
    map.collisionOverrides = std::move(file.overrides);
    // The tiles must be in place first: with none, setPalette() would generate a map in spite of
    // the true. It also turns indices beyond the new palette into grass.
    map.setPalette(std::move(file.palette), true);
    map.decorations = std::move(file.decorations);
    map.enemySpawns = std::move(file.spawns);
    map.playerStart = file.playerStart;
    map.npcStart = file.npcStart;
}

// ---------------------------------------------------------------------------
// Writing, section by section, in the order of the format.

void writeHeader(Writer& out, const TileMap& map) {
    // The magic is an array of six characters without a closing NUL, so sizeof gives just the
    // bytes to write.
    out.raw(MapIO::kMagic, sizeof MapIO::kMagic);
    out.i32(map.width);
    out.i32(map.height);
    out.i32(static_cast<std::int32_t>(map.getBiome()));
}

void writePalette(Writer& out, const TileMap& map) {
    out.i32(static_cast<std::int32_t>(map.palette.size()));
    for (const TileMap::TileDef& def : map.palette) {
        std::uint8_t flags = 0;
        if (def.solid) flags |= 0x01;
        if (def.water) flags |= 0x02;
        if (def.flagBit2) flags |= 0x04;
        if (def.flagBit3) flags |= 0x08;
        if (def.flagBit4) flags |= 0x10;
        out.u8(flags);
        // The length field has 16 bits, so a name of 70,000 bytes is cut to 65,535.
        const std::size_t length = std::min<std::size_t>(def.name.size(), 65535);
        out.u16(static_cast<std::uint16_t>(length));
        out.raw(def.name.data(), length);
    }
}

// No count is written; the reader works it out from width and height.
void writeTiles(Writer& out, const TileMap& map) { out.raw(map.tiles.data(), map.tiles.size()); }

void writeDecorations(Writer& out, const TileMap& map) {
    out.i32(static_cast<std::int32_t>(map.decorations.size()));
    for (const TileMap::Decoration& d : map.decorations) {
        // A record is 10 bytes: two single bytes and two floats. The palette index and the
        // blocking flag follow in sections of their own.
        out.u8(static_cast<std::uint8_t>(d.kind));
        out.u8(static_cast<std::uint8_t>(d.variant & 0xFF));
        out.f32(d.position.x);
        out.f32(d.position.y);
    }
}

void writeStarts(Writer& out, const TileMap& map) {
    writeStart(out, map.playerStart);
    writeStart(out, map.npcStart);
}

void writeOverrides(Writer& out, const TileMap& map) {
    std::int32_t count = 0;
    // The count stands before the records, so the list is walked once to count and once to write.
    for (std::uint8_t v : map.collisionOverrides)
        if (v != 0) ++count;
    out.i32(count);
    for (std::size_t i = 0; i < map.collisionOverrides.size(); ++i) {
        const std::uint8_t v = map.collisionOverrides[i];
        if (v == 0) continue;
        // Undoes the index sum of readOverrides(): on a map 64 wide, index 131 gives x = 3 and y =
        // 2.
        out.i32(static_cast<std::int32_t>(i % static_cast<std::size_t>(map.width)));
        out.i32(static_cast<std::int32_t>(i / static_cast<std::size_t>(map.width)));
        out.u8(v);
    }
}

void writeEnemySpawns(Writer& out, const TileMap& map) {
    out.i32(static_cast<std::int32_t>(map.enemySpawns.size()));
    for (const TileMap::EnemySpawn& s : map.enemySpawns) {
        out.u8(static_cast<std::uint8_t>(s.type & 0xFF));
        out.i32(s.tile.x);
        out.i32(s.tile.y);
    }
}

void writeTileSprites(Writer& out, const TileMap& map) {
    std::int32_t count = 0;
    for (const TileMap::Decoration& d : map.decorations)
        if (d.kind == TileMap::TileSprite) ++count;
    out.i32(count);
    for (std::size_t i = 0; i < map.decorations.size(); ++i) {
        if (map.decorations[i].kind != TileMap::TileSprite) continue;
        // This is the position among all decorations, not among the tile sprites, since the reader
        // looks it up in the whole list.
        out.i32(static_cast<std::int32_t>(i));
        out.i32(map.decorations[i].tileIndex);
    }
}

void writeBlocking(Writer& out, const TileMap& map) {
    // Decorations that do not block are listed too, and the count is written even when it is 0.
    // Without it readBlocking() would take the file for an older one.
    out.i32(static_cast<std::int32_t>(map.decorations.size()));
    for (std::size_t i = 0; i < map.decorations.size(); ++i) {
        out.i32(static_cast<std::int32_t>(i));
        out.u8(map.decorations[i].blocking ? 1 : 0);
    }
}

// The whole file, as save() writes it.
std::vector<char> encode(const TileMap& map) {
    // In the sum below, a decoration needs up to 23 bytes: 10 for its record, 8 as a tile sprite
    // and 5 for its blocking flag. A spawn takes 9, a palette entry 3 besides its name, and the
    // header, counts and starts at most 60 of the 64.
    Writer out;
    // Room for everything but the names and the overrides, made at once.
    out.buffer.reserve(64 + 3 * map.palette.size() + map.tiles.size() +
                       23 * map.decorations.size() + 9 * map.enemySpawns.size());
    writeHeader(out, map);
    writePalette(out, map);
    writeTiles(out, map);
    writeDecorations(out, map);
    writeStarts(out, map);
    writeOverrides(out, map);
    writeEnemySpawns(out, map);
    writeTileSprites(out, map);
    writeBlocking(out, map);
    // The buffer is a member of a local object, so without the move it would be copied.
    return std::move(out.buffer);
}

}  // namespace

namespace MapIO {

std::string defaultMapPath() { return "maps/default.zarvi"; }

std::string mapsDir() { return "maps/"; }

std::string mapPath(const std::string& name) {
    std::string file = name.empty() ? std::string("untitled") : name;
    const std::string ext = ".zarvi";
    // The comparison minds upper and lower case: "a.zarvi" stays as it is, while "a.ZARVI" becomes
    // "a.ZARVI.zarvi".
    const bool hasExt = file.size() > 5 && file.size() >= ext.size() &&
                        file.compare(file.size() - ext.size(), ext.size(), ext) == 0;
    if (!hasExt) file += ext;
    return mapsDir() + file;
}

void ensureMapsDir() {
    std::error_code ec;
    std::filesystem::create_directories(mapsDir(), ec);
}

std::string resolveMapPath(const std::string& path) { return path; }

bool isMapFile(const std::string& path) {
    if (!isRegularFile(path)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char magic[sizeof kMagic];
    in.read(magic, sizeof magic);
    // The length is tested first, so a file shorter than the magic is refused before unread bytes
    // are compared.
    return in.gcount() == static_cast<std::streamsize>(sizeof magic) &&
           std::memcmp(magic, kMagic, sizeof kMagic) == 0;
}

bool isSafeAssetName(const std::string& name) {
    if (name.empty()) return false;
    // Functions that take C strings stop at a NUL, so the name opened would differ from the name
    // checked.
    if (name.find('\0') != std::string::npos) return false;
    if (name[0] == '/' || name[0] == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // drive letter
    std::size_t begin = 0;
    // Goes through the parts between slashes of either kind: "a/../b" is refused at its second
    // part, while "a..b" is one part and passes. At the last part begin becomes size + 1, which
    // ends the loop.
    while (begin <= name.size()) {
        std::size_t end = name.find_first_of("/\\", begin);
        if (end == std::string::npos) end = name.size();
        if (name.compare(begin, end - begin, "..") == 0 && end - begin == 2) return false;
        begin = end + 1;
    }
    return true;
}

bool load(const std::string& path, TileMap& map) {
    if (!isRegularFile(path)) {
        std::cerr << "[MapIO] cannot open: " << path << "\n";
        return false;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        std::cerr << "[MapIO] cannot open: " << path << "\n";
        return false;
    }
    return load(stream, path, map);
}

bool load(std::istream& stream, const std::string& path, TileMap& map) {
    Reader in(stream);

    char magic[sizeof kMagic];
    if (!in.bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        std::cerr << "[MapIO] not a zarvi map: " << path << "\n";
        return false;
    }

    std::int32_t w = 0, h = 0, biome = 0;
    // The results are not tested: a header cut off here leaves a size of 0, which the check below
    // refuses.
    in.i32(w);
    in.i32(h);
    in.i32(biome);
    if (w < 1 || w > kMaxMapSize || h < 1 || h > kMaxMapSize) {
        std::cerr << "[MapIO] bad map dimensions " << w << "x" << h << "\n";
        return false;
    }

    // Comes after the size check because a change of biome replaces the map, and before
    // loadPictures(), which cuts cells from the new tileset. A biome of 7 becomes 2.
    map.setBiome(static_cast<TileMap::Biome>(std::max(0, std::min(2, static_cast<int>(biome)))));

    std::int32_t paletteCount = 0;
    in.i32(paletteCount);
    if (paletteCount < 1 || paletteCount > kMaxPaletteCount) {
        // The map keeps a generated map of the file's size and biome.
        map.generate(w, h);
        std::cerr << "[MapIO] bad palette count " << paletteCount << "\n";
        return false;
    }
    // From here on every part of the map is replaced by the file's content, so
    // the generated map a failed load would leave behind is not built.
    MapFile file;
    file.width = w;
    file.height = h;
    file.paletteCount = paletteCount;
    // The calls follow the order of encode(). Later sections also need earlier ones: indices point
    // into the decorations, and readBlocking() may look at the palette.
    readPalette(in, file);
    readTiles(in, file);
    readDecorations(in, file);
    readStarts(in, file);
    readOverrides(in, file);
    readEnemySpawns(in, file);
    readTileSprites(in, file);
    readBlocking(in, file);
    loadPictures(map, file);
    install(std::move(file), map);
    // Also reached when the file ends early, since the sections do not report failure.
    return true;
}

bool save(std::ostream& stream, const TileMap& map) {
    const std::vector<char> bytes = encode(map);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream is not flushed here, so true means that it accepted the bytes, not that they have
    // reached a disk.
    return static_cast<bool>(stream);
}

bool save(const std::string& path, const TileMap& map) {
    const std::vector<char> bytes = encode(map);

    // Write beside the target, then swap it in.
    const std::string temporary = temporaryNameFor(path);
    // The x makes the call fail if the name already exists, so no other file is overwritten; the b
    // keeps line end bytes unchanged.
    std::FILE* f = std::fopen(temporary.c_str(), "wbx");
    if (!f) {
        std::cerr << "[MapIO] cannot open for write: " << path << "\n";
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool flushed = std::fflush(f) == 0;
    // Closed whatever happened before. Buffered output may fail as late as here, so all three
    // results count.
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (written && flushed && closed) {
        std::filesystem::rename(temporary, path, ec);
        if (!ec) return true;
    }
    // Reached after a failed write or a failed rename; the target has not been replaced, and only
    // the temporary file is removed.
    std::filesystem::remove(temporary, ec);
    std::cerr << "[MapIO] cannot open for write: " << path << "\n";
    return false;
}

}  // namespace MapIO
