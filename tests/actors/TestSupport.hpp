#pragma once

#include "actors/KeyInput.hpp"
#include "actors/Player.hpp"
#include "app/VectorMath.hpp"
#include "app/World.hpp"
#include "support/FakeKeyboard.hpp"
#include "support/Files.hpp"
#include "support/StderrCapture.hpp"
#include "support/TempFolder.hpp"
#include "world/TileMap.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace actors_test {

namespace fs = std::filesystem;

using testsupport::FakeKeyboard;
using testsupport::QuietStderr;
using testsupport::TempDir;
using testsupport::WorkingDir;
using testsupport::writePicture;

// An open grass map of the given size with no decorations; the world is set to
// its size.
inline TileMap openMap(int width, int height) {
    TileMap map{TileMap::Headless{}};
    map.resize(width, height, TileMap::Grass);
    map.decorations.clear();
    World::setSize(static_cast<float>(width * TileMap::kTileSize),
                   static_cast<float>(height * TileMap::kTileSize));
    return map;
}

inline void setTile(TileMap& map, int x, int y, TileMap::Tile t) {
    map.tiles[static_cast<std::size_t>(y) * map.width + x] = t;
}

// A duck built in a folder without assets (its pictures do not matter to the
// movement rules); the reports of the missing files are swallowed.
inline Player quietPlayer() {
    TempDir empty;
    WorkingDir here(empty.path);
    QuietStderr quiet;
    return Player{World(World::Width, World::Height)};
}

// One frame as the game runs it: crouch input first, then the update.
inline void frame(Player& player, const TileMap& map, float dt, bool crouchHeld = false) {
    player.setCrouchInput(crouchHeld);
    player.update(dt, map);
}

inline void run(Player& player, const TileMap& map, float seconds, float dt,
                bool crouchHeld = false) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
        frame(player, map, dt, crouchHeld);
    }
}

using vecmath::length;

}  // namespace actors_test
