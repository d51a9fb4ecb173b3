#pragma once

// Shared helpers of the audio tests: sound files made on the spot (sine tones as
// WAV, OGG and FLAC through SFML, MP3 through the LAME encoder).

#include "app/Assets.hpp"
#include "support/Files.hpp"
#include "support/TempFolder.hpp"

#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/System/Time.hpp>

#include <lame/lame.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace audiotest {

namespace fs = std::filesystem;

using testsupport::readText;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeText;
using ScopedCwd = testsupport::WorkingDir;

// What loading the sound manager writes when no sound file is there: one
// line per effect, then one per track.
inline const char* const kMissingSoundLines = "Failed to load sound: menu_click.wav\n"
                                              "Failed to load sound: dialogue_blip.wav\n"
                                              "Failed to load sound: pickup.wav\n"
                                              "Failed to load sound: hurt.wav\n"
                                              "Failed to load sound: death.wav\n"
                                              "Failed to load sound: attack.wav\n"
                                              "Failed to load sound: enemy_hit.wav\n"
                                              "Failed to load sound: win.wav\n"
                                              "Failed to load sound: dash.ogg\n"
                                              "Failed to load sound: hop.ogg\n"
                                              "Failed to load sound: shotgun.wav\n"
                                              "Failed to load sound: refuse.wav\n"
                                              "Failed to load sound: slime_shot.wav\n"
                                              "Failed to load sound: boss_defeated.wav\n"
                                              "Failed to load music\n"
                                              "Failed to load main menu music\n"
                                              "Failed to load desert music\n"
                                              "Failed to load cave music\n"
                                              "Failed to load npc dialogue audio\n";

// Interleaved 16-bit tone: channel c sounds at frequency * (1 + c / 2), so
// swapped channels show up.
inline std::vector<std::int16_t> makeTone(std::size_t frames, unsigned channels, unsigned rate,
                                          double frequency = 440.0, double amplitude = 0.5) {
    const double pi = 3.14159265358979323846;
    std::vector<std::int16_t> samples(frames * channels);
    for (std::size_t f = 0; f < frames; ++f)
        for (unsigned c = 0; c < channels; ++c) {
            const double hz = frequency * (1.0 + c / 2.0);
            samples[f * channels + c] = static_cast<std::int16_t>(
                std::lround(amplitude * 32767.0 * std::sin(2.0 * pi * hz * f / rate)));
        }
    return samples;
}

// WAV, OGG or FLAC, chosen by the file's extension.
inline bool writeSoundFile(const fs::path& file, const std::vector<std::int16_t>& samples,
                           unsigned channels, unsigned rate) {
    fs::create_directories(file.parent_path());
    sf::OutputSoundFile out;
    if (!out.openFromFile(file.string(), rate, channels)) return false;
    out.write(samples.data(), samples.size());
    return true;
}

