// The bindings themselves: the defaults, the names of keys, buttons and
// actions, and what a press means to the menus and the play screen.
#include "app/Controls.hpp"

#include "app/MenuKeys.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace {

using K = sf::Keyboard;
using Action = Controls::Action;
using PadAction = Controls::PadAction;

// One row ties a play action to its name in the controls file and its default key. The constructor
// takes the default from here; bindKey, actionName and the file code take the name, so a changed
// name no longer matches lines already in players' files.
struct ActionRow {
    Action action;
    const char* name;
    K::Key key;
};

// clang-format off
// The play keys of the game, in the order of the file.
constexpr ActionRow kActions[] = {
    {Action::MoveUp,    "move_up",    K::W},
    {Action::MoveDown,  "move_down",  K::S},
    {Action::MoveLeft,  "move_left",  K::A},
    {Action::MoveRight, "move_right", K::D},
    {Action::Sprint,    "sprint",     K::LShift},
    {Action::Hop,       "hop",        K::Space},
    {Action::Crouch,    "crouch",     K::LControl},
    {Action::Dash,      "dash",       K::K},
    {Action::Fire,      "fire",       K::F},
    {Action::Talk,      "talk",       K::E},
    {Action::Inventory, "inventory",  K::I},
};

// Like ActionRow, but for the pad. `button` is only the default: code that asks what a button does
// now has to go through padButtons, indexed by the row's action.
struct PadRow {
    PadAction action;
    const char* name;
    int button;
    // The play action the button stands in for; Count for the menu buttons.
    Action playAction;
    // What a press of the button means on its own.
    unsigned commands;
};

// An Xbox-style pad as Linux numbers its buttons: A 0, B 1, X 2, Y 3, LB 4,
// RB 5, Back 6, Start 7.
constexpr PadRow kPadActions[] = {
    {PadAction::Hop,       "pad_hop",       0, Action::Hop,       0},
    {PadAction::Sprint,    "pad_sprint",    5, Action::Sprint,    0},
    {PadAction::Crouch,    "pad_crouch",    4, Action::Crouch,    0},
    {PadAction::Dash,      "pad_dash",      1, Action::Dash,      Commands::Dash},
    {PadAction::Fire,      "pad_fire",      2, Action::Fire,      Commands::Fire},
    {PadAction::Talk,      "pad_talk",      3, Action::Talk,      Commands::Talk},
    {PadAction::Inventory, "pad_inventory", 6, Action::Inventory, Commands::Inventory},
    {PadAction::Confirm,   "pad_confirm",   0, Action::Count,     Commands::Confirm},
    {PadAction::Back,      "pad_back",      1, Action::Count,     Commands::Cancel},
};

// Indexed by button number, so the order matters: entry 4 is "LB". Numbers past the end of the
// table get a made-up name in padButtonName.
constexpr const char* kPadButtonNames[] = {
    "A", "B", "X", "Y", "LB", "RB", "Back", "Start", "Guide", "LStick", "RStick",
};

struct KeyNameRow {
    K::Key key;
    const char* name;
};

// Every key but the letters, digits and function keys, which are named by
// rule below.
constexpr KeyNameRow kKeyNames[] = {
    {K::Escape, "Escape"},       {K::Tilde, "Grave"},          {K::LControl, "LControl"},
    {K::LShift, "LShift"},       {K::LAlt, "LAlt"},            {K::LSystem, "LSystem"},
    {K::RControl, "RControl"},   {K::RShift, "RShift"},        {K::RAlt, "RAlt"},
    {K::RSystem, "RSystem"},     {K::Menu, "Menu"},            {K::LBracket, "LBracket"},
    {K::RBracket, "RBracket"},   {K::Semicolon, "Semicolon"},  {K::Comma, "Comma"},
    {K::Period, "Period"},       {K::Quote, "Quote"},          {K::Slash, "Slash"},
    {K::Backslash, "Backslash"}, {K::Equal, "Equal"},          {K::Hyphen, "Hyphen"},
    {K::Space, "Space"},         {K::Enter, "Enter"},          {K::Backspace, "Backspace"},
    {K::Tab, "Tab"},             {K::PageUp, "PageUp"},        {K::PageDown, "PageDown"},
    {K::End, "End"},             {K::Home, "Home"},            {K::Insert, "Insert"},
    {K::Delete, "Delete"},       {K::Add, "Add"},              {K::Subtract, "Subtract"},
    {K::Multiply, "Multiply"},   {K::Divide, "Divide"},        {K::Left, "Left"},
    {K::Right, "Right"},         {K::Up, "Up"},                {K::Down, "Down"},
    {K::Pause, "Pause"},
};
// clang-format on

