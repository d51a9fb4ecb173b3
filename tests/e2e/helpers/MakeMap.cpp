// Writes the small hand-made maps the end-to-end tests play:
//
//   zarvi_e2e_map arena OUT.zarvi
//       A 30 x 30 meadow inside a stone border, nothing else on it: the duck
//       starts at (15, 15), next to the middle of the world (where a new level
//       puts it), the NPC at (14, 15) within talking reach, and one skeleton
//       waits in a corner. The boss walks straight at the duck from wherever
//       it appears.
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

void arena(TileMap& map) {
    map.newBlank(30, 30);
    map.playerStart = sf::Vector2i(15, 15);
    map.npcStart = sf::Vector2i(14, 15);
    map.enemySpawns.push_back({0, sf::Vector2i(3, 3)});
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
        std::cerr << "usage: zarvi_e2e_map arena|pond OUT.zarvi\n";
        return 2;
    }
    const std::string shape = argv[1];
    TileMap map{TileMap::Headless{}};
    map.setBiome(TileMap::Fields);
    if (shape == "arena") {
        arena(map);
    } else if (shape == "pond") {
        pond(map);
    } else {
        std::cerr << "zarvi_e2e_map: unknown shape '" << shape << "'\n";
        return 2;
    }
    return MapIO::save(argv[2], map) ? 0 : 1;
}
