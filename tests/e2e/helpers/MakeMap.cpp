// Writes the small hand-made maps the end-to-end tests play:
//
//   zarvi_e2e_map corridor OUT.zarvi
//       A stone block 40 x 5 tiles with a corridor of grass three tiles high
//       in its right half (columns 18 to 38). The duck starts at (20, 2), the
//       middle of the world, which is also where a new level puts it; the NPC
//       stands at (19, 2), within talking reach; one skeleton waits at the far
//       end. A boss can only appear on the right, out of sight, and has to
//       come down the corridor to reach the duck.
//   zarvi_e2e_map pond OUT.zarvi
//       A 24 x 16 lake of water with a grass island in its middle, where the
//       duck and the NPC start; nothing on it looks like a generated map.
#include "world/MapIO.hpp"
#include "world/TileMap.hpp"

#include <iostream>
#include <string>

namespace {

void fill(TileMap& map, int left, int top, int right, int bottom, TileMap::Tile tile) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            map.tiles[static_cast<std::size_t>(y) * map.width + x] = tile;
        }
    }
}

void corridor(TileMap& map) {
    map.newBlank(40, 5);
    fill(map, 0, 0, 39, 4, TileMap::Stone);
    fill(map, 18, 1, 38, 3, TileMap::Grass);
    map.playerStart = sf::Vector2i(20, 2);
    map.npcStart = sf::Vector2i(19, 2);
    map.enemySpawns.push_back({0, sf::Vector2i(37, 2)});
}

void pond(TileMap& map) {
    map.newBlank(24, 16);
    fill(map, 1, 1, 22, 14, TileMap::Water);
    fill(map, 9, 6, 14, 9, TileMap::Grass);
    map.playerStart = sf::Vector2i(12, 8);
    map.npcStart = sf::Vector2i(10, 7);
    map.enemySpawns.push_back({0, sf::Vector2i(13, 6)});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zarvi_e2e_map corridor|pond OUT.zarvi\n";
        return 2;
    }
    const std::string shape = argv[1];
    TileMap map{TileMap::Headless{}};
    map.setBiome(TileMap::Fields);
    if (shape == "corridor") {
        corridor(map);
    } else if (shape == "pond") {
        pond(map);
    } else {
        std::cerr << "zarvi_e2e_map: unknown shape '" << shape << "'\n";
        return 2;
    }
    return MapIO::save(argv[2], map) ? 0 : 1;
}
