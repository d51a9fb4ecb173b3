/*
 * Checks MP3 decoding end to end: synthetic tones are encoded into a temporary folder, opened
 * through SFML's own classes, and compared with the source samples or with a second decode of the
 * same file. SFML finds readers through a process-wide registry, so tests that open an MP3
 * register the reader first and do not rely on another test having run. Damaged and foreign files
 * cover the check that tells MP3 streams from others, and the rule that the announced sample count
 * equals the delivered one.
 */
#include "audio/Mp3SoundFileReader.hpp"

#include "AudioTestSupport.hpp"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Music.hpp>
#include <SFML/System/FileInputStream.hpp>
#include <SFML/System/MemoryInputStream.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace audiotest;

namespace {

// The frame count of a case is seconds times rate, 2.5 * 44100 = 110250 for the first one. Names
// become part of the test names, so they must be unique and use only letters, digits and
// underscores.
struct Mp3Case {
    const char* name;
    unsigned channels;
    unsigned rate;
    double seconds;
    unsigned id3Padding;
};

std::ostream& operator<<(std::ostream& out, const Mp3Case& c) { return out << c.name; }

const Mp3Case kMp3Cases[] = {
    {"mono_44k", 1, 44100, 2.5, 0},
    {"stereo_44k", 2, 44100, 3.0, 0},
    {"stereo_22k_id3", 2, 22050, 2.0, 300},  // MPEG-2 frames behind a tag
    {"mono_48k", 1, 48000, 2.2, 0},
};

// Reads from the current position, so a full result needs a freshly opened file. The sample count
// covers all channels together, and the final resize keeps a short read visible as a size that
// differs from the announced count.
std::vector<std::int16_t> readAll(sf::InputSoundFile& file) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(file.getSampleCount()));
    const sf::Uint64 got = file.read(samples.data(), samples.size());
    samples.resize(static_cast<std::size_t>(got));
    return samples;
}

