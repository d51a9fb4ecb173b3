/*
 * Runs a yes/no question as a small state machine. open() puts the cursor on NO, handle() turns
 * presses into a move or an answer, and draw() shows the same state. The last two do nothing while
 * the box is closed, so an owner can call them unconditionally.
 */
#include "ui/ConfirmBox.hpp"

#include "app/CrispText.hpp"
#include "app/TextLayout.hpp"

#include <SFML/Graphics/RectangleShape.hpp>

namespace {

const sf::Color kGreen(120, 220, 90);
const sf::Color kGrey(210, 210, 210);

}  // namespace

void ConfirmBox::open(int subject, const std::string& what) {
    shown = true;
    yes = false;
    asked = subject;
    question = what;
}

ConfirmBox::Answer ConfirmBox::handle(const Commands& c) {
    if (!shown) return Answer::None;
    const unsigned moves = Commands::Up | Commands::Down | Commands::Left | Commands::Right;
    // Confirm is tested first, so it wins over a cancel or a move arriving in the same call.
    // Closing leaves the subject in place, and the owner can still read it after the answer.
    if (c.has(Commands::Confirm)) {
        shown = false;
        return yes ? Answer::Yes : Answer::No;
    }
    if (c.hasAny(Commands::Pause | Commands::Cancel)) {
        shown = false;
        return Answer::No;
    }
    // With two answers every direction is the same toggle, and several directions at once still
    // toggle only once.
    if (c.hasAny(moves)) yes = !yes;
    return Answer::None;
}

void ConfirmBox::draw(sf::RenderTarget& target, const sf::Font& font) const {
    if (!shown) return;
    sf::RectangleShape panel({600.f, 220.f});
    panel.setPosition(340.f, 250.f);
    panel.setFillColor(sf::Color(18, 22, 16));
    panel.setOutlineThickness(3.f);
    panel.setOutlineColor(kGreen);
    target.draw(panel);

    sf::Text title = makeText(font, "ARE YOU SURE?", 28, sf::Color::White);
    centreOrigin(title);
    title.setPosition(640.f, 300.f);
    crisp::drawText(target, title);

    sf::Text what = makeText(font, question, 14, sf::Color(170, 170, 170));
    centreOrigin(what);
    what.setPosition(640.f, 345.f);
    crisp::drawText(target, what);

    const struct {
        const char* label;
        bool selected;
        float x;
    } answers[] = {{"YES", yes, 560.f}, {"NO", !yes, 720.f}};
    for (const auto& a : answers) {
        sf::Text t = makeText(font, (a.selected ? "> " : "  ") + std::string(a.label), 22,
                              a.selected ? kGreen : kGrey);
        centreOrigin(t);
        t.setPosition(a.x, 410.f);
        crisp::drawText(target, t);
    }
}
