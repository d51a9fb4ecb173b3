#pragma once

#include "actors/Enemy.hpp"
#include "actors/Player.hpp"
#include "actors/SpatialGrid.hpp"
#include "app/Camera.hpp"
#include "app/Commands.hpp"
#include "app/World.hpp"
#include "debug/Console.hpp"
#include "gameplay/Collectible.hpp"
#include "gameplay/CombatEffects.hpp"
#include "gameplay/ModeRules.hpp"
#include "gameplay/Progress.hpp"
#include "talk/Dialogue.hpp"
#include "talk/Menu.hpp"
#include "talk/Npc.hpp"
#include "ui/ConfirmBox.hpp"
#include "ui/Hud.hpp"
#include "ui/Inventory.hpp"
#include "ui/MainMenu.hpp"
#include "ui/PowerUp.hpp"
#include "world/TileMap.hpp"

#include <SFML/Graphics.hpp>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

// The application object: owns the window and every object of the game by
// value, runs the frame loop, dispatches input and chooses what is drawn.
class Game {
public:
    enum class Screen : int { Title = 0, Playing = 1, Over = 2 };
    enum class TalkState : int { None = 0, Intro = 1, Topics = 2, Answer = 3, Handover = 4 };

    // A shotgun pellet in flight (centre, px/s, seconds of life left).
    struct Pellet {
        sf::Vector2f position;
        sf::Vector2f velocity;
        float radius = 5.f;
        bool alive = true;
        float life = 0.5f;
    };
    // A slime's ball in flight; it flies until it hits something.
    struct SlimeBall {
        sf::Vector2f position;
        sf::Vector2f velocity;
        float radius = 12.f;
        bool alive = true;
    };
    // A pack of shells on the ground; `age` drives its bobbing.
    struct AmmoDrop {
        sf::Vector2f position;
        bool alive = true;
        float age = 0.f;
    };

    // The level banner shows this long after a level change.
    static constexpr float kBannerTime = 2.2f;
    // The rows of the pause menu. Restart, Main Menu and Quit ask first.
    enum class PauseRow : int { Resume = 0, Settings = 1, Restart = 2, MainMenu = 3, Quit = 4 };
    static constexpr int kPauseRowCount = 5;

    explicit Game(const std::string& mapPath);

    void run();
    // What the title screen does not show: the pictures of play
    // (loadPlayPictures), then the audio and the title music (startAudio).
    // run() does this once the first title frame is on screen, so that the
    // window shows sooner; whatever plays before that loads what it needs on
    // the spot.
    void finishStart();
    // The duck's, the HUD's and the pellets' pictures, once.
    void loadPlayPictures();
    // The audio: every effect and track loaded, then the title music.
    void startAudio();

    // Window upkeep.
    void syncWindowSize();
    void updateLetterboxView();
    void applyWindowIcon();

    // Input.
    void handleEvents();
    void dispatchEvent(const sf::Event& event);
    void handleMainMenu(sf::Keyboard::Key key);
    void handlePlayingEvents(const sf::Event& event);
    // The presses of the gamepads this frame, after the window's events.
    void pollGamepads();

    // One frame.
    void update(float dt);
    void render();
    void renderGame();
    void drawWorldEntities();
    void drawProjectiles();

    // Overlays.
    void drawInteractHint();
    // Where the talk hint is centred: over the NPC's head, or under his feet
    // while the duck stands above him.
    static sf::Vector2f interactHintCentre(sf::Vector2f npcFeet, sf::Vector2f duckFeet);
    void drawAfkHint();
    void drawBossBar();
    void drawFogOverlay();
    void drawTransitionText();
    void drawDeathScreen();
    void drawEndScreenOffers();
    void renderPauseOverlay();
    void activatePauseOption();
    // Runs a pause row once it is confirmed (Restart, Main Menu, Quit).
    void runPauseChoice(int row);
    // Leaves the run for the title screen and its music.
    void returnToTitle();
    // Escape on the end screen: the duck made whole, then the title.
    void leaveEndScreen();

