#pragma once

#include "actors/KeyInput.hpp"
#include "app/Game.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

// A game in a window under the test display, with its settings file in a
// fresh temporary folder (never the real profile) asking for a 1280 x 720
// window.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::filesystem::temp_directory_path() /
                  ("zarvi-game-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(profile / "Zarvi");
        std::ofstream(profile / "Zarvi" / "zarvi.cfg")
            << "music_volume=35\nsfx_volume=80\nres_width=1280\nres_height=720\nfullscreen=0\n";
        ::setenv("APPDATA", profile.c_str(), 1);
        heldKeys().clear();
        KeyInput::setReader(&fakeKeys);
    }
    void TearDown() override {
        KeyInput::setReader(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(profile, ec);
    }

    static std::set<int>& heldKeys() {
        static std::set<int> keys;
        return keys;
    }
    static bool fakeKeys(sf::Keyboard::Key key) { return heldKeys().count(key) > 0; }

    static sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key key) {
        sf::Event e;
        e.type = type;
        e.key.code = key;
        e.key.alt = e.key.control = e.key.shift = e.key.system = false;
        return e;
    }
    static void press(Game& g, sf::Keyboard::Key key) {
        g.dispatchEvent(keyEvent(sf::Event::KeyPressed, key));
    }
    static void release(Game& g, sf::Keyboard::Key key) {
        g.dispatchEvent(keyEvent(sf::Event::KeyReleased, key));
    }

    std::filesystem::path profile;
};
