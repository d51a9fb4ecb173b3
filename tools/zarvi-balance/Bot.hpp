#pragma once

#include "BotInput.hpp"
#include "Sight.hpp"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TileMap;

// A bot that plays like a careful new player: it sees what the screen shows
// (Sight), reacts to the world after a delay, and acts only through a pad and
// a keyboard (BotInput). It walks to the NPC and hears the introduction,
// asks for the gun, follows the objective arrow to the plants, fights with
// the dash and the shotgun, picks up items, uses a heart when low, goes back
// for the handover and on to the next level. Paths go round walls and water
// over the tiles it has seen (unseen tiles count as open).
class Bot {
public:
    struct Settings {
        // How long the bot takes to react to what it sees.
        float reactionSeconds = 0.25f;
        // How fast it reads what the NPC says, once a line is typed out
        // (0: it does not stop to read); a topic menu takes `menuSeconds` to
        // read.
        float readingCharsPerSecond = 20.f;
        float menuSeconds = 1.5f;
    };

    Bot(BotInput& input, Settings settings);

    // Looks at the screen (`now`) and sets this frame's input. `map` is only
    // read where the view shows it, to remember the tiles seen.
    void act(const Sight& now, const TileMap& map);

    // What it is after, for a trace: the goal, the next waypoint, the
    // path's length and the tiles learned to block.
    std::string describe() const;

private:
    void rememberTiles(const Sight& s, const TileMap& map);
    // The next point to steer to on the way to `goal`, round what is known
    // to block.
    sf::Vector2f waypoint(sf::Vector2f from, sf::Vector2f goal);
    // What it knows of a tile (see `tiles`); outside the map is rock.
    unsigned char knownTile(int x, int y) const;
    bool blockedTile(int x, int y) const;
    // No tile seen to be rock or water lies on the straight line (a tile the
    // duck could not get into may have had an enemy in it: a shot goes by).
    bool openLine(sf::Vector2f from, sf::Vector2f to) const;
    bool seenBlocked(int x, int y) const;
    void tap(int button);
    void steer(sf::Vector2f direction);
    bool handleTalk(const Sight& seen);
    bool handleInventory(const Sight& now, const Sight& seen);
    bool fight(const Sight& now, const Sight& seen);
    // Which way to back off from `danger`.
    sf::Vector2f awayFrom(const Sight& now, sf::Vector2f danger) const;
    void travel(const Sight& now, const Sight& seen);
    void goTo(const Sight& now, sf::Vector2f goal);
    const Sight& delayed() const;

    BotInput& input;
    Settings settings;
    std::deque<Sight> seenBefore;
    // Buttons held last frame: a button must be let go before the next tap.
    std::uint32_t lastButtons = 0;
    std::uint32_t buttons = 0;
    int lastDpadY = 0;
    int dpadY = 0;
    sf::Vector2f stick;
    long frame = 0;

    // Per level.
    int level = 0;
    int mapWidth = 0, mapHeight = 0;
    // 0 unknown, 1 open, 2 seen to block, 3 learned to block (the duck could
    // not get in).
    std::vector<unsigned char> tiles;
    long lastForgot = -100000;
    std::optional<sf::Vector2f> npc;
    bool introHeard = false;
    bool askedForGun = false;
    bool talkWasOpen = false;
    // Reading: the line or menu being read, and since when.
    std::string lineRead;
    bool menuRead = false;
    long readSince = 0;
    int inventoryPresses = 0;
    // Items that stayed where they lay when the duck stood on them.
    std::vector<sf::Vector2f> ignoredItems;
    int framesOnItem = 0;
    // Frames spent going after each item, by where it lies.
    std::vector<std::pair<sf::Vector2f, int>> itemChases;
    // The next frame a talk or panel key may be pressed: the bot looks at
    // what a press did before it presses again.
    long nextPress = 0;
    long lastShotFrame = -1000;
    // Getting unstuck.
    sf::Vector2f progressMark;
    long progressFrame = 0;
    long unstickUntil = 0;
    sf::Vector2f unstickDirection;
    // Where the path led last (its body point), to learn the tile that
    // stopped the duck.
    sf::Vector2f lastWaypoint;
    sf::Vector2f lastGoal;
    // The point along the arrow it walks to, and until when.
    std::optional<sf::Vector2f> arrowGoal;
    long arrowGoalUntil = 0;
    sf::Vector2f wanderMark;
    long wanderFrame = 0;
    bool wanderingInPlace = false;
    // Backing off from a big one, and whether that got anywhere.
    bool backingOff = false;
    bool cornered = false;
    sf::Vector2f backOffMark;
    long backOffFrame = 0;
    int unstickCount = 0;
    // The path and what it leads to.
    std::vector<sf::Vector2i> path;
    sf::Vector2i pathGoal{-1, -1};
    long pathFrame = -1000;
    // Search scratch.
    std::vector<float> cost;
    std::vector<int> parent;
};
