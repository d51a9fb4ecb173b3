#include "app/Game.hpp"

#include "actors/PlayInput.hpp"
#include "app/Assets.hpp"
#include "app/Controls.hpp"
#include "app/Flashes.hpp"
#include "app/Options.hpp"
#include "app/ProfileFiles.hpp"
#include "app/Resources.hpp"
#include "app/TextLayout.hpp"
#include "app/WindowSettings.hpp"
#include "app/WindowSetup.hpp"
#include "audio/SoundManager.hpp"

#include <algorithm>
#include <iostream>

namespace {

constexpr float kLogicalWidth = 1280.f;
constexpr float kLogicalHeight = 720.f;
constexpr float kMaxFrameTime = 0.05f;

sf::Uint32 windowStyle(bool fullscreen) {
    return fullscreen ? sf::Style::Fullscreen : sf::Style::Default;
}

}  // namespace

Game::Game(const std::string& mapPathArg)
    : window(initialWindowSetup().mode, "Zarvi", windowStyle(initialWindowSetup().fullscreen)),
      windowPlaced(placeNewWindow(window, initialWindowSetup().fullscreen)), world(2800.f, 2800.f),
      player(world, resources::PicturesLater{}), hud(resources::PicturesLater{}),
      interactHintText(), mapPath(mapPathArg), mapFileRun(!mapPathArg.empty()),
      fullscreenActive(initialWindowSetup().fullscreen),
      appliedWindowSize(gWindowWidth, gWindowHeight) {
    updateLetterboxView();
    window.setFramerateLimit(60);
    window.setKeyRepeatEnabled(false);
    applyWindowIcon();

    // The player's keys and buttons, read once at start; input counts only
    // while the window has the focus.
    PlayInput::setControls(Controls::loadOrCreate(profilefiles::controlsFile()));
    PlayInput::setOptions(Options::load(profilefiles::optionsFile()));
    PlayInput::setFocused(window.hasFocus());
    inventory.setKeyHint(PlayInput::controls().inventoryHint());
    mainMenu.setControlLines(PlayInput::controls().howToLines());

    lastHealth = player.getHealth();

    resources::load(font, assets::kPixelFont, "Failed to load font\n");
    // Without the sans font the console writes in the main font, silently.
    if (!resources::load(consoleFont, assets::kSansFont, "")) consoleFont = font;

    styleText(interactHintText, font, 16, sf::Color(230, 230, 230), 3.f, sf::Color(0, 0, 0, 180));
    interactHintText.setString("PRESS E TO TALK");
    styleText(transitionText, font, 56, sf::Color::White, 4.f, sf::Color(200, 160, 70));
    transitionText.setPosition(640.f, 360.f);
    styleText(deathTitleText, font, 72, sf::Color::White, 4.f, sf::Color(180, 20, 20));
    deathTitleText.setString("YOU DIED");
    styleText(deathStatsText, font, 20, sf::Color(200, 200, 200), 0.f, sf::Color::Transparent);
    styleText(deathPromptText, font, 16, sf::Color(170, 170, 170), 0.f, sf::Color::Transparent);
    styleText(bossNameText, font, 18, sf::Color(240, 210, 100), 3.f, sf::Color(0, 0, 0, 180));
    bossNameText.setString("BOSS");
    // 16: the pixel font is sharp at multiples of 8 only, also at 1.5 times.
    styleText(afkText, font, 16, sf::Color(255, 255, 220), 3.f, sf::Color(40, 30, 10));
    screenDim.setSize({kLogicalWidth, kLogicalHeight});
    screenDim.setFillColor(sf::Color(0, 0, 0, 150));
    npc.setPosition({World::Width / 2.f, World::Height / 2.f + 200.f});
    offerSavedRun();
}

void Game::run() {
    bool started = false;
    while (window.isOpen()) {
        float dt = std::min(clock.restart().asSeconds(), kMaxFrameTime);
        frameTime = dt;
        elapsed += dt;
        syncWindowSize();
        handleEvents();
        update(dt);
        render();
        if (!started) {
            finishStart();
            started = true;
        }
    }
}

