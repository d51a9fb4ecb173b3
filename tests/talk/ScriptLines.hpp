#pragma once

// Every line and every menu label the NPC can produce, for checks that must
// hold over the whole script.

#include "talk/NpcScript.hpp"

#include <string>
#include <vector>

namespace talktest {

// Speeches of every scene, answers of every level's topics and every variant
// of the progress topic (8 plants, each scene).
inline std::vector<std::string> everyScriptLine() {
    std::vector<std::string> lines;
    auto add = [&lines](const std::vector<std::string>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    };
    for (int n = 1; n <= 3; ++n) {
        add(npcscript::introLines(n));
        add(npcscript::handoverLines(n));
        for (const NpcTopic& t : npcscript::topics(n)) add(t.answer);
        for (int collected = 0; collected <= 8; ++collected) {
            add(npcscript::progressTopic(collected, 8, n).answer);
        }
        // The longest count the NPC can name has three digits.
        for (int left : {1, 12, 999}) add(npcscript::progressTopic(8, 8, n, left).answer);
    }
    return lines;
}

// Every label the topic menu can show.
inline std::vector<std::string> everyMenuLabel() {
    std::vector<std::string> labels;
    for (int n = 1; n <= 3; ++n) {
        for (const NpcTopic& t : npcscript::topics(n)) labels.push_back(t.question);
        for (int collected = 0; collected <= 8; ++collected) {
            labels.push_back(npcscript::progressTopic(collected, 8, n).question);
        }
    }
    return labels;
}

}  // namespace talktest
