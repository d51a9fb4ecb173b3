/*
 * Runs the title menu as a set of pages: `page` decides what navigation moves, what a press does
 * and what is drawn. The title and the settings page keep separate highlights, so a visit to the
 * settings leaves the title's row alone. Volume and display changes go straight to the
 * SoundManager, while resolutionIndex and fullscreenChoice are local copies that enterSettings
 * reads in, so it has to run before those rows are shown or adjusted. The CONTROLS and OPTIONS
 * pages take their own presses and return false when they want to be left.
 */
#include "ui/MainMenu.hpp"

#include "app/Assets.hpp"
#include "app/CrispText.hpp"
#include "app/Resources.hpp"
#include "app/TextLayout.hpp"
#include "audio/SoundManager.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <algorithm>
#include <iterator>

namespace {

const sf::Color kGreen(120, 220, 90);
const sf::Color kGrey(210, 210, 210);

}  // namespace

MainMenu::MainMenu() {
    // The font comes first because the texts below are built on it. An sf::Text points to its font
    // instead of copying it, so `font` must stay alive and in place as long as the texts are
    // drawn.
    resources::load(font, assets::kPixelFont, "Failed to load main menu font\n");
    resources::load(trackTexture, assets::kSliderTrack, "Failed to load slider track\n");
    resources::load(fillTexture, assets::kSliderFill, "Failed to load slider fill\n");
    titleText = makeText(font, "ZARVI", 96, kGreen);
    titleText.setOutlineThickness(6.f);
    titleText.setOutlineColor(sf::Color(30, 60, 25));
    centreOrigin(titleText);
    titleText.setPosition(640.f, 200.f);

    subtitleText = makeText(font, "a chill quest for 24 plants", 18, sf::Color(200, 200, 200));
    centreOrigin(subtitleText);
    subtitleText.setPosition(640.f, 285.f);

    background.setSize({1280.f, 720.f});
    background.setPosition(0.f, 0.f);
    background.setFillColor(kBackground);
}

// Leaves howToPage and the CONTINUE offer as they are; enterHowTo starts the how-to pages over by
// itself.
void MainMenu::reset() {
    selection = 0;
    page = Page::Main;
    settingsSelection = 0;
}

void MainMenu::offerContinue(bool offered) {
    // An index means another entry once the list changes: 0 is START in the short list and
    // CONTINUE in the long one. Going back to 0 also keeps it in range, since QUIT at 4 would lie
    // past the end of the four-entry list.
    if (offered != withContinue) selection = 0;
    withContinue = offered;
}

int MainMenu::entryCount() const {
    return withContinue ? static_cast<int>(std::size(kTitleEntriesWithContinue))
                        : static_cast<int>(std::size(kTitleEntries));
}

// Does no range check: the index must be from 0 to entryCount() - 1, which activate tests first
// and drawPage's loop keeps to.
const MainMenu::Entry& MainMenu::entry(int index) const {
    return withContinue ? kTitleEntriesWithContinue[index] : kTitleEntries[index];
}

void MainMenu::moveUp() {
    if (page == Page::Settings) {
        setSettingsSelection(settingsSelection - 1);
    } else {
        const int n = entryCount();
        // Adding n before the remainder keeps the value from going negative at the top: with 4
        // entries, 0 becomes (0 + 4 - 1) % 4 = 3, the last one.
        selection = (selection + n - 1) % n;
    }
}

void MainMenu::moveDown() {
    if (page == Page::Settings) {
        setSettingsSelection(settingsSelection + 1);
    } else {
        selection = (selection + 1) % entryCount();
    }
}

int MainMenu::selected() const { return page == Page::Settings ? settingsSelection : selection; }

// Only names the highlighted title entry's action, whatever page is up. Opening a page is a
// separate call, such as enterSettings or enterHowTo.
MainMenu::Action MainMenu::activate() const {
    if (selection < 0 || selection >= entryCount()) return Action::NoAction;
    return entry(selection).action;
}

