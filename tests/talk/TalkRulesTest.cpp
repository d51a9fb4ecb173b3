// The course of a talk as rules: what E does and where finished speeches and
// answers lead. No window, no game.
#include "talk/TalkRules.hpp"

#include "talk/Npc.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using State = Game::TalkState;
using talk::Step;

const char* name(State s) {
    switch (s) {
    case State::None: return "None";
    case State::Intro: return "Intro";
    case State::Topics: return "Topics";
    case State::Answer: return "Answer";
    case State::Handover: return "Handover";
    }
    return "?";
}

}  // namespace

TEST(TalkRulesTest, WhatEDoes) {
    struct Case {
        talk::Situation s;
        Step expected;
    };
    // state, blocked, typing, near, intro heard, cleared
    const Case cases[] = {
        // No talk yet: only next to the NPC, and what starts follows the level.
        {{State::None, false, false, false, false, false}, Step::Nothing},
        {{State::None, false, false, true, false, false}, Step::StartIntro},
        {{State::None, false, false, true, false, true}, Step::StartIntro},
        {{State::None, false, false, true, true, false}, Step::OpenTopics},
        {{State::None, false, false, true, true, true}, Step::StartHandover},
        {{State::None, false, false, false, true, true}, Step::Nothing},
        // Dead, won or in the fog: nothing at all.
        {{State::None, true, false, true, false, false}, Step::Nothing},
        {{State::Intro, true, true, true, false, false}, Step::Nothing},
        {{State::Handover, true, false, true, true, true}, Step::Nothing},
        // A line still typing is completed first, in every speaking phase.
        {{State::Intro, false, true, true, false, false}, Step::CompleteLine},
        {{State::Answer, false, true, true, true, false}, Step::CompleteLine},
        {{State::Handover, false, true, true, true, true}, Step::CompleteLine},
        {{State::Intro, false, false, true, false, false}, Step::NextIntroLine},
        {{State::Answer, false, false, true, true, false}, Step::NextAnswerLine},
        {{State::Handover, false, false, true, true, true}, Step::NextHandoverLine},
        // A talk carries on wherever the duck stands (it is locked anyway).
        {{State::Intro, false, false, false, false, false}, Step::NextIntroLine},
        // The open menu takes E itself.
        {{State::Topics, false, false, true, true, false}, Step::Nothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(talk::onInteract(c.s), c.expected)
            << name(c.s.state) << " blocked=" << c.s.blocked << " typing=" << c.s.lineTyping
            << " near=" << c.s.nearNpc << " intro=" << c.s.introHeard
            << " cleared=" << c.s.levelCleared;
    }
}

TEST(TalkRulesTest, WhereFinishedSpeechesAndAnswersLead) {
    EXPECT_EQ(talk::afterIntro(false), State::None);
    EXPECT_EQ(talk::afterIntro(true), State::Handover);

    struct Case {
        bool leave;
        std::size_t left;
        State expected;
    };
    const Case cases[] = {
        {false, 9, State::Topics}, {false, 2, State::Topics}, {false, 1, State::None},
        {false, 0, State::None},   {true, 10, State::None},   {true, 2, State::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(talk::afterAnswer(c.leave, c.left), c.expected)
            << "leave=" << c.leave << " left=" << c.left;
    }
}

// The duck may talk wherever its box touches or nearly touches the NPC's,
// from every side; his body rises 92 px over his feet, so from above that is
// far from his feet. The NPC stands at (400, 300): box [374, 426] x [208, 300].
TEST(TalkRulesTest, TalkReachBySide) {
    struct Case {
        const char* where;
        sf::Vector2f duckFeet;  // the duck's box is 60 x 60 standing on its feet
        bool reach;
    };
    const sf::Vector2f npc(400.f, 300.f);
    const Case cases[] = {
        // From above, the feet stay 92 px from his: the boxes decide.
        {"above, against his head", {400.f, 208.f}, true},
        {"above, 7 px off", {400.f, 201.f}, true},
        {"above, 9 px off", {400.f, 199.f}, false},
        // From below, the feet reach of 70 px is the wider one.
        {"below, against his feet", {400.f, 360.f}, true},
        {"below, feet 69 px apart", {400.f, 369.f}, true},
        {"below, feet 71 px apart", {400.f, 371.f}, false},
        {"left, touching", {344.f, 300.f}, true},
        {"left, feet 69 px apart", {331.f, 300.f}, true},
        {"left at his head, 7 px off", {337.f, 240.f}, true},
        {"left at his head, 9 px off", {335.f, 240.f}, false},
        {"right, touching", {456.f, 300.f}, true},
        {"right at his head, 7 px off", {463.f, 230.f}, true},
        {"right at his head, 9 px off", {465.f, 230.f}, false},
        {"above left, corners 5 px apart", {339.f, 203.f}, true},
        {"above left, corners 10 px apart", {334.f, 198.f}, false},
        {"below right, corners 5 px apart", {461.f, 365.f}, true},
        {"far away", {900.f, 900.f}, false},
    };
    for (const Case& c : cases) {
        const sf::FloatRect duck(c.duckFeet.x - 30.f, c.duckFeet.y - 60.f, 60.f, 60.f);
        EXPECT_EQ(Npc::talkReach(npc, duck), c.reach) << c.where;
    }
    // Every place the feet reach covers is in reach.
    for (int deg = 0; deg < 360; deg += 5) {
        const float a = static_cast<float>(deg) * 3.14159265f / 180.f;
        const sf::Vector2f feet = npc + 69.9f * sf::Vector2f(std::cos(a), std::sin(a));
        EXPECT_TRUE(Npc::talkReach(npc, {feet.x - 30.f, feet.y - 60.f, 60.f, 60.f})) << deg;
    }
}
