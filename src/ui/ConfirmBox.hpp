#pragma once

// "ARE YOU SURE?" with YES and NO, NO highlighted first: asked before an
// action that throws a run or the player's choices away. The box only says
// what was answered; its owner remembers what was asked (`subject`).

#include "app/Commands.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <string>

class ConfirmBox {
public:
    enum class Answer { None, Yes, No };

    // Asks about `subject` (the owner's number for it); `what` names the
    // action under the question ("QUIT THE GAME").
    void open(int subject, const std::string& what);
    void close() { shown = false; }
    bool isOpen() const { return shown; }
    int subject() const { return asked; }
    bool yesSelected() const { return yes; }

    // A press while the box is open: the cursor keys move between YES and
    // NO, confirm answers with the highlighted one, Escape, the pad's back
    // button and Start answer no. An answer closes the box.
    Answer handle(const Commands& commands);

    void draw(sf::RenderTarget& target, const sf::Font& font) const;

private:
    bool shown = false;
    bool yes = false;
    int asked = 0;
    std::string question;
};
