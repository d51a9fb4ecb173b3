/*
 * Draws the overlays of a frame and carries out the choices of the pause menu. The talk and idle
 * hints are placed at actor positions, the rest at fixed points of the 1280 x 720 screen; the
 * drawing code here sets no view, so the caller must have the matching one active. Drawing only
 * reads the play state and rewrites the text and shape members just before use. A pause row passes
 * from activatePauseOption through the question, which holds its row number, to runPauseChoice,
 * which changes the run.
 */
#include "app/Game.hpp"

#include "actors/PlayInput.hpp"
#include "app/CrispText.hpp"
#include "app/TextLayout.hpp"
#include "audio/SoundManager.hpp"
#include "gameplay/LevelTable.hpp"

#include <cctype>
#include <cmath>
#include <string>

namespace {

// The end screen's prompt, naming the keys and the pad buttons.
std::string endScreenPrompt(const Controls& controls) {
    // The back button is looked up on each call, so a changed binding shows at once.
    std::string back = Controls::padButtonName(controls.padButton(Controls::PadAction::Back));
    // The cast to unsigned char matters: toupper is undefined for negative values other than EOF,
    // which a plain char can hold.
    for (char& ch : back) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return "R / START: RESTART      ESC / " + back + ": TITLE";
}

}  // namespace

void Game::drawInteractHint() {
    // After a retry introDone stays set while introReplayDue is on, so introHeard is false and the
    // hint says TALK again.
    interactHintText.setString(introHeard() ? "PRESS E TO CHAT" : "PRESS E TO TALK");
    centreOrigin(interactHintText);
    interactHintText.setPosition(interactHintCentre(npc.getPosition(), player.getPosition()));
    crisp::drawText(window, interactHintText);
}

// Over the NPC's head, clear of his face; when the duck stands above him,
// under his feet instead, clear of the duck.
sf::Vector2f Game::interactHintCentre(sf::Vector2f npcFeet, sf::Vector2f duckFeet) {
    constexpr float kOverHead = 112.f;  // his sprite rises 96 px over his feet
    constexpr float kUnderFeet = 20.f;
    // A duck stopped against his head stands with its feet on his box's top.
    const bool duckAbove = duckFeet.y <= Npc::collisionBoxAt(npcFeet).top + 1.f;
    // Y grows downwards: with the NPC's feet at y 500 the hint is centred at 388, or at 520 while
    // the duck is above.
    return duckAbove ? npcFeet + sf::Vector2f(0.f, kUnderFeet)
                     : npcFeet - sf::Vector2f(0.f, kOverHead);
}

void Game::drawAfkHint() {
    static const char* kAfkLines[4] = {"...you still there?", "quack? quack??",
                                       "the stoner is waiting...", "don't leave me hanging, man"};
    // The count steps every two thirds of a second and the dots cycle 2, 3, 1: n = 0 gives 2, n =
    // 1 gives 3, n = 2 gives 1.
    const int n = static_cast<int>(1.5f * elapsed);
    const int dots = ((n + 1) % 3) + 1;
    afkText.setString(std::string(kAfkLines[afkLine % 4]) +
                      std::string(static_cast<std::size_t>(dots), '.'));
    centreOrigin(afkText);
    const sf::Vector2f p = player.getPosition();
    // The line sways 3 px up and down around a point 70 px above the duck's position, about once
    // in two seconds.
    afkText.setPosition(p.x, p.y - 70.f + 3.f * std::sin(3.f * elapsed));
    // Backed: the line lies over the duck's white head.
    crisp::drawBackedText(window, afkText);
}

void Game::drawBossBar() {
    // Stays in place when the list holds no living boss.
    std::string name = "???";
    for (const Enemy& e : enemies) {
        if (e.getType() == Enemy::Type::Boss && e.isAlive()) {
            name = e.bossName();
            break;
        }
    }
    bossBarFrame.setSize({280.f, 14.f});
    bossBarFrame.setPosition(500.f, 26.f);
    bossBarFrame.setFillColor(sf::Color(20, 20, 20, 200));
    bossBarFrame.setOutlineThickness(2.f);
    bossBarFrame.setOutlineColor(sf::Color(230, 200, 90));
    window.draw(bossBarFrame);
    // Shares the frame's corner and is drawn after it, so half the health covers the left 140 px.
    // The frame's outline grows outwards and stays visible.
    sf::RectangleShape fill({280.f * bossHpFraction(), 14.f});
    fill.setPosition(500.f, 26.f);
    fill.setFillColor(sf::Color(215, 60, 55));
    window.draw(fill);
    bossNameText.setString(name);
    centreOrigin(bossNameText);
    bossNameText.setPosition(640.f, 14.f);
    crisp::drawText(window, bossNameText);
}

