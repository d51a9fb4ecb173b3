#pragma once

// What the NPC says: the speeches of each scene, the topics of each level and
// the progress topic that follows the plant count. Plain data and lookups, no
// state; `Npc` walks through it.
//
// Scenes and levels 2 and 3 have their own lines; every other number, 1
// included, gets those of the first.

#include "talk/NpcTopic.hpp"

#include <string>
#include <vector>

namespace npcscript {

// The introduction speech of a scene.
const std::vector<std::string>& introLines(int scene);
// The speech that takes the plants of a scene.
const std::vector<std::string>& handoverLines(int scene);

// The ten topics of a level, in menu order: five every level shares, three of
// the level's own, then the guardian topic and the way out.
std::vector<NpcTopic> topics(int level);

// The first topic rewritten for `collected` of `total` plants; `scene` names
// the guardian in the all-collected variant, which also says how many enemies
// are still alive (`enemiesLeft`) while any are.
NpcTopic progressTopic(int collected, int total, int scene, int enemiesLeft = 0);

// What the NPC says is left to do once every plant is in and enemies live.
std::string enemiesLeftLine(int enemiesLeft);

// The guardian of a level.
std::string guardianName(int level);

}  // namespace npcscript
