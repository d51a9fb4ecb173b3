#include "world/TileMap.hpp"

#include "app/Assets.hpp"
#include "app/Resources.hpp"
#include "world/RandomDraw.hpp"

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <utility>

const std::array<const char*, 3> TileMap::kTreeFiles = assets::kTrees;

namespace {

struct BiomeParams {
    std::uint32_t seed;
    int blobs;
    int meadows;
    int ponds;
    int ridges;
    int decorationAttempts;
};

BiomeParams paramsFor(TileMap::Biome biome) {
    switch (biome) {
    case TileMap::Desert: return {98765u, 95, 6, 4, 4, 170};
    case TileMap::Cave: return {55513u, 110, 4, 5, 5, 130};
    case TileMap::Fields:
    default: return {12345u, 80, 6, 5, 4, 110};
    }
}

const char* tilesetFile(TileMap::Biome biome) {
    switch (biome) {
    case TileMap::Desert: return assets::kDesertTileset;
    case TileMap::Cave: return assets::kCaveTileset;
    case TileMap::Fields:
    default: return assets::kFieldsTileset;
    }
}

const char* tilesetFailure(TileMap::Biome biome) {
    switch (biome) {
    case TileMap::Desert: return "Failed to load desert tileset\n";
    case TileMap::Cave: return "Failed to load cave tileset\n";
    case TileMap::Fields:
    default: return "Failed to load tileset texture\n";
    }
}

int digWeight(TileMap::Tile t) {
    switch (t) {
    case TileMap::Grass: return 4;
    case TileMap::Water: return -3;
    case TileMap::Dirt: return 5;
    default: return 0;
    }
}

// Tile coordinate of a world coordinate, rounding toward minus infinity. A
// value no tile can have (not a number, or far outside any map) gives -1.
int floorTile(float v) {
    const float t = std::floor(v / 64.f);
    if (!(t >= -1.0e9f && t <= 1.0e9f)) return -1;
    return static_cast<int>(t);
}

// Tile window of a view: rows/columns one tile beyond the view, cut to the map.
struct TileWindow {
    int firstRow, lastRow, firstCol, lastCol;
};

TileWindow windowOf(const sf::View& view, int width, int height) {
    const sf::Vector2f c = view.getCenter();
    const sf::Vector2f s = view.getSize();
    auto trunc = [](float v) -> long long {
        // Clamp first so that huge views cannot overflow the conversion.
        const float limit = 1e12f;
        v = std::max(-limit, std::min(limit, v));
        return static_cast<long long>(std::trunc(v / 64.f));
    };
    TileWindow w;
    w.firstRow = static_cast<int>(std::max<long long>(0, trunc(c.y - s.y / 2.f) - 1));
    w.lastRow = static_cast<int>(std::min<long long>(height - 1, trunc(c.y + s.y / 2.f) + 1));
    w.firstCol = static_cast<int>(std::max<long long>(0, trunc(c.x - s.x / 2.f) - 1));
    w.lastCol = static_cast<int>(std::min<long long>(width - 1, trunc(c.x + s.x / 2.f) + 1));
    return w;
}

// A 64 x 64 magenta-and-black checker that marks a missing picture.
void drawCorruptChecker(sf::RenderTarget& target, sf::Vector2f topLeft, float size) {
    const sf::Color magenta(242, 0, 242, 255);
    const sf::Color dark(18, 18, 20, 255);
    const float half = size / 2.f;
    sf::Vertex vertices[24];
    int n = 0;
    auto quad = [&](float x, float y, sf::Color color) {
        const sf::Vector2f a(x, y), b(x + half, y), c(x + half, y + half), d(x, y + half);
        for (const sf::Vector2f& p : {a, b, c, a, c, d}) vertices[n++] = sf::Vertex(p, color);
    };
    quad(topLeft.x, topLeft.y, magenta);
    quad(topLeft.x + half, topLeft.y, dark);
    quad(topLeft.x, topLeft.y + half, dark);
    quad(topLeft.x + half, topLeft.y + half, magenta);
    target.draw(vertices, 24, sf::Triangles);
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

TileMap::TileMap() : headless(false) { construct(); }

TileMap::TileMap(Headless) : headless(true) { construct(); }

TileMap::~TileMap() = default;

void TileMap::construct() {
    if (!headless) {
        if (!loadTileset(assets::kFieldsTileset)) std::cerr << "Failed to load tileset texture\n";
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
    loadBuiltinPalette();
    generate(kDefaultSize, kDefaultSize);
}

bool TileMap::loadTileset(const std::string& relativePath) {
    if (headless) return true;
    sf::Image image;
    // The caller writes the biome's own line on failure.
    if (!resources::load(image, relativePath, "")) return false;
    if (!resources::quietly([&] { return tileset.loadFromImage(image); })) return false;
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
    if (b == biome) return;
    biome = b;
    if (!headless) {
        if (!loadTileset(tilesetFile(b))) std::cerr << tilesetFailure(b);
        tileset.setSmooth(false);
    }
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
    if (!keepTiles || tiles.empty()) {
        generate(kDefaultSize, kDefaultSize);
        return;
    }
    const std::size_t n = palette.size();
    for (Tile& t : tiles)
        if (static_cast<std::size_t>(t) >= n) t = Grass;
}

void TileMap::resize(int w, int h, Tile fill) {
    width = w > 0 ? w : kDefaultSize;
    height = h > 0 ? h : kDefaultSize;
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    tiles.assign(n, fill);
    collisionOverrides.assign(n, 0);
}

void TileMap::newBlank(int w, int h) {
    resize(w, h, Grass);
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
    return i < palette.size() ? palette[i] : palette[0];
}

bool TileMap::isSolid(int x, int y) const {
    if (!insideGrid(x, y)) return true;
    const std::size_t i = static_cast<std::size_t>(y) * width + x;
    const std::uint8_t over = collisionOverrides[i];
    if (over == 1) return true;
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
        if (!(t > -1e9)) return -1000000000LL;  // also NaN
        if (t > 1e9) return 1000000000LL;
        return static_cast<long long>(t);
    };
    const long long tx0 = tileOf(left), tx1 = tileOf(right);
    const long long ty0 = tileOf(top), ty1 = tileOf(bottom);
    if (tx0 > tx1 || ty0 > ty1) return false;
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
    const float d = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    if (!(d > 1.f)) return true;
    const sf::Vector2f u = delta / d;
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
    if (!insideGrid(x, y) || isSolid(x, y)) return reach;

    // The solid test for every tile at once: palette and overrides per tile,
    // then one pass over the blocking decorations.
    std::vector<std::uint8_t> blocked(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t over = collisionOverrides[i];
        blocked[i] = over == 1 || (over != 2 && entryOf(tiles[i]).solid);
    }
    for (const Decoration& d : decorations) {
        if (!d.blocking) continue;
        const int tx = floorTile(d.position.x), ty = floorTile(d.position.y);
        if (insideGrid(tx, ty)) blocked[static_cast<std::size_t>(ty) * width + tx] = 1;
    }

    std::vector<int> stack;
    const int start = y * width + x;
    reach[start] = true;
    stack.push_back(start);
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int cx = i % width, cy = i / width;
        const int nx[4] = {cx - 1, cx + 1, cx, cx};
        const int ny[4] = {cy, cy, cy - 1, cy + 1};
        for (int k = 0; k < 4; ++k) {
            if (!insideGrid(nx[k], ny[k])) continue;
            const int j = ny[k] * width + nx[k];
            if (reach[j] || blocked[static_cast<std::size_t>(j)]) continue;
            reach[j] = true;
            stack.push_back(j);
        }
    }
    return reach;
}

// ---------------------------------------------------------------------------
// Random helpers

bool TileMap::randomChance(float p) { return p > RandomDraw::uniformFloat(rng); }

float TileMap::randomFloat(float a, float b) {
    if (a > b) return a;
    return a + (b - a) * RandomDraw::uniformFloat(rng);
}

int TileMap::randomInt(int a, int b) {
    if (b < a) return a;
    return RandomDraw::uniformInt(rng, a, b);
}

// ---------------------------------------------------------------------------
// Generation

void TileMap::generate(int w, int h) {
    if (w > 0) width = w;
    if (h > 0) height = h;
    w = width;
    h = height;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    tiles.assign(n, Grass);
    collisionOverrides.assign(n, 0);
    // The old decorations are replaced below anyway. Dropping them now keeps a
    // blocking decoration of a previous map out of the connectivity repair, so
    // the same biome and size always give the same map.
    decorations.clear();

    const BiomeParams params = paramsFor(biome);
    rng.seed(params.seed);

    auto at = [&](int x, int y) -> Tile& { return tiles[static_cast<std::size_t>(y) * w + x]; };
    auto uni = [&](int a, int b) { return RandomDraw::uniformInt(rng, a, b); };
    auto unit = [&]() { return RandomDraw::uniformFloat(rng); };

    // Border.
    for (int x = 0; x < w; ++x) {
        at(x, 0) = Stone;
        at(x, h - 1) = Stone;
    }
    for (int y = 0; y < h; ++y) {
        at(0, y) = Stone;
        at(w - 1, y) = Stone;
    }

    // Blobs of stone and water; only grass is overwritten.
    for (int i = 0; i < params.blobs; ++i) {
        const int cx = (w - 3 > 1) ? uni(2, w - 3) : 2;
        const int cy = (h - 3 > 1) ? uni(2, h - 3) : 2;
        const int r = uni(1, 3);
        const float u = unit();
        Tile material;
        if (biome == Cave) material = u < 0.25f ? Water : Stone;
        else material = u < 0.5f ? Stone : Water;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const int x = cx + dx, y = cy + dy;
                if (!insideGrid(x, y)) continue;
                if (dx * dx + dy * dy > r * (r + 1)) continue;
                if (at(x, y) == Grass) at(x, y) = material;
            }
        }
    }

    // Dirt walks. On maps of 3 tiles or fewer the walk may stand outside the
    // grid; it then marks nothing there.
    for (int i = 0; i < 16; ++i) {
        int x = (w - 4 > 2) ? uni(3, w - 4) : 3;
        int y = (h - 4 > 2) ? uni(3, h - 4) : 3;
        const int steps = uni(8, 19);
        for (int s = 0; s < steps; ++s) {
            if (insideGrid(x, y) && at(x, y) == Grass) at(x, y) = Dirt;
            switch (uni(0, 3)) {
            case 0: --x; break;
            case 1: ++x; break;
            case 2: --y; break;
            default: ++y; break;
            }
            x = std::min(std::max(x, 1), w - 2);
            y = std::min(std::max(y, 1), h - 2);
        }
    }

    carveMeadows();
    carvePonds();
    carveRidges();
    ensureConnectivity();

    // Central clearing, 29 x 29.
    for (int y = std::max(0, h / 2 - 14); y <= std::min(h - 1, h / 2 + 14); ++y)
        for (int x = std::max(0, w / 2 - 14); x <= std::min(w - 1, w / 2 + 14); ++x)
            at(x, y) = Grass;

    generateDecorations();

    enemySpawns.clear();
    playerStart.reset();
    npcStart.reset();
    collisionOverrides.assign(n, 0);
}