    // Screens and level flow.
    void startGame();
    // The title's CONTINUE: the saved level, with the hearts, gun, shells
    // and items the run brought into it.
    void continueGame();
    void restart();
    // Fixes the seed of the next run; each run after it (R, a loaded map)
    // then starts on a seed derived from the one before, so that everything
    // until the game closes replays. Without it every run's seed is random.
    void fixNextRunSeed(std::uint32_t seed);
    // The seed the run under way started with.
    std::uint32_t getRunSeed() const { return runSeed; }
    void advanceLevel();
    void setupMap(TileMap::Biome biome);
    void onAllPlantsCollected();
    // Start values of everything one run owns (restart calls it).
    void resetRunState();
    void resetLevelState();
    void clearEntities();
    void resetTalkState();
    float bossHpFraction() const;
    // The enemies of a level, the boss, and where a new one may stand: a spot
    // drawn with rng, distX and distY (kept by the caller so that the draws go
    // on from call to call) at least minDist from the duck and the NPC, out
    // of sight and, when mustBeFree, clear of walls.
    void spawnEnemies(int levelNumber);
    void spawnBoss();
    sf::Vector2f findSpot(std::mt19937& rng, std::uniform_real_distribution<float>& distX,
                          std::uniform_real_distribution<float>& distY, float minDist,
                          bool mustBeFree) const;
    // Plays the named map file from level 1 (see mapFileForName); the answer
    // is the console's line.
    std::string loadMap(const std::string& name);
    // All plants are in and no enemy is left alive.
    bool levelCleared() const;
    // The death screen's RELAXED retry: the level under way starts again
    // with what the duck brought into it; its enemies and plants are
    // active at once, and the NPC's first talk is the introduction again.
    void retryLevel();
    // The end screen offers the retry (RELAXED, after a death).
    bool retryOffered() const;
    // This death screen offers RELAXED (the profile's first CLASSIC death).
    bool relaxedOffered() const { return offerRelaxed && dead; }
    // The player took the offer: RELAXED from the next level start on.
    void chooseRelaxed();
    // The way of playing of the level under way, chosen as it started.
    PlayMode getLevelMode() const { return levelMode; }
    const ModeRules& rules() const { return ModeRules::of(levelMode); }

    // Talk.
    void handleInteract();
    void handleIntro();
    void handleHandover();
    void openMenu();
    void selectOption();
    // Ends a running talk; whether one was running.
    bool closeTalk();
    bool wasLeavingOptionSelected() const;

    // Items and combat.
    void useSelectedItem();
    void applyPowerUp(PowerUp::Type type);
    // The shared item cooldown after using `type`.
    static float itemCooldownFor(PowerUp::Type type);
    void fireShotgun();
    void resolvePlayerCollision();
    void resolveEnemyCollisions();
    void updateSlimeBalls(float dt);
    void updatePellets(float dt);
    void updateAmmoDrops(float dt);
    // What a killed enemy leaves: a pick-up, and shells now and then.
    void spawnPickup(sf::Vector2f position, Enemy::Type enemyType);
    void spawnAmmoDrop(sf::Vector2f position);

    // Console (src/debug).
    void consoleCommand(const std::string& line);
    bool handleDebugCommand(const std::string& name, const std::string& arg);

    bool isVisibleToPlayer(sf::Vector2f point) const;