// Only the two volume rows use the size of `delta`; the resolution row looks at its sign and the
// display row ignores it. Rows 4 to 6 have nothing to adjust.
void MainMenu::adjustSetting(float delta) {
    if (page != Page::Settings) return;
    SoundManager* sound = SoundManager::instance();
    switch (settingsSelection) {
    // The clamp makes the last step shorter where needed: 98 plus 5 stops at 100.
    case 0: sound->setMusicVolume(std::clamp(sound->getMusicVolume() + delta, 0.f, 100.f)); break;
    case 1: sound->setSfxVolume(std::clamp(sound->getSfxVolume() + delta, 0.f, 100.f)); break;
    case 2: {
        // Steps one size and wraps at both ends: left from 0 gives (0 - 1 + 4) % 4 = 3, the
        // 2560x1440 entry. The 4 has to match the number of entries in `resolutions`, or the index
        // could run past the list or miss its end.
        resolutionIndex = (resolutionIndex + (delta < 0.f ? -1 : 1) + 4) % 4;
        const auto& r = resolutions[static_cast<std::size_t>(resolutionIndex)];
        sound->setResolution(r.first, r.second);
        break;
    }
    case 3:
        fullscreenChoice = !fullscreenChoice;
        sound->setFullscreen(fullscreenChoice);
        break;
    default: break;
    }
}

void MainMenu::enterSettings() {
    page = Page::Settings;
    settingsSelection = 0;
    SoundManager* sound = SoundManager::instance();
    std::pair<int, int> res = sound->getResolution();
    // A size that is not in the list shows as entry 0, 1280x720. The SoundManager keeps its own
    // value until the row is adjusted, and the step then counts from entry 0.
    resolutionIndex = 0;
    for (std::size_t i = 0; i < resolutions.size(); ++i) {
        if (resolutions[i] == res) resolutionIndex = static_cast<int>(i);
    }
    fullscreenChoice = sound->getFullscreen();
}

void MainMenu::enterHowTo() {
    page = Page::HowTo;
    howToPage = 0;
}

// With two pages, a call on page 0 moves to 1 and returns true; a call on page 1 returns false and
// stays there, so leaving is up to the caller.
bool MainMenu::nextHowToPage() {
    if (page != Page::HowTo || howToPage + 1 >= kHowToPages) return false;
    ++howToPage;
    return true;
}

std::vector<std::string> MainMenu::howToLines(int howTo) const {
    if (howTo == 0) {
        // The prompt is added to a copy, since adding it to controlLines would leave one more
        // prompt there on each call. It has to come last because drawHowTo gives the final line
        // its own place and colour.
        std::vector<std::string> lines = controlLines;
        lines.push_back("PRESS E FOR MORE");
        return lines;
    }
    // clang-format off
    return {
        "Find all plants the stoner hid.",
        "Dash into skeletons to defeat them -",
        "brutes take 3 hits and never give up.",
        "Bats fly over walls; dash them anyway.",
        "Defeated foes drop pickups: speed,",
        "ghost shield, and spare hearts.",
        "Once you grab every plant, take them",
        "back to the stoner - he comps you",
        "and sets you loose on the next map.",
        "He takes them once every enemy is",
        "down: the HUD counts the ones left.",
        "Clear all 3 levels to escape.",
        "Too hard? SETTINGS > OPTIONS > MODE.",
        "PRESS E TO GO BACK",
    };
    // clang-format on
}

// Goes up one level: CONTROLS and OPTIONS return to the settings page, the others to the title,
// and the title stays put. settingsSelection is not changed, so the row that opened a page is
// still highlighted afterwards.
void MainMenu::goBack() {
    if (page == Page::Controls || page == Page::Options) page = Page::Settings;
    else if (page != Page::Main) page = Page::Main;
}

