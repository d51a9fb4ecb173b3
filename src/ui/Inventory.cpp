/*
 * Keeps a count for each item type and shows the carried ones as a panel of selectable rows over a
 * dimmed screen. add(), use() and clear() change the counts and the running total together. Rows
 * are not stored: moving, selecting and drawing derive them from the counts on each call, so they
 * cannot go stale, but the selection has to be pulled back when a row disappears. The cooldown is
 * display only; use() does not look at it.
 */
#include "ui/Inventory.hpp"

#include "app/Assets.hpp"
#include "app/CrispText.hpp"
#include "app/Resources.hpp"
#include "app/TextLayout.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cmath>
#include <string>

namespace {

constexpr float kScreenWidth = 1280.f;
constexpr float kScreenHeight = 720.f;
constexpr float kPanelWidth = 560.f;
// The height without rows: 64 pixels above the first row, the 30 + 34 in drawRows(), and 30 below
// the last. Three rows give 94 + 132 = 226.
constexpr float kPanelBaseHeight = 94.f;
constexpr float kRowHeight = 44.f;
constexpr float kBarWidth = 180.f;
constexpr float kBarHeight = 8.f;

const sf::Color kGreen(120, 220, 90);
const sf::Color kRowColour(210, 210, 210);

// Origin at x 0 and the vertical middle of the local bounds.
void middleLeftOrigin(sf::Text& text) {
    const sf::FloatRect b = text.getLocalBounds();
    // The bounds of an SFML text need not start at y 0, so b.top is added to hit the middle of the
    // visible letters.
    text.setOrigin(0.f, b.top + b.height / 2.f);
}

// Origin at the horizontal middle of the local bounds and y 0.
void centreTopZeroOrigin(sf::Text& text) {
    const sf::FloatRect b = text.getLocalBounds();
    text.setOrigin(b.left + b.width / 2.f, 0.f);
}

}  // namespace

Inventory::Inventory() {
    resources::load(font, assets::kPixelFont, "Failed to load inventory font\n");
}

// The enum's value is the index into counts, independent of the row order in kOrder. A value of
// kTypeCount or more yields -1, which add() ignores, count() reads as 0 and use() refuses, so a
// new type needs a larger kTypeCount.
int Inventory::indexOf(PowerUp::Type type) {
    const int i = static_cast<int>(type);
    return (i >= 0 && i < kTypeCount) ? i : -1;
}

const char* Inventory::labelFor(PowerUp::Type type) {
    switch (type) {
    case PowerUp::Type::Speed: return "Speed potion";
    case PowerUp::Type::Ghost: return "Ghost shield";
    case PowerUp::Type::Heart: return "Heart";
    case PowerUp::Type::Weed: return "Weed";
    }
    return "?";
}

int Inventory::visibleCount() const {
    int n = 0;
    // Counts types, not items: counts of 2, 0, 1 and 0 make two rows.
    for (std::int32_t c : counts) n += c > 0 ? 1 : 0;
    return n;
}

void Inventory::add(PowerUp::Type type) {
    const int i = indexOf(type);
    if (i < 0) return;
    ++counts[static_cast<std::size_t>(i)];
    // The selection stays the same number, so a newly carried type that comes earlier in kOrder
    // moves the later rows down beneath it.
    ++totalCount;
}

int Inventory::count(PowerUp::Type type) const {
    const int i = indexOf(type);
    return i < 0 ? 0 : counts[static_cast<std::size_t>(i)];
}

bool Inventory::use(PowerUp::Type type) {
    const int i = indexOf(type);
    if (i < 0 || counts[static_cast<std::size_t>(i)] <= 0) return false;
    --counts[static_cast<std::size_t>(i)];
    --totalCount;
    const int rows = visibleCount();
    // Rows are counted after the removal. Using up the last row of three moves the selection from
    // 2 to 1, and an emptied bag puts it at 0. When a middle row goes, the same number names the
    // type that follows.
    if (selection >= rows) selection = rows > 0 ? rows - 1 : 0;
    return true;
}

void Inventory::clear() {
    counts.fill(0);
    totalCount = 0;
    selection = 0;
    open = false;
}

void Inventory::toggle() {
    if (!open) selection = 0;
    open = !open;
}

void Inventory::moveUp() {
    const int n = visibleCount();
    if (n == 0) return;
    // Adding n - 1 instead of subtracting 1 keeps the value from going negative: with 3 rows, row
    // 0 goes to (0 + 2) % 3 = 2. The return above avoids a modulo by zero.
    selection = (selection + n - 1) % n;
}

void Inventory::moveDown() {
    const int n = visibleCount();
    if (n == 0) return;
    selection = (selection + 1) % n;
}

std::optional<PowerUp::Type> Inventory::selected() const {
    int row = 0;
    for (PowerUp::Type type : kOrder) {
        // Skips missing types without counting them, as drawRows() does, so the type returned is
        // the one highlighted. With no Speed, one Ghost and two Heart, selection 1 is Heart.
        if (count(type) <= 0) continue;
        if (row == selection) return type;
        ++row;
    }
    return std::nullopt;
}

