// Sound effects and music, synthesised and encoded as WAV, Ogg Vorbis and MP3.
#pragma once

#include <string>

namespace audio {

// Writes the ten effects and five music tracks under root/sounds/.
bool writeAll(const std::string& root);

}  // namespace audio
