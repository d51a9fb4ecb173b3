// zarvi-map: make and inspect ".zarvi" map files.
//
// Every command except `render` works without a display: the maps it builds
// never create a texture.

#include "app/DisplayCheck.hpp"
#include "world/MapIO.hpp"
#include "world/TileMap.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// This text goes to standard output for the help options, while a usage error prints one line that
// only points to it. The size limit and the ascii legend are written out by hand here, so they
// have to be changed together with parseSize and tileChar.
const char* const kUsage =
    "usage: zarvi-map COMMAND ARGS...\n"
    "\n"
    "Commands:\n"
    "  gen fields|desert|cave [WIDTH HEIGHT] OUT.zarvi\n"
    "        write the generated map of a biome (43 x 43 unless a size is given)\n"
    "  new WIDTH HEIGHT OUT.zarvi\n"
    "        write a blank grass map with a stone border\n"
    "  info FILE\n"
    "        print size, biome, palette, counts and the load result;\n"
    "        exit status 0 only when the file loads\n"
    "  dump FILE\n"
    "        print the map as JSON\n"
    "  ascii FILE\n"
    "        print one character per tile\n"
    "  render FILE OUT.png\n"
    "        draw the whole map with its tileset and decorations into a picture\n"
    "        (needs a display and the game's assets/ folder in the working folder)\n"
    "\n"
    "Sizes are 1 to 4096 tiles. Pictures are read from assets/ under the working folder.\n"
    "\n"
    "ascii legend: . grass  # stone  ~ water  : dirt  % other solid  = other water\n"
    "              o other ground; on top: T tree  b bush  * flower  C cactus  v scrub\n"
    "              S tile sprite  E enemy spawn  N npc start  P player start\n";

// Status 2 marks a command line that could not be understood. Work that was understood but did not
// succeed ends with 1, so scripts can tell the two apart.
int usageError(const std::string& message) {
    std::cerr << "zarvi-map: " << message << " (see zarvi-map --help)\n";
    return 2;
}

// For errors that come after the arguments were accepted. It leaves out the pointer to the help
// text, which would not help there.
int failure(const std::string& message) {
    std::cerr << "zarvi-map: " << message << "\n";
    return 1;
}

// Accepts plain digits only, so signs, spaces and decimals are refused, while "007" reads as 7. On
// false, out keeps its earlier value.
bool parseSize(const std::string& text, int& out) {
    // At most six digits means 999999 is the largest value that reaches std::stoi, which fits an
    // int. Without this limit a long run of digits would make std::stoi throw.
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const int value = std::stoi(text);
    if (value < 1 || value > MapIO::kMaxMapSize) return false;
    out = value;
    return true;
}

// Names are matched exactly and in lower case. On false, out is left unset, so the caller must not
// read it.
bool parseBiome(const std::string& text, TileMap::Biome& out) {
    if (text == "fields") out = TileMap::Fields;
    else if (text == "desert") out = TileMap::Desert;
    else if (text == "cave") out = TileMap::Cave;
    else return false;
    return true;
}

const char* biomeName(TileMap::Biome b) {
    switch (b) {
    case TileMap::Fields: return "fields";
    case TileMap::Desert: return "desert";
    case TileMap::Cave: return "cave";
    }
    // Reached only for a value outside the named biomes. The switch has no default, so a compiler
    // can warn when a new biome is added without a name.
    return "unknown";
}

const char* kindName(TileMap::DecorationKind k) {
    switch (k) {
    case TileMap::Tree: return "tree";
    case TileMap::Bush: return "bush";
    case TileMap::Flower: return "flower";
    case TileMap::Cactus: return "cactus";
    case TileMap::Scrub: return "scrub";
    case TileMap::TileSprite: return "tileSprite";
    }
    return "unknown";
}

// Callers turn a false result straight into exit status 1 and add no message of their own.
bool saveMap(const std::string& path, const TileMap& map) {
    // MapIO has written its own line when this fails.
    return MapIO::save(path, map);
}