void Game::finishStart() {
    loadPlayPictures();
    startAudio();
}

void Game::loadPlayPictures() {
    if (playPicturesLoaded) return;
    playPicturesLoaded = true;
    player.loadPictures();
    hud.loadPictures();
    resources::load(pelletTexture, assets::kShotgunBullet, "Failed to load pellet texture\n");
}

void Game::startAudio() {
    SoundManager* sound = SoundManager::instance();
    sound->load();
    // The title music with the title screen; a level that began before the
    // audio was there gets its music now.
    if (screen == Screen::Title) sound->startMusic();
    else sound->playLevelMusic(level);
}

sf::FloatRect Game::letterboxViewport(unsigned w, unsigned h) {
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const float s = std::min(fw / kLogicalWidth, fh / kLogicalHeight);
    return {(fw - kLogicalWidth * s) / 2.f / fw, (fh - kLogicalHeight * s) / 2.f / fh,
            kLogicalWidth * s / fw, kLogicalHeight * s / fh};
}

bool Game::windowSizeAllowed(unsigned w, unsigned h) { return w > 639 && h > 359; }

bool Game::resizeWanted(sf::Vector2u wanted, sf::Vector2u lastApplied) {
    return wanted != lastApplied && windowSizeAllowed(wanted.x, wanted.y);
}

sf::Vector2i Game::centredPosition(sf::Vector2u display, sf::Vector2u size) {
    const auto middle = [](unsigned outer, unsigned inner) {
        return outer > inner ? static_cast<int>((outer - inner) / 2) : 0;
    };
    return {middle(display.x, size.x), middle(display.y, size.y)};
}

void Game::centreWindow() { centreWindow(window); }

void Game::centreWindow(sf::Window& target) {
    const sf::VideoMode display = sf::VideoMode::getDesktopMode();
    target.setPosition(centredPosition({display.width, display.height}, target.getSize()));
}

bool Game::placeNewWindow(sf::Window& target, bool fullscreen) {
    if (!fullscreen) centreWindow(target);
    return true;
}

bool Game::reducedFlashes() { return PlayInput::options().reducedFlashes(); }

void Game::updateLetterboxView() {
    sf::Vector2u size = window.getSize();
    if (size.x == 0 || size.y == 0) return;
    sf::FloatRect viewport = letterboxViewport(size.x, size.y);
    camera.setViewport(viewport);
    uiView.reset({0.f, 0.f, kLogicalWidth, kLogicalHeight});
    uiView.setViewport(viewport);
}

void Game::applyWindowIcon() {
    sf::Image source;
    if (!resources::load(source, assets::kIcon,
                         "[icon] FAILED to load " + assets::path(assets::kIcon) + "\n")) {
        return;
    }
    const sf::Vector2u srcSize = source.getSize();
    sf::Image icon;
    icon.create(32, 32, sf::Color::Transparent);
    for (unsigned y = 0; y < 32; ++y) {
        for (unsigned x = 0; x < 32; ++x) {
            icon.setPixel(x, y, source.getPixel((x * srcSize.x) / 32, (y * srcSize.y) / 32));
        }
    }
    window.setIcon(32, 32, icon.getPixelsPtr());
    std::cerr << "[icon] setIcon called, size=" << icon.getSize().x << "x" << icon.getSize().y
              << " center alpha="
              << static_cast<int>(source.getPixel(srcSize.x / 2, srcSize.y / 2).a) << "\n";
}

