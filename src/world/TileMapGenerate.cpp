// Reproducible map generation: every biome re-seeds the generator with its
// own fixed seed, so the same biome and size always give the same map.
#include "world/TileMap.hpp"

#include "app/VectorMath.hpp"
#include "world/RandomDraw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// What each biome's generator draws, in the order of TileMap::Biome.
struct BiomeParams {
    std::uint32_t seed;
    int blobs;
    int meadows;
    int ponds;
    int ridges;
    int decorationAttempts;
};

const BiomeParams kBiomeParams[] = {
    {12345u, 80, 6, 5, 4, 110},   // Fields
    {98765u, 95, 6, 4, 4, 170},   // Desert
    {55513u, 110, 4, 5, 5, 130},  // Cave
};

const BiomeParams& paramsFor(TileMap::Biome biome) {
    return kBiomeParams[TileMap::biomeRow(biome)];
}

// How much a digging walk wants to step onto a tile: dirt and grass first,
// water last.
int digWeight(TileMap::Tile t) {
    switch (t) {
    case TileMap::Grass: return 4;
    case TileMap::Water: return -3;
    case TileMap::Dirt: return 5;
    default: return 0;
    }
}

}  // namespace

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

// The whole map, phase by phase; the phases draw from `rng` in this order.
void TileMap::generate(int w, int h) {
    if (w > 0) width = w;
    if (h > 0) height = h;
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    tiles.assign(n, Grass);
    collisionOverrides.assign(n, 0);
    // The old decorations are replaced below anyway. Dropping them now keeps a
    // blocking decoration of a previous map out of the connectivity repair, so
    // the same biome and size always give the same map.
    decorations.clear();
    rng.seed(paramsFor(biome).seed);

    placeBorder();
    scatterBlobs();
    walkDirtPaths();
    carveMeadows();
    carvePonds();
    carveRidges();
    ensureConnectivity();
    clearCentre();
    generateDecorations();

    enemySpawns.clear();
    playerStart.reset();
    npcStart.reset();
    collisionOverrides.assign(n, 0);
}

TileMap::Tile& TileMap::tileAt(int x, int y) {
    return tiles[static_cast<std::size_t>(y) * width + x];
}

// A coordinate drawn from [margin, size - margin - 1], or `margin` itself
// when the map is too small for that range (then nothing is drawn).
int TileMap::randomInset(int margin, int size) {
    if (size - margin - 1 <= margin - 1) return margin;
    return RandomDraw::uniformInt(rng, margin, size - margin - 1);
}

// Whether a tile lies within `reach` tiles of the map's centre on both axes.
bool TileMap::nearCentre(int x, int y, int reach) const {
    return std::abs(x - width / 2) <= reach && std::abs(y - height / 2) <= reach;
}

// A ring of stone around the map.
void TileMap::placeBorder() {
    for (int x = 0; x < width; ++x) {
        tileAt(x, 0) = Stone;
        tileAt(x, height - 1) = Stone;
    }
    for (int y = 0; y < height; ++y) {
        tileAt(0, y) = Stone;
        tileAt(width - 1, y) = Stone;
    }
}

// Round blobs of stone and water; only grass is overwritten.
void TileMap::scatterBlobs() {
    const int w = width, h = height;
    for (int i = 0; i < paramsFor(biome).blobs; ++i) {
        const int cx = randomInset(2, w);
        const int cy = randomInset(2, h);
        const int r = RandomDraw::uniformInt(rng, 1, 3);
        const float u = RandomDraw::uniformFloat(rng);
        Tile material;
        if (biome == Cave) material = u < 0.25f ? Water : Stone;
        else material = u < 0.5f ? Stone : Water;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const int x = cx + dx, y = cy + dy;
                if (!insideGrid(x, y)) continue;
                if (dx * dx + dy * dy > r * (r + 1)) continue;
                if (tileAt(x, y) == Grass) tileAt(x, y) = material;
            }
        }
    }
}

// Random walks that leave dirt on grass. On maps of 3 tiles or fewer the walk
// may stand outside the grid; it then marks nothing there.
void TileMap::walkDirtPaths() {
    const int w = width, h = height;
    for (int i = 0; i < 16; ++i) {
        int x = randomInset(3, w);
        int y = randomInset(3, h);
        const int steps = RandomDraw::uniformInt(rng, 8, 19);
        for (int s = 0; s < steps; ++s) {
            if (insideGrid(x, y) && tileAt(x, y) == Grass) tileAt(x, y) = Dirt;
            switch (RandomDraw::uniformInt(rng, 0, 3)) {
            case 0: --x; break;
            case 1: ++x; break;
            case 2: --y; break;
            default: ++y; break;
            }
            x = std::min(std::max(x, 1), w - 2);
            y = std::min(std::max(y, 1), h - 2);
        }
    }
}

// The central clearing, 29 x 29, where the duck and the NPC start.
void TileMap::clearCentre() {
    const int w = width, h = height;
    for (int y = std::max(0, h / 2 - 14); y <= std::min(h - 1, h / 2 + 14); ++y)
        for (int x = std::max(0, w / 2 - 14); x <= std::min(w - 1, w / 2 + 14); ++x)
            tileAt(x, y) = Grass;
}

void TileMap::carveMeadows() {
    const int w = width, h = height;
    const int count = paramsFor(biome).meadows;
    for (int i = 0; i < count; ++i) {
        const int cx = randomInset(13, w);
        const int cy = randomInset(13, h);
        if (nearCentre(cx, cy, 44)) continue;
        for (int y = std::max(1, cy - 11); y <= std::min(h - 2, cy + 11); ++y)
            for (int x = std::max(1, cx - 11); x <= std::min(w - 2, cx + 11); ++x)
                tiles[static_cast<std::size_t>(y) * w + x] = Grass;
    }
}