bool MainMenu::handleSettingsCommands(const Commands& c) {
    if (page == Page::Controls) {
        if (!controlsPage.handle(c)) goBack();
        // True even if the press has just closed the page, because the settings page is then
        // showing and still takes presses.
        return true;
    }
    if (page == Page::Options) {
        if (!optionsPage.handle(c)) goBack();
        return true;
    }
    if (page != Page::Settings) return false;
    // One call does one thing: if several commands arrive together, the first match in this chain
    // wins and the rest are dropped. Confirm does nothing on rows 0 to 3, which change only with
    // left and right.
    if (c.has(Commands::Left)) adjustSetting(-5.f);
    else if (c.has(Commands::Right)) adjustSetting(5.f);
    else if (c.has(Commands::Up)) moveUp();
    else if (c.has(Commands::Down)) moveDown();
    else if (c.has(Commands::Confirm)) {
        if (settingsSelection == kControlsRow) {
            page = Page::Controls;
            controlsPage.enter();
        } else if (settingsSelection == kOptionsRow) {
            page = Page::Options;
            optionsPage.enter();
        } else if (settingsBackSelected()) {
            goBack();
        }
    } else if (c.hasAny(Commands::Pause | Commands::Cancel)) {
        goBack();
    }
    // Only goBack can have led to the title here, so false tells the caller that the settings were
    // left by this press.
    return page != Page::Main;
}

std::string MainMenu::resolutionText() const {
    if (fullscreenChoice) {
        const sf::VideoMode display = sf::VideoMode::getDesktopMode();
        return std::to_string(display.width) + "x" + std::to_string(display.height);
    }
    const auto& r = resolutions[static_cast<std::size_t>(resolutionIndex)];
    return std::to_string(r.first) + "x" + std::to_string(r.second);
}

void MainMenu::draw(sf::RenderTarget& target) const {
    target.draw(background);
    drawPage(target);
}

void MainMenu::drawOverGame(sf::RenderTarget& target) const {
    sf::RectangleShape shade({1280.f, 720.f});
    sf::Color colour = background.getFillColor();
    // An alpha of 235 out of 255 covers about 92 percent, so the game behind shows through
    // faintly.
    colour.a = 235;
    shade.setFillColor(colour);
    target.draw(shade);
    drawPage(target);
}

void MainMenu::drawPage(sf::RenderTarget& target) const {
    switch (page) {
    case Page::HowTo: drawHowTo(target); return;
    case Page::Settings: drawSettings(target); return;
    case Page::Controls: controlsPage.draw(target, font); return;
    case Page::Options: optionsPage.draw(target, font); return;
    // The other pages return from the switch, so everything below it draws the title page alone.
    case Page::Main: break;
    }
    crisp::drawText(target, titleText);
    crisp::drawText(target, subtitleText);
    const int n = entryCount();
    // Keeps the column centred on y 470 for either list, as each further entry lifts the first by
    // half the 56 spacing. Four entries run from 386 to 554, five from 358 to 582.
    const float y0 = 470.f - 28.f * static_cast<float>(n - 1);
    for (int i = 0; i < n; ++i) {
        const bool on = i == selection;
        sf::Text item = makeText(font, entry(i).text, 24, on ? kGreen : kGrey);
        centreOrigin(item);
        float y = y0 + 56.f * static_cast<float>(i);
        item.setPosition(640.f, y);
        crisp::drawText(target, item);
        if (on) {
            sf::FloatRect b = item.getLocalBounds();
            sf::Text arrow = makeText(font, ">", 24, kGreen);
            centreOrigin(arrow);
            // Puts the arrow 28 to the left of the entry's left edge, so it follows the width of
            // the text: for an entry 200 wide with b.left at 0, x is 640 - 100 - 28 = 512.
            arrow.setPosition(b.left + 640.f - b.width / 2.f - 28.f, y);
            crisp::drawText(target, arrow);
        }
    }
    sf::Text hint =
        makeText(font, "W/S TO NAVIGATE      ENTER TO SELECT", 12, sf::Color(140, 140, 140));
    centreTopOrigin(hint);
    hint.setPosition(640.f, 640.f);
    crisp::drawText(target, hint);
}

