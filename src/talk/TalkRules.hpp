#pragma once

// The course of a talk with the NPC as plain rules: what a press of E does
// and where a finished speech or answer leads. The `Game` talk operations
// carry the steps out; these decide them.

#include "app/Game.hpp"

#include <cstddef>

namespace talk {

// What a press of E does.
enum class Step {
    Nothing,           // no talk to start or carry on
    CompleteLine,      // the line is still being typed: show the rest at once
    StartIntro,        // next to the NPC, the introduction not yet heard
    OpenTopics,        // next to the NPC, the introduction heard
    StartHandover,     // next to the NPC, the introduction heard, the level cleared
    NextIntroLine,     // the shown intro line was read
    NextAnswerLine,    // the shown answer line was read
    NextHandoverLine,  // the shown handover line was read
};

// What the talk flow looks at when E is pressed.
struct Situation {
    Game::TalkState state = Game::TalkState::None;
    bool blocked = false;       // the duck is dead, the game won, or the fog runs
    bool lineTyping = false;    // the dialogue box has not finished its line
    bool nearNpc = false;       // within talking distance
    bool introHeard = false;    // the introduction of this level was heard to its end
    bool levelCleared = false;  // every plant collected and no enemy alive
};

Step onInteract(const Situation& s);

// Where the talk goes once the last intro line is dismissed: straight into
// the handover when the level is already cleared, else it ends.
Game::TalkState afterIntro(bool levelCleared);

// Where the talk goes once the last answer line is dismissed: back to the
// menu, unless the topic was the way out or nothing else is left to ask
// (`topicsLeft` counts the topics still offered, the one just asked excluded).
Game::TalkState afterAnswer(bool leaveTopic, std::size_t topicsLeft);

}  // namespace talk