void Game::syncWindowSize() {
    if (gFullscreen != fullscreenActive) {
        // The mode changed: build the window anew, once.
        fullscreenActive = gFullscreen;
        const sf::VideoMode mode = fullscreenActive
                                       ? sf::VideoMode::getDesktopMode()
                                       : sf::VideoMode(gWindowWidth, gWindowHeight, 32);
        window.create(mode, "Zarvi", windowStyle(fullscreenActive));
        if (!fullscreenActive) {
            appliedWindowSize = {gWindowWidth, gWindowHeight};
            centreWindow();
        }
        window.setFramerateLimit(60);
        window.setKeyRepeatEnabled(keyRepeatOn);
        applyWindowIcon();
        // A new window: its focus starts afresh.
        setFocus(window.hasFocus());
    } else if (!fullscreenActive) {
        // Only a newly chosen size is applied: a size the window manager
        // gave the window stays.
        const sf::Vector2u wanted(gWindowWidth, gWindowHeight);
        if (resizeWanted(wanted, appliedWindowSize)) window.setSize(wanted);
        appliedWindowSize = wanted;
    }
    updateLetterboxView();
    if (console.isOpen() != keyRepeatOn) {
        keyRepeatOn = console.isOpen();
        window.setKeyRepeatEnabled(keyRepeatOn);
    }
}

void Game::handleEvents() {
    sf::Event event;
    while (window.pollEvent(event)) dispatchEvent(event);
    pollGamepads();
    for (std::string command = console.takeCommand(); !command.empty();
         command = console.takeCommand()) {
        consoleCommand(command);
    }
    // The inventory's hint names the keys, which the CONTROLS page may have
    // just changed.
    inventory.setKeyHint(PlayInput::controls().inventoryHint());
}

void Game::dispatchEvent(const sf::Event& event) {
    if (event.type == sf::Event::Closed) {
        window.close();
    } else if (event.type == sf::Event::KeyPressed && capturingBinding()) {
        // The CONTROLS page binds the key pressed (the grave accent too is
        // refused there, not typed into the console).
        mainMenu.captureKey(event.key.code);
    } else if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Tilde) {
        // One toggle per press: held-key repeats do nothing. The character
        // the key types (its first press and its repeats) is not typed into
        // the console either.
        if (!consoleKeyHeld) {
            consoleKeyHeld = true;
            console.toggle();
        }
        console.expectToggleText();
    } else if (event.type == sf::Event::KeyReleased && event.key.code == sf::Keyboard::Tilde) {
        consoleKeyHeld = false;
        console.toggleKeyReleased();
    } else if (event.type == sf::Event::KeyPressed) {
        if (console.isOpen()) console.handleEvent(event);
        else if (screen == Screen::Title) handleMainMenu(event.key.code);
        else handlePlayingEvents(event);
    } else {
        if (event.type == sf::Event::GainedFocus) setFocus(true);
        else if (event.type == sf::Event::LostFocus) setFocus(false);
        if (console.isOpen()) console.handleEvent(event);
    }
}

void Game::setFocus(bool focused) {
    PlayInput::setFocused(focused);
    // The release of a key held while the focus went elsewhere never comes:
    // the console key must not stay latched.
    if (!focused && consoleKeyHeld) {
        consoleKeyHeld = false;
        console.toggleKeyReleased();
    }
}

void Game::pollGamepads() {
    const Controls& controls = PlayInput::controls();
    for (const Gamepads::Press& press : PlayInput::pads().update(PlayInput::focused())) {
        // The console is typed on the keyboard; the pad leaves it alone.
        if (console.isOpen()) continue;
        if (capturingBinding()) {
            if (press.button >= 0) mainMenu.captureButton(press.button);
            continue;
        }
        const bool inMenu =
            screen != Screen::Playing || paused || inventory.isOpen() || menu.isOpen();
        handleCommands(press.button >= 0 ? controls.commandsForPadButton(press.button)
                                         : Controls::commandsForPadDirection(press.direction));
        // A button that confirmed a menu and also hops waits for its release.
        if (inMenu && press.button == controls.padButton(Controls::PadAction::Hop)) {
            player.holdHop();
        }
    }
}

bool Game::capturingBinding() const {
    return mainMenu.capturing() && (screen == Screen::Title || pauseSettingsShown());
}