// `count` discs, each centred at a random inset spot away from the middle of
// the map, with a random radius; `paint(tile, dx, dy, radius)` decides for
// every tile of the disc's square inside the border.
template <typename Paint>
void TileMap::carveDiscs(int count, int margin, int centreReach, int minRadius, int maxRadius,
                         Paint paint) {
    for (int i = 0; i < count; ++i) {
        const int cx = randomInset(margin, width);
        const int cy = randomInset(margin, height);
        if (nearCentre(cx, cy, centreReach)) continue;
        const int r = RandomDraw::uniformInt(rng, minRadius, maxRadius);
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const int x = cx + dx, y = cy + dy;
                if (insideBorder(x, y)) paint(tileAt(x, y), dx, dy, r);
            }
        }
    }
}

// Round ponds; stone they cover turns to water half the time.
void TileMap::carvePonds() {
    carveDiscs(paramsFor(biome).ponds, 8, 39, 3, 5, [this](Tile& t, int dx, int dy, int r) {
        if (dx * dx + dy * dy > r * r) return;
        if (t == Stone) {
            if (RandomDraw::uniformFloat(rng) < 0.5f) t = Water;
        } else {
            t = Water;
        }
    });
}

// Round stone ridges with a ragged rim.
void TileMap::carveRidges() {
    carveDiscs(paramsFor(biome).ridges, 10, 39, 6, 9, [this](Tile& t, int dx, int dy, int R) {
        const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
        if (d > static_cast<float>(R)) return;
        const float rimStart = static_cast<float>(R) - 1.5f;
        if (d < rimStart) {
            t = Stone;
        } else if (RandomDraw::uniformFloat(rng) < 0.6666667f) {
            t = Stone;
        }
    });
}

// Connectivity repair: every open tile ends up reachable from the centre.
// First digging walks run downhill from each cut-off tile towards the area
// reached from the centre; then every pocket left over is joined by the
// shortest straight-through path.
void TileMap::ensureConnectivity() {
    if (width <= 0 || height <= 0) return;
    const int cx = width / 2, cy = height / 2;
    tileAt(cx, cy) = Grass;
    const std::vector<bool> reach = computeReachable(cx, cy);
    digTowardsReached(reach, distancesToReached(reach));
    if (width <= 2 || height <= 2) return;
    joinPockets();
}

bool TileMap::insideBorder(int x, int y) const {
    return x > 0 && y > 0 && x < width - 1 && y < height - 1;
}

// Steps from every tile inside the border to the reached area, through stone
// and water alike (0 on the reached area, -1 where no step leads).
std::vector<int> TileMap::distancesToReached(const std::vector<bool>& reach) const {
    const int w = width;
    const std::size_t n = reach.size();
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
            if (!insideBorder(nx[k], ny[k])) continue;
            const std::size_t j = static_cast<std::size_t>(ny[k]) * w + nx[k];
            if (dist[j] != -1) continue;
            dist[j] = dist[i] + 1;
            queue.push_back(static_cast<int>(j));
        }
    }
    return dist;
}

// From every open tile the centre does not reach, a walk digs grass downhill
// (by `dist`) until it meets the reached area or the central clearing. Among
// equally downhill steps it prefers dirt, then grass, then stone, then water;
// ties are broken at random. Each tile is tested as it is when the scan
// reaches it; `reach` stays as it was computed before the walks.
void TileMap::digTowardsReached(const std::vector<bool>& reach, const std::vector<int>& dist) {
    const int w = width, h = height;
    auto idx = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
    for (int sy = 0; sy < h; ++sy) {
        for (int sx = 0; sx < w; ++sx) {
            if (entryOf(tiles[idx(sx, sy)]).solid || reach[idx(sx, sy)]) continue;
            int x = sx, y = sy;
            int budget = 3000;
            while (true) {
                if (reach[idx(x, y)]) break;
                tiles[idx(x, y)] = Grass;
                if (nearCentre(x, y, 14)) break;
                int candX[4], candY[4], candW[4];
                int count = 0;
                const int nx[4] = {x + 1, x - 1, x, x};
                const int ny[4] = {y, y, y + 1, y - 1};
                const int here = dist[idx(x, y)];
                for (int k = 0; k < 4; ++k) {
                    if (!insideBorder(nx[k], ny[k])) continue;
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
}

// Joining loop: connect each remaining pocket by a straight-through path to
// the nearest reached tile. A pocket that cannot be joined (its path stays
// blocked, for instance by a blocking decoration or a solid grass entry in a
// loaded palette) is given up, so the loop always ends.
void TileMap::joinPockets() {
    const int w = width, h = height;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const int cx = w / 2, cy = h / 2;
    auto idx = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
    std::vector<bool> reach = computeReachable(cx, cy);
    std::vector<bool> givenUp(n, false);
    std::vector<int> parent(n, -1);
    std::vector<int> touched;
    std::vector<int> bfs;
    bfs.reserve(n);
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
                if (!insideBorder(nx[k], ny[k])) continue;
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
        if (nearCentre(x, y, 15)) continue;
        if (isSolid(x - 1, y - 1) || isSolid(x, y - 1) || isSolid(x + 1, y - 1) ||
            isSolid(x - 1, y) || isSolid(x + 1, y) || isSolid(x - 1, y + 1) || isSolid(x, y + 1) ||
            isSolid(x + 1, y + 1))
            continue;
        const sf::Vector2f p((static_cast<float>(x) + 0.5f) * 64.f,
                             (static_cast<float>(y) + 1.f) * 64.f);
        bool crowded = false;
        for (const Decoration& d : decorations) {
            if (vecmath::distanceSquared(d.position, p) < 90.f * 90.f) {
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
