// The tile map's model: construction and pictures, palette, biome and size,
// and the queries (solid, water, sight, reachability). Generation is in
// TileMapGenerate.cpp, drawing in TileMapDraw.cpp.
#include "world/TileMap.hpp"

#include "app/Assets.hpp"
#include "app/Resources.hpp"
#include "app/VectorMath.hpp"

#include <algorithm>
#include <cmath>

const std::array<const char*, 3> TileMap::kTreeFiles = assets::kTrees;

namespace {

// The tileset of each biome and the line written when it is missing.
struct BiomeTileset {
    const char* file;
    const char* failLine;
};

// biomeRow() uses the biome's number as the index, so the rows must stay in the order of the enum.
const BiomeTileset kBiomeTilesets[] = {
    {assets::kFieldsTileset, "Failed to load tileset texture\n"},
    {assets::kDesertTileset, "Failed to load desert tileset\n"},
    {assets::kCaveTileset, "Failed to load cave tileset\n"},
};

const BiomeTileset& tilesetOf(TileMap::Biome biome) {
    return kBiomeTilesets[TileMap::biomeRow(biome)];
}

// Tile coordinate of a world coordinate, rounding toward minus infinity. A
// value no tile can have (not a number, or far outside any map) gives -1.
int floorTile(float v) {
    // Rounding down matters left of and above the map: -10 gives tile -1, where a plain cast would
    // give 0.
    const float t = std::floor(v / 64.f);
    // Written as a negated range test so that NaN, for which both comparisons are false, is caught
    // too. Converting such values to int would be undefined.
    if (!(t >= -1.0e9f && t <= 1.0e9f)) return -1;
    return static_cast<int>(t);
}

}  // namespace

std::size_t TileMap::biomeRow(Biome biome) {
    switch (biome) {
    case Fields:
    case Desert:
    case Cave: return static_cast<std::size_t>(biome);
    }
    // A number that is none of the three biomes uses the row of the fields, so the table is not
    // read out of bounds.
    return Fields;
}

// ---------------------------------------------------------------------------
// Construction

TileMap::TileMap() : headless(false) { construct(); }

TileMap::TileMap(Headless) : headless(true) { construct(); }

TileMap::~TileMap() = default;

void TileMap::construct() {
    if (!headless) {
        const BiomeTileset& fields = tilesetOf(Fields);
        if (!loadTileset(fields.file)) resources::reportFailure(fields.failLine);
        for (std::size_t i = 0; i < treeTextures.size(); ++i) {
            resources::load(treeTextures[i], kTreeFiles[i],
                            "Failed to load tree texture " + std::to_string(i) + "\n");
            treeTextures[i].setSmooth(true);
        }
        resources::load(bushTexture, assets::kBush, "Failed to load bush texture\n");
        resources::load(flowerTexture, assets::kFlower, "Failed to load flower texture\n");
        resources::load(cactusTexture, assets::kCactus, "Failed to load cactus texture\n");
        resources::load(scrubTexture, assets::kScrub, "Failed to load scrub texture\n");
    }
    // The tileset is loaded before this, because the palette's pictures are cut from it.
    loadBuiltinPalette();
    generate(kDefaultSize, kDefaultSize);
}

bool TileMap::loadTileset(const std::string& relativePath) {
    // Counts as success, so that a headless map does not report a missing picture.
    if (headless) return true;
    sf::Image image;
    // The caller writes the biome's own line on failure.
    if (!resources::load(image, relativePath, "")) return false;
    if (!resources::quietly([&] { return tileset.loadFromImage(image); })) return false;
    // Kept beside the texture because cutTilesetCell() reads single pixels from it. Every failure
    // returns earlier and leaves the previous image here.
    tilesetImage = image;
    return true;
}

void TileMap::cutTilesetCell(int index, LazyTexture& out) const {
    if (headless) return;
    sf::Image cell;
    cell.create(kTileSize, kTileSize, sf::Color(0, 0, 0, 255));
    const sf::Vector2u size = tilesetImage.getSize();
    // Pixels beyond a small or missing tileset stay black.
    for (unsigned row = 0; row < static_cast<unsigned>(kTileSize) && row < size.y; ++row) {
        for (unsigned col = 0; col < static_cast<unsigned>(kTileSize); ++col) {
            // The cells lie side by side in one row: column 5 of cell 2 is at 2 * kTileSize + 5.
            const long long sx = static_cast<long long>(kTileSize) * index + col;
            if (sx < 0 || sx >= static_cast<long long>(size.x)) continue;
            cell.setPixel(col, row, tilesetImage.getPixel(static_cast<unsigned>(sx), row));
        }
    }
    out.loadFromImage(cell);
}

