// Feeds arbitrary bytes to MapIO::load as a map file. Besides the sanitizers'
// checks it asserts that a loaded map is complete and that saving it and
// loading the result gives the same map back.

#include "world/MapIO.hpp"
#include "world/TileMap.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string inputPath;
std::string roundTripPath;
std::ostringstream discarded;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

std::int32_t headerInt(const std::uint8_t* data, std::size_t size, std::size_t offset) {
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cerr.rdbuf(discarded.rdbuf());
    const auto dir = std::filesystem::temp_directory_path();
    const std::string tag = std::to_string(static_cast<long>(getpid()));
    inputPath = (dir / ("zarvi_fuzz_in_" + tag + ".zarvi")).string();
    roundTripPath = (dir / ("zarvi_fuzz_rt_" + tag + ".zarvi")).string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Generating a huge map (what a bad palette count leaves behind) is slow
    // and tells nothing new; keep the inputs to maps of modest size.
    const std::int64_t w = headerInt(data, size, 6), h = headerInt(data, size, 10);
    if (w > 0 && h > 0 && w * h > 128 * 128) return 0;
    discarded.str(std::string());

    {
        std::ofstream out(inputPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    // Copies of one generated map: every input starts from the same state
    // without paying for a generation each time.
    static const TileMap pristine{TileMap::Headless{}};
    TileMap map = pristine;
    const bool loaded = MapIO::load(inputPath, map);
    checkComplete(map, loaded);
    if (!loaded) return 0;

    const std::size_t cells = static_cast<std::size_t>(map.width) * map.height;
    const std::size_t work = cells * (map.decorations.size() + 1);

    // Queries over the whole map and a little beyond.
    if (work <= 4000000) {
        for (int y = -1; y <= map.height; ++y)
            for (int x = -1; x <= map.width; ++x) (void)map.isSolid(x, y), (void)map.isWater(x, y);
        (void)map.hasLineOfSight({32.f, 32.f}, {64.f * map.width - 32.f, 64.f * map.height - 32.f},
                                 12.f);
    }
    (void)map.computeReachable(map.width / 2, map.height / 2);

    if (map.decorations.size() <= 99999) {
        check(MapIO::save(roundTripPath, map));
        TileMap again = pristine;
        check(MapIO::load(roundTripPath, again));
        checkSame(map, again);
    }

    // The connectivity repair and generation on loaded content (any palette,
    // blocking decorations in place) must end and stay inside the grid.
    if (cells <= 48 * 48 && work <= 4000000) {
        map.ensureConnectivity();
        checkComplete(map, true);
        map.generate(0, 0);
        checkComplete(map, false);
    }
    return 0;
}