// A pad button (key presses take the same road through handleMainMenu and
// handlePlayingEvents): the title screen, the play keys, or the end screen's
// keys.
void Game::handleCommands(const Commands& commands) {
    if (screen == Screen::Title) handleMenuCommands(commands);
    else handleInPlayCommands(commands);
}

// Past the title screen: the play keys, or the end screen's keys.
void Game::handleInPlayCommands(const Commands& commands) {
    if (!gameOver()) handlePlayCommands(commands);
    else handleEndScreenKey(commands);
}

namespace {

// The keys of the end screen, in the order they are asked: a press may carry
// several meanings (the pad's Start restarts and goes back), the first that
// is offered wins.
struct EndScreenKey {
    unsigned commands;
    bool (*offered)(const Game& game);
    void (*act)(Game& game);
};

}  // namespace

void Game::handleEndScreenKey(const Commands& c) {
    static const EndScreenKey kEndScreenKeys[] = {
        {Commands::Restart, [](const Game&) { return true; }, [](Game& g) { g.restart(); }},
        // RELAXED after a death: the level again (Enter, the pad's confirm).
        {Commands::Confirm, [](const Game& g) { return g.retryOffered(); },
         [](Game& g) { g.retryLevel(); }},
        // The first CLASSIC death's offer (M, the pad's Y).
        {Commands::Relax, [](const Game& g) { return g.relaxedOffered(); },
         [](Game& g) { g.chooseRelaxed(); }},
        {Commands::Pause | Commands::Cancel, [](const Game&) { return true; },
         [](Game& g) { g.leaveEndScreen(); }},
    };
    for (const EndScreenKey& key : kEndScreenKeys) {
        if (c.hasAny(key.commands) && key.offered(*this)) {
            key.act(*this);
            return;
        }
    }
}

void Game::leaveEndScreen() {
    // The duck is whole again, so the title stays the title (the end check
    // runs on every screen).
    resetLevelState();
    player.reset();
    lastHealth = player.getHealth();
    returnToTitle();
}

void Game::handleMainMenu(sf::Keyboard::Key key) {
    handleMenuCommands(PlayInput::controls().commandsForKey(key));
}

void Game::handleMenuCommands(const Commands& c) {
    const unsigned back = Commands::Pause | Commands::Cancel;
    if (mainMenu.onSettings()) {
        mainMenu.handleSettingsCommands(c);
        return;
    }
    if (mainMenu.showingHowTo()) {
        // E turns the page, and on the last one goes back, as Escape does.
        if (c.has(Commands::Confirm) && mainMenu.nextHowToPage()) return;
        if (c.has(Commands::Confirm) || c.hasAny(back)) mainMenu.goBack();
        return;
    }
    if (c.has(Commands::Up)) {
        mainMenu.moveUp();
    } else if (c.has(Commands::Down)) {
        mainMenu.moveDown();
    } else if (c.has(Commands::Confirm)) {
        switch (mainMenu.activate()) {
        case MainMenu::Action::Start: startGame(); break;
        case MainMenu::Action::Continue: continueGame(); break;
        case MainMenu::Action::HowToPlay: mainMenu.enterHowTo(); break;
        case MainMenu::Action::OpenSettings: mainMenu.enterSettings(); break;
        case MainMenu::Action::Quit: window.close(); break;
        case MainMenu::Action::NoAction: break;
        }
    }
}

// A key press past the title screen: the play keys (the first rule that
// matches applies), or R on the end screen.
void Game::handlePlayingEvents(const sf::Event& event) {
    if (event.type != sf::Event::KeyPressed) return;
    handleInPlayCommands(PlayInput::controls().commandsForKey(event.key.code));
}

