/*
 * Decides the steps of a talk without taking them: the results depend on the arguments alone, and
 * the caller has to apply them.
 */
#include "talk/TalkRules.hpp"

namespace talk {

Step onInteract(const Situation& s) {
    using State = Game::TalkState;
    if (s.blocked) return Step::Nothing;
    switch (s.state) {
    case State::None:
        if (!s.nearNpc) return Step::Nothing;
        if (!s.introHeard) return Step::StartIntro;
        return s.levelCleared ? Step::StartHandover : Step::OpenTopics;
    case State::Topics: return Step::Nothing;  // the menu takes E itself
    case State::Intro: return s.lineTyping ? Step::CompleteLine : Step::NextIntroLine;
    case State::Answer: return s.lineTyping ? Step::CompleteLine : Step::NextAnswerLine;
    case State::Handover: return s.lineTyping ? Step::CompleteLine : Step::NextHandoverLine;
    }
    return Step::Nothing;
}

Game::TalkState afterIntro(bool levelCleared) {
    return levelCleared ? Game::TalkState::Handover : Game::TalkState::None;
}

Game::TalkState afterAnswer(bool leaveTopic, std::size_t topicsLeft) {
    // A count of 2 reopens the menu, while 1 or 0 ends the talk; the leave topic ends it whatever
    // the count.
    return !leaveTopic && topicsLeft > 1 ? Game::TalkState::Topics : Game::TalkState::None;
}

}  // namespace talk
