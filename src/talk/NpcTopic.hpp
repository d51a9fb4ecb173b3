#pragma once

#include <string>
#include <vector>

// One question the player can put to the NPC: the label in the topic menu and
// the lines of the answer, shown one by one.
struct NpcTopic {
    enum class Kind : int {
        Status = 0,    // the progress topic: always offered, rewritten as plants come in
        GunGrant = 1,  // hands over the shotgun once its answer has been read
        Leave = 2,     // the way out of the menu: its answer ends the talk
        Info = 3,      // a plain question, offered once per level
    };

    Kind kind = Kind::Info;
    std::string question;
    std::vector<std::string> answer;
};
