#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

// The friendly plant grower near the middle of the map.
class Npc {
public:
    // The duck can talk to the NPC, and cannot hop, this close to it.
    static constexpr float kTalkRadius = 70.f;

    Npc();
    Npc(const Npc&) = delete;
    Npc& operator=(const Npc&) = delete;

    void setPosition(sf::Vector2f p);
    sf::Vector2f getPosition() const { return position; }
    bool isNear(sf::Vector2f point, float radius) const;
    // The body the duck cannot walk through: 52 x 92 standing on the feet.
    sf::FloatRect getCollisionBox() const {
        return {position.x - 26.f, position.y - 92.f, 52.f, 92.f};
    }
    void setProgress(int collected, int total) {
        plantsCollected = collected;
        plantsTotal = total;
    }
    // The level whose speeches the NPC gives.
    void setScene(int value) { scene = value; }
    int getScene() const { return scene; }
    void draw(sf::RenderTarget& target) const;

private:
    sf::Texture texture;
    sf::Sprite sprite;
    sf::Vector2f position;
    int plantsCollected = 0;
    int plantsTotal = 8;
    int scene = 1;
};