void TileMap::carveMeadows() {
    const int w = width, h = height;
    const int count = paramsFor(biome).meadows;
    for (int i = 0; i < count; ++i) {
        const int cx = (w - 14 > 12) ? RandomDraw::uniformInt(rng, 13, w - 14) : 13;
        const int cy = (h - 14 > 12) ? RandomDraw::uniformInt(rng, 13, h - 14) : 13;
        if (std::abs(cx - w / 2) <= 44 && std::abs(cy - h / 2) <= 44) continue;
        for (int y = std::max(1, cy - 11); y <= std::min(h - 2, cy + 11); ++y)
            for (int x = std::max(1, cx - 11); x <= std::min(w - 2, cx + 11); ++x)
                tiles[static_cast<std::size_t>(y) * w + x] = Grass;
    }
}

void TileMap::carvePonds() {
    const int w = width, h = height;
    const int count = paramsFor(biome).ponds;
    for (int i = 0; i < count; ++i) {
        const int cx = (w - 9 > 7) ? RandomDraw::uniformInt(rng, 8, w - 9) : 8;
        const int cy = (h - 9 > 7) ? RandomDraw::uniformInt(rng, 8, h - 9) : 8;
        if (std::abs(cx - w / 2) <= 39 && std::abs(cy - h / 2) <= 39) continue;
        const int r = RandomDraw::uniformInt(rng, 3, 5);
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const int x = cx + dx, y = cy + dy;
                if (x <= 0 || y <= 0 || x >= w - 1 || y >= h - 1) continue;
                if (dx * dx + dy * dy > r * r) continue;
                Tile& t = tiles[static_cast<std::size_t>(y) * w + x];
                if (t == Stone) {
                    if (RandomDraw::uniformFloat(rng) < 0.5f) t = Water;
                } else {
                    t = Water;
                }
            }
        }
    }
}

