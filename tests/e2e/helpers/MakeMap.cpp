// Writes the small hand-made maps the end-to-end tests play:
//
//   zarvi_e2e_map corridor OUT.zarvi
//       A stone block 40 x 4 tiles with a corridor of grass in its right half:
//       two tiles high at columns 18 to 20, where the duck starts at (20, 2),
//       next to the middle of the world (where a new level puts it), and the
//       NPC stands at (19, 2) within talking reach; one tile high (row 2) at
//       columns 21 to 28; two tiles high again at columns 29 to 38, where one
//       skeleton waits. A boss can only appear out of sight on the right and
//       has to come down the narrow part to reach the duck: a duck standing in
//       there cannot be passed, and its shots fly at the boss's height.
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
    map.newBlank(40, 4);
    fill(map, 0, 0, 39, 3, TileMap::Stone);
    fill(map, 18, 1, 20, 2, TileMap::Grass);
    fill(map, 21, 2, 28, 2, TileMap::Grass);
    fill(map, 29, 1, 38, 2, TileMap::Grass);
    map.playerStart = sf::Vector2i(20, 2);
    map.npcStart = sf::Vector2i(19, 2);
    map.enemySpawns.push_back({0, sf::Vector2i(37, 1)});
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
