#pragma once

#include "world/LazyTexture.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

// The ground of a level: a grid of 64 x 64 tiles, each an index into a palette
// of tile definitions, plus a collision override layer, decorations standing
// on the ground, fixed enemy placements and optional start tiles.
//
// Tile (x, y) covers world pixels [64x, 64x + 64) x [64y, 64y + 64) and is
// entry y * width + x of `tiles`. Everything outside the grid is solid.
//
// A map built with TileMap::Headless{} never creates a texture: it can be
// built, generated, loaded and queried on a machine without a display (tools,
// tests). The default constructor loads the pictures the game draws.
class TileMap {
public:
    enum Biome : int { Fields = 0, Desert = 1, Cave = 2 };

    // A palette index. The first four values name the built-in cells; larger
    // values are legal when the palette has more entries.
    enum Tile : std::uint8_t { Grass = 0, Stone = 1, Water = 2, Dirt = 3 };

    enum DecorationKind : std::uint8_t {
        Tree = 0,
        Bush = 1,
        Flower = 2,
        Cactus = 3,
        Scrub = 4,
        TileSprite = 5,
    };

    struct TileDef {
        std::string name;
        LazyTexture texture;
        bool solid = false;
        bool water = false;
        bool flagBit2 = false;
        bool flagBit3 = false;
        bool flagBit4 = false;
    };

    struct Decoration {
        DecorationKind kind = Tree;
        sf::Vector2f position;
        int variant = 0;
        int tileIndex = -1;
        bool blocking = false;
    };

    struct EnemySpawn {
        int type = 0;
        sf::Vector2i tile;
    };

    // Tag for a map that never touches the graphics card.
    struct Headless {};

    // Row of a biome in the per-biome tables; an unknown value counts as
    // Fields.
    static std::size_t biomeRow(Biome biome);

    static constexpr int kTileSize = 64;
    static constexpr int kDefaultSize = 43;
    static const std::array<const char*, 3> kTreeFiles;

    TileMap();
    explicit TileMap(Headless);
    ~TileMap();

    TileMap(const TileMap&) = default;
    TileMap& operator=(const TileMap&) = default;
    TileMap(TileMap&&) = default;
    TileMap& operator=(TileMap&&) = default;

    // True when this map never creates textures.
    bool isHeadless() const { return headless; }

    Biome getBiome() const { return biome; }
    void setBiome(Biome b);

    // Queries. Coordinates outside the grid are solid, not water and not
    // reachable.
    bool isSolid(int x, int y) const;
    bool isWater(int x, int y) const;
    bool intersectsSolidWorld(float left, float top, float right, float bottom) const;
    // The same for the square of half-side `half` centred on `centre`.
    bool squareTouchesSolid(sf::Vector2f centre, float half) const {
        return intersectsSolidWorld(centre.x - half, centre.y - half, centre.x + half,
                                    centre.y + half);
    }
    bool hasLineOfSight(const sf::Vector2f& from, const sf::Vector2f& to, float radius) const;
    std::vector<bool> computeReachable(int x, int y) const;

    // Palette and size.
    void loadBuiltinPalette();
    void setPalette(std::vector<TileDef> defs, bool keepTiles);
    void resize(int width, int height, Tile fill);
    void newBlank(int width, int height);

    // Cuts 64 x 64 cell `index` of the first tileset row into `out`. Does
    // nothing on a headless map.
    void cutTilesetCell(int index, LazyTexture& out) const;

    // Procedural generation; the steps are public for tests only.
    void generate(int width, int height);
    void carveMeadows();
    void carvePonds();
    void carveRidges();
    void ensureConnectivity();
    void generateDecorations();

    bool randomChance(float p);
    float randomFloat(float a, float b);
    int randomInt(int a, int b);

    // Drawing, culled to the given view.
    void draw(sf::RenderTarget& target, const sf::View& view) const;
    void drawDecorations(sf::RenderTarget& target, const sf::View& view) const;

    // Loads `tileset` for the current biome (also refreshes the cell cache).
    bool loadTileset(const std::string& relativePath);

    // Pictures stay empty (and no graphics context is opened) on a headless map.
    LazyTexture tileset;
    std::array<LazyTexture, 3> treeTextures;
    LazyTexture bushTexture;
    LazyTexture flowerTexture;
    LazyTexture cactusTexture;
    LazyTexture scrubTexture;
    Biome biome = Fields;
    std::mt19937 rng{5489u};
    int width = kDefaultSize;
    int height = kDefaultSize;
    std::vector<Tile> tiles;
    std::vector<std::uint8_t> collisionOverrides;
    std::vector<TileDef> palette;
    std::vector<Decoration> decorations;
    std::vector<EnemySpawn> enemySpawns;
    std::optional<sf::Vector2i> playerStart;
    std::optional<sf::Vector2i> npcStart;

private:
    void construct();

    // Phases of generate() and of its connectivity repair
    // (world/TileMapGenerate.cpp).
    Tile& tileAt(int x, int y);
    bool insideBorder(int x, int y) const;
    int randomInset(int margin, int size);
    template <typename Paint>
    void carveDiscs(int count, int margin, int centreReach, int minRadius, int maxRadius,
                    Paint paint);
    bool nearCentre(int x, int y, int reach) const;
    void placeBorder();
    void scatterBlobs();
    void walkDirtPaths();
    void clearCentre();
    std::vector<int> distancesToReached(const std::vector<bool>& reach) const;
    void digTowardsReached(const std::vector<bool>& reach, const std::vector<int>& dist);
    void joinPockets();

    const TileDef& entryOf(Tile t) const;
    bool insideGrid(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    bool headless = false;
    // CPU copy of `tileset`, so that cutting cells needs no read-back.
    sf::Image tilesetImage;
};
