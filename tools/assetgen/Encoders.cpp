/*
 * Encodes a float sample buffer as WAV, Ogg Vorbis or MP3. Each writer collects the complete file
 * in a byte vector and hands it to save at the end, so an encoder that fails midway leaves the
 * target file untouched. The WAV header is put together by hand, while the other two feed the
 * samples to their library in chunks and then drain what it still holds. All of them read both the
 * left and the right channel; for one channel, WAV and Ogg average the two.
 */
#include "Encoders.hpp"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

namespace audio {
namespace {

std::int16_t toPcm(float v) {
    // Samples outside -1 to 1 are clamped, since the cast would otherwise wrap loud peaks round to
    // the opposite sign. 1.5 becomes 32767 and -1 becomes -32767.
    float c = std::max(-1.f, std::min(1.f, v));
    return static_cast<std::int16_t>(std::lround(c * 32767.f));
}

// RIFF numbers are little-endian whatever the host: 0x1234 is stored as 34 12.
void put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
}

// Copies exactly four characters and no terminator, so the tag must be at least four long.
void putTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

bool save(const std::string& file, const std::vector<unsigned char>& bytes) {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    // One test covers both steps, because a stream that failed to open stays failed through the
    // write.
    if (!f) std::cerr << "zarvi-assetgen: cannot write " << file << "\n";
    return static_cast<bool>(f);
}

}  // namespace

bool writeWav(const std::string& file, const Buffer& buffer, int channels) {
    const std::uint32_t frames = static_cast<std::uint32_t>(buffer.frames());
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2u;
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes + 1);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte chunk header: 4 bytes for WAVE, 24 for the fmt chunk
    // and 8 for the data header make 36. 1000 mono frames give 2000 data bytes and a size of 2036.
    put32(out, 36 + dataBytes + (dataBytes & 1u));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, kRate);
    put32(out, kRate * static_cast<std::uint32_t>(channels) * 2u);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        if (channels == 1) {
            put16(out,
                  static_cast<std::uint16_t>(toPcm(0.5f * (buffer.left[i] + buffer.right[i]))));
        } else {
            put16(out, static_cast<std::uint16_t>(toPcm(buffer.left[i])));
            put16(out, static_cast<std::uint16_t>(toPcm(buffer.right[i])));
        }
    }
    if (dataBytes & 1u) out.push_back(0);
    return save(file, out);
}

bool writeOgg(const std::string& file, const Buffer& buffer, int channels, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, kRate, quality) != 0) {
        std::cerr << "zarvi-assetgen: the Vorbis encoder refused its settings for " << file << "\n";
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Zarvi");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x5a617276);  // fixed serial number: same bytes every run

    std::vector<unsigned char> out;
    ogg_page og;
    ogg_packet op;
    // Pageout yields a page only once enough packets have gathered, while flush forces out
    // whatever is waiting. Both return 0 when there is nothing to take.
    auto flushPages = [&](bool force) {
        while (true) {
            int r = force ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og);
            if (r == 0) break;
            out.insert(out.end(), og.header, og.header + og.header_len);
            out.insert(out.end(), og.body, og.body + og.body_len);
        }
    };
    {
        ogg_packet header, comm, code;
        vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &comm);
        ogg_stream_packetin(&os, &code);
        // Vorbis audio has to begin on a fresh page, so the three header packets are forced out
        // first.
        flushPages(true);
    }
    const std::size_t frames = buffer.frames();
    const std::size_t chunk = 4096;
    bool eos = false;
    // The end takes a pass of its own: 9000 frames go in as 4096, 4096 and 808, and a fourth pass
    // with n = 0 closes the stream. An empty buffer goes straight to that pass.
    for (std::size_t pos = 0; !eos;) {
        std::size_t n = std::min(chunk, frames - pos);
        if (n == 0) {
            // Submitting zero samples tells the encoder that the input is over, so that it marks
            // the last packet as the end of the stream.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** in = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                if (channels == 1) {
                    in[0][i] = 0.5f * (buffer.left[pos + i] + buffer.right[pos + i]);
                } else {
                    in[0][i] = buffer.left[pos + i];
                    in[1][i] = buffer.right[pos + i];
                }
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        // One chunk may complete several blocks or none, so blocks are drawn until the encoder
        // asks for more input.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                flushPages(false);
                if (ogg_page_eos(&og)) eos = true;
            }
        }
        if (n == 0) {
            flushPages(true);
            eos = true;
        }
    }
    // The states are cleared in reverse order of setup; the info struct goes last because the
    // encoder state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return save(file, out);
}

bool writeMp3(const std::string& file, const Buffer& buffer, int kbps) {
    lame_global_flags* gf = lame_init();
    if (!gf) return false;
    lame_set_in_samplerate(gf, kRate);
    lame_set_out_samplerate(gf, kRate);
    lame_set_num_channels(gf, 2);
    lame_set_mode(gf, JOINT_STEREO);
    lame_set_brate(gf, kbps);
    lame_set_VBR(gf, vbr_off);
    lame_set_quality(gf, 2);
    lame_set_bWriteVbrTag(gf, 1);  // Info tag with encoder delay and padding
    if (lame_init_params(gf) < 0) {
        std::cerr << "zarvi-assetgen: the MP3 encoder refused its settings for " << file << "\n";
        lame_close(gf);
        return false;
    }
    const std::size_t frames = buffer.frames();
    std::vector<unsigned char> out;
    // This is LAME's documented worst case for one call, 1.25 times the samples plus 7200 bytes,
    // here 17440. A larger chunk needs a larger buffer.
    std::vector<unsigned char> mp3(static_cast<std::size_t>(1.25 * 8192 + 7200));
    const std::size_t chunk = 8192;
    for (std::size_t pos = 0; pos < frames; pos += chunk) {
        int n = static_cast<int>(std::min(chunk, frames - pos));
        int written =
            lame_encode_buffer_ieee_float(gf, buffer.left.data() + pos, buffer.right.data() + pos,
                                          n, mp3.data(), static_cast<int>(mp3.size()));
        if (written < 0) {
            lame_close(gf);
            return false;
        }
        out.insert(out.end(), mp3.begin(), mp3.begin() + written);
    }
    // The encoder holds back samples between calls; without the flush the end of the sound would
    // be missing.
    int written = lame_encode_flush(gf, mp3.data(), static_cast<int>(mp3.size()));
    if (written > 0) out.insert(out.end(), mp3.begin(), mp3.begin() + written);
    // The first frame of the stream is reserved for the tag; fill it in.
    std::vector<unsigned char> tag(4096);
    // The tag can be fetched only after the flush, when the totals are final, and before
    // lame_close frees the encoder. It replaces bytes already at the front, so the stream keeps
    // its length.
    std::size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= out.size())
        std::copy(tag.begin(), tag.begin() + static_cast<long>(tagSize), out.begin());
    lame_close(gf);
    return save(file, out);
}

}  // namespace audio
