#pragma once

#include "app/Game.hpp"
#include "support/FakeKeyboard.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <memory>

// A game in a window under the test display, with its settings file in a
// fresh temporary profile (never the real one) asking for a 1280 x 720
// window, and a simulated keyboard for the keys the duck reads while held.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        profile.writeSettings(
            "music_volume=35\nsfx_volume=80\nres_width=1280\nres_height=720\nfullscreen=0\n");
    }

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
    // The window gains or loses the focus, as when the player switches to
    // another program and back. Tests give the game the focus themselves:
    // windows of other tests on the same display may have taken it.
    static void focus(Game& g, bool focused = true) {
        sf::Event e;
        e.type = focused ? sf::Event::GainedFocus : sf::Event::LostFocus;
        g.dispatchEvent(e);
    }

    testsupport::TempProfile profile;
    testsupport::FakeKeyboard keys;
};

// A game started from the title screen: level 1, on the generated fields map
// (the tests run where no default map file lies).
class GamePlaying : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game = std::make_unique<Game>("");
        game->finishStart();  // as run() does after the first frame
        focus(*game);
        game->startGame();
        ASSERT_EQ(game->getScreen(), Game::Screen::Playing);
    }
    void TearDown() override {
        game.reset();
        GameFixture::TearDown();
    }
    std::unique_ptr<Game> game;
};
