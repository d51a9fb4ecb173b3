#include "audio/Mp3SoundFileReader.hpp"

#include <SFML/Audio/SoundFileFactory.hpp>
#include <SFML/System/InputStream.hpp>

#include <mpg123.h>

#include <algorithm>
#include <cstdio>

namespace {

bool gRegistered = false;

// libmpg123 from 1.27 on sets itself up; older versions need mpg123_init
// once per process. Calling it on a newer library is harmless.
void ensureDecoderLibrary() {
    static const int result = mpg123_init();
    (void)result;
}

// I/O callbacks: libmpg123 reads through SFML's stream, so files, memory and
// custom streams all work the same.
mpg123_ssize_t readFromStream(void* handle, void* buffer, size_t count) {
    auto* stream = static_cast<sf::InputStream*>(handle);
    const sf::Int64 got = stream->read(buffer, static_cast<sf::Int64>(count));
    return got < 0 ? -1 : static_cast<mpg123_ssize_t>(got);
}

off_t seekInStream(void* handle, off_t offset, int whence) {
    auto* stream = static_cast<sf::InputStream*>(handle);
    sf::Int64 base = 0;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = stream->tell(); break;
    case SEEK_END: base = stream->getSize(); break;
    default: return -1;
    }
    if (base < 0) return -1;
    const sf::Int64 target = base + static_cast<sf::Int64>(offset);
    if (target < 0) return -1;
    const sf::Int64 reached = stream->seek(target);
    return reached < 0 ? -1 : static_cast<off_t>(reached);
}

struct FrameHeader {
    int version = 0;  // 3 = MPEG-1, 2 = MPEG-2, 0 = MPEG-2.5
    int layer = 0;    // 1, 2 or 3
    int sampleRateIndex = 0;
    long length = 0;  // bytes of the whole frame; 0 for free-format frames
};

bool parseFrameHeader(const unsigned char* b, FrameHeader& out) {
    if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return false;
    const int versionBits = (b[1] >> 3) & 0x3;
    const int layerBits = (b[1] >> 1) & 0x3;
    const int bitrateIndex = (b[2] >> 4) & 0xF;
    const int rateIndex = (b[2] >> 2) & 0x3;
    const int padding = (b[2] >> 1) & 0x1;
    const int emphasis = b[3] & 0x3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 15 || rateIndex == 3 || emphasis == 2)
        return false;

    static const int kBitrates[2][3][15] = {
        // MPEG-1: layer I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG-2 and 2.5: layer I, II, III
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const long kRates[3] = {44100, 48000, 32000};

    out.version = versionBits;
    out.layer = 4 - layerBits;
    out.sampleRateIndex = rateIndex;
    const bool mpeg1 = versionBits == 3;
    long rate = kRates[rateIndex];
    if (versionBits == 2) rate /= 2;
    else if (versionBits == 0) rate /= 4;
    const long bitrate = 1000L * kBitrates[mpeg1 ? 0 : 1][out.layer - 1][bitrateIndex];
    if (bitrate == 0) out.length = 0;
    else if (out.layer == 1) out.length = (12 * bitrate / rate + padding) * 4;
    else if (out.layer == 3 && !mpeg1) out.length = 72 * bitrate / rate + padding;
    else out.length = 144 * bitrate / rate + padding;
    return true;
}

bool readAt(sf::InputStream& stream, sf::Int64 position, unsigned char* buffer, sf::Int64 count,
            sf::Int64& got) {
    const sf::Int64 reached = stream.seek(position);
    if (reached < 0) return false;
    if (reached != position) {
        got = 0;  // past the end of the stream
        return true;
    }
    got = stream.read(buffer, count);
    return got >= 0;
}

}  // namespace

bool Mp3SoundFileReader::registerOnce() {
    if (gRegistered) return false;
    ensureDecoderLibrary();
    sf::SoundFileFactory::registerReader<Mp3SoundFileReader>();
    gRegistered = true;
    return true;
}

bool Mp3SoundFileReader::isRegistered() { return gRegistered; }