void TileMap::carveRidges() {
    const int w = width, h = height;
    const int count = paramsFor(biome).ridges;
    for (int i = 0; i < count; ++i) {
        const int cx = (w - 11 > 9) ? RandomDraw::uniformInt(rng, 10, w - 11) : 10;
        const int cy = (h - 11 > 9) ? RandomDraw::uniformInt(rng, 10, h - 11) : 10;
        if (std::abs(cx - w / 2) <= 39 && std::abs(cy - h / 2) <= 39) continue;
        const int R = RandomDraw::uniformInt(rng, 6, 9);
        const float rimStart = static_cast<float>(R) - 1.5f;
        for (int dy = -R; dy <= R; ++dy) {
            for (int dx = -R; dx <= R; ++dx) {
                const int x = cx + dx, y = cy + dy;
                if (x <= 0 || y <= 0 || x >= w - 1 || y >= h - 1) continue;
                const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                if (d > static_cast<float>(R)) continue;
                Tile& t = tiles[static_cast<std::size_t>(y) * w + x];
                if (d < rimStart) {
                    t = Stone;
                } else if (RandomDraw::uniformFloat(rng) < 0.6666667f) {
                    t = Stone;
                }
            }
        }
    }
}

void TileMap::ensureConnectivity() {
    const int w = width, h = height;
    if (w <= 0 || h <= 0) return;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const int cx = w / 2, cy = h / 2;
    auto idx = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
    auto interior = [w, h](int x, int y) { return x > 0 && y > 0 && x < w - 1 && y < h - 1; };

    tiles[idx(cx, cy)] = Grass;
    std::vector<bool> reach = computeReachable(cx, cy);

    // Distance to the reached area, through stone and water alike.
    std::vector<int> dist(n, -1);
    std::vector<int> queue;
    queue.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (reach[i]) {
            dist[i] = 0;
            queue.push_back(static_cast<int>(i));
        }
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int i = queue[head];
        const int x = i % w, y = i / w;
        const int nx[4] = {x + 1, x - 1, x, x};
        const int ny[4] = {y, y, y + 1, y - 1};
        for (int k = 0; k < 4; ++k) {
            if (!interior(nx[k], ny[k])) continue;
            const std::size_t j = idx(nx[k], ny[k]);
            if (dist[j] != -1) continue;
            dist[j] = dist[i] + 1;
            queue.push_back(static_cast<int>(j));
        }
    }

    // Digging walks downhill towards the reached area. Each tile is tested as
    // it is when the scan reaches it; `reach` stays as computed above.
    for (int sy = 0; sy < h; ++sy) {
        for (int sx = 0; sx < w; ++sx) {
            if (entryOf(tiles[idx(sx, sy)]).solid || reach[idx(sx, sy)]) continue;
            int x = sx, y = sy;
            int budget = 3000;
            while (true) {
                if (reach[idx(x, y)]) break;
                tiles[idx(x, y)] = Grass;
                if (std::abs(x - w / 2) <= 14 && std::abs(y - h / 2) <= 14) break;
                int candX[4], candY[4], candW[4];
                int count = 0;
                const int nx[4] = {x + 1, x - 1, x, x};
                const int ny[4] = {y, y, y + 1, y - 1};
                const int here = dist[idx(x, y)];
                for (int k = 0; k < 4; ++k) {
                    if (!interior(nx[k], ny[k])) continue;
                    const std::size_t j = idx(nx[k], ny[k]);
                    if (dist[j] >= here) continue;
                    candX[count] = nx[k];
                    candY[count] = ny[k];
                    candW[count] = digWeight(tiles[j]);
                    ++count;
                }
                if (count == 0) break;
                if (count >= 2) {
                    for (int k = count - 1; k >= 1; --k) {
                        const int j = RandomDraw::uniformInt(rng, 0, k);
                        std::swap(candX[k], candX[j]);
                        std::swap(candY[k], candY[j]);
                        std::swap(candW[k], candW[j]);
                    }
                }
                int best = 0;
                for (int k = 1; k < count; ++k)
                    if (candW[k] > candW[best]) best = k;
                if (--budget <= 0) break;
                x = candX[best];
                y = candY[best];
            }
        }
    }

    reach = computeReachable(cx, cy);
    if (w <= 2 || h <= 2) return;

    // Joining loop: connect each remaining pocket by a straight-through path.
    // A pocket that cannot be joined (its path stays blocked, for instance by
    // a blocking decoration or a solid grass entry in a loaded palette) is
    // given up, so the loop always ends.
    std::vector<bool> givenUp(n, false);
    std::vector<int> parent(n, -1);
    std::vector<int> touched;
    while (true) {
        int start = -1;
        for (int y = 1; y < h - 1 && start < 0; ++y) {
            for (int x = 1; x < w - 1; ++x) {
                const std::size_t i = idx(x, y);
                if (reach[i] || givenUp[i] || entryOf(tiles[i]).solid) continue;
                if (isSolid(x, y)) continue;  // blocked by an override or a decoration
                start = static_cast<int>(i);
                break;
            }
        }
        if (start < 0) break;

        // Breadth-first search for the nearest reached tile.
        for (int t : touched) parent[t] = -1;
        touched.clear();
        std::vector<int>& bfs = queue;
        bfs.clear();
        parent[start] = start;
        touched.push_back(start);
        bfs.push_back(start);
        int found = -1;
        for (std::size_t head = 0; head < bfs.size() && found < 0; ++head) {
            const int i = bfs[head];
            const int x = i % w, y = i / w;
            const int nx[4] = {x + 1, x - 1, x, x};
            const int ny[4] = {y, y, y + 1, y - 1};
            for (int k = 0; k < 4; ++k) {
                if (!interior(nx[k], ny[k])) continue;
                const int j = static_cast<int>(idx(nx[k], ny[k]));
                if (parent[j] != -1) continue;
                parent[j] = i;
                touched.push_back(j);
                bfs.push_back(j);
                if (reach[j]) {
                    found = j;
                    break;
                }
            }
        }
        if (found < 0) {
            // Nothing is reached at all (the centre itself is blocked): no
            // pocket can be joined.
            break;
        }
        for (int i = found;; i = parent[i]) {
            tiles[i] = Grass;
            if (i == start) break;
        }
        reach = computeReachable(cx, cy);
        if (!reach[start]) givenUp[start] = true;
    }
}