std::string upper(std::string text) {
    // std::toupper is undefined for negative values, which a plain char can hold, hence the detour
    // through unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// The two arrays have no initialisers of their own, so an action needs a row in its table or its
// slot stays indeterminate.
Controls::Controls() {
    for (const ActionRow& row : kActions) keys[index(row.action)] = row.key;
    for (const PadRow& row : kPadActions) padButtons[index(row.action)] = row.button;
}

// Finds the row by the play action it stands in for but answers with the current binding, so a
// rebound button is seen at once. The four moves have no row and fall through to kNoButton.
int Controls::padButtonFor(Action action) const {
    for (const PadRow& row : kPadActions) {
        if (row.playAction == action) return padButtons[index(row.action)];
    }
    return kNoButton;
}

// The checks run before anything is stored, so a refusal leaves the bindings as they were. A key
// without a name is refused because the file could not hold it.
std::string Controls::bindKey(Action action, sf::Keyboard::Key pressed) {
    if (const char* reserved = reservedKey(pressed)) return reserved;
    if (keyName(pressed).empty()) return "That key has no name in the controls file";
    for (const ActionRow& row : kActions) {
        // The action itself is left out of the search, so binding a key to the action that already
        // has it succeeds. With the defaults, K for Fire is refused with "K is already bound to
        // dash".
        if (row.action != action && key(row.action) == pressed) {
            return keyName(pressed) + " is already bound to " + row.name;
        }
    }
    keys[index(action)] = pressed;
    return "";
}

std::string Controls::bindPadButton(PadAction action, int button) {
    if (const char* reserved = reservedButton(button)) return reserved;
    // This is also the range check: -1 and 32 have no name, while 0 to 31 do.
    if (padButtonName(button).empty()) return "That button cannot be bound";
    // The play buttons are one group, the menu buttons another.
    const auto isMenu = [](PadAction a) { return a == PadAction::Confirm || a == PadAction::Back; };
    for (const PadRow& row : kPadActions) {
        // Only rows of the same group can clash. With the defaults, button 1 is both pad_dash and
        // pad_back; giving it to Fire is refused because of pad_dash, while pad_back does not
        // count.
        if (row.action != action && isMenu(row.action) == isMenu(action) &&
            padButton(row.action) == button) {
            return padButtonName(button) + " is already bound to " + row.name;
        }
    }
    padButtons[index(action)] = button;
    return "";
}

void Controls::resetBindings() {
    // The assignment below replaces the whole object, the shake switch included, so the switch is
    // saved first and put back after.
    const bool keepShake = shake;
    *this = Controls();
    shake = keepShake;
}

// The tests are independent, not an else-chain, because one key can mean several things: the Talk
// key, E by default, adds Talk and is also offered to isConfirm. The caller's current screen
// decides which of the commands it listens to.
Commands Controls::commandsForKey(sf::Keyboard::Key pressed) const {
    using namespace menukeys;
    Commands c;
    if (isUp(pressed, key(Action::MoveUp))) c.add(Commands::Up);
    if (isDown(pressed, key(Action::MoveDown))) c.add(Commands::Down);
    if (isLeft(pressed, key(Action::MoveLeft))) c.add(Commands::Left);
    if (isRight(pressed, key(Action::MoveRight))) c.add(Commands::Right);
    if (isConfirm(pressed, key(Action::Talk))) c.add(Commands::Confirm);
    if (pressed == K::Escape) c.add(Commands::Pause);
    if (pressed == key(Action::Talk)) c.add(Commands::Talk);
    if (pressed == key(Action::Fire)) c.add(Commands::Fire);
    if (pressed == key(Action::Dash)) c.add(Commands::Dash);
    if (pressed == key(Action::Inventory)) c.add(Commands::Inventory);
    // R and M are fixed here and do not follow the bindings.
    if (pressed == K::R) c.add(Commands::Restart);
    if (pressed == K::M) c.add(Commands::Relax);
    return c;
}

Commands Controls::commandsForPadButton(int button) const {
    Commands c;
    if (button == kPadPauseButton) {
        c.add(Commands::Pause);
        c.add(Commands::Restart);
    }
    if (button == kPadRelaxButton) c.add(Commands::Relax);
    for (const PadRow& row : kPadActions) {
        // Bits are merged over all matching rows, since a play button and a menu button may be the
        // same one: button 1 gives Dash and Cancel by default. Rows with 0, such as Hop, add
        // nothing, so button 0 gives just Confirm.
        if (padButtons[index(row.action)] == button) c = Commands(c.raw() | row.commands);
    }
    return c;
}

// Built anew on each call from the current keys; ENTER and ESC are fixed text.
std::string Controls::inventoryHint() const {
    return upper(keyName(key(Action::MoveUp))) + "/" + upper(keyName(key(Action::MoveDown))) +
           " select   ENTER use   " + upper(keyName(key(Action::Inventory))) + "/ESC close";
}

std::vector<std::string> Controls::howToLines() const {
    // On screen the left-hand modifiers read as a player calls them.
    const auto label = [this](Action action) {
        const K::Key k = key(action);
        if (k == K::LControl) return std::string("CTRL");
        if (k == K::LShift) return std::string("SHIFT");
        if (k == K::LAlt) return std::string("ALT");
        return upper(keyName(k));
    };
    const Action moves[] = {Action::MoveUp, Action::MoveLeft, Action::MoveDown, Action::MoveRight};
    bool letters = true;
    // The moves run together only if all four labels are single characters, as in "WASD". One
    // longer label puts slashes between them all: the arrow keys give "UP/LEFT/DOWN/RIGHT". Digits
    // count as single characters too.
    for (Action a : moves) letters = letters && label(a).size() == 1;
    std::string move;
    for (Action a : moves) move += (move.empty() || letters ? "" : "/") + label(a);
    return {
        move + " - move",
        label(Action::Sprint) + " - sprint",
        label(Action::Hop) + " - hop",
        label(Action::Crouch) + " - crouch",
        label(Action::Dash) + " - dash (hits skeletons of trouble)",
        label(Action::Fire) + " - fire the shotgun (stand still)",
        label(Action::Talk) + " - talk / interact",
        label(Action::Inventory) + " - inventory",
        "ESCAPE - pause",
    };
}

// The ranges rely on SFML numbering letters, digits, numpad and function keys in unbroken runs:
// K::D lies 3 after K::A and gives 'D', and K::F1 gives "F1" because of the added 1. Keys in no
// range and no row, K::Unknown among them, give "". keyNamed searches these same names, so what is
// written can be read back.
std::string Controls::keyName(sf::Keyboard::Key key) {
    if (key >= K::A && key <= K::Z) return std::string(1, static_cast<char>('A' + (key - K::A)));
    if (key >= K::Num0 && key <= K::Num9) {
        return std::string(1, static_cast<char>('0' + (key - K::Num0)));
    }
    if (key >= K::Numpad0 && key <= K::Numpad9) return "Numpad" + std::to_string(key - K::Numpad0);
    if (key >= K::F1 && key <= K::F15) return "F" + std::to_string(key - K::F1 + 1);
    for (const KeyNameRow& row : kKeyNames) {
        if (row.key == key) return row.name;
    }
    return "";
}

std::string Controls::padButtonName(int button) {
    if (button < 0 || button >= kPadButtonLimit) return "";
    // The table covers 0 to 10; 11 to 31 become "Button11" to "Button31".
    if (button < static_cast<int>(std::size(kPadButtonNames))) return kPadButtonNames[button];
    return "Button" + std::to_string(button);
}

// The name comes from the matching row, so the table need not follow the enum's order.
// Action::Count has no row and gives "".
const char* Controls::actionName(Action action) {
    for (const ActionRow& row : kActions) {
        if (row.action == action) return row.name;
    }
    return "";
}

const char* Controls::padActionName(PadAction action) {
    for (const PadRow& row : kPadActions) {
        if (row.action == action) return row.name;
    }
    return "";
}