// Constant-bit-rate MP3 with a LAME info frame (which carries the encoder
// delay and padding, so a gapless decoder gives back exactly the input
// length). With id3Padding > 0 the file starts with an ID3v2 tag of that
// many padding bytes.
inline bool writeMp3(const fs::path& file, const std::vector<std::int16_t>& samples,
                     unsigned channels, unsigned rate, unsigned id3Padding = 0) {
    lame_global_flags* lame = lame_init();
    if (!lame) return false;
    lame_set_num_channels(lame, static_cast<int>(channels));
    lame_set_in_samplerate(lame, static_cast<int>(rate));
    lame_set_out_samplerate(lame, static_cast<int>(rate));
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }

    const std::size_t frames = samples.size() / channels;
    std::vector<unsigned char> mp3(frames * 5 / 4 + 7200 + 16384);
    std::vector<short> pcm(samples.begin(), samples.end());
    int used = channels == 2
                   ? lame_encode_buffer_interleaved(lame, pcm.data(), static_cast<int>(frames),
                                                    mp3.data(), static_cast<int>(mp3.size()))
                   : lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(frames),
                                        mp3.data(), static_cast<int>(mp3.size()));
    if (used < 0) {
        lame_close(lame);
        return false;
    }
    const int flushed =
        lame_encode_flush(lame, mp3.data() + used, static_cast<int>(mp3.size()) - used);
    if (flushed < 0) {
        lame_close(lame);
        return false;
    }
    mp3.resize(static_cast<std::size_t>(used + flushed));

    // The info frame at the start was a placeholder until the end was known.
    unsigned char tag[2880];
    const std::size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    lame_close(lame);
    if (tagSize > 0 && tagSize <= mp3.size()) std::copy(tag, tag + tagSize, mp3.begin());

    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (id3Padding > 0) {
        const unsigned char header[10] = {'I',
                                          'D',
                                          '3',
                                          3,
                                          0,
                                          0,
                                          static_cast<unsigned char>((id3Padding >> 21) & 0x7F),
                                          static_cast<unsigned char>((id3Padding >> 14) & 0x7F),
                                          static_cast<unsigned char>((id3Padding >> 7) & 0x7F),
                                          static_cast<unsigned char>(id3Padding & 0x7F)};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        const std::vector<char> padding(id3Padding, '\0');
        out.write(padding.data(), static_cast<std::streamsize>(padding.size()));
    }
    out.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
    return static_cast<bool>(out);
}

// Every effect and track the sound manager opens, under <root>/assets/sounds.
// Effects last one second, tracks two; the tracks are stereo except the
// title music. Names listed in `skip` are left out.
inline void writeGameSounds(const fs::path& root, const std::vector<std::string>& skip = {}) {
    const fs::path sounds = root / assets::kFolder / assets::kSoundsFolder;
    const unsigned rate = 22050;
    auto wanted = [&](const std::string& name) {
        for (const std::string& s : skip)
            if (s == name) return false;
        return true;
    };
    const std::vector<std::int16_t> effect = makeTone(rate, 1, rate, 880.0, 0.3);
    for (const char* name : assets::kEffectFiles)
        if (wanted(name)) {
            ASSERT_TRUE(writeSoundFile(sounds / name, effect, 1, rate)) << name;
        }

    const std::vector<std::int16_t> track = makeTone(2 * rate, 2, rate, 330.0, 0.4);
    for (const char* name : {assets::kFieldsMusic, assets::kDesertMusic, assets::kCaveMusic})
        if (wanted(name)) {
            ASSERT_TRUE(writeSoundFile(sounds / name, track, 2, rate)) << name;
        }
    if (wanted(assets::kNpcVoice)) {
        ASSERT_TRUE(writeMp3(sounds / assets::kNpcVoice, track, 2, rate));
    }
    // The title music is a plain 330 Hz tone in mono, which a recording of
    // the output can be checked against.
    if (wanted(assets::kTitleMusic)) {
        ASSERT_TRUE(writeMp3(sounds / assets::kTitleMusic, makeTone(2 * rate, 1, rate, 330.0, 0.4),
                             1, rate));
    }
}

// SFML 2.5 turns a playing offset into a sample position without rounding
// to whole frames; an odd position in a stereo stream later makes it queue
// a buffer with half a frame, which OpenAL refuses, and the loop breaks.
// The game never seeks by time; tests that do pick a time that maps onto a
// whole frame.
inline sf::Time frameAlignedOffset(sf::Time wanted, unsigned rate, unsigned channels) {
    for (sf::Int64 us = wanted.asMicroseconds();; ++us) {
        const sf::Time t = sf::microseconds(us);
        const auto sample = static_cast<sf::Uint64>(t.asSeconds() * rate * channels);
        if (sample % channels == 0 &&
            sample / channels == static_cast<sf::Uint64>(std::ceil(wanted.asSeconds() * rate)))
            return t;
        if (us > wanted.asMicroseconds() + 1000000 / rate * 4) return wanted;
    }
}

// Polls until `condition` holds or `limit` has passed; the result tells
// which. Used to wait for streamed audio to move on, never to judge speed.
inline bool waitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        sf::sleep(sf::milliseconds(10));
    }
    return true;
}

}  // namespace audiotest
