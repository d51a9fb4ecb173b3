// The course of a talk as rules: what E does and where finished speeches and
// answers lead. No window, no game.
#include "talk/TalkRules.hpp"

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
