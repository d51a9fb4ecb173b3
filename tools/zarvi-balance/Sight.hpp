#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string>
#include <vector>

class Game;

// What a player sees at one moment: the 1280 x 720 view around the duck, the
// HUD (hearts, shells, plants, the objective arrow, the level) and whatever
// talk or panel is open. The bot decides from nothing else.
struct Sight {
    // Something drawn in the view: an enemy (its type), an item (its type,
    // or kShells for a pack of shells).
    struct Thing {
        sf::Vector2f position;
        int kind = 0;
    };
    static constexpr int kShells = -1;

    long frame = 0;
    // The duck and the HUD.
    sf::Vector2f duck;
    float health = 0.f;
    int maxHearts = 0;
    int ammo = 0;
    bool hasGun = false;
    bool dashReady = false;
    bool moving = false;
    bool facingRight = true;
    int level = 1;
    int plantsCollected = 0;
    // The world rectangle on screen.
    sf::FloatRect view;
    // The objective arrow's direction (unit length), and the objective
    // itself when it lies in view.
    std::optional<sf::Vector2f> objectiveDirection;
    std::optional<sf::Vector2f> objectiveInView;
    // What the view shows.
    std::vector<Thing> enemies;
    std::vector<sf::Vector2f> plants;
    std::vector<Thing> items;
    std::vector<sf::Vector2f> slimeBalls;
    std::optional<sf::Vector2f> npc;
    // Talk, panels and screens.
    bool talkHint = false;
    bool dialogueOpen = false;
    bool lineDone = false;
    // The line the box shows (all of it, typed out or not).
    std::string line;
    bool menuOpen = false;
    int menuSelected = 0;
    std::vector<std::string> menuLabels;
    bool inventoryOpen = false;
    int inventorySelection = 0;
    std::optional<int> inventorySelectedType;
    int heartsCarried = 0;
    bool itemReady = true;
    bool banner = false;
    bool fog = false;
    bool over = false;

    // What `game` shows right now.
    static Sight of(Game& game, long frame);
};