    // The part of a w x h window that shows the 1280 x 720 screen, in
    // fractions of the window (bars above and below, or left and right).
    static sf::FloatRect letterboxViewport(unsigned w, unsigned h);
    // Whether a wanted windowed size may be applied (640 x 360 and up).
    static bool windowSizeAllowed(unsigned w, unsigned h);
    // Whether the window is to be resized to the wanted size: only when it
    // is new since the last one applied (a size the window manager gave the
    // window is kept) and allowed.
    static bool resizeWanted(sf::Vector2u wanted, sf::Vector2u lastApplied);
    // Where a window of `window` pixels sits in the middle of a display of
    // `display` pixels (never above or left of its corner).
    static sf::Vector2i centredPosition(sf::Vector2u display, sf::Vector2u window);
    static sf::Vector2f tileToWorldPos(int column, int row);
    // The map file a console name means: a bare name lies in "maps/", a name
    // with a folder part keeps it, and ".zarvi" is added unless present.
    static std::string mapFileForName(const std::string& name);

    // Read-only views for tests and tools.
    Screen getScreen() const { return screen; }
    const sf::RenderWindow& getWindow() const { return window; }
    sf::RenderWindow& getWindow() { return window; }
    const Camera& getCamera() const { return camera; }
    const sf::View& getUiView() const { return uiView; }
    const Player& getPlayer() const { return player; }
    bool isFullscreenActive() const { return fullscreenActive; }
    bool isKeyRepeatOn() const { return keyRepeatOn; }
    bool isConsoleOpen() const { return console.isOpen(); }
    const Console& getConsole() const { return console; }
    bool isPaused() const { return paused; }
    // The settings page (or one under it) is open over the paused run.
    bool pauseSettingsShown() const { return paused && pauseSettingsOpen; }
    // "ARE YOU SURE?" is asked over the pause menu.
    bool pauseConfirmShown() const { return paused && pauseConfirm.isOpen(); }
    // The player asked for fewer flashes (the OPTIONS page's FLASHES).
    static bool reducedFlashes();
    int getLevel() const { return level; }
    const std::string& getMapPath() const { return mapPath; }

private:
    // ---- Play-state conditions, each written once (app/GamePlayState.cpp).
    bool gameOver() const;
    bool talking() const;
    // The introduction of this level has been heard (and need not be heard
    // again after a retry).
    bool introHeard() const;
    bool bannerShowing() const;
    bool enemiesActive() const;
    bool bossFightRunning() const;
    // The world moves this frame: playing, not paused or over, no banner and
    // no hit stop.
    bool gameplayRunsThisFrame() const;
    // The duck may not move, hop, crouch or dash, and takes no damage.
    bool playerLocked() const;
    // The idle counter stands at 0 while anything but free play is going on.
    bool idleCountingBlocked() const;
    bool afkHintVisible() const;
    bool npcInReach() const;
    // E would start a talk now; the interaction hint shows exactly then.
    bool canTalk() const;
    // Every plant is in and no enemy is left: the NPC takes the plants.
    bool handoverReady() const;
    bool canFire() const;
    bool canToggleInventory() const;
    // Water does not stop the duck while it hops and shortly after.
    bool duckClearsWater() const;
    // A running dash hurts the enemies it passes through.
    bool dashStrikes() const;