// Arguments are checked in full before a map is built, so a bad command line costs no generation
// and writes no file.
int cmdGen(const std::vector<std::string>& args) {
    // The size is given as a pair or not at all: three arguments, such as a width without a
    // height, are refused.
    if (args.size() != 2 && args.size() != 4)
        return usageError("gen takes BIOME [WIDTH HEIGHT] OUT");
    TileMap::Biome biome;
    if (!parseBiome(args[0], biome)) return usageError("unknown biome '" + args[0] + "'");
    int w = TileMap::kDefaultSize, h = TileMap::kDefaultSize;
    if (args.size() == 4 && (!parseSize(args[1], w) || !parseSize(args[2], h)))
        return usageError("width and height must be whole numbers from 1 to 4096");
    TileMap map{TileMap::Headless{}};
    // The biome is not a parameter of generate, so it has to be set on the map first.
    map.setBiome(biome);
    map.generate(w, h);
    // With two or four arguments the output path is in both cases the last one.
    return saveMap(args.back(), map) ? 0 : 1;
}

int cmdNew(const std::vector<std::string>& args) {
    if (args.size() != 3) return usageError("new takes WIDTH HEIGHT OUT");
    int w = 0, h = 0;
    if (!parseSize(args[0], w) || !parseSize(args[1], h))
        return usageError("width and height must be whole numbers from 1 to 4096");
    TileMap map{TileMap::Headless{}};
    map.newBlank(w, h);
    return saveMap(args[2], map) ? 0 : 1;
}

std::string startText(const std::optional<sf::Vector2i>& start) {
    if (!start) return "none";
    return "(" + std::to_string(start->x) + ", " + std::to_string(start->y) + ")";
}

// A file that does not load still gets its "file" and "load" lines on standard output, so the
// result can be read from the text as well as from the exit status.
int cmdInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) return usageError("info takes FILE");
    TileMap map{TileMap::Headless{}};
    const bool ok = MapIO::load(args[0], map);
    std::cout << "file: " << args[0] << "\n";
    if (!ok) {
        std::cout << "load: failed\n";
        return 1;
    }
    // Counts entries that are not zero, the same test dump uses to decide which overrides to list.
    std::size_t overrides = 0;
    for (std::uint8_t v : map.collisionOverrides)
        if (v != 0) ++overrides;
    std::size_t blocking = 0;
    for (const TileMap::Decoration& d : map.decorations)
        if (d.blocking) ++blocking;
    std::cout << "load: ok\n"
              << "size: " << map.width << " x " << map.height << "\n"
              << "biome: " << biomeName(map.getBiome()) << " (" << static_cast<int>(map.getBiome())
              << ")\n"
              << "palette: " << map.palette.size() << " entries\n";
    for (std::size_t i = 0; i < map.palette.size(); ++i) {
        const TileMap::TileDef& def = map.palette[i];
        // The name is printed as a JSON string, so quotes and line breaks in it are escaped and
        // each entry stays on one line. The replace handler substitutes bytes that are not valid
        // UTF-8, where the default handler would throw.
        std::cout << "  " << i << ": "
                  << nlohmann::json(def.name).dump(-1, ' ', false,
                                                   nlohmann::json::error_handler_t::replace)
                  << (def.solid ? " solid" : "") << (def.water ? " water" : "") << "\n";
    }
    std::cout << "decorations: " << map.decorations.size() << " (" << blocking << " blocking)\n"
              << "overrides: " << overrides << "\n"
              << "enemy spawns: " << map.enemySpawns.size() << "\n"
              << "player start: " << startText(map.playerStart) << "\n"
              << "npc start: " << startText(map.npcStart) << "\n";
    return 0;
}