// Largest difference between two stretches of samples.
int maxDifference(const std::int16_t* a, const std::int16_t* b, std::size_t count) {
    int worst = 0;
    for (std::size_t i = 0; i < count; ++i)
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

// Signal-to-noise ratio in decibels of `decoded` against `original`, both
// interleaved the same way, over their common length minus the edges.
double snrDb(const std::vector<std::int16_t>& original, const std::vector<std::int16_t>& decoded,
             std::size_t skip) {
    const std::size_t count = std::min(original.size(), decoded.size());
    double signal = 0.0;
    double noise = 0.0;
    // Leaves out skip values at both ends. Written as a sum because count - skip would wrap around
    // for an unsigned count smaller than skip; here the loop simply does not run, signal stays 0
    // and the result is minus infinity, which fails a minimum check.
    for (std::size_t i = skip; i + skip < count; ++i) {
        const double d = double(decoded[i]) - double(original[i]);
        signal += double(original[i]) * original[i];
        noise += d * d;
    }
    // The floor of 1.0 avoids a division by zero for identical data. A signal power 100 times the
    // noise power gives 10 * log10(100) = 20 dB.
    return 10.0 * std::log10(signal / std::max(noise, 1.0));
}

class Mp3Files : public ::testing::TestWithParam<Mp3Case> {
protected:
    void SetUp() override {
        Mp3SoundFileReader::registerOnce();
        const Mp3Case& c = GetParam();
        frames = static_cast<std::size_t>(c.seconds * c.rate);
        original = makeTone(frames, c.channels, c.rate);
        file = folder / (std::string(c.name) + ".mp3");
        ASSERT_TRUE(writeMp3(file, original, c.channels, c.rate, c.id3Padding));
    }

    TempDir folder;
    std::size_t frames = 0;
    std::vector<std::int16_t> original;
    fs::path file;
};

TEST_P(Mp3Files, ReportsExactFormatAndLength) {
    const Mp3Case& c = GetParam();
    sf::InputSoundFile input;
    ASSERT_TRUE(input.openFromFile(file.string()));
    EXPECT_EQ(input.getChannelCount(), c.channels);
    EXPECT_EQ(input.getSampleRate(), c.rate);
    ASSERT_EQ(input.getSampleCount() % c.channels, 0u);

    // Gapless decoding removes the encoder's delay and padding.
    const double decodedFrames = double(input.getSampleCount()) / c.channels;
    // One millisecond is 44 frames at 44.1 kHz, while a single MPEG-1 Layer III frame holds 1152
    // samples per channel, so even one MP3 frame left untrimmed would fail.
    EXPECT_NEAR(decodedFrames, double(frames), c.rate * 0.001);

    // The reader delivers exactly what it announced, aligned with the input.
    const std::vector<std::int16_t> decoded = readAll(input);
    EXPECT_EQ(decoded.size(), input.getSampleCount());
    // The skip counts interleaved values, hence the factor for channels. A shift of several
    // samples would count as noise and lower the ratio.
    EXPECT_GT(snrDb(original, decoded, 2048 * c.channels), 20.0);
}

TEST_P(Mp3Files, SeeksToTheSameSamplesAsDecodingFromTheStart) {
    const Mp3Case& c = GetParam();
    sf::InputSoundFile reference;
    ASSERT_TRUE(reference.openFromFile(file.string()));
    const std::vector<std::int16_t> all = readAll(reference);
    ASSERT_GT(all.size(), 0u);

    const std::size_t chunk = 4096 * c.channels;
    for (double fraction : {0.5, 0.137, 0.0, 0.9}) {
        SCOPED_TRACE(fraction);
        // Subtracting the 4096 frames of a chunk keeps the read inside the file even for 0.9. With
        // 110250 mono frames, 0.137 gives 106154 * 0.137, cut to 14543, which is 12 MP3 frames of
        // 1152 plus 719: a target inside an MP3 frame, not on its border.
        const std::size_t frame =
            static_cast<std::size_t>(fraction * (all.size() / c.channels - 4096));
        sf::InputSoundFile input;
        ASSERT_TRUE(input.openFromFile(file.string()));
        input.seek(static_cast<sf::Uint64>(frame) * c.channels);
        std::vector<std::int16_t> part(chunk);
        ASSERT_EQ(input.read(part.data(), part.size()), part.size());
        // A seek that lands even one sample off a 440 Hz tone differs by
        // about a thousand; decoder warm-up after a seek by a unit or two.
        EXPECT_LE(maxDifference(part.data(), all.data() + frame * c.channels, chunk), 8);
    }

    // Seeking back after reading to the end, as a looping stream does.
    sf::InputSoundFile input;
    ASSERT_TRUE(input.openFromFile(file.string()));
    readAll(input);
    input.seek(0);
    std::vector<std::int16_t> again(chunk);
    ASSERT_EQ(input.read(again.data(), again.size()), again.size());
    EXPECT_LE(maxDifference(again.data(), all.data(), chunk), 8);
}

TEST_P(Mp3Files, ReadsInSmallPiecesLikeInOne) {
    const Mp3Case& c = GetParam();
    sf::InputSoundFile whole;
    ASSERT_TRUE(whole.openFromFile(file.string()));
    const std::vector<std::int16_t> all = readAll(whole);

    sf::InputSoundFile pieces;
    ASSERT_TRUE(pieces.openFromFile(file.string()));
    std::vector<std::int16_t> joined;
    // 999 is neither a multiple nor a divisor of an MP3 frame's 1152 or 576 samples, so reads fall
    // across frame borders.
    std::vector<std::int16_t> buffer(999 * c.channels);
    for (;;) {
        const sf::Uint64 got = pieces.read(buffer.data(), buffer.size());
        if (got == 0) break;
        joined.insert(joined.end(), buffer.begin(),
                      buffer.begin() + static_cast<std::ptrdiff_t>(got));
    }
    EXPECT_EQ(joined, all);
}

TEST_P(Mp3Files, OpensFromMemoryLikeFromAFile) {
    const Mp3Case& c = GetParam();
    const std::string bytes = readText(file);
    sf::InputSoundFile fromMemory;
    // SFML keeps the pointer and does not copy the data, so bytes has to outlive fromMemory.
    // Declared first, it is destroyed last.
    ASSERT_TRUE(fromMemory.openFromMemory(bytes.data(), bytes.size()));
    sf::InputSoundFile fromFile;
    ASSERT_TRUE(fromFile.openFromFile(file.string()));
    EXPECT_EQ(fromMemory.getChannelCount(), c.channels);
    EXPECT_EQ(fromMemory.getSampleCount(), fromFile.getSampleCount());
    EXPECT_EQ(readAll(fromMemory), readAll(fromFile));
}

TEST_P(Mp3Files, OpensAsMusicWithTheRightDuration) {
    const Mp3Case& c = GetParam();
    sf::Music music;
    ASSERT_TRUE(music.openFromFile(file.string()));
    EXPECT_EQ(music.getChannelCount(), c.channels);
    EXPECT_EQ(music.getSampleRate(), c.rate);
    EXPECT_NEAR(music.getDuration().asSeconds(), c.seconds, 0.002);
}

INSTANTIATE_TEST_SUITE_P(Formats, Mp3Files, ::testing::ValuesIn(kMp3Cases),
                         [](const ::testing::TestParamInfo<Mp3Case>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// sf::Music loops only when the stream ends exactly at its announced
// length, so a cut-off file must loop as well as an intact one.
class Mp3Looping : public ::testing::TestWithParam<bool> {};

TEST_P(Mp3Looping, TrackPlaysOnPastItsEnd) {
    const bool truncated = GetParam();
    Mp3SoundFileReader::registerOnce();
    TempDir folder;
    const unsigned rate = 22050;
    const fs::path file = folder / "loop.mp3";
    ASSERT_TRUE(writeMp3(file, makeTone(rate * 2, 2, rate), 2, rate));
    if (truncated) {
        const std::string bytes = readText(file);
        writeText(file, bytes.substr(0, bytes.size() * 3 / 4 + 55));
    }

    sf::Music music;
    ASSERT_TRUE(music.openFromFile(file.string()));
    music.setLoop(true);
    music.setVolume(0.f);
    music.play();
    const sf::Time nearEnd =
        frameAlignedOffset(music.getDuration() - sf::milliseconds(300), rate, 2);
    music.setPlayingOffset(nearEnd);
    // The offset must first be seen at or beyond nearEnd. Only then does a later, smaller offset
    // prove that playback wrapped around.
    ASSERT_TRUE(waitFor([&] { return music.getPlayingOffset() >= nearEnd; }));

    // Once past the end the stream seeks back to the start and goes on.
    EXPECT_TRUE(waitFor([&] {
        // The lower bound rejects a stream that sits at zero; it has to have played 100 ms of the
        // new round.
        const sf::Time offset = music.getPlayingOffset();
        return offset > sf::milliseconds(100) && offset < nearEnd;
    })) << "offset stayed at "
        << music.getPlayingOffset().asSeconds();
    EXPECT_EQ(music.getStatus(), sf::SoundSource::Playing);

    // Seeking anywhere while playing works as well.
    music.setPlayingOffset(frameAlignedOffset(sf::milliseconds(700), rate, 2));
    EXPECT_GE(music.getPlayingOffset(), sf::milliseconds(700));
    EXPECT_LT(music.getPlayingOffset(), nearEnd);
    music.stop();
}

INSTANTIATE_TEST_SUITE_P(Files, Mp3Looping, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& testInfo) {
                             return std::string(testInfo.param ? "truncated" : "intact");
                         });

TEST(Mp3Check, TellsMp3FromOtherSoundFiles) {
    TempDir folder;
    const unsigned rate = 44100;
    const std::vector<std::int16_t> tone = makeTone(rate / 2, 2, rate);
    ASSERT_TRUE(writeMp3(folder / "plain.mp3", tone, 2, rate));
    ASSERT_TRUE(writeMp3(folder / "tagged.mp3", tone, 2, rate, 1000));
    ASSERT_TRUE(writeSoundFile(folder / "tone.wav", tone, 2, rate));
    ASSERT_TRUE(writeSoundFile(folder / "tone.ogg", tone, 2, rate));
    ASSERT_TRUE(writeSoundFile(folder / "tone.flac", tone, 2, rate));

    const std::string mp3 = readText(folder / "plain.mp3");
    const std::string flac = readText(folder / "tone.flac");
    // The length 10 is given because the literal contains zero bytes, at which a plain C string
    // would end. The last header byte announces four bytes of tag body, appended here as zeros, so
    // the FLAC data starts right behind the tag.
    const std::string id3 =
        std::string("ID3\x03\x00\x00\x00\x00\x00\x04", 10) + std::string(4, '\0');
    // A lone sync pattern followed by noise is not an MP3.
    const std::string falseSync = mp3.substr(0, 4) + std::string(2000, '\x55');
    writeText(folder / "tagged.flac", id3 + flac);
    writeText(folder / "false_sync.bin", falseSync);
    writeText(folder / "empty.bin", "");
    writeText(folder / "short.bin", "\xFF\xFB");
    writeText(folder / "text.txt", "music_volume=35\n");
    // The frame length is 144 * 128000 / 44100 = 417.96, cut to 417 bytes. The file ends right
    // after its only frame, and that end is accepted in place of a second header, unlike the noise
    // in false_sync.bin.
    writeText(folder / "one_frame.mp3", mp3.substr(0, 417));  // 128 kbit/s at 44.1 kHz

    struct Case {
        const char* file;
        bool isMp3;
    };
    const Case cases[] = {
        {"plain.mp3", true},    {"tagged.mp3", true},      {"one_frame.mp3", true},
        {"tone.wav", false},    {"tone.ogg", false},       {"tone.flac", false},
        {"tagged.flac", false}, {"false_sync.bin", false}, {"empty.bin", false},
        {"short.bin", false},   {"text.txt", false},
    };
    for (const Case& c : cases) {
        sf::FileInputStream stream;
        ASSERT_TRUE(stream.open((folder / c.file).string())) << c.file;
        EXPECT_EQ(Mp3SoundFileReader::check(stream), c.isMp3) << c.file;
    }
}

TEST(Mp3Check, OtherFormatsStillOpenWithTheirOwnReaders) {
    // SFML takes the first registered reader whose check accepts the stream, so a too generous MP3
    // check would show here as a failed open or a wrong format.
    Mp3SoundFileReader::registerOnce();
    TempDir folder;
    const unsigned rate = 32000;
    const std::vector<std::int16_t> tone = makeTone(rate, 2, rate);
    for (const char* name : {"tone.wav", "tone.ogg", "tone.flac"}) {
        ASSERT_TRUE(writeSoundFile(folder / name, tone, 2, rate)) << name;
        sf::InputSoundFile input;
        ASSERT_TRUE(input.openFromFile((folder / name).string())) << name;
        EXPECT_EQ(input.getChannelCount(), 2u) << name;
        EXPECT_EQ(input.getSampleRate(), rate) << name;
        EXPECT_EQ(input.getSampleCount(), tone.size()) << name;
    }
}

TEST(Mp3Registration, HappensOnce) {
    // The result is not tested: it depends on whether an earlier test in the same process
    // registered the reader already.
    Mp3SoundFileReader::registerOnce();
    EXPECT_TRUE(Mp3SoundFileReader::isRegistered());
    EXPECT_FALSE(Mp3SoundFileReader::registerOnce());
    EXPECT_FALSE(Mp3SoundFileReader::registerOnce());

    TempDir folder;
    ASSERT_TRUE(writeMp3(folder / "a.mp3", makeTone(22050, 1, 22050), 1, 22050));
    sf::InputSoundFile input;
    EXPECT_TRUE(input.openFromFile((folder / "a.mp3").string()));
}

TEST(Mp3Damaged, TruncatedAndBrokenFilesFailOrReadSafely) {
    Mp3SoundFileReader::registerOnce();
    TempDir folder;
    const unsigned rate = 44100;
    ASSERT_TRUE(writeMp3(folder / "full.mp3", makeTone(rate * 2, 2, rate), 2, rate));
    const std::string full = readText(folder / "full.mp3");

    // Cut in the middle of a frame: opens, yields about half the audio, and
    // exactly as many samples as announced.
    writeText(folder / "half.mp3", full.substr(0, full.size() / 2 + 77));
    sf::InputSoundFile half;
    ASSERT_TRUE(half.openFromFile((folder / "half.mp3").string()));
    const std::vector<std::int16_t> halfSamples = readAll(half);
    EXPECT_EQ(halfSamples.size(), half.getSampleCount());
    EXPECT_NEAR(double(halfSamples.size()) / 2 / rate, 1.0, 0.1);

    // Valid frame headers, garbage inside.
    std::string scrambled = full;
    // XOR with a non-zero constant changes each byte it touches. The first 600 bytes stay as they
    // were, so the file still begins like an MP3.
    for (std::size_t i = 600; i < scrambled.size(); i += 7)
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
    writeText(folder / "scrambled.mp3", scrambled);
    sf::InputSoundFile broken;
    // Refusing the file is as good as opening it. Once open, though, the reader must deliver what
    // it announced and survive a seek to the middle.
    if (broken.openFromFile((folder / "scrambled.mp3").string())) {
        const std::vector<std::int16_t> samples = readAll(broken);
        EXPECT_EQ(samples.size(), broken.getSampleCount());
        broken.seek(broken.getSampleCount() / 2);
    }

    // Only the header survives.
    writeText(folder / "stub.mp3", full.substr(0, 4));
    sf::InputSoundFile stub;
    if (stub.openFromFile((folder / "stub.mp3").string())) {
        EXPECT_EQ(readAll(stub).size(), stub.getSampleCount());
    }
}

}  // namespace