    // ---- Steps of update() and renderGame(), grouped by the file of the
    // feature they belong to.
    // app/GameUpdate.cpp
    void setPlayerControls();
    void playFrame(float dt);
    void followDuck(float dt);
    void updateIdleHint(float dt);
    // gameplay/GameLevel.cpp
    void countDownBanner(float dt);
    void countDownFog(float dt);
    void checkBossDefeated();
    void checkGameOver();
    // A level's start in play: its way of playing (the saved run's, or the
    // options'), its enemies, and what the duck brings into it, kept for a
    // retry.
    void beginLevel();
    // The first death screen of a CLASSIC profile offers RELAXED, once.
    void offerRelaxedOnce();
    void showBanner(const char* text);
    void placePlants();
    void lookAtDuck();
    void beginRunRandom();
    // gameplay/GameProgress.cpp
    // Writes what the duck brought into the level under way.
    void saveProgress();
    void forgetProgress();
    // What the duck brings into the level under way (hearts before its
    // start's heal, gun, shells, items, mode).
    Progress broughtIntoLevel() const;
    // A new run brought to `start`'s level with its state, as CONTINUE and
    // the retry start it; that level is played in `mode`, else in the
    // options' way.
    void startFrom(const Progress& start, std::optional<PlayMode> mode);
    // Reads the progress file for the title: CONTINUE shows when it holds a
    // saved run.
    void offerSavedRun();
    // talk/GameTalk.cpp
    void followTalkVoice();
    // gameplay/GameCollision.cpp
    void updateJumpGrace(float dt);
    void updateDashHits();
    void signalDamage();
    // gameplay/GamePlants.cpp
    void collectPlants();
    void activatePlants();
    // gameplay/GameEnemies.cpp
    void updateEnemies(float dt);
    // Deals the enemies into their waves; all but the first sleep.
    void dealWaves();
    // Wakes the next wave when its time comes or the waves awake are
    // beaten, and any sleeper the duck comes near.
    void wakeWaves(float dt);
    // What the whole-map scans of one spawning pass found: nothing moves
    // during a pass, so a map without room is scanned once per kind of spot,
    // not once per enemy.
    struct SpotScans;
    sf::Vector2f findSpot(std::mt19937& rng, std::uniform_real_distribution<float>& distX,
                          std::uniform_real_distribution<float>& distY, float minDist,
                          bool mustBeFree, SpotScans* scans) const;
    void coordinateEnemies();
    // gameplay/GameCombatEffects.cpp
    void updateCombatEffects(float dt);
    void drawCombatEffects();
    void showKill(const Enemy& enemy);
    void announceBossDefeat();
    // F with the gun that fires nothing (moving, reloading, no shells).
    bool shotRefused() const;
    // gameplay/GameProjectiles.cpp
    void countDownHitStop(float dt);
    void strikeFirstEnemy(Pellet& pellet);
    void countDownShot(float dt);
    void fadeMuzzleFlash(float dt);
    // ui/GameItems.cpp
    void countDownItemUse(float dt);
    void collectPowerUps(float dt);
    // ui/GameHud.cpp
    void feedHud();
    void pointObjective();
    void drawHud(const sf::View& worldView);
    // talk/GameTalk.cpp
    void drawTalk();
    // debug/GameConsole.cpp
    void applyGodMode();
    // debug/GameDebugDraw.cpp
    void renderDebugOverlays();
    void renderDebugHud();
    // app/GameRender.cpp
    void drawLevel(const sf::View& worldView);

    // ---- Steps of a talk (talk/GameTalk.cpp).
    void sayLine(const std::string& line, bool more);
    void beginHandover();
    void continueAnswer();
    void grantShotgun();

    // ---- Play keys (app/Game.cpp). A key press or a pad button becomes
    // Commands (app/Controls.hpp), which the screens take in their order.
    void handleCommands(const Commands& commands);
    void handleInPlayCommands(const Commands& commands);
    void handleMenuCommands(const Commands& commands);
    void handlePlayCommands(const Commands& commands);
    void handleInventoryKey(const Commands& commands);
    void handlePauseKey(const Commands& commands);
    // A press on the question or the settings page over the pause menu.
    void handlePauseLayer(const Commands& commands);
    // The end screen: R and Start restart, Escape and the back button go
    // to the title.
    void handleEndScreenKey(const Commands& commands);
    // The CONTROLS page waits for a key or button to bind.
    bool capturingBinding() const;
    // Puts a windowed window in the middle of the display.
    void centreWindow();
    static void centreWindow(sf::Window& window);
    static bool placeNewWindow(sf::Window& window, bool fullscreen);
    void handleTopicMenuKey(const Commands& commands);
    void togglePause();
    // The window gained or lost the focus: without it nothing is held.
    void setFocus(bool focused);

    // Tests reach the play state through this one door.
    friend struct GameProbe;
    // The console's command handlers act on the play state.
    friend struct ConsoleCommands;