float Inventory::cooldownFillWidth() const {
    // A full cooldown of zero counts as ready, which also avoids dividing by it.
    if (cooldownMax <= 0.f) return kBarWidth;
    const float r = cooldown / cooldownMax;
    if (r < 0.f) return kBarWidth;
    if (r > 1.f) return 0.f;
    // With 3 of 4 seconds left the ratio is 0.75 and the fill is a quarter of 180, or 45 pixels.
    return (1.f - r) * kBarWidth;
}

std::string Inventory::cooldownLabel() const {
    if (cooldown <= 0.f) return "ITEM READY";
    // Rounding up means 0.2 seconds reads as 1s, so the label does not say 0s while the cooldown
    // still runs.
    return "ITEM COOLDOWN " + std::to_string(static_cast<int>(std::ceil(cooldown))) + "s";
}

float Inventory::panelHeight() const {
    return kPanelBaseHeight + kRowHeight * static_cast<float>(visibleCount());
}

void Inventory::draw(sf::RenderTarget& target) const {
    if (!open) return;

    sf::RectangleShape dim({kScreenWidth, kScreenHeight});
    dim.setFillColor(sf::Color(0, 0, 0, 170));
    target.draw(dim);

    const float h = panelHeight();
    // Centred, so the panel grows up and down alike as rows are added. At a height of 226 its top
    // is at 360 - 113 = 247.
    const sf::Vector2f topLeft((kScreenWidth - kPanelWidth) / 2.f, kScreenHeight / 2.f - h / 2.f);
    sf::RectangleShape panel({kPanelWidth, h});
    panel.setPosition(topLeft);
    panel.setFillColor(sf::Color(20, 20, 26, 250));
    panel.setOutlineThickness(4.f);
    panel.setOutlineColor(sf::Color(90, 180, 60));
    target.draw(panel);

    sf::Text title = makeText(font, "INVENTORY", 24, kGreen);
    middleLeftOrigin(title);
    title.setPosition(topLeft.x + 30.f, topLeft.y + 30.f + 17.f);
    crisp::drawText(target, title);

    drawRows(target, topLeft, h);
    drawHint(target, topLeft.y, h);
    drawCooldownBar(target, topLeft.y, h);
}

void Inventory::drawRows(sf::RenderTarget& target, sf::Vector2f panelTopLeft, float) const {
    int row = 0;
    for (PowerUp::Type type : kOrder) {
        const int n = count(type);
        if (n < 1) continue;
        const bool chosen = row == selection;
        // The row's middle: 64 pixels of padding and title, the rows before it, then half of 44.
        // The first lies 86 below the panel's top, the second 130.
        const float y = panelTopLeft.y + 30.f + 34.f + kRowHeight * static_cast<float>(row) + 22.f;
        sf::Text line = makeText(font, std::string(labelFor(type)) + "   x" + std::to_string(n), 16,
                                 chosen ? kGreen : kRowColour);
        middleLeftOrigin(line);
        line.setPosition(panelTopLeft.x + 30.f, y);
        crisp::drawText(target, line);
        if (chosen) {
            sf::Text marker = makeText(font, ">", 16, kGreen);
            middleLeftOrigin(marker);
            marker.setPosition(panelTopLeft.x + 4.f, y);
            crisp::drawText(target, marker);
        }
        ++row;
    }
}

void Inventory::drawHint(sf::RenderTarget& target, float panelTop, float panelHeight) const {
    sf::Text hint = makeText(font, keyHint, 12, sf::Color(150, 150, 150));
    centreTopZeroOrigin(hint);
    hint.setPosition(kScreenWidth / 2.f, panelTop + panelHeight + 16.f);
    crisp::drawText(target, hint);
}

void Inventory::drawCooldownBar(sf::RenderTarget& target, float panelTop, float panelHeight) const {
    // Leaves room for the key hint, which starts 16 pixels below the panel. Hint, bar and label
    // all follow the panel's bottom edge as its height changes.
    const float y0 = panelTop + panelHeight + 44.f;
    const float x0 = (kScreenWidth - kBarWidth) / 2.f;
    sf::RectangleShape back({kBarWidth, kBarHeight});
    back.setPosition(x0, y0);
    back.setFillColor(sf::Color(70, 70, 70, 220));
    target.draw(back);

    const bool cooling = cooldown > 0.f;
    sf::RectangleShape fill({cooldownFillWidth(), kBarHeight});
    fill.setPosition(x0, y0);
    fill.setFillColor(cooling ? sf::Color(220, 120, 60) : kGreen);
    target.draw(fill);

    sf::Text label =
        makeText(font, cooldownLabel(), 12, cooling ? sf::Color(230, 160, 90) : kGreen);
    centreTopZeroOrigin(label);
    label.setPosition(kScreenWidth / 2.f, y0 + kBarHeight + 10.f);
    crisp::drawText(target, label);
}
