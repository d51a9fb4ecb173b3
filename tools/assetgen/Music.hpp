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

// Loudness every track is mastered to (RMS) and the peak ceiling.
constexpr float kMusicRms = 0.13f;      // about -17.7 dBFS
constexpr float kMusicCeiling = 0.79f;  // about -2 dBFS, under the -1 dBFS limit after encoding

}  // namespace audio
