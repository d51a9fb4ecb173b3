/*
 * Runs the options page from one table, kRows, in which each entry brings its label, help text,
 * value reader and change function. Drawing, label, value and change all index that table, and
 * BACK is the index just past its end. The page itself stores only the highlight: values are read
 * from PlayInput whenever they are needed, and a change goes back there before it is written to
 * its file.
 */
#include "ui/OptionsPage.hpp"

#include "actors/PlayInput.hpp"
#include "app/CrispText.hpp"
#include "app/ProfileFiles.hpp"
#include "app/TextLayout.hpp"

#include <SFML/Graphics/Text.hpp>

#include <iterator>

namespace {

const sf::Color kGreen(120, 220, 90);
const sf::Color kGrey(210, 210, 210);

// An option of the file, stepped and saved.
void stepOption(Options::Kind kind, int direction) {
    // Works on a copy of the options in force, so the other kinds keep their choices when the
    // whole set is put back and saved.
    Options options = PlayInput::options();
    options.step(kind, direction);
    PlayInput::setOptions(options);
    options.save(profilefiles::optionsFile());
}

// The kind is a template argument because the table's function pointers have no parameter to pass
// it in; each kind used gets a function of its own. optionStep does the same for changes.
template <Options::Kind kind>
std::string optionValue() {
    return PlayInput::options().valueText(kind);
}

template <Options::Kind kind>
void optionStep(int direction) {
    stepOption(kind, direction);
}

struct OptionRow {
    const char* label;
    // What the row does, under the rows while it is highlighted.
    const char* help;
    // Plain function pointers, so a lambda used for a row must not capture anything.
    std::string (*value)();
    void (*change)(int direction);
};

// clang-format off
const OptionRow kRows[] = {
    {"SCREEN SHAKE", "THE VIEW SHAKES ON HEAVY HITS",
     [] { return std::string(PlayInput::controls().screenShake() ? "ON" : "OFF"); },
     [](int) {
         // With just two choices the direction does not matter, and left, right and confirm all
         // flip the setting.
         Controls controls = PlayInput::controls();
         controls.setScreenShake(!controls.screenShake());
         PlayInput::setControls(controls);
         controls.save(profilefiles::controlsFile());
     }},
    {"GAME SPEED", "THE WHOLE GAME RUNS SLOWER; THE MUSIC DOES NOT",
     optionValue<Options::Kind::GameSpeed>, optionStep<Options::Kind::GameSpeed>},
    {"SPRINT", "HOLD THE SPRINT KEY, OR PRESS IT ONCE TO SWITCH",
     optionValue<Options::Kind::Sprint>, optionStep<Options::Kind::Sprint>},
    {"CROUCH", "HOLD THE CROUCH KEY, OR PRESS IT ONCE TO SWITCH",
     optionValue<Options::Kind::Crouch>, optionStep<Options::Kind::Crouch>},
    {"FLASHES", "REDUCED: NO SCREEN FLASHES, HITS SHOW AS AN OUTLINE",
     optionValue<Options::Kind::Flashes>, optionStep<Options::Kind::Flashes>},
    {"MODE", "RELAXED: WARNED BLOWS, FEWER FOES, LEVEL RETRIES - FROM THE NEXT LEVEL",
     optionValue<Options::Kind::Mode>, optionStep<Options::Kind::Mode>},
};
// clang-format on
constexpr int kOptionRows = static_cast<int>(std::size(kRows));

}  // namespace

// The extra row is BACK: six options make seven rows, with BACK at index 6.
int OptionsPage::rowCount() { return kOptionRows + 1; }

// Wraps any row number, negative ones too: -1 becomes (-1 + 7) % 7 = 6, which is BACK, and 7
// becomes 0.
void OptionsPage::select(int row) { selection = ((row % rowCount()) + rowCount()) % rowCount(); }

bool OptionsPage::handle(const Commands& c) {
    // Tested first, so a press to leave wins over anything that arrives with it. Left and right on
    // BACK do nothing, because change ignores a row outside the table.
    if (c.hasAny(Commands::Pause | Commands::Cancel)) return false;
    if (c.has(Commands::Up)) select(selection - 1);
    else if (c.has(Commands::Down)) select(selection + 1);
    else if (c.has(Commands::Left)) change(selection, -1);
    else if (c.has(Commands::Right)) change(selection, 1);
    else if (c.has(Commands::Confirm)) {
        if (selection == backRow()) return false;
        change(selection, 1);
    }
    return true;
}

std::string OptionsPage::label(int row) {
    return row >= 0 && row < kOptionRows ? kRows[row].label : "BACK";
}

std::string OptionsPage::value(int row) {
    return row >= 0 && row < kOptionRows ? kRows[row].value() : "";
}

void OptionsPage::change(int row, int direction) {
    if (row >= 0 && row < kOptionRows) kRows[row].change(direction);
}

void OptionsPage::draw(sf::RenderTarget& target, const sf::Font& font) const {
    sf::Text heading = makeText(font, "OPTIONS", 48, kGreen);
    centreOrigin(heading);
    heading.setPosition(640.f, 180.f);
    crisp::drawText(target, heading);

    for (int row = 0; row < kOptionRows; ++row) {
        const float y = 270.f + 60.f * static_cast<float>(row);
        const bool on = row == selection;
        const sf::Color colour = on ? kGreen : kGrey;
        sf::Text name = makeText(font, kRows[row].label, 18, colour);
        leftMiddleOrigin(name);
        name.setPosition(220.f, y);
        crisp::drawText(target, name);
        sf::Text valueText = makeText(font, kRows[row].value(), 18, colour);
        centreOrigin(valueText);
        valueText.setPosition(1040.f, y);
        crisp::drawText(target, valueText);
        if (on) {
            sf::Text adjust = makeText(font, "< ADJUST >", 12, sf::Color(230, 230, 230));
            centreOrigin(adjust);
            adjust.setPosition(1040.f, y + 18.f);
            crisp::drawText(target, adjust);
            sf::Text help = makeText(font, kRows[row].help, 12, sf::Color(170, 170, 170));
            centreOrigin(help);
            help.setPosition(640.f, 662.f);
            crisp::drawText(target, help);
        }
    }
    sf::Text back = makeText(font, "BACK", 20, selection == backRow() ? kGreen : kGrey);
    centreOrigin(back);
    // BACK takes the next place after the options, y 630 with six of them. The help line at 662
    // and the hint at 690 are fixed, so a seventh option would push BACK down to 690, onto the
    // hint.
    back.setPosition(640.f, 270.f + 60.f * static_cast<float>(kOptionRows));
    crisp::drawText(target, back);

    sf::Text hint = makeText(font, "W/S TO NAVIGATE      A/D TO ADJUST      ESC TO GO BACK", 11,
                             sf::Color(140, 140, 140));
    centreTopOrigin(hint);
    hint.setPosition(640.f, 690.f);
    crisp::drawText(target, hint);
}
