#pragma once

#include "ui/PowerUp.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The duck's item bag and the panel that shows it. Items go in when the duck
// walks over a pick-up and come out when the player uses one from the panel.
// The panel lists one row per item type the duck carries, in a fixed order;
// the selection is a row number among those rows, not a type.
class Inventory {
public:
    static constexpr int kTypeCount = 4;
    // The fixed row order of the panel.
    static constexpr std::array<PowerUp::Type, kTypeCount> kOrder = {
        PowerUp::Type::Speed, PowerUp::Type::Ghost, PowerUp::Type::Heart, PowerUp::Type::Weed};

    Inventory();

    // "Speed potion", "Ghost shield", "Heart", "Weed"; "?" for anything else.
    static const char* labelFor(PowerUp::Type type);
    static const std::array<PowerUp::Type, kTypeCount>& order() { return kOrder; }

    // The number of types the duck carries at least one of (the panel's rows).
    int visibleCount() const;
    void add(PowerUp::Type type);
    int count(PowerUp::Type type) const;
    // Takes one item of `type` out; false when there is none. Keeps the
    // selection on a row that still exists.
    bool use(PowerUp::Type type);
    int total() const { return totalCount; }
    bool isEmpty() const { return totalCount == 0; }
    // Empties the bag and closes the panel (a new game).
    void clear();

    // Flips the panel; opening it highlights the first row.
    void toggle();
    bool isOpen() const { return open; }
    void close() { open = false; }
    // Move the highlight, wrapping around at both ends.
    void moveUp();
    void moveDown();
    int getSelection() const { return selection; }
    // The type on the highlighted row, if there is one.
    std::optional<PowerUp::Type> selected() const;

    // The item cooldown to show (the game's running and full cooldown).
    void setCooldown(float left, float full) {
        cooldown = left;
        cooldownMax = full;
    }
    // The width of the cooldown bar's fill: full when ready, growing as the
    // cooldown runs out.
    float cooldownFillWidth() const;
    // "ITEM READY", or "ITEM COOLDOWN " and the whole seconds left, rounded
    // up, and "s".
    std::string cooldownLabel() const;

    // The key hint under the panel: names the keys in use, when the player
    // has moved them ("W/S select   ENTER use   I/ESC close" by default).
    void setKeyHint(const std::string& text) { keyHint = text; }
    const std::string& getKeyHint() const { return keyHint; }

    // The panel, in the 1280 x 720 screen view; nothing while closed.
    void draw(sf::RenderTarget& target) const;
    // The panel's height with its current rows.
    float panelHeight() const;

private:
    static int indexOf(PowerUp::Type type);
    void drawRows(sf::RenderTarget& target, sf::Vector2f panelTopLeft, float panelHeight) const;
    void drawHint(sf::RenderTarget& target, float panelTop, float panelHeight) const;
    void drawCooldownBar(sf::RenderTarget& target, float panelTop, float panelHeight) const;

    std::array<std::int32_t, kTypeCount> counts{};
    std::int32_t totalCount = 0;
    sf::Font font;
    std::int32_t selection = 0;
    bool open = false;
    float cooldown = 0.f;
    float cooldownMax = 0.f;
    std::string keyHint = "W/S select   ENTER use   I/ESC close";
};
