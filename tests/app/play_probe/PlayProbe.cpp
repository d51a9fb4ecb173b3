// The game as main() runs it, for playing it through from a script: the
// window takes real key presses, and every tenth of a second the state a
// player sees on the screen (where the duck, the NPC, the plants, enemies
// and pick-ups are, health, shells, the bag, the level) is written as one
// line of JSON to the file named on the command line, replaced whole each
// time. A script reads it to steer the duck with key presses.
//
//   zarvi_play_probe STATE.json [--map PATH]
#include "../GameProbe.hpp"

#include "app/CommandLine.hpp"
#include "audio/Mp3SoundFileReader.hpp"
#include "audio/SoundManager.hpp"

#include <SFML/System/Clock.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string point(sf::Vector2f p) {
    std::ostringstream out;
    out << "[" << p.x << "," << p.y << "]";
    return out.str();
}

// The solid tiles as rows of '#' (solid), '~' (water) and '.' (ground).
std::string tileRows(const TileMap& map) {
    std::string out = "[";
    for (int y = 0; y < map.height; ++y) {
        out += y ? ",\"" : "\"";
        for (int x = 0; x < map.width; ++x) {
            out += map.isSolid(x, y) ? '#' : map.isWater(x, y) ? '~' : '.';
        }
        out += "\"";
    }
    return out + "]";
}

std::string state(Game& g) {
    std::ostringstream out;
    Player& duck = GameProbe::player(g);
    Collectible& plants = GameProbe::collectibles(g);
    out << "{\"screen\":" << static_cast<int>(g.getScreen()) << ",\"level\":" << g.getLevel()
        << ",\"intro\":" << GameProbe::introDone(g)
        << ",\"talk\":" << static_cast<int>(GameProbe::talkState(g))
        << ",\"won\":" << GameProbe::won(g) << ",\"dead\":" << GameProbe::dead(g)
        << ",\"fog\":" << GameProbe::fogActive(g) << ",\"paused\":" << g.isPaused()
        << ",\"banner\":" << GameProbe::transitionTimer(g)
        << ",\"duck\":" << point(duck.getPosition()) << ",\"facingRight\":" << duck.isFacingRight()
        << ",\"health\":" << duck.getHealth() << ",\"hearts\":" << duck.getMaxHearts()
        << ",\"ammo\":" << duck.getAmmo() << ",\"gun\":" << duck.hasGun()
        << ",\"dashing\":" << duck.isDashing() << ",\"fogForm\":" << duck.isFog()
        << ",\"camera\":" << point(g.getCamera().getView().getCenter())
        << ",\"npc\":" << point(GameProbe::npc(g).getPosition()) << ",\"plants\":[";
    for (int i = 0; i < Collectible::kPlantCount; ++i) {
        out << (i ? "," : "") << "[" << plants.getPosition(i).x << "," << plants.getPosition(i).y
            << "," << plants.isCollected(i) << "]";
    }
    out << "],\"enemies\":[";
    bool first = true;
    for (const Enemy& e : GameProbe::enemies(g)) {
        if (!e.isAlive()) continue;
        out << (first ? "" : ",") << "[" << static_cast<int>(e.getType()) << ","
            << e.getPosition().x << "," << e.getPosition().y << "]";
        first = false;
    }
    out << "],\"pickups\":[";
    first = true;
    for (const PowerUp& p : GameProbe::powerUps(g)) {
        out << (first ? "" : ",") << "[" << static_cast<int>(p.getType()) << ","
            << p.getPosition().x << "," << p.getPosition().y << "]";
        first = false;
    }
    out << "],\"shells\":[";
    first = true;
    for (const Game::AmmoDrop& d : GameProbe::ammoDrops(g)) {
        out << (first ? "" : ",") << point(d.position);
        first = false;
    }
    const Inventory& bag = GameProbe::inventory(g);
    out << "],\"bag\":[";
    for (PowerUp::Type t : Inventory::order()) {
        out << (t == Inventory::order().front() ? "" : ",") << bag.count(t);
    }
    out << "],\"bagOpen\":" << bag.isOpen() << ",\"itemCooldown\":" << GameProbe::itemCooldown(g);
    out << ",\"map\":" << tileRows(GameProbe::tileMap(g));
    out << "}\n";
    return out.str();
}

void publish(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    std::ofstream(temp) << text;
    std::rename(temp.c_str(), path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string statePath = argv[1];
    Mp3SoundFileReader::registerOnce();
    {
        Game game(CommandLine::mapPath(argc - 1, argv + 1));
        game.finishStart();  // run() does it after the first frame
        sf::Clock clock;
        float sinceReport = 0.f;
        while (game.getWindow().isOpen()) {
            const float dt = std::min(clock.restart().asSeconds(), 0.05f);
            GameProbe::elapsed(game) += dt;
            game.syncWindowSize();
            game.handleEvents();
            game.update(dt);
            game.render();
            sinceReport += dt;
            if (sinceReport >= 0.1f) {
                sinceReport = 0.f;
                publish(statePath, state(game));
            }
        }
    }
    SoundManager::instance()->shutdown();
    return 0;
}
