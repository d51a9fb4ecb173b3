/*
 * Lets the player walk a table of bindings and replace a key or pad button. handle() moves the
 * selection and, on a binding row, starts a capture; captureKey() or captureButton() then takes
 * the next raw press and either stores it, refuses it with a note or cancels. Each edit is made on
 * a copy of the controls in PlayInput and goes live only through apply(), which also saves it.
 * Drawing reads the live controls, so an accepted change shows without further bookkeeping. A
 * reset takes the same path, but only after the confirm box has answered yes.
 */
#include "ui/ControlsPage.hpp"

#include "actors/PlayInput.hpp"
#include "app/CrispText.hpp"
#include "app/ProfileFiles.hpp"
#include "app/TextLayout.hpp"

#include <SFML/Graphics/Text.hpp>

#include <cctype>
#include <iterator>

namespace {

using Action = Controls::Action;
using PadAction = Controls::PadAction;

const sf::Color kGreen(120, 220, 90);
const sf::Color kGrey(210, 210, 210);
const sf::Color kDim(140, 140, 140);

// One row of bindings: the key's action (Count when the key is fixed, as for
// the menu buttons) and the pad button's action (Count for the moves, which
// are the stick's and the d-pad's).
struct BindingRow {
    // Count in either action column marks a side that cannot be rebound. fixedKey is shown only
    // when key is Count, and is empty on the other rows.
    const char* label;
    Action key;
    PadAction pad;
    const char* fixedKey;
};

// clang-format off
constexpr BindingRow kRows[] = {
    {"MOVE UP",      Action::MoveUp,    PadAction::Count,     ""},
    {"MOVE DOWN",    Action::MoveDown,  PadAction::Count,     ""},
    {"MOVE LEFT",    Action::MoveLeft,  PadAction::Count,     ""},
    {"MOVE RIGHT",   Action::MoveRight, PadAction::Count,     ""},
    {"SPRINT",       Action::Sprint,    PadAction::Sprint,    ""},
    {"HOP",          Action::Hop,       PadAction::Hop,       ""},
    {"CROUCH",       Action::Crouch,    PadAction::Crouch,    ""},
    {"DASH",         Action::Dash,      PadAction::Dash,      ""},
    {"FIRE",         Action::Fire,      PadAction::Fire,      ""},
    {"TALK",         Action::Talk,      PadAction::Talk,      ""},
    {"INVENTORY",    Action::Inventory, PadAction::Inventory, ""},
    {"MENU CONFIRM", Action::Count,     PadAction::Confirm,   "ENTER"},
    {"MENU BACK",    Action::Count,     PadAction::Back,      "ESC"},
};
// clang-format on
constexpr int kBindingRows = static_cast<int>(std::size(kRows));

// The subject of the one question this page asks.
constexpr int kResetQuestion = 1;

// The cast to unsigned char is needed because std::toupper has undefined behaviour for negative
// values, which a plain char can hold.
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// The two extra rows are the reset and the way back; with 13 bindings this gives 15 rows, numbered
// 0 to 14.
int ControlsPage::rowCount() { return kBindingRows + 2; }

// Drops whatever an earlier visit left behind, including a half-finished capture or an open
// question.
void ControlsPage::enter() {
    selection = 0;
    capture = false;
    note.clear();
    confirm.close();
}

// Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
// rowCount(): with 15 rows, -1 becomes -1 + 15 = 14, and 15 becomes 0.
void ControlsPage::select(int row) { selection = ((row % rowCount()) + rowCount()) % rowCount(); }

bool ControlsPage::handle(const Commands& c) {
    // An open question takes every press, so Escape answers no instead of leaving the page. The
    // return value is true here because the page stays open whatever the answer.
    if (confirm.isOpen()) {
        if (confirm.handle(c) == ConfirmBox::Answer::Yes) {
            Controls controls = PlayInput::controls();
            controls.resetBindings();
            apply(controls);
            note = "ALL KEYS AND BUTTONS ARE BACK TO THEIR DEFAULTS";
        }
        return true;
    }
    // False tells the caller that the page is done; the back row further down gives the same
    // result.
    if (c.hasAny(Commands::Pause | Commands::Cancel)) return false;
    if (c.has(Commands::Up)) {
        select(selection - 1);
        note.clear();
    } else if (c.has(Commands::Down)) {
        select(selection + 1);
        note.clear();
    } else if (c.has(Commands::Confirm)) {
        if (selection == backRow()) return false;
        if (selection == resetRow()) {
            confirm.open(kResetQuestion, "RESET EVERY KEY AND BUTTON");
        } else {
            // Only binding rows get this far, so the selection is a valid index into kRows when
            // the note is chosen and when the capture begins.
            capture = true;
            note = kRows[selection].key == Action::Count
                       ? "PRESS A PAD BUTTON   ESC CANCELS"
                       : "PRESS A KEY OR PAD BUTTON   ESC CANCELS";
        }
    }
    return true;
}

// Escape is handled before any binding, so it always cancels and can never be assigned here.
void ControlsPage::captureKey(sf::Keyboard::Key key) {
    if (!capture) return;
    if (key == sf::Keyboard::Escape) {
        capture = false;
        note.clear();
        return;
    }
    const BindingRow& row = kRows[selection];
    if (row.key == Action::Count) {
        // The capture stays on after this note, since the row can still take a pad button.
        note = "ONLY A PAD BUTTON HERE: THE KEY STAYS " + std::string(row.fixedKey);
        return;
    }
    // Works on a copy so that a refused key leaves the live controls as they were. bindKey()
    // returns the reason for a refusal, or an empty string when it accepted the key; after a
    // refusal the capture goes on and the player can try another.
    Controls controls = PlayInput::controls();
    const std::string refused = controls.bindKey(row.key, key);
    if (!refused.empty()) {
        note = upper(refused);
        return;
    }
    apply(controls);
    capture = false;
    note = std::string(row.label) + " IS NOW " + upper(Controls::keyName(key));
}

// Mirrors captureKey() for the pad, with the pause button in the part of Escape: it cancels and so
// cannot be bound from this page.
void ControlsPage::captureButton(int button) {
    if (!capture) return;
    if (button == Controls::kPadPauseButton) {
        capture = false;
        note.clear();
        return;
    }
    const BindingRow& row = kRows[selection];
    // Movement rows have no pad action to change. The capture continues, because a key is still a
    // valid answer for them.
    if (row.pad == PadAction::Count) {
        note = "MOVES ARE ON THE STICK AND THE D-PAD";
        return;
    }
    Controls controls = PlayInput::controls();
    const std::string refused = controls.bindPadButton(row.pad, button);
    if (!refused.empty()) {
        note = upper(refused);
        return;
    }
    apply(controls);
    capture = false;
    note = std::string(row.label) + " IS NOW PAD " + upper(Controls::padButtonName(button));
}

// Every accepted change passes through here, a reset included, so the controls in use and the
// saved ones are updated together.
void ControlsPage::apply(const Controls& controls) {
    PlayInput::setControls(controls);
    controls.save(profilefiles::controlsFile());
}

std::string ControlsPage::label(int row) {
    if (row >= 0 && row < kBindingRows) return kRows[row].label;
    // Any row outside the table other than the reset row reads as BACK, negative numbers included.
    return row == kBindingRows ? "RESET TO DEFAULTS" : "BACK";
}

std::string ControlsPage::keyText(const Controls& controls, int row) {
    if (row < 0 || row >= kBindingRows) return "";
    // Must come before the lookup below, as Count stands for "no action" in this table and not for
    // a key that could be asked for.
    if (kRows[row].key == Action::Count) return kRows[row].fixedKey;
    return upper(Controls::keyName(controls.key(kRows[row].key)));
}

std::string ControlsPage::padText(const Controls& controls, int row) {
    if (row < 0 || row >= kBindingRows) return "";
    if (kRows[row].pad == PadAction::Count) return "STICK";
    return upper(Controls::padButtonName(controls.padButton(kRows[row].pad)));
}

void ControlsPage::draw(sf::RenderTarget& target, const sf::Font& font) const {
    const Controls& controls = PlayInput::controls();
    sf::Text heading = makeText(font, "CONTROLS", 32, kGreen);
    centreOrigin(heading);
    heading.setPosition(640.f, 50.f);
    crisp::drawText(target, heading);

    constexpr float kKeyX = 760.f;
    constexpr float kPadX = 980.f;
    for (const auto& column : {std::make_pair("KEY", kKeyX), std::make_pair("PAD", kPadX)}) {
        sf::Text t = makeText(font, column.first, 12, kDim);
        centreOrigin(t);
        t.setPosition(column.second, 95.f);
        crisp::drawText(target, t);
    }

    for (int row = 0; row < rowCount(); ++row) {
        const bool on = row == selection;
        const sf::Color colour = on ? kGreen : kGrey;
        // The last two rows have no entry in kRows, so they are drawn and skipped before the table
        // is indexed. They land at y 545 and 585, below the last binding at 125 + 30 * 12 = 485.
        if (row >= kBindingRows) {
            // RESET TO DEFAULTS and BACK, centred under the table.
            const float y = 545.f + 40.f * static_cast<float>(row - kBindingRows);
            sf::Text t = makeText(font, (on ? "> " : "") + label(row), 18, colour);
            centreOrigin(t);
            t.setPosition(640.f, y);
            crisp::drawText(target, t);
            continue;
        }
        const float y = 125.f + 30.f * static_cast<float>(row);
        sf::Text name = makeText(font, label(row), 16, colour);
        leftMiddleOrigin(name);
        name.setPosition(220.f, y);
        crisp::drawText(target, name);
        if (on) {
            sf::Text arrow = makeText(font, ">", 16, kGreen);
            leftMiddleOrigin(arrow);
            arrow.setPosition(190.f, y);
            crisp::drawText(target, arrow);
        }
        const bool fixedKey = kRows[row].key == Action::Count;
        const bool fixedPad = kRows[row].pad == PadAction::Count;
        const std::string waiting = "...";
        // During a capture the dots appear only in the columns that can accept a press. On MENU
        // CONFIRM the key column keeps showing ENTER while the pad column waits; on MOVE UP it is
        // the other way round.
        const std::string key = on && capture && !fixedKey ? waiting : keyText(controls, row);
        const std::string pad = on && capture && !fixedPad ? waiting : padText(controls, row);
        sf::Text keyValue = makeText(font, key, 16, fixedKey ? kDim : colour);
        centreOrigin(keyValue);
        keyValue.setPosition(kKeyX, y);
        crisp::drawText(target, keyValue);
        sf::Text padValue = makeText(font, pad, 16, fixedPad ? kDim : colour);
        centreOrigin(padValue);
        padValue.setPosition(kPadX, y);
        crisp::drawText(target, padValue);
    }

    if (!note.empty()) {
        sf::Text t = makeText(font, note, 12, capture ? sf::Color(240, 210, 100) : kGrey);
        centreOrigin(t);
        t.setPosition(640.f, 635.f);
        crisp::drawText(target, t);
    }
    sf::Text hint = makeText(font, "W/S TO NAVIGATE      E TO BIND      ESC TO GO BACK", 11, kDim);
    centreTopOrigin(hint);
    hint.setPosition(640.f, 690.f);
    crisp::drawText(target, hint);

    // Drawn last so that an open question covers the table; a closed box draws nothing.
    confirm.draw(target, font);
}
