#pragma once

#include "app/Resources.hpp"
#include "world/TileMap.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <optional>

// The heads-up display over the play screen: hearts with a heartbeat, the
// level's plant counter, the shells of the gun, the level number, bars for
// the speed and shield effects and an arrow towards the objective. The frame
// update feeds it fresh values every frame; it keeps no game logic of its own.
// Everything is laid out in the 1280 x 720 interface view.
class Hud {
public:
    // Where the objective arrow stands and which way it points.
    struct Arrow {
        sf::Vector2f position;
        float rotation = 0.f;  // degrees, for an arrow drawn pointing up
    };

    // Where "ENEMIES LEFT n" stands: nowhere until every plant is in and
    // while none is left, under the boss bar while it shows, else in its place.
    enum class EnemiesLeftPlace { Hidden, UnderBossBar, InBossBarsPlace };

    // The arrow circles the middle of the duck's body, this far above its
    // feet, at this distance.
    static constexpr float kArrowRingLift = 40.f;
    static constexpr float kArrowRingRadius = 80.f;

    Hud();
    // Without its pictures (the font it has): loadPictures() loads them.
    explicit Hud(resources::PicturesLater);
    // The hearts, the plant and shell icons.
    void loadPictures();

    void update(float health, int maxHearts);
    void setTime(float seconds) { time = seconds; }
    void setBiome(TileMap::Biome value) { biome = value; }
    void setBuffs(float speed, float shield);
    void setObjective(const sf::Vector2<float>& playerWorld, const sf::Vector2<float>& objective);
    void setObjectiveScreen(const sf::Vector2<float>& screen) { playerScreen = screen; }
    void setShowObjective(bool show) { showObjective = show; }
    void setLevel(int value);
    void setAmmo(int rounds, bool gun, bool shotgun);
    void setPlantProgress(int collected, int total);
    // The gentler way of playing shows its name in small letters beside the
    // level label; CLASSIC shows nothing there.
    void setRelaxed(bool on) { relaxed = on; }
    bool showsRelaxed() const { return relaxed; }
    // Live enemies, whether every plant is in and whether the boss bar shows.
    void setEnemiesLeft(int count, bool allPlantsCollected, bool bossBarShown);

    void draw(sf::RenderTarget& target) const;

    // The rules behind the pictures, for the drawing and for tests.
    // Whole hearts shown for a health: floor(health), within [0, maxHearts].
    static int heartsShown(float health, int maxHearts);
    // The heartbeat's scale factor at a running time: two beats each second.
    static float heartbeat(float time);
    // The arrow from the player towards the objective, or nothing when the
    // objective is 1 pixel away or less.
    static std::optional<Arrow> arrowFor(sf::Vector2f playerWorld, sf::Vector2f objective,
                                         sf::Vector2f playerScreen);
    static EnemiesLeftPlace enemiesLeftPlace(int count, bool allPlantsCollected, bool bossBarShown);
    // The centre of the "ENEMIES LEFT" line at each place but Hidden.
    static sf::Vector2f enemiesLeftCentre(EnemiesLeftPlace place);

    // What the texts read, for tests.
    const sf::Text& getPlantText() const { return plantText; }
    const sf::Text& getAmmoText() const { return ammoText; }
    const sf::Text& getLevelText() const { return levelText; }
    const sf::Text& getEnemiesText() const { return enemiesText; }
    // "RELAXED", placed beside the level label (drawn only when set).
    const sf::Text& modeText() const { return modeLabel; }
    EnemiesLeftPlace getEnemiesLeftPlace() const { return enemiesPlace; }
    sf::Vector2f getObjective() const { return objective; }
    TileMap::Biome getBiome() const { return biome; }

private:
    // The font and the texts laid out in it.
    void setUpTexts();

    void drawHearts(sf::RenderTarget& target) const;
    void drawPlantCounter(sf::RenderTarget& target) const;
    void drawAmmo(sf::RenderTarget& target) const;
    void drawBuffBars(sf::RenderTarget& target) const;
    void drawObjectiveArrow(sf::RenderTarget& target) const;
    void drawEnemiesLeft(sf::RenderTarget& target) const;

    sf::Texture heartTexture;
    sf::Texture mushroomTexture;
    sf::Texture weedTexture;
    sf::Texture shotgunBulletTexture;
    sf::Texture pistolBulletTexture;
    sf::Font font;
    sf::Text plantText;
    sf::Text ammoText;
    sf::Text levelText;
    sf::Text enemiesText;
    sf::Text modeLabel;
    EnemiesLeftPlace enemiesPlace = EnemiesLeftPlace::Hidden;
    float health = 0.f;
    std::int32_t maxHearts = 0;
    float time = 0.f;
    std::int32_t plantsCollected = 0;
    std::int32_t plantsTotal = 0;
    std::int32_t ammo = 0;
    std::int32_t level = 1;
    TileMap::Biome biome = TileMap::Fields;
    bool hasGun = false;
    bool relaxed = false;
    bool shotgunSelected = true;
    float speedTimer = 0.f;
    float shieldTimer = 0.f;
    sf::Vector2f objective{-1.f, -1.f};
    sf::Vector2f playerWorld{0.f, 0.f};
    sf::Vector2f playerScreen{640.f, 360.f};
    bool showObjective = true;
};