void Game::handlePlayCommands(const Commands& c) {
    afkTimer = 0.f;

    if (c.has(Commands::Inventory) && canToggleInventory()) {
        inventory.toggle();
        if (inventory.isOpen()) SoundManager::instance()->play(SoundManager::Sound::MenuClick);
    } else if (inventory.isOpen()) {
        handleInventoryKey(c);
    } else if (pauseSettingsShown() || pauseConfirmShown()) {
        handlePauseLayer(c);
    } else if (c.has(Commands::Pause)) {
        if (talking() && !paused) closeTalk();
        else togglePause();
    } else if (c.has(Commands::Cancel) && (paused || talking())) {
        // The pad's back button closes the pause menu or the talk, but never
        // opens the pause menu.
        if (paused) togglePause();
        else closeTalk();
    } else if (paused) {
        handlePauseKey(c);
    } else if (menu.isOpen()) {
        handleTopicMenuKey(c);
    } else if (c.has(Commands::Talk)) {
        handleInteract();
    } else if (c.has(Commands::Fire)) {
        if (canFire() && player.hasAmmo()) {
            fireShotgun();
        } else if (shotRefused()) {
            SoundManager::instance()->play(SoundManager::Sound::Refuse);
        }
    } else if (c.has(Commands::Dash)) {
        // The how-to page promises K for the dash; it follows the same rules
        // as the other play keys (not while paused, in a menu or the
        // inventory).
        player.tryStartDash();
    }
}

void Game::handleInventoryKey(const Commands& c) {
    if (c.has(Commands::Confirm)) useSelectedItem();
    else if (c.has(Commands::Down)) inventory.moveDown();
    else if (c.has(Commands::Up)) inventory.moveUp();
    else if (c.hasAny(Commands::Pause | Commands::Cancel)) inventory.close();
}

void Game::handlePauseKey(const Commands& c) {
    if (c.has(Commands::Confirm)) activatePauseOption();
    else if (c.has(Commands::Down)) pauseSelection = (pauseSelection + 1) % kPauseRowCount;
    else if (c.has(Commands::Up))
        pauseSelection = (pauseSelection + kPauseRowCount - 1) % kPauseRowCount;
}

void Game::handlePauseLayer(const Commands& c) {
    if (pauseConfirm.isOpen()) {
        const int row = pauseConfirm.subject();
        if (pauseConfirm.handle(c) == ConfirmBox::Answer::Yes) runPauseChoice(row);
    } else if (!mainMenu.handleSettingsCommands(c)) {
        // Back from the settings page: the pause menu again, on SETTINGS.
        pauseSettingsOpen = false;
    }
}

void Game::handleTopicMenuKey(const Commands& c) {
    if (c.has(Commands::Confirm)) selectOption();
    else if (c.has(Commands::Down)) menu.moveDown();
    else if (c.has(Commands::Up)) menu.moveUp();
}

void Game::togglePause() {
    paused = !paused;
    pauseSelection = 0;
    pauseSettingsOpen = false;
    pauseConfirm.close();
    SoundManager::instance()->play(SoundManager::Sound::MenuClick);
}

void Game::render() {
    // The OPTIONS page's FLASHES choice governs every flash drawn below.
    Flashes::setReduced(reducedFlashes());
    if (screen == Screen::Title) {
        window.clear(MainMenu::kBackground);
        window.setView(uiView);
        mainMenu.drawOnBackground(window);
    } else {
        renderGame();
    }
    if (console.isOpen()) {
        window.setView(uiView);
        console.draw(window, consoleFont, elapsed);
    }
    window.display();
}

void Game::startGame() {
    mainMenu.reset();
    restart();
}

bool Game::isVisibleToPlayer(sf::Vector2f point) const {
    const sf::View view = camera.getView();
    const sf::Vector2f c = view.getCenter();
    const sf::Vector2f half = view.getSize() / 2.f;
    return point.x > c.x - half.x - 16.f && point.x < c.x + half.x + 16.f &&
           point.y > c.y - half.y - 16.f && point.y < c.y + half.y + 16.f;
}

sf::Vector2f Game::tileToWorldPos(int column, int row) {
    return {static_cast<float>(column) * 64.f + 32.f, static_cast<float>(row) * 64.f + 32.f};
}