bool Mp3SoundFileReader::check(sf::InputStream& stream) {
    unsigned char bytes[10];
    sf::Int64 got = 0;
    sf::Int64 position = 0;

    // Skip ID3v2 tags (a file may carry more than one).
    for (int tags = 0; tags < 8; ++tags) {
        if (!readAt(stream, position, bytes, 10, got) || got < 10) break;
        if (bytes[0] != 'I' || bytes[1] != 'D' || bytes[2] != '3') break;
        if (bytes[3] == 0xFF || bytes[4] == 0xFF ||
            ((bytes[6] | bytes[7] | bytes[8] | bytes[9]) & 0x80) != 0)
            return false;
        const sf::Int64 size = (sf::Int64(bytes[6]) << 21) | (sf::Int64(bytes[7]) << 14) |
                               (sf::Int64(bytes[8]) << 7) | sf::Int64(bytes[9]);
        position += 10 + size + ((bytes[5] & 0x10) ? 10 : 0);
    }

    FrameHeader first;
    if (!readAt(stream, position, bytes, 4, got) || got < 4 || !parseFrameHeader(bytes, first))
        return false;
    if (first.length == 0) return true;  // free format: nothing more to compare against

    // A second frame right behind the first makes a chance match of the
    // sync pattern very unlikely. A file holding a single frame passes too.
    if (!readAt(stream, position + first.length, bytes, 4, got)) return false;
    if (got == 0) return true;
    FrameHeader second;
    return got == 4 && parseFrameHeader(bytes, second) && second.version == first.version &&
           second.layer == first.layer && second.sampleRateIndex == first.sampleRateIndex;
}

Mp3SoundFileReader::Mp3SoundFileReader() = default;

Mp3SoundFileReader::~Mp3SoundFileReader() { close(); }

void Mp3SoundFileReader::close() {
    if (handle) {
        mpg123_close(handle);
        mpg123_delete(handle);
        handle = nullptr;
    }
    channelCount = 0;
    sampleCount = 0;
    position = 0;
}

bool Mp3SoundFileReader::open(sf::InputStream& stream, Info& info) {
    close();
    ensureDecoderLibrary();

    int error = MPG123_OK;
    handle = mpg123_new(nullptr, &error);
    if (!handle) return false;

    // Gapless decoding drops the encoder's delay and padding, so lengths and
    // seek positions match the original audio. Quiet keeps the decoder off
    // the error stream.
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);

    // Only 16-bit signed output, at any rate the file may have.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    if (mpg123_replace_reader_handle(handle, &readFromStream, &seekInStream, nullptr) !=
            MPG123_OK ||
        mpg123_open_handle(handle, &stream) != MPG123_OK) {
        close();
        return false;
    }

    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        (channels != 1 && channels != 2) || encoding != MPG123_ENC_SIGNED_16) {
        close();
        return false;
    }
    // Keep this format for the whole file, even if later frames differ.
    mpg123_format_none(handle);
    mpg123_format(handle, rate, channels, MPG123_ENC_SIGNED_16);

    // A full scan gives the exact length and a complete seek index.
    mpg123_scan(handle);
    const off_t frames = mpg123_length(handle);
    if (frames < 0) {
        close();
        return false;
    }

    channelCount = static_cast<unsigned>(channels);
    info.channelCount = channelCount;
    info.sampleRate = static_cast<unsigned>(rate);
    sampleCount = static_cast<sf::Uint64>(frames) * channelCount;
    position = 0;
    info.sampleCount = sampleCount;
    return true;
}

void Mp3SoundFileReader::seek(sf::Uint64 sampleOffset) {
    if (!handle || channelCount == 0) return;
    const sf::Uint64 frame = std::min(sampleOffset, sampleCount) / channelCount;
    mpg123_seek(handle, static_cast<off_t>(frame), SEEK_SET);
    position = frame * channelCount;
}

sf::Uint64 Mp3SoundFileReader::read(sf::Int16* samples, sf::Uint64 maxCount) {
    if (!handle || position >= sampleCount) return 0;
    const sf::Uint64 count = std::min(maxCount, sampleCount - position);
    auto* out = reinterpret_cast<unsigned char*>(samples);
    const size_t wanted = static_cast<size_t>(count) * sizeof(sf::Int16);
    size_t total = 0;
    int idleRounds = 0;
    while (total < wanted) {
        size_t done = 0;
        const int result = mpg123_read(handle, out + total, wanted - total, &done);
        total += done;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            break;  // end of the data or a decoding error
        if (done == 0 && ++idleRounds > 4) break;
    }
    // The file ended before its announced length: fill in silence.
    std::fill(out + total, out + wanted, static_cast<unsigned char>(0));
    position += count;
    return count;
}
