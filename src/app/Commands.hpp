#pragma once

// What one press means to the menus and the play screen. A key or a pad
// button can mean several things at once (E talks and confirms); each screen
// takes the meanings it knows, in its own order.

class Commands {
public:
    enum Bit : unsigned {
        Up = 1u << 0,
        Down = 1u << 1,
        Left = 1u << 2,
        Right = 1u << 3,
        // Picks the highlighted row (E or Enter, the pad's confirm button).
        Confirm = 1u << 4,
        // Closes what is open (the pad's back button); never opens the pause
        // menu.
        Cancel = 1u << 5,
        // Escape (the pad's Start): closes what is open, else pauses.
        Pause = 1u << 6,
        Talk = 1u << 7,
        Fire = 1u << 8,
        Dash = 1u << 9,
        Inventory = 1u << 10,
        // R on the end screen (and the pad's Start).
        Restart = 1u << 11,
        // M on the end screen (and the pad's Y): take the offer of RELAXED.
        Relax = 1u << 12,
    };

    Commands() = default;
    explicit Commands(unsigned mask) : bits(mask) {}

    bool has(Bit bit) const { return (bits & bit) != 0; }
    // Either of the two (Escape and the back button both close a panel).
    bool hasAny(unsigned mask) const { return (bits & mask) != 0; }
    void add(Bit bit) { bits |= bit; }
    bool empty() const { return bits == 0; }
    unsigned raw() const { return bits; }

private:
    unsigned bits = 0;
};