// Writes the outer JSON by hand and uses the library only for small values, so the separators and
// closing brackets below must stay balanced. Nothing is printed before the load succeeds, so a
// failed load leaves no partial JSON.
int cmdDump(const std::vector<std::string>& args) {
    if (args.size() != 1) return usageError("dump takes FILE");
    TileMap map{TileMap::Headless{}};
    if (!MapIO::load(args[0], map)) return 1;

    using Json = nlohmann::ordered_json;
    // Indent -1 keeps each value on one line, and invalid UTF-8 in a name is replaced instead of
    // throwing halfway through the output. A plain C string passed in becomes a quoted JSON
    // string.
    auto text = [](const Json& j) {
        return j.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    // A start that is not set becomes null, so the key is present in the output either way.
    auto startJson = [](const std::optional<sf::Vector2i>& s) {
        if (!s) return Json(nullptr);
        return Json{{"x", s->x}, {"y", s->y}};
    };

    std::ostream& out = std::cout;
    out << "{\n";
    out << "  \"width\": " << map.width << ",\n";
    out << "  \"height\": " << map.height << ",\n";
    out << "  \"biome\": " << text(biomeName(map.getBiome())) << ",\n";
    out << "  \"palette\": [";
    for (std::size_t i = 0; i < map.palette.size(); ++i) {
        const TileMap::TileDef& d = map.palette[i];
        const Json entry = {{"name", d.name},         {"solid", d.solid},
                            {"water", d.water},       {"flagBit2", d.flagBit2},
                            {"flagBit3", d.flagBit3}, {"flagBit4", d.flagBit4}};
        // The separator goes before an entry, not after it, so the last one has no trailing comma,
        // which JSON does not allow.
        out << (i ? ",\n    " : "\n    ") << text(entry);
    }
    out << "\n  ],\n";
    // Tiles can be millions of numbers: written row by row, not built in memory.
    out << "  \"tiles\": [";
    // One string is reused for the rows, so the text held at a time is a single row, such as
    // "[0,0,1]" for a map three tiles wide.
    std::string row;
    for (int y = 0; y < map.height; ++y) {
        row.assign(y ? ",\n    [" : "\n    [");
        for (int x = 0; x < map.width; ++x) {
            if (x) row += ',';
            row += std::to_string(
                static_cast<int>(map.tiles[static_cast<std::size_t>(y) * map.width + x]));
        }
        row += ']';
        out << row;
    }
    out << "\n  ],\n";
    out << "  \"decorations\": [";
    for (std::size_t i = 0; i < map.decorations.size(); ++i) {
        const TileMap::Decoration& d = map.decorations[i];
        const Json entry = {{"kind", kindName(d.kind)}, {"x", d.position.x},
                            {"y", d.position.y},        {"variant", d.variant},
                            {"tileIndex", d.tileIndex}, {"blocking", d.blocking}};
        out << (i ? ",\n    " : "\n    ") << text(entry);
    }
    out << (map.decorations.empty() ? "],\n" : "\n  ],\n");
    out << "  \"playerStart\": " << text(startJson(map.playerStart)) << ",\n";
    out << "  \"npcStart\": " << text(startJson(map.npcStart)) << ",\n";
    out << "  \"overrides\": [";
    // The index cannot choose the separator here because zero entries are skipped: if the first
    // value set is at index 90, that entry must still start without a comma. The flag also tells
    // afterwards whether the list stayed empty.
    bool first = true;
    for (std::size_t i = 0; i < map.collisionOverrides.size(); ++i) {
        const std::uint8_t v = map.collisionOverrides[i];
        if (v == 0) continue;
        // Overrides are stored row by row, so the index splits into a column and a row. In a map
        // 43 wide, index 90 gives x 4 and y 2, since 2 * 43 + 4 = 90.
        const Json entry = {{"x", static_cast<int>(i % map.width)},
                            {"y", static_cast<int>(i / map.width)},
                            {"value", v}};
        out << (first ? "\n    " : ",\n    ") << text(entry);
        first = false;
    }
    out << (first ? "],\n" : "\n  ],\n");
    out << "  \"enemySpawns\": [";
    for (std::size_t i = 0; i < map.enemySpawns.size(); ++i) {
        const TileMap::EnemySpawn& s = map.enemySpawns[i];
        const Json entry = {{"type", s.type}, {"x", s.tile.x}, {"y", s.tile.y}};
        out << (i ? ",\n    " : "\n    ") << text(entry);
    }
    out << (map.enemySpawns.empty() ? "]\n" : "\n  ]\n");
    out << "}\n";
    // The stream remembers an earlier write error, so a failed write such as to a full disk can
    // end in status 1 instead of passing for a complete dump.
    return out ? 0 : 1;
}

// The first four palette positions have fixed characters whatever their definitions say. Later
// ones are described by their flags.
char tileChar(const TileMap& map, TileMap::Tile t) {
    std::size_t i = static_cast<std::size_t>(t);
    // A tile that points past the palette is shown as entry 0. This also keeps the lookup below in
    // range, and with an empty palette the function returns '.' before it reads any definition.
    if (i >= map.palette.size()) i = 0;
    switch (i) {
    case 0: return '.';
    case 1: return '#';
    case 2: return '~';
    case 3: return ':';
    default: break;
    }
    const TileMap::TileDef& def = map.palette[i];
    // Water is tested before solid, so a tile with both flags shows as '='.
    if (def.water) return '=';
    if (def.solid) return '%';
    return 'o';
}

// Fills a grid with ground characters and then stamps objects over it. Later stamps win: a player
// start hides an NPC start, which hides an enemy spawn, which hides a decoration on the same tile.
int cmdAscii(const std::vector<std::string>& args) {
    if (args.size() != 1) return usageError("ascii takes FILE");
    TileMap map{TileMap::Headless{}};
    if (!MapIO::load(args[0], map)) return 1;
    const int w = map.width, h = map.height;
    std::vector<char> grid(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < grid.size(); ++i) grid[i] = tileChar(map, map.tiles[i]);
    // Positions outside the map are dropped here, so the callers need no bounds checks. The grid
    // is one flat array, and without the x test a column past the right edge would land in the
    // next row.
    auto put = [&](long long x, long long y, char c) {
        if (x >= 0 && y >= 0 && x < w && y < h) grid[static_cast<std::size_t>(y) * w + x] = c;
    };
    // Turns a world coordinate into a tile number at 64 units per tile. Floor sends -10 to -1,
    // where a plain cast would give 0 and draw the object inside the map. NaN and huge values fail
    // the range test and also become -1, which put ignores; casting them directly would be
    // undefined.
    auto tileOf = [](float v) -> long long {
        const float t = std::floor(v / 64.f);
        return (t >= -1e9f && t <= 1e9f) ? static_cast<long long>(t) : -1;
    };
    for (const TileMap::Decoration& d : map.decorations) {
        static const char kLetters[] = {'T', 'b', '*', 'C', 'v', 'S'};
        // Generated decorations stand on the bottom edge of their tile.
        const float y = d.kind == TileMap::TileSprite ? d.position.y : d.position.y - 1.f;
        // The letters follow the numeric order of the decoration kinds, and higher values are
        // shown as 'S'. Example for a tree at (96, 128): x gives column 1, and y is lowered to
        // 127, which gives row 1, where 128 itself would give row 2.
        put(tileOf(d.position.x), tileOf(y), kLetters[std::min<int>(d.kind, 5)]);
    }
    for (const TileMap::EnemySpawn& s : map.enemySpawns) put(s.tile.x, s.tile.y, 'E');
    if (map.npcStart) put(map.npcStart->x, map.npcStart->y, 'N');
    if (map.playerStart) put(map.playerStart->x, map.playerStart->y, 'P');
    std::string line;
    for (int y = 0; y < h; ++y) {
        line.assign(grid.begin() + static_cast<std::ptrdiff_t>(y) * w,
                    grid.begin() + static_cast<std::ptrdiff_t>(y + 1) * w);
        std::cout << line << "\n";
    }
    return std::cout ? 0 : 1;
}

// Draws the map in square pieces on one small surface, reads each piece back and pastes it into
// the picture. The surface thus stays at 1024 pixels a side however large the result is.
int cmdRender(const std::vector<std::string>& args) {
    if (args.size() != 2) return usageError("render takes FILE OUT.png");
    // Without a display, or on one without OpenGL, SFML would abort or crash.
    if (const std::string why = displaycheck::problem(); !why.empty())
        return failure("render cannot open a window: " + why +
                       "; on a server, run it under xvfb-run");
    // Check the file before the pictures are loaded, so that a wrong name
    // gives one clear line.
    if (!MapIO::isMapFile(args[0])) {
        TileMap probe{TileMap::Headless{}};
        MapIO::load(args[0], probe);  // writes the reason
        return 1;
    }
    // The drawing commands need a map made without the Headless tag, so this one is constructed
    // only after the display check has passed.
    TileMap map;
    if (!MapIO::load(args[0], map)) return 1;

    // The picture is at most 8192 pixels on its longer side; larger maps are
    // drawn scaled down.
    const double worldW = 64.0 * map.width, worldH = 64.0 * map.height;
    // A map of 43 x 43 tiles is 2752 units wide and keeps scale 1. One of 256 x 128 is 16384 x
    // 8192 units, gets scale 0.5 and becomes 8192 x 4096 pixels.
    const double scale = std::min(1.0, 8192.0 / std::max(worldW, worldH));
    const unsigned outW = std::max(1u, static_cast<unsigned>(std::lround(worldW * scale)));
    const unsigned outH = std::max(1u, static_cast<unsigned>(std::lround(worldH * scale)));

    const unsigned chunk = 1024;
    sf::RenderTexture canvas;
    if (!canvas.create(chunk, chunk)) return failure("cannot create a drawing surface");
    sf::Image picture;
    picture.create(outW, outH, sf::Color::Black);
    for (unsigned py = 0; py < outH; py += chunk) {
        for (unsigned px = 0; px < outW; px += chunk) {
            // World units covered by one piece: 1024 at scale 1, 2048 at scale 0.5. The view
            // origin is divided by the same scale, so neighbouring pieces meet without a gap or
            // overlap.
            const float span = static_cast<float>(chunk / scale);
            sf::View view(sf::FloatRect(static_cast<float>(px / scale),
                                        static_cast<float>(py / scale), span, span));
            canvas.setView(view);
            // The surface is shared by all pieces, so without clearing, the previous piece would
            // show through wherever the map draws nothing.
            canvas.clear(sf::Color::Black);
            map.draw(canvas, view);
            // Tall pictures reach far above their anchor: cull decorations
            // with a wider box so that nothing is cut at a chunk edge.
            sf::View wide = view;
            // setSize keeps the centre, so the box grows by 512 units on each side. It is only
            // passed as the culling box; the view set on the canvas stays the narrow one, and the
            // scale does not change.
            wide.setSize(view.getSize() + sf::Vector2f(1024.f, 1024.f));
            map.drawDecorations(canvas, wide);
            // display has to come before the texture is read, because it completes the drawing
            // into that texture.
            canvas.display();
            const sf::Image part = canvas.getTexture().copyToImage();
            // Pieces at the right and bottom edges are cut to what is left: a picture 2752 wide
            // takes 1024, 1024 and then 704 pixels.
            const unsigned cw = std::min(chunk, outW - px), ch = std::min(chunk, outH - py);
            picture.copy(part, px, py,
                         sf::IntRect(0, 0, static_cast<int>(cw), static_cast<int>(ch)));
        }
    }
    if (!picture.saveToFile(args[1])) return failure("cannot write picture " + args[1]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usageError("no command given");
    const std::string command = args[0];
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return 0;
    }
    // Help wins at any position, before the command name is even checked, so "gen --help" prints
    // the text and writes nothing.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
    if (command == "gen") return cmdGen(args);
    if (command == "new") return cmdNew(args);
    if (command == "info") return cmdInfo(args);
    if (command == "dump") return cmdDump(args);
    if (command == "ascii") return cmdAscii(args);
    if (command == "render") return cmdRender(args);
    return usageError("unknown command '" + command + "'");
}