void TileMap::generateDecorations() {
    decorations.clear();
    const int w = width, h = height;
    const BiomeParams params = paramsFor(biome);
    for (int i = 0; i < params.decorationAttempts; ++i) {
        const int x = RandomDraw::uniformInt(rng, 0, w - 1);
        const int y = RandomDraw::uniformInt(rng, 0, h - 1);
        if (tiles[static_cast<std::size_t>(y) * w + x] != Grass) continue;
        if (std::abs(x - w / 2) <= 15 && std::abs(y - h / 2) <= 15) continue;
        if (isSolid(x - 1, y - 1) || isSolid(x, y - 1) || isSolid(x + 1, y - 1) ||
            isSolid(x - 1, y) || isSolid(x + 1, y) || isSolid(x - 1, y + 1) || isSolid(x, y + 1) ||
            isSolid(x + 1, y + 1))
            continue;
        const sf::Vector2f p((static_cast<float>(x) + 0.5f) * 64.f,
                             (static_cast<float>(y) + 1.f) * 64.f);
        bool crowded = false;
        for (const Decoration& d : decorations) {
            const float dx = d.position.x - p.x, dy = d.position.y - p.y;
            if (dx * dx + dy * dy < 90.f * 90.f) {
                crowded = true;
                break;
            }
        }
        if (crowded) continue;
        Decoration deco;
        deco.position = p;
        switch (biome) {
        case Desert: deco.kind = RandomDraw::uniformFloat(rng) < 0.5f ? Cactus : Scrub; break;
        case Cave: deco.kind = Scrub; break;
        case Fields:
        default: {
            const int k = RandomDraw::uniformInt(rng, 0, 2);
            deco.kind = static_cast<DecorationKind>(k);
            if (deco.kind == Tree) deco.variant = RandomDraw::uniformInt(rng, 0, 2);
            break;
        }
        }
        decorations.push_back(deco);
    }
}