void Game::drawFogOverlay() {
    if (!fogActive && !player.isFog()) return;
    // The duck's own fog timer takes precedence when both fogs run; either one alone is enough to
    // draw the haze.
    const float t = player.isFog() ? player.getFogTimer() : fogTimer;
    // The sine is mapped to 0..1 first, so alpha swings between 20 and 75 and always fits the byte
    // it is cast to.
    const int alpha = static_cast<int>(20.f + (0.5f * std::sin(6.f * t) + 0.5f) * 55.f);
    sf::RectangleShape haze({1280.f, 720.f});
    haze.setFillColor(sf::Color(90, 220, 120, static_cast<sf::Uint8>(alpha)));
    window.draw(haze);
}

void Game::drawTransitionText() {
    const float t = transitionTimer;
    if (t <= 0.f) return;
    // The timer counts down, so the banner grows: scale 1 at the full 2.2 s, 1.25 at 1.1 s and
    // close to 1.5 at the end.
    const float scale = 1.5f - (t / kBannerTime) * 0.5f;
    transitionText.setScale(scale, scale);
    // Opaque until the last second, then fading: 0.5 s left gives alpha 127. Writing 255 before
    // that also restores the text after an earlier banner faded out.
    const sf::Uint8 alpha = t < 1.f ? static_cast<sf::Uint8>(static_cast<int>(t * 255.f)) : 255;
    // The outline (gold on the later levels) fades with the fill.
    sf::Color fill = transitionText.getFillColor();
    fill.a = alpha;
    transitionText.setFillColor(fill);
    sf::Color outline = transitionText.getOutlineColor();
    outline.a = alpha;
    transitionText.setOutlineColor(outline);
    crisp::drawText(window, transitionText);
}

void Game::drawDeathScreen() {
    // The win is tested first, so it is what shows if both end flags are set.
    if (won) {
        deathTitleText.setString("YOU WIN!");
        deathTitleText.setOutlineColor(sf::Color(90, 180, 60));
        deathStatsText.setString("ALL " + std::to_string(level) + " LEVELS CLEARED");
    } else {
        deathTitleText.setString("YOU DIED");
        deathTitleText.setOutlineColor(sf::Color(180, 20, 20));
        deathStatsText.setString("YOU REACHED LEVEL " + std::to_string(level));
    }
    deathPromptText.setString(endScreenPrompt(PlayInput::controls()));
    window.draw(screenDim);
    centreOrigin(deathTitleText);
    deathTitleText.setPosition(640.f, 330.f);
    centreOrigin(deathStatsText);
    deathStatsText.setPosition(640.f, 440.f);
    centreOrigin(deathPromptText);
    deathPromptText.setPosition(640.f, 482.f);
    crisp::drawText(window, deathTitleText);
    crisp::drawText(window, deathStatsText);
    crisp::drawText(window, deathPromptText);
    drawEndScreenOffers();
}

// Under the prompt: the RELAXED retry, and the first CLASSIC death's offer
// of RELAXED (which says so once it is taken).
void Game::drawEndScreenOffers() {
    // Works on a copy of the prompt, which keeps its font and size while the new string and colour
    // leave the member untouched.
    const auto line = [this](const char* text, float y, sf::Color colour) {
        sf::Text t = deathPromptText;
        t.setString(text);
        t.setFillColor(colour);
        centreOrigin(t);
        t.setPosition(640.f, y);
        crisp::drawText(window, t);
    };
    const sf::Color offerColour(255, 220, 90);
    if (retryOffered()) line("PRESS ENTER TO RETRY THIS LEVEL", 540.f, offerColour);
    if (relaxedOffered()) {
        // Read on every draw, so the line switches as soon as the option changes.
        const bool taken = PlayInput::options().mode() == PlayMode::Relaxed;
        line(taken ? "RELAXED MODE ON" : "TOO HARD? PRESS M (PAD: Y) FOR RELAXED MODE", 580.f,
             taken ? sf::Color(120, 220, 90) : offerColour);
    }
}

