// The five music tracks, composed in code. Each returns a looping stereo
// buffer, mastered to the same loudness.
#pragma once

#include "Synth.hpp"

namespace audio {

Buffer titleMusic();
Buffer fieldsMusic();
Buffer desertMusic();
Buffer caveMusic();
Buffer npcVoiceLoop();

// Every track is mastered to the same EBU R128 integrated loudness, with
// true peaks under -2 dBFS (under -1 once encoded) and at most 45 % of its
// power below 150 Hz (small speakers lose it).
constexpr double kMusicLufs = -16.0;
constexpr double kMusicCeilingDbtp = -2.0;
constexpr double kMusicMaxBassShare = 0.45;

}  // namespace audio