// ---------------------------------------------------------------------------
// Drawing

void TileMap::draw(sf::RenderTarget& target, const sf::View& view) const {
    if (palette.empty() || tiles.empty()) return;
    const TileWindow win = windowOf(view, width, height);
    if (win.firstRow > win.lastRow || win.firstCol > win.lastCol) return;

    // Bucket the visible tiles by palette entry (a tile is one byte, so at
    // most 256 entries can be on screen), keeping row-major order per bucket.
    const std::size_t entries = std::min<std::size_t>(palette.size(), 256);
    std::array<int, 257> start{};
    auto bucketOf = [&](Tile t) -> std::size_t {
        const std::size_t v = static_cast<std::size_t>(t);
        return v < entries ? v : 0;
    };
    for (int y = win.firstRow; y <= win.lastRow; ++y)
        for (int x = win.firstCol; x <= win.lastCol; ++x)
            ++start[bucketOf(tiles[static_cast<std::size_t>(y) * width + x]) + 1];
    for (std::size_t b = 1; b <= entries; ++b) start[b] += start[b - 1];
    std::vector<int> order(static_cast<std::size_t>(start[entries]));
    std::array<int, 257> fill = start;
    for (int y = win.firstRow; y <= win.lastRow; ++y)
        for (int x = win.firstCol; x <= win.lastCol; ++x) {
            const int i = y * width + x;
            order[static_cast<std::size_t>(fill[bucketOf(tiles[static_cast<std::size_t>(i)])]++)] =
                i;
        }

    std::vector<sf::Vertex> vertices;
    for (std::size_t b = 0; b < entries; ++b) {
        const int first = start[b], last = start[b + 1];
        if (first == last) continue;
        const LazyTexture& texture = palette[b].texture;
        const sf::Vector2u size = texture.getSize();
        if (size.x == 0 || texture.get() == nullptr) {
            for (int k = first; k < last; ++k) {
                const int i = order[static_cast<std::size_t>(k)];
                drawCorruptChecker(target, sf::Vector2f(64.f * (i % width), 64.f * (i / width)),
                                   64.f);
            }
            continue;
        }
        const float tw = static_cast<float>(size.x), th = static_cast<float>(size.y);
        vertices.clear();
        vertices.reserve(static_cast<std::size_t>(last - first) * 6);
        for (int k = first; k < last; ++k) {
            const int i = order[static_cast<std::size_t>(k)];
            const float px = 64.f * static_cast<float>(i % width);
            const float py = 64.f * static_cast<float>(i / width);
            const sf::Vertex a({px, py}, sf::Color::White, {0.f, 0.f});
            const sf::Vertex bq({px + 64.f, py}, sf::Color::White, {tw, 0.f});
            const sf::Vertex c({px + 64.f, py + 64.f}, sf::Color::White, {tw, th});
            const sf::Vertex d({px, py + 64.f}, sf::Color::White, {0.f, th});
            vertices.push_back(a);
            vertices.push_back(bq);
            vertices.push_back(c);
            vertices.push_back(a);
            vertices.push_back(c);
            vertices.push_back(d);
        }
        sf::RenderStates states;
        states.texture = texture.get();
        target.draw(vertices.data(), vertices.size(), sf::Triangles, states);
    }
}