void Game::renderPauseOverlay() {
    // Indexed by the same numbers as PauseRow, so the order must match. Raising kPauseRowCount
    // without adding a label would leave a null pointer, which std::string must not be built from.
    static const char* kPauseOptions[kPauseRowCount] = {"Resume", "Settings", "Restart",
                                                        "Main Menu", "Quit"};
    // The settings page takes the place of the whole menu, so neither the rows nor the question
    // are drawn under it.
    if (pauseSettingsOpen) {
        mainMenu.drawOverGame(window);
        return;
    }
    sf::RectangleShape dim({1280.f, 720.f});
    dim.setFillColor(sf::Color(0, 0, 0, 150));
    window.draw(dim);
    // A panel behind the title, the rows and the hint, as the inventory has.
    sf::RectangleShape panel({420.f, 320.f});
    panel.setPosition(430.f, 220.f);
    panel.setFillColor(sf::Color(20, 20, 26, 235));
    panel.setOutlineThickness(2.f);
    panel.setOutlineColor(sf::Color(90, 180, 60));
    window.draw(panel);

    sf::Text title("PAUSED", font, 48);
    title.setFillColor(sf::Color::White);
    title.setOutlineThickness(4.f);
    title.setOutlineColor(sf::Color(90, 180, 60));
    centreOrigin(title);
    title.setPosition(640.f, 270.f);
    crisp::drawText(window, title);

    for (int i = 0; i < kPauseRowCount; ++i) {
        const bool on = i == pauseSelection;
        sf::Text row((on ? "> " : "  ") + std::string(kPauseOptions[i]), font, 18);
        row.setFillColor(on ? sf::Color(120, 220, 90) : sf::Color(210, 210, 210));
        centreOrigin(row);
        // Rows run from y 340 to 500, inside the panel that ends at 540; a sixth would sit on its
        // lower edge.
        row.setPosition(640.f, 340.f + 40.f * static_cast<float>(i));
        crisp::drawText(window, row);
    }
    sf::Text hint("ESC resume", font, 12);
    hint.setFillColor(sf::Color(150, 150, 150));
    centreOrigin(hint);
    hint.setPosition(640.f, 550.f);
    crisp::drawText(window, hint);
    // Drawn last so that the question lies over the rows.
    pauseConfirm.draw(window, font);
}

// Resume closes the menu and SETTINGS opens the settings page over the
// paused run; the other rows ask first.
void Game::activatePauseOption() {
    static const char* kQuestions[kPauseRowCount] = {
        "", "", "RESTART AT LEVEL 1", "LEAVE THE RUN FOR THE TITLE", "QUIT THE GAME"};
    switch (static_cast<PauseRow>(pauseSelection)) {
    case PauseRow::Resume:
        paused = false;
        // The next pause then opens on the first row.
        pauseSelection = 0;
        break;
    case PauseRow::Settings:
        pauseSettingsOpen = true;
        mainMenu.enterSettings();
        break;
    case PauseRow::Restart:
    case PauseRow::MainMenu:
    // The run stays paused while the question is open.
    case PauseRow::Quit: pauseConfirm.open(pauseSelection, kQuestions[pauseSelection]); break;
    }
}

// Pause state is cleared before the row acts, so a restart or the title never begins paused.
// Resume and Settings fall to the default because they act without a question.
void Game::runPauseChoice(int row) {
    paused = false;
    pauseSelection = 0;
    pauseConfirm.close();
    switch (static_cast<PauseRow>(row)) {
    case PauseRow::Restart: restart(); break;
    case PauseRow::MainMenu: returnToTitle(); break;
    case PauseRow::Quit: window.close(); break;
    default: break;
    }
}

void Game::returnToTitle() {
    paused = false;
    pauseSelection = 0;
    pauseSettingsOpen = false;
    // The fog counts down on every screen: left running, it would start the
    // next level, with its music, behind the title screen.
    fogActive = false;
    fogTimer = 0.f;
    // The duck's fog is separate from the level's, and drawFogOverlay shows either, so both must
    // end here.
    player.setFog(false);
    setupMap(levelInfo(1).biome);
    SoundManager::instance()->startMusic();
    mainMenu.reset();
    // The saved run may have changed during play, so the title reads it afresh.
    offerSavedRun();
    screen = Screen::Title;
}
