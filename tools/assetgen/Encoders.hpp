// Writers for the three sound formats the game reads.
#pragma once

#include "Synth.hpp"

#include <string>

namespace audio {

// 16-bit integer PCM RIFF/WAVE with only the fmt and data chunks.
bool writeWav(const std::string& file, const Buffer& buffer, int channels);
// Ogg Vorbis through libvorbisenc (variable bit rate).
bool writeOgg(const std::string& file, const Buffer& buffer, int channels, float quality);
// MPEG-1 Layer III through libmp3lame, with the encoder-delay tag for gapless playback.
bool writeMp3(const std::string& file, const Buffer& buffer, int kbps);

}  // namespace audio