void TileMap::drawDecorations(sf::RenderTarget& target, const sf::View& view) const {
    const sf::Vector2f c = view.getCenter();
    const sf::Vector2f s = view.getSize();
    const float left = c.x - s.x / 2.f - 80.f, right = c.x + s.x / 2.f + 80.f;
    const float top = c.y - s.y / 2.f - 80.f, bottom = c.y + s.y / 2.f + 80.f;
    for (const Decoration& d : decorations) {
        const sf::Vector2f p = d.position;
        if (p.x < left || p.x > right || p.y < top || p.y > bottom) continue;
        const LazyTexture* picture = nullptr;
        sf::Vector2f origin;
        sf::Vector2f scale(1.f, 1.f);
        switch (d.kind) {
        case Tree: {
            picture = &treeTextures[static_cast<std::size_t>(((d.variant % 3) + 3) % 3)];
            const sf::Vector2u size = picture->getSize();
            origin = sf::Vector2f(size.x * 0.5f, static_cast<float>(size.y));
            break;
        }
        case Bush:
            picture = &bushTexture;
            origin = {16.f, 24.f};
            scale = {1.6f, 1.6f};
            break;
        case Flower:
            picture = &flowerTexture;
            origin = {8.f, 16.f};
            scale = {1.5f, 1.5f};
            break;
        case Cactus:
            picture = &cactusTexture;
            origin = {16.f, 48.f};
            scale = {2.2f, 2.2f};
            break;
        case Scrub:
            picture = &scrubTexture;
            origin = {16.f, 24.f};
            scale = {1.6f, 1.6f};
            break;
        case TileSprite: {
            if (d.tileIndex < 0 || static_cast<std::size_t>(d.tileIndex) >= palette.size())
                continue;
            picture = &palette[static_cast<std::size_t>(d.tileIndex)].texture;
            const sf::Vector2u size = picture->getSize();
            if (size.x == 0) {
                drawCorruptChecker(target, p, 64.f);
                continue;
            }
            scale = {64.f / size.x, 64.f / std::max(1u, size.y)};
            break;
        }
        default: continue;
        }
        // A decoration whose picture never loaded has nothing to show.
        if (picture->get() == nullptr || picture->isEmpty()) continue;
        sf::Sprite sprite(*picture->get());
        sprite.setOrigin(origin);
        sprite.setScale(scale);
        sprite.setPosition(p);
        target.draw(sprite);
    }
}
