// Feeds arbitrary bytes to MapIO::load as a map file, read from memory
// through the same code that reads files. Besides the sanitizers' checks it
// asserts that a loaded map is complete and that saving it and loading the
// result gives the same map back.

#include "world/MapIO.hpp"
#include "world/TileMap.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Maps declaring more tiles than this are skipped: each would cost an
// allocation and fill (or a generation) of up to 4096 x 4096 tiles and tell
// nothing new. The unit tests load such maps; the seeds "wide_4096x1" and
// "tall_1x4096" keep the largest sides in the corpus.
constexpr std::int64_t kMaxCells = 4096;
// Generation is the costly step; it runs on maps up to this size.
constexpr std::int64_t kMaxGeneratedCells = 10 * 10;
// Queries that walk the whole map (per tile and decoration) stay below this.
constexpr std::size_t kMaxQueryWork = 20000;
// A file may declare up to 99,999 decorations and hold none of them: they
// read as zeros. Such files are skipped above this count (the unit tests
// load them), and no more than this many are saved and read back.
constexpr std::int64_t kMaxDecorations = 4096;
constexpr std::int64_t kMaxFilledDecorations = 99999;

std::ostringstream discarded;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

std::int32_t int32At(const std::uint8_t* data, std::size_t size, std::size_t offset) {
    if (size < offset + 4) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data[offset + i]) << (8 * i);
    std::int32_t s;
    std::memcpy(&s, &v, sizeof s);
    return s;
}

void checkComplete(const TileMap& map, bool tilesInPalette) {
    const std::size_t cells = static_cast<std::size_t>(map.width) * map.height;
    check(map.width >= 1 && map.height >= 1);
    check(map.tiles.size() == cells);
    check(map.collisionOverrides.size() == cells);
    check(!map.palette.empty());
    if (tilesInPalette)
        for (TileMap::Tile t : map.tiles) check(static_cast<std::size_t>(t) < map.palette.size());
    for (std::uint8_t v : map.collisionOverrides) check(v <= 2);
    for (const TileMap::Decoration& d : map.decorations) check(static_cast<int>(d.kind) <= 5);
    for (const TileMap::EnemySpawn& s : map.enemySpawns) {
        check(s.type >= 0 && s.type <= 3);
        check(s.tile.x >= 0 && s.tile.x < map.width && s.tile.y >= 0 && s.tile.y < map.height);
    }
    for (const auto& start : {map.playerStart, map.npcStart}) {
        if (!start) continue;
        check(start->x >= 0 && start->x < map.width && start->y >= 0 && start->y < map.height);
    }
}

void checkSame(const TileMap& a, const TileMap& b) {
    check(a.width == b.width && a.height == b.height);
    check(a.getBiome() == b.getBiome());
    check(a.tiles == b.tiles);
    check(a.collisionOverrides == b.collisionOverrides);
    check(a.palette.size() == b.palette.size());
    for (std::size_t i = 0; i < a.palette.size(); ++i) {
        check(a.palette[i].name == b.palette[i].name);
        check(a.palette[i].solid == b.palette[i].solid && a.palette[i].water == b.palette[i].water);
        check(a.palette[i].flagBit2 == b.palette[i].flagBit2);
        check(a.palette[i].flagBit3 == b.palette[i].flagBit3);
        check(a.palette[i].flagBit4 == b.palette[i].flagBit4);
    }
    check(a.decorations.size() == b.decorations.size());
    for (std::size_t i = 0; i < a.decorations.size(); ++i) {
        const TileMap::Decoration& x = a.decorations[i];
        const TileMap::Decoration& y = b.decorations[i];
        check(x.kind == y.kind && x.variant == y.variant && x.blocking == y.blocking);
        check(std::memcmp(&x.position, &y.position, sizeof x.position) == 0);
        if (x.kind == TileMap::TileSprite)
            check(y.tileIndex == (x.tileIndex < 0 ? 0 : x.tileIndex));
    }
    check(a.playerStart == b.playerStart && a.npcStart == b.npcStart);
    check(a.enemySpawns.size() == b.enemySpawns.size());
    for (std::size_t i = 0; i < a.enemySpawns.size(); ++i) {
        check(a.enemySpawns[i].type == b.enemySpawns[i].type);
        check(a.enemySpawns[i].tile == b.enemySpawns[i].tile);
    }
}

