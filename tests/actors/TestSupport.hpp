#pragma once

#include "actors/KeyInput.hpp"
#include "actors/Player.hpp"
#include "app/World.hpp"
#include "world/TileMap.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

namespace actors_test {

namespace fs = std::filesystem;

// Simulated keyboard: the keys in `held` count as pressed.
struct FakeKeys {
    static std::set<sf::Keyboard::Key>& held() {
        static std::set<sf::Keyboard::Key> keys;
        return keys;
    }
    static bool read(sf::Keyboard::Key key) { return held().count(key) > 0; }
};

// Installs the simulated keyboard for the lifetime of the object.
class KeyScope {
public:
    KeyScope() {
        FakeKeys::held().clear();
        KeyInput::setReader(&FakeKeys::read);
    }
    ~KeyScope() {
        KeyInput::setReader(nullptr);
        FakeKeys::held().clear();
    }
    KeyScope(const KeyScope&) = delete;
    KeyScope& operator=(const KeyScope&) = delete;

    void press(sf::Keyboard::Key key) { FakeKeys::held().insert(key); }
    void release(sf::Keyboard::Key key) { FakeKeys::held().erase(key); }
    void releaseAll() { FakeKeys::held().clear(); }
};

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path = fs::temp_directory_path() /
               ("zarvi-actors-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    fs::path path;
};

// Makes `dir` the working folder for the lifetime of the object.
class WorkingDir {
public:
    explicit WorkingDir(const fs::path& dir) : saved(fs::current_path()) { fs::current_path(dir); }
    ~WorkingDir() {
        std::error_code ec;
        fs::current_path(saved, ec);
    }
    WorkingDir(const WorkingDir&) = delete;
    WorkingDir& operator=(const WorkingDir&) = delete;

private:
    fs::path saved;
};

// Writes a picture of one colour, creating the folders on the way.
inline void writePicture(const fs::path& file, sf::Color color, unsigned width = 96,
                         unsigned height = 96) {
    fs::create_directories(file.parent_path());
    sf::Image image;
    image.create(width, height, color);
    ASSERT_TRUE(image.saveToFile(file.string())) << file;
}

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

// Swallows what is written to the error stream for the lifetime of the object.
// Nested objects share the outermost capture.
class QuietStderr {
public:
    QuietStderr() {
        if (depth()++ == 0) {
            testing::internal::CaptureStderr();
        }
    }
    ~QuietStderr() {
        if (--depth() == 0) {
            testing::internal::GetCapturedStderr();
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    static int& depth() {
        static int value = 0;
        return value;
    }
};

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

inline float length(sf::Vector2f v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace actors_test
