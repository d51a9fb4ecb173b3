#pragma once

#include "talk/NpcTopic.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// The friendly plant grower near the middle of the map. Holds the script of
// the current scene (speeches, topics, progress topic) and the cursors the
// talk flow moves through it; it keeps no time and draws no text.
class Npc {
public:
    // The duck can talk to the NPC, and cannot hop, this close to it.
    static constexpr float kTalkRadius = 70.f;

    Npc();
    Npc(const Npc&) = delete;
    Npc& operator=(const Npc&) = delete;

    // ---- placement
    void setPosition(sf::Vector2f p);
    sf::Vector2f getPosition() const { return position; }
    // Strictly closer than `radius` to `point`.
    bool isNear(sf::Vector2f point, float radius) const;
    // The body the duck cannot walk through: 52 x 92 standing on the feet.
    sf::FloatRect getCollisionBox() const { return collisionBoxAt(position); }
    static sf::FloatRect collisionBoxAt(sf::Vector2f feet) {
        return {feet.x - 26.f, feet.y - 92.f, 52.f, 92.f};
    }
    // Whether a duck with the body box `duckBox` can talk to the NPC standing
    // on `npcFeet`: its feet within kTalkRadius of his (isNear), or its box
    // touching or nearly touching his (closer than kTalkGap), from whichever
    // side it comes. The hint, E and the hop block all ask this.
    static bool talkReach(sf::Vector2f npcFeet, const sf::FloatRect& duckBox);
    bool inTalkReach(const sf::FloatRect& duckBox) const { return talkReach(position, duckBox); }
    // How near the duck's box must come to his to count as touching.
    static constexpr float kTalkGap = 8.f;
    void draw(sf::RenderTarget& target) const;

    // ---- the introduction and the handover (one cursor serves both)
    void beginIntro();
    // The introduction from the line a closed talk left it on (from its first
    // line when it never started or was heard to its end).
    void resumeIntro();
    bool hasIntro() const;
    bool hasNextLine() const;
    void advanceLine();
    const std::string& currentLine() const;
    void beginHandover();
    bool hasHandover() const;
    bool handoverHasNext() const;
    void advanceHandover();
    const std::string& currentHandover() const;
    void finishIntro() { introFinished = true; }
    bool introDone() const { return introFinished; }

    // ---- topics and answers; k counts the topics not yet asked, in order
    std::size_t topicCount() const;
    const NpcTopic& topic(std::size_t k) const;
    std::optional<std::size_t> unaskedTopicIndex(std::size_t k) const;
    bool beginAnswer(std::size_t k);
    bool answering() const;
    bool answerHasNext() const;
    void advanceAnswer();
    const std::string& currentAnswer() const;
    void endAnswer() { answerActive = false; }
    void markCurrentAsked();
    bool currentTopicIsLeave() const;
    // Whether the gun topic's answer was begun since the last call.
    bool consumeGunGrant();

    // ---- the script
    // Speeches of `scene` and topics of level `scene`; clears every trace of
    // earlier talks.
    void setScene(int scene);
    int getScene() const { return scene; }
    std::vector<NpcTopic> buildTopics(int level) const;
    // Rewrites the progress topic, except while its answer is being read.
    void setProgress(int collected, int total, int enemiesLeft = 0);
    void resetTalk();

private:
    const NpcTopic* current() const;

    sf::Texture texture;
    sf::Sprite sprite;
    sf::Vector2f position;
    std::vector<std::string> introLines;
    std::vector<std::string> handoverLines;
    std::size_t lineIndex = 0;
    bool introFinished = false;
    std::vector<NpcTopic> topics;
    std::vector<bool> asked;
    std::size_t currentTopic = 0;
    std::size_t answerLine = 0;
    bool answerActive = false;
    int scene = 1;
    bool gunGrantPending = false;
    // The plant count and live enemies the progress topic was last written for.
    std::optional<std::tuple<int, int, int>> progressShown;
};