// ---------------------------------------------------------------------------
// Palette, biome, size

void TileMap::loadBuiltinPalette() {
    palette.clear();
    struct Cell {
        const char* name;
        bool solid, water, flagBit4;
    };
    // The position in this list is the tile's number in the map. Water is solid as well, so it
    // blocks like stone.
    const Cell cells[4] = {
        {"tiles/grass cell", false, false, false},
        {"tiles/stone cell", true, false, false},
        {"tiles/water cell", true, true, true},
        {"tiles/dirt cell", false, false, false},
    };
    palette.resize(4);
    for (int i = 0; i < 4; ++i) {
        TileDef& def = palette[i];
        def.name = cells[i].name;
        def.solid = cells[i].solid;
        def.water = cells[i].water;
        def.flagBit4 = cells[i].flagBit4;
        cutTilesetCell(i, def.texture);
    }
}

void TileMap::setBiome(Biome b) {
    // Setting the current biome again keeps the map; any other value discards its tiles at the end
    // of this method.
    if (b == biome) return;
    biome = b;
    if (!headless) {
        const BiomeTileset& files = tilesetOf(b);
        if (!loadTileset(files.file)) resources::reportFailure(files.failLine);
        tileset.setSmooth(false);
    }
    // A palette may have fewer than four entries, and those after the fourth do not come from the
    // tileset.
    const std::size_t cut = std::min<std::size_t>(palette.size(), 4);
    for (std::size_t i = 0; i < cut; ++i) cutTilesetCell(static_cast<int>(i), palette[i].texture);
    generate(kDefaultSize, kDefaultSize);
}

void TileMap::setPalette(std::vector<TileDef> defs, bool keepTiles) {
    palette = std::move(defs);
    if (palette.empty()) {
        // The map always keeps at least one entry.
        loadBuiltinPalette();
    }
    // Without tiles there is nothing to keep, so a map is generated even when keepTiles is true.
    if (!keepTiles || tiles.empty()) {
        generate(kDefaultSize, kDefaultSize);
        return;
    }
    const std::size_t n = palette.size();
    // The new palette may be shorter: with five entries, a tile of 7 becomes grass.
    for (Tile& t : tiles)
        if (static_cast<std::size_t>(t) >= n) t = Grass;
}

void TileMap::resize(int w, int h, Tile fill) {
    width = w > 0 ? w : kDefaultSize;
    height = h > 0 ? h : kDefaultSize;
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Both lists get one entry per tile and must keep the same length, as isSolid() reads them
    // with one index. The former contents are lost.
    tiles.assign(n, fill);
    collisionOverrides.assign(n, 0);
}

void TileMap::newBlank(int w, int h) {
    resize(w, h, Grass);
    // Walls the map in with stone, rows first and then columns. The corners are written twice, and
    // on a map one tile wide or high both sides are the same tiles.
    for (int x = 0; x < width; ++x) {
        tiles[x] = Stone;
        tiles[static_cast<std::size_t>(height - 1) * width + x] = Stone;
    }
    for (int y = 0; y < height; ++y) {
        tiles[static_cast<std::size_t>(y) * width] = Stone;
        tiles[static_cast<std::size_t>(y) * width + width - 1] = Stone;
    }
    decorations.clear();
    enemySpawns.clear();
    playerStart.reset();
    npcStart.reset();
}

// ---------------------------------------------------------------------------
// Queries

const TileMap::TileDef& TileMap::entryOf(Tile t) const {
    const std::size_t i = static_cast<std::size_t>(t);
    // An index beyond the palette counts as entry 0, which exists because setPalette() replaces an
    // empty palette with the built-in one.
    return i < palette.size() ? palette[i] : palette[0];
}

bool TileMap::isSolid(int x, int y) const {
    // Everything outside the grid is solid, and intersectsSolidWorld() relies on this when it
    // shortens its ranges.
    if (!insideGrid(x, y)) return true;
    const std::size_t i = static_cast<std::size_t>(y) * width + x;
    const std::uint8_t over = collisionOverrides[i];
    if (over == 1) return true;
    // An override of 2 lifts only the solidity of the palette entry; a blocking decoration on the
    // tile still makes it solid.
    if (over != 2 && entryOf(tiles[i]).solid) return true;
    for (const Decoration& d : decorations) {
        if (!d.blocking) continue;
        if (floorTile(d.position.x) == x && floorTile(d.position.y) == y) return true;
    }
    return false;
}

bool TileMap::isWater(int x, int y) const {
    if (!insideGrid(x, y)) return false;
    return entryOf(tiles[static_cast<std::size_t>(y) * width + x]).water;
}

