/*
 * Builds sine-tone clips as complete WAV or Ogg Vorbis files in a string, so that sound tests need
 * no files on disk. Both formats start from the same float samples: the WAV side writes a 44-byte
 * header and 16-bit samples by hand, the Ogg side runs them through libvorbisenc and packs the
 * packets into pages with libogg.
 */
#include "ClipMaker.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <vector>

#include <vorbis/vorbisenc.h>

namespace inkvale::test {

namespace {

constexpr int RATE = 22050;

// The sample count is cut to a whole number: 0.05 s * 22050 = 1102.5 gives 1102 samples. The
// amplitude of 0.4 stays well inside -1 to 1, so the later 16-bit conversion can't overflow.
std::vector<float> tone(double seconds, double frequency) {
    const auto count = static_cast<std::size_t>(seconds * RATE);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / RATE;
        samples[i] = static_cast<float>(0.4 * std::sin(2.0 * std::numbers::pi * frequency * t));
    }
    return samples;
}

// Writes the lowest byte first, whatever the byte order of the machine, as RIFF needs. 22050 in 4
// bytes becomes 22 56 00 00 in hex.
void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFFU);
    }
}

void append(std::string& out, const unsigned char* data, long size) {
    out.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string ClipMaker::wavBytes(double seconds, double frequency) {
    const std::vector<float> samples = tone(seconds, frequency);
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36. With 1102 samples dataSize is 2204 and this field 2240.
    putLe(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, 1, 2);  // mono
    putLe(out, RATE, 4);
    putLe(out, RATE * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out += "data";
    putLe(out, dataSize, 4);
    for (const float s : samples) {
        const auto value = static_cast<std::int16_t>(std::lround(s * 32767.0F));
        putLe(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

std::string ClipMaker::oggBytes(double seconds, double frequency) {
    const std::vector<float> samples = tone(seconds, frequency);
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, RATE, 0.1F) != 0) {
        throw std::runtime_error("vorbis_encode_init_vbr refused mono 22050 Hz");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_page page;
    ogg_packet header;
    ogg_packet headerComment;
    ogg_packet headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing puts the three header packets out before any audio, since Vorbis in Ogg wants the
    // first audio packet to start on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        append(out, page.header, page.header_len);
        append(out, page.body, page.body_len);
    }

    // Samples go in a block at a time; a zero-length write marks the end.
    constexpr std::size_t BLOCK = 1024;
    std::size_t done = 0;
    bool ended = false;
    while (!ended) {
        // 1102 samples go in as 1024, then 78; the third pass finds count 0 and signals the end.
        const std::size_t count = std::min(BLOCK, samples.size() - done);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i) {
                buffer[0][i] = samples[done + i];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        }
        // One write can yield no block or several, since the encoder holds samples back until a
        // window is full, so each stage is drained before more goes in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    append(out, page.header, page.header_len);
                    append(out, page.body, page.body_len);
                    ended = ended || ogg_page_eos(&page) != 0;
                }
            }
        }
        if (count == 0 && !ended) {
            // Flush what the end of stream left in the stream.
            while (ogg_stream_flush(&stream, &page) != 0) {
                append(out, page.header, page.header_len);
                append(out, page.body, page.body_len);
            }
            ended = true;
        }
    }

    // Cleared in reverse order of set-up: the block refers to dsp and dsp refers to info, so info
    // goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

AudioClipHandle ClipMaker::wav(const std::string& file, double seconds) {
    return {file, AudioFormat::Wav, wavBytes(seconds)};
}

AudioClipHandle ClipMaker::ogg(const std::string& file, double seconds) {
    return {file, AudioFormat::Ogg, oggBytes(seconds)};
}

}  // namespace inkvale::test
