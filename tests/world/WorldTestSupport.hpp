#pragma once

// Helpers shared by the tile world tests: a byte builder for map files and a
// hash that pins generated maps; the folders, files and error capture come
// from tests/support.

#include "support/Display.hpp"
#include "support/Files.hpp"
#include "support/StderrCapture.hpp"
#include "support/TempFolder.hpp"
#include "world/TileMap.hpp"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace worldtest {

using testsupport::CerrCapture;
using testsupport::haveDisplay;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::WorkingDir;
using testsupport::writeBytes;

// Little-endian map file bytes, written field by field.
class Bytes {
public:
    Bytes& raw(const std::string& s) {
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& u8(std::uint8_t v) {
        data.push_back(v);
        return *this;
    }
    Bytes& u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v & 0xFF));
        return u8(static_cast<std::uint8_t>(v >> 8));
    }
    Bytes& i32(std::int32_t v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& f32(float v) {
        std::int32_t i;
        std::memcpy(&i, &v, 4);
        return i32(i);
    }
    // Header: magic, width, height, biome, palette count.
    Bytes& header(std::int32_t w, std::int32_t h, std::int32_t biome, std::int32_t paletteCount) {
        return raw("ZARVI2").i32(w).i32(h).i32(biome).i32(paletteCount);
    }
    Bytes& entry(std::uint8_t flags, const std::string& name) {
        u8(flags).u16(static_cast<std::uint16_t>(name.size()));
        return raw(name);
    }
    // The four built-in entries as the game writes them.
    Bytes& builtinPalette() {
        return entry(0, "tiles/grass cell")
            .entry(1, "tiles/stone cell")
            .entry(0x13, "tiles/water cell")
            .entry(0, "tiles/dirt cell");
    }
    Bytes& tiles(std::size_t count, std::uint8_t value) {
        data.insert(data.end(), count, value);
        return *this;
    }
    Bytes& decoration(std::uint8_t kind, std::uint8_t variant, float x, float y) {
        return u8(kind).u8(variant).f32(x).f32(y);
    }
    Bytes& start(std::int32_t x, std::int32_t y) { return u8(1).i32(x).i32(y); }
    Bytes& noStart() { return u8(0); }

    std::size_t size() const { return data.size(); }

    std::vector<std::uint8_t> data;
};

// FNV-1a over everything generation produces, to pin maps draw for draw.
inline std::uint64_t mapHash(const TileMap& map) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, std::size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    };
    mix(&map.width, sizeof map.width);
    mix(&map.height, sizeof map.height);
    mix(map.tiles.data(), map.tiles.size());
    for (const TileMap::Decoration& d : map.decorations) {
        const std::uint8_t kind = d.kind;
        mix(&kind, 1);
        mix(&d.position.x, sizeof(float));
        mix(&d.position.y, sizeof(float));
        mix(&d.variant, sizeof(int));
    }
    return h;
}

}  // namespace worldtest
