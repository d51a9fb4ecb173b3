/*
 * Shows a list of labels with one selected. open rebuilds rows, box and cursor together; the moves
 * change selectedIndex and repaint the rows, and draw places the marker from the chosen row. close
 * only hides the menu, so rows and selection last until the next open.
 */
#include "talk/Menu.hpp"

#include "app/Assets.hpp"
#include "app/CrispText.hpp"
#include "app/Resources.hpp"
#include "app/TextLayout.hpp"

namespace {

constexpr float kViewHeight = 720.f;

const sf::Color kBoxFill(20, 20, 26, 240);
const sf::Color kBoxOutline(90, 180, 60, 255);
const sf::Color kLabelColor(210, 210, 210, 255);
const sf::Color kSelectedColor(120, 220, 90, 255);

}  // namespace

Menu::Menu() {
    resources::load(font, assets::kPixelFont, "Failed to load menu font\n");
    box.setFillColor(kBoxFill);
    box.setOutlineThickness(4.f);
    box.setOutlineColor(kBoxOutline);
}

void Menu::open(const std::vector<std::string>& labels) {
    items.clear();
    const float n = static_cast<float>(labels.size());
    const float h = kRowStep * n + kBoxPadding;
    // The box grows upwards from a fixed bottom: three rows give a height of 34 x 3 + 52 = 154, a
    // top at 542 and the first label at 585.
    const float top = kViewHeight - kBottomMargin - h;
    box.setSize({kBoxWidth, h});
    box.setPosition(kBoxLeft, top);
    for (const std::string& label : labels) {
        sf::Text item = makeText(font, label, kCharacterSize, kLabelColor);
        leftMiddleOrigin(item);
        // items.size() is read before the push, so it is the index of the row being placed.
        item.setPosition(kLabelLeft, top + kFirstRow + kRowStep * static_cast<float>(items.size()));
        items.push_back(item);
    }
    selectedIndex = 0;
    paintSelection();
    visible = true;
}

void Menu::moveUp() {
    if (!visible || items.empty()) return;
    // Adding count() first keeps the remainder from going negative: from row 0 of 4, (0 + 4 - 1) %
    // 4 = 3. The check above also keeps an empty menu from dividing by zero.
    selectedIndex = (selectedIndex + count() - 1) % count();
    paintSelection();
}

void Menu::moveDown() {
    if (!visible || items.empty()) return;
    selectedIndex = (selectedIndex + 1) % count();
    paintSelection();
}

void Menu::paintSelection() {
    for (int i = 0; i < count(); ++i) {
        items[static_cast<std::size_t>(i)].setFillColor(i == selectedIndex ? kSelectedColor
                                                                           : kLabelColor);
    }
}

void Menu::draw(sf::RenderTarget& target) const {
    if (!visible) return;
    target.draw(box);
    for (const sf::Text& item : items) crisp::drawText(target, item);
    // A menu opened without labels has selectedIndex 0 and no rows, so there is nothing to mark.
    if (selectedIndex < 0 || selectedIndex >= count()) return;
    const sf::Text& chosen = items[static_cast<std::size_t>(selectedIndex)];
    sf::Text marker = makeText(font, ">", kCharacterSize, kSelectedColor);
    centreOrigin(marker);
    marker.setPosition(chosen.getPosition().x - kMarkerGap, chosen.getPosition().y);
    crisp::drawText(target, marker);
}