bool TileMap::intersectsSolidWorld(float left, float top, float right, float bottom) const {
    // Tile ranges are cut to one tile beyond the grid: every tile out there is
    // solid, so the answer stays the same and the loop stays short.
    auto tileOf = [](float v) -> long long {
        const double t = std::floor(static_cast<double>(v) / 64.0);
        // NaN fails this comparison and so lands on the far negative side, outside the grid.
        if (!(t > -1e9)) return -1000000000LL;  // also NaN
        if (t > 1e9) return 1000000000LL;
        return static_cast<long long>(t);
    };
    // The right and bottom edges count as inside: a box from 0 to 64 covers tiles 0 and 1.
    const long long tx0 = tileOf(left), tx1 = tileOf(right);
    const long long ty0 = tileOf(top), ty1 = tileOf(bottom);
    // A box whose sides are swapped across tiles covers nothing, so it hits nothing.
    if (tx0 > tx1 || ty0 > ty1) return false;
    // On a map 10 wide, tiles -8 to 3 are cut to -1 to 3; the one column kept outside is enough to
    // give the answer.
    const long long cx0 = std::max<long long>(tx0, -1), cx1 = std::min<long long>(tx1, width);
    const long long cy0 = std::max<long long>(ty0, -1), cy1 = std::min<long long>(ty1, height);
    if (cx0 > cx1 || cy0 > cy1) return true;  // the whole range lies outside the grid
    for (long long ty = cy0; ty <= cy1; ++ty)
        for (long long tx = cx0; tx <= cx1; ++tx)
            if (isSolid(static_cast<int>(tx), static_cast<int>(ty))) return true;
    return false;
}

bool TileMap::hasLineOfSight(const sf::Vector2f& from, const sf::Vector2f& to, float radius) const {
    const sf::Vector2f delta = to - from;
    const float d = vecmath::length(delta);
    // Points at most one unit apart see each other without any test of the tiles. This also avoids
    // dividing by zero.
    if (!(d > 1.f)) return true;
    const sf::Vector2f u = delta / d;
    // Tests a square of half-width radius every 4 units. At a distance of 10 the probes lie at 0,
    // 4 and 8, and the return line tests the end point itself.
    for (long long k = 0; 4.f * static_cast<float>(k) <= d; ++k) {
        const sf::Vector2f p = from + u * (4.f * static_cast<float>(k));
        if (intersectsSolidWorld(p.x - radius, p.y - radius, p.x + radius, p.y + radius))
            return false;
    }
    return !intersectsSolidWorld(to.x - radius, to.y - radius, to.x + radius, to.y + radius);
}

std::vector<bool> TileMap::computeReachable(int x, int y) const {
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<bool> reach(n, false);
    // From a solid tile or from outside, nothing is reachable, not even the start.
    if (!insideGrid(x, y) || isSolid(x, y)) return reach;

    // The solid test for every tile at once: palette and overrides per tile,
    // then one pass over the blocking decorations.
    std::vector<std::uint8_t> blocked(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t over = collisionOverrides[i];
        // The same rules as in isSolid(), and the two must stay in step. Calling it for every tile
        // would walk all decorations each time.
        blocked[i] = over == 1 || (over != 2 && entryOf(tiles[i]).solid);
    }
    for (const Decoration& d : decorations) {
        if (!d.blocking) continue;
        const int tx = floorTile(d.position.x), ty = floorTile(d.position.y);
        // A decoration may lie outside the map, where its index would miss the list or hit another
        // tile.
        if (insideGrid(tx, ty)) blocked[static_cast<std::size_t>(ty) * width + tx] = 1;
    }

    // An explicit stack instead of recursion, whose depth could grow with the number of tiles.
    std::vector<int> stack;
    const int start = y * width + x;
    reach[start] = true;
    stack.push_back(start);
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        // Turns the index back into coordinates: 131 on a map 64 wide is column 3, row 2. The
        // neighbours are the four sides, so diagonal gaps do not connect.
        const int cx = i % width, cy = i / width;
        const int nx[4] = {cx - 1, cx + 1, cx, cx};
        const int ny[4] = {cy, cy, cy - 1, cy + 1};
        for (int k = 0; k < 4; ++k) {
            if (!insideGrid(nx[k], ny[k])) continue;
            const int j = ny[k] * width + nx[k];
            if (reach[j] || blocked[static_cast<std::size_t>(j)]) continue;
            // Marked when pushed, not when popped, so a tile enters the stack at most once and the
            // loop ends.
            reach[j] = true;
            stack.push_back(j);
        }
    }
    return reach;
}
