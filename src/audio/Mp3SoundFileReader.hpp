#pragma once

#include <SFML/Audio/SoundFileReader.hpp>
#include <SFML/Config.hpp>

struct mpg123_handle_struct;

// Lets sf::Music, sf::SoundBuffer and sf::InputSoundFile open MP3 files,
// which SFML cannot decode itself. Decoding goes through libmpg123 with
// gapless decoding, so the reported length and every seek are exact to the
// sample. Output is always 16-bit signed, interleaved, at the file's own
// rate and channel count.
//
// read() hands out exactly the announced number of samples (a damaged file
// is padded with silence or cut), because sf::Music only loops when the
// stream ends exactly where the announced length says.
//
// Call registerOnce() before the first MP3 is opened.
class Mp3SoundFileReader : public sf::SoundFileReader {
public:
    // Adds this reader to SFML's sound file factory. Safe to call any number
    // of times; returns true only for the call that actually registered it.
    static bool registerOnce();
    static bool isRegistered();

    // True when the stream starts like an MP3 file: ID3v2 tags (skipped),
    // then an MPEG audio frame header, followed by a second matching header
    // when the file is long enough to hold one.
    static bool check(sf::InputStream& stream);

    Mp3SoundFileReader();
    ~Mp3SoundFileReader() override;
    Mp3SoundFileReader(const Mp3SoundFileReader&) = delete;
    Mp3SoundFileReader& operator=(const Mp3SoundFileReader&) = delete;

    bool open(sf::InputStream& stream, Info& info) override;
    // sampleOffset counts interleaved samples (frames x channels).
    void seek(sf::Uint64 sampleOffset) override;
    sf::Uint64 read(sf::Int16* samples, sf::Uint64 maxCount) override;

private:
    void close();

    mpg123_handle_struct* handle = nullptr;
    unsigned channelCount = 0;
    sf::Uint64 sampleCount = 0;  // interleaved samples announced by open()
    sf::Uint64 position = 0;     // interleaved samples handed out so far
};