// The decoration count of a map file with this header, found by walking
// over the palette names and the tiles; 0 when the file ends before it.
std::int32_t declaredDecorations(const std::uint8_t* data, std::size_t size, std::int64_t cells,
                                 std::int32_t paletteCount) {
    std::size_t at = 22;
    for (std::int32_t i = 0; i < paletteCount; ++i) {
        if (at + 3 > size) return 0;
        at += 3 + (data[at + 1] | (data[at + 2] << 8));
    }
    return int32At(data, size, at + static_cast<std::size_t>(cells));
}

// One generated map per biome: every input starts from the same state, and
// the biome change at the start of a load (which generates a map of its own)
// is paid for once here rather than on every input.
const TileMap& pristineFor(std::int32_t biome) {
    static const std::array<TileMap, 3> maps = [] {
        std::array<TileMap, 3> made{TileMap{TileMap::Headless{}}, TileMap{TileMap::Headless{}},
                                    TileMap{TileMap::Headless{}}};
        made[1].setBiome(TileMap::Desert);
        made[2].setBiome(TileMap::Cave);
        return made;
    }();
    return maps[static_cast<std::size_t>(std::clamp(biome, 0, 2))];
}

bool loadBytes(const std::string& bytes, TileMap& map) {
    std::istringstream in(bytes);
    return MapIO::load(in, "input.zarvi", map);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cerr.rdbuf(discarded.rdbuf());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::int64_t w = int32At(data, size, 6), h = int32At(data, size, 10);
    const bool sized = w > 0 && h > 0;
    if (sized && w * h > kMaxCells) return 0;
    // A bad palette count leaves a generated map of the file's size, which
    // depends on nothing else in the file: small sizes are enough.
    const std::int32_t paletteCount = int32At(data, size, 18);
    const bool paletteOk = paletteCount >= 1 && paletteCount <= MapIO::kMaxPaletteCount;
    if (sized && !paletteOk && w * h > kMaxGeneratedCells) return 0;
    if (sized && paletteOk) {
        const std::int32_t decorations = declaredDecorations(data, size, w * h, paletteCount);
        if (decorations > kMaxDecorations && decorations <= kMaxFilledDecorations) return 0;
    }
    discarded.str(std::string());

    const TileMap& pristine = pristineFor(int32At(data, size, 14));
    TileMap map = pristine;
    const bool loaded = loadBytes(std::string(reinterpret_cast<const char*>(data), size), map);
    checkComplete(map, loaded);
    if (!loaded) return 0;

    const std::size_t cells = static_cast<std::size_t>(map.width) * map.height;
    const std::size_t work = cells * (map.decorations.size() + 1);

    // Queries over the whole map and a little beyond. A line of sight is
    // tested every 4 pixels: across the map only when that stays short.
    if (work <= kMaxQueryWork) {
        for (int y = -1; y <= map.height; ++y)
            for (int x = -1; x <= map.width; ++x) (void)map.isSolid(x, y), (void)map.isWater(x, y);
        const std::size_t steps = 16u * static_cast<std::size_t>(map.width + map.height);
        if (steps * (map.decorations.size() + 1) <= kMaxQueryWork)
            (void)map.hasLineOfSight({32.f, 32.f},
                                     {64.f * map.width - 32.f, 64.f * map.height - 32.f}, 12.f);
    }
    (void)map.computeReachable(map.width / 2, map.height / 2);

    if (map.decorations.size() <= static_cast<std::size_t>(kMaxDecorations)) {
        std::ostringstream saved;
        check(MapIO::save(saved, map));
        TileMap again = pristine;
        check(loadBytes(saved.str(), again));
        checkSame(map, again);
    }

    // The connectivity repair and generation on loaded content (any palette,
    // blocking decorations in place) must end and stay inside the grid.
    if (cells <= kMaxGeneratedCells && work <= kMaxQueryWork) {
        map.ensureConnectivity();
        checkComplete(map, true);
        map.generate(0, 0);
        checkComplete(map, false);
    }
    return 0;
}