    sf::RenderWindow window;
    // Set right after the window is made, before the slower members load: a
    // windowed window goes to the middle of the display before anyone sees
    // it elsewhere.
    bool windowPlaced = false;
    sf::Clock clock;
    float elapsed = 0.f;
    World world;
    Player player;
    Camera camera;
    Hud hud;
    std::vector<Enemy> enemies;
    // Scratch space of the enemy steps, refilled every frame of play.
    SpatialGrid enemyGrid;
    std::vector<PowerUp> powerUps;
    Inventory inventory;
    std::vector<SlimeBall> slimeBalls;
    std::vector<Pellet> pellets;
    std::vector<AmmoDrop> ammoDrops;
    float shotCooldown = 0.f;
    float itemCooldown = 0.f;
    float itemCooldownMax = 0.f;
    float muzzleFlashTimer = 0.f;
    float hitStopTimer = 0.f;
    sf::Texture pelletTexture;
    bool playPicturesLoaded = false;
    CombatEffects combatEffects;
    Collectible collectibles;
    Npc npc;
    Dialogue dialogue;
    Menu menu;
    sf::Text interactHintText;
    TalkState talkState = TalkState::None;
    bool introDone = false;
    // After a retry the level plays at once; the first talk is still the
    // introduction.
    bool introReplayDue = false;
    // The way of playing of the level under way.
    PlayMode levelMode = PlayMode::Classic;
    // CONTINUE plays the saved run's way, not the options'.
    std::optional<PlayMode> savedMode;
    // Waves awake, and the seconds played since the introduction, the time
    // spent talking not counted.
    int wavesAwake = 1;
    float waveClock = 0.f;
    // What the duck brought into the level under way, for a retry.
    std::optional<Progress> levelStart;
    // This death screen offers RELAXED.
    bool offerRelaxed = false;
    bool allPlantsCollected = false;
    bool bossSpawned = false;
    bool bossDefeated = false;
    bool fogActive = false;
    float fogTimer = 0.f;
    bool dead = false;
    bool won = false;
    bool godMode = false;
    bool paused = false;
    int pauseSelection = 0;
    bool pauseSettingsOpen = false;
    ConfirmBox pauseConfirm;
    bool dashHitLatch = false;
    int level = 1;
    // The run's seed, and the next run's while seeds are fixed.
    std::uint32_t runSeed = 0;
    std::optional<std::uint32_t> nextRunSeed;
    float lastHealth = 0.f;
    float transitionTimer = 0.f;
    float jumpGraceTimer = 0.f;
    sf::Text transitionText;
    sf::Font font;
    sf::Font consoleFont;
    sf::Text deathTitleText;
    sf::Text deathStatsText;
    sf::Text deathPromptText;
    sf::RectangleShape screenDim;
    sf::RectangleShape bossBarFrame;
    sf::Text bossNameText;
    TileMap tileMap;
    std::string mapPath;
    // The run plays a map file named on the command line or in the console:
    // it neither offers, saves nor removes the saved run.
    bool mapFileRun = false;
    // The run the title's CONTINUE goes back to, read when the title shows.
    std::optional<Progress> savedRun;
    Console console;
    MainMenu mainMenu;
    Screen screen = Screen::Title;
    sf::View uiView{sf::FloatRect(0.f, 0.f, 1280.f, 720.f)};
    bool fullscreenActive = false;
    // The windowed size last asked for and applied; a window manager's size
    // stays until another is asked for.
    sf::Vector2u appliedWindowSize;
    bool keyRepeatOn = false;
    bool consoleKeyHeld = false;
    bool debugMode = false;
    bool showCollision = false;
    bool showHitboxes = false;
    bool showFps = false;
    bool showPos = false;
    bool showEntities = false;
    bool showGrid = false;
    bool wireframe = false;
    float frameTime = 0.016f;
    float afkTimer = 0.f;
    int afkLine = 0;
    float afkLineTimer = 0.f;
    bool afkHintShown = false;
    sf::Vector2f afkLastPos;
    sf::Text afkText;
};