void MainMenu::drawSettings(sf::RenderTarget& target) const {
    sf::Text heading = makeText(font, "SETTINGS", 48, kGreen);
    centreOrigin(heading);
    heading.setPosition(640.f, 180.f);
    crisp::drawText(target, heading);

    const SoundManager* sound = SoundManager::instance();
    static const char* kLabels[4] = {"MUSIC VOLUME", "SFX VOLUME", "RESOLUTION", "DISPLAY"};
    for (int row = 0; row < 4; ++row) {
        const float y = 270.f + 60.f * static_cast<float>(row);
        const bool on = settingsSelection == row;
        const sf::Color colour = on ? kGreen : kGrey;

        sf::Text label = makeText(font, kLabels[row], 18, colour);
        leftMiddleOrigin(label);
        label.setPosition(220.f, y);
        crisp::drawText(target, label);

        float volume = row == 0 ? sound->getMusicVolume() : sound->getSfxVolume();
        std::string value;
        if (row < 2) {
            value = std::to_string(static_cast<int>(volume));
        } else if (row == 2) {
            value = resolutionText();
        } else {
            value = fullscreenChoice ? "FULLSCREEN" : "WINDOWED";
        }
        sf::Text valueText = makeText(font, value, 18, colour);
        centreOrigin(valueText);
        valueText.setPosition(1040.f, y);
        crisp::drawText(target, valueText);

        // A texture that holds no image has size 0, and the scales below would divide by it; the
        // row then shows just its number.
        if (row < 2 && trackTexture.getSize().x > 0 && fillTexture.getSize().x > 0) {
            const float s = 220.f / static_cast<float>(trackTexture.getSize().x);
            sf::Sprite track(trackTexture);
            track.setScale(s, s);
            track.setPosition(560.f, y - 6.f * s);
            sf::Sprite fill(fillTexture);
            // The track is always scaled to 220 wide, and the fill to the volume's share of that:
            // 110 at volume 50. Both use the track's scale for their height and start at the same
            // x, and the fill is drawn second so that it lies on top.
            fill.setScale(volume / 100.f * 220.f / static_cast<float>(fillTexture.getSize().x), s);
            fill.setPosition(560.f, y - 6.f * s);
            target.draw(track);
            target.draw(fill);
        }
        if (on) {
            // In full screen the row shows the display; the windowed size it
            // sets is named underneath.
            const auto& r = resolutions[static_cast<std::size_t>(resolutionIndex)];
            const std::string under =
                row == 2 && fullscreenChoice
                    ? "< WINDOW " + std::to_string(r.first) + "x" + std::to_string(r.second) + " >"
                    : "< ADJUST >";
            sf::Text adjust = makeText(font, under, 12, sf::Color(230, 230, 230));
            centreOrigin(adjust);
            adjust.setPosition(1040.f, y + 18.f);
            crisp::drawText(target, adjust);
        }
    }
    // CONTROLS, OPTIONS and BACK open a page or leave: centred, on the rows'
    // spacing.
    const struct {
        int row;
        const char* text;
    } links[] = {{kControlsRow, "CONTROLS"}, {kOptionsRow, "OPTIONS"}, {kSettingsBackRow, "BACK"}};
    for (const auto& link : links) {
        sf::Text t = makeText(font, link.text, 20, settingsSelection == link.row ? kGreen : kGrey);
        centreOrigin(t);
        // Rows 4 to 6 carry on from the four rows above, at y 510, 570 and 630.
        t.setPosition(640.f, 270.f + 60.f * static_cast<float>(link.row));
        crisp::drawText(target, t);
    }

    sf::Text hint = makeText(font, "W/S TO NAVIGATE      A/D TO ADJUST      E TO SELECT", 11,
                             sf::Color(140, 140, 140));
    centreTopOrigin(hint);
    hint.setPosition(640.f, 690.f);
    crisp::drawText(target, hint);
}

void MainMenu::drawHowTo(sf::RenderTarget& target) const {
    // Up to 16 lines from y 100, 25 apart; the green prompt always at 505.
    const std::vector<std::string> lines = howToLines(howToPage);
    float y = 100.f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        // The prompt leaves the 25 spacing so that it stays put when pages differ in length. The
        // second page's 13 text lines end at y 400, and its prompt goes to 505 instead of 425.
        if (last) y = 505.f;
        sf::Text t =
            makeText(font, lines[i], last ? 15 : 14, last ? sf::Color(140, 220, 120) : kGrey);
        centreTopOrigin(t);
        t.setPosition(640.f, y);
        crisp::drawText(target, t);
        y += 25.f;
    }
}
