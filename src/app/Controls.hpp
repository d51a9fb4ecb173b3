#pragma once

// The player's controls: which key and which pad button does each play
// action, and the screen-shake switch. Kept in a small file of its own beside
// the settings file ("action=key" lines, see the README), written with the
// defaults when it is missing and read leniently: a bad line costs only its
// own action, which keeps its default, and one line on the error stream.
//
// Escape (pause) and the grave-accent key (console) are fixed, and so is the
// pad's Start button (pause), so nobody can lock themselves out of the pause
// menu or the console.

#include "app/Commands.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

class Controls {
public:
    // The play actions a key is bound to.
    enum class Action : int {
        MoveUp,
        MoveDown,
        MoveLeft,
        MoveRight,
        Sprint,
        Hop,
        Crouch,
        Dash,
        Fire,
        Talk,
        Inventory,
        Count
    };
    // The actions a pad button is bound to: the play actions but movement
    // (stick and d-pad), and the menus' confirm and back. A menu button may
    // share its button with a play action: menus and play never listen at
    // the same time.
    enum class PadAction : int {
        Hop,
        Sprint,
        Crouch,
        Dash,
        Fire,
        Talk,
        Inventory,
        Confirm,
        Back,
        Count
    };

    static constexpr int kActionCount = static_cast<int>(Action::Count);
    static constexpr int kPadActionCount = static_cast<int>(PadAction::Count);
    // Pause on the pad: Start, as Linux numbers an Xbox-style pad's buttons.
    static constexpr int kPadPauseButton = 7;
    // The death screen's offer of RELAXED on the pad: Y.
    static constexpr int kPadRelaxButton = 3;
    // SFML numbers at most 32 buttons.
    static constexpr int kPadButtonLimit = 32;
    // No button.
    static constexpr int kNoButton = -1;

    // The defaults: the keys the game has always had, the usual pad layout,
    // screen shake on.
    Controls();

    sf::Keyboard::Key key(Action action) const { return keys[index(action)]; }
    int padButton(PadAction action) const { return padButtons[index(action)]; }
    // The pad button of a play action, kNoButton for the moves.
    int padButtonFor(Action action) const;
    bool screenShake() const { return shake; }
    void setScreenShake(bool on) { shake = on; }

    // Rebinding, as the CONTROLS page does it: "" when the key or button now
    // does the action, else the one-line reason it was refused (a fixed key,
    // or one already bound to another action, which the line names). A key
    // is unique among the play actions; a pad button among the play buttons,
    // and apart from that among the two menu buttons.
    std::string bindKey(Action action, sf::Keyboard::Key key);
    std::string bindPadButton(PadAction action, int button);
    // Every key and button back to its default; screen shake stays as it is.
    void resetBindings();

    // What a key press, a press of pad button `button`, or a push of the
    // stick or d-pad means to the menus and the play screen.
    Commands commandsForKey(sf::Keyboard::Key pressed) const;
    Commands commandsForPadButton(int button) const;
    static Commands commandsForPadDirection(Commands::Bit direction) { return Commands(direction); }

    // The inventory panel's key hint, naming the bound keys
    // ("W/S select   ENTER use   I/ESC close" with the defaults).
    std::string inventoryHint() const;
    // The how-to page's list of play keys, naming the bound keys
    // ("WASD - move", "F - fire the shotgun (stand still)", ...).
    std::vector<std::string> howToLines() const;

    // Reads "action=key" lines; `fileName` names the file in the error
    // lines. Lines that are fine change their action; the others are
    // reported and change nothing.
    void read(std::istream& in, const std::string& fileName);
    // Writes every action with its binding, one per line.
    bool write(std::ostream& out) const;
    // The controls of the file at `path`: read it, or write the defaults to
    // it (creating its folder) when there is none.
    static Controls loadOrCreate(const std::string& path);
    // Writes the file at `path` anew through a temporary file: the lines of
    // the file there keep their place (comments and blank lines included),
    // each binding line gets its current value, missing ones are added at
    // the end. False (with one line on the error stream) when that fails.
    bool save(const std::string& path) const;
    // The same from the old text to the new one.
    std::string rewrite(std::istream& old) const;

    // The names used in the file ("LShift", "Space", "A"); "" for a key or
    // button without one. Reading ignores case.
    static std::string keyName(sf::Keyboard::Key key);
    static std::string padButtonName(int button);
    static const char* actionName(Action action);
    static const char* padActionName(PadAction action);
    // Why a key or pad button cannot be bound at all; nullptr when it can.
    static const char* reservedKey(sf::Keyboard::Key key);
    static const char* reservedButton(int button);

private:
    static int index(Action action) { return static_cast<int>(action); }
    static int index(PadAction action) { return static_cast<int>(action); }

    std::array<sf::Keyboard::Key, kActionCount> keys;
    std::array<int, kPadActionCount> padButtons;
    bool shake = true;
};
