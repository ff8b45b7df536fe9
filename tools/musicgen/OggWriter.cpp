/*
 * Encodes mono samples with libvorbis and collects the OGG pages in a string. Data passes through
 * four stages: samples go into the analysis state, come out as blocks, become packets through the
 * bitrate manager and are gathered into pages. The three header packets go first, then the samples
 * in chunks, then an empty write that marks the end. Encoder owns the library's state and frees it
 * on return or throw.
 */
#include "OggWriter.h"

#include <algorithm>
#include <cstring>

#include <vorbis/vorbisenc.h>

namespace musicgen {

namespace {

// The page points into memory of the stream that later calls reuse, so both parts are copied at
// once.
void append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header),
               static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// libvorbis's state, cleared in reverse order whatever happens.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are initialised; until then the destructor must leave these
    // three alone.
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

}  // namespace

std::string encodeOgg(const std::vector<float>& samples, int rate, double quality) {
    Encoder e;
    // A refusal throws with `analysing` still false, so just info and comment are cleared.
    if (vorbis_encode_init_vbr(&e.info, 1, rate, static_cast<float>(quality)) != 0) {
        throw EncodeError("libvorbisenc refuses mono at " + std::to_string(rate) + " Hz, quality " +
                          std::to_string(quality));
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "inkvale musicgen");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    // A fixed serial number: the same score gives the same file.
    ogg_stream_init(&e.stream, 0x496E6B76);
    e.analysing = true;

    std::string out;
    ogg_packet header{};
    ogg_packet commentPacket{};
    ogg_packet codePacket{};
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentPacket, &codePacket);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &commentPacket);
    ogg_stream_packetin(&e.stream, &codePacket);
    ogg_page page{};
    // Flushing closes the header pages even if they are not full, as Vorbis requires the audio to
    // start on a fresh page.
    while (ogg_stream_flush(&e.stream, &page) != 0) {
        append(out, page);
    }

    constexpr std::size_t CHUNK = 4096;
    std::size_t at = 0;
    bool ended = false;
    while (!ended) {
        // Falls to 0 when the samples run out: 10000 samples go in as 4096, 4096, 1808 and then 0.
        // An empty input starts with 0.
        const std::size_t n = std::min(CHUNK, samples.size() - at);
        if (n == 0) {
            // Writing zero samples tells the library that the input has ended; it then marks the
            // last packet as the end of the stream.
            vorbis_analysis_wrote(&e.dsp, 0);
        } else {
            // Room is asked for again for each chunk. There is one array per channel, so mono
            // fills just the first.
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
            std::memcpy(buffer[0], samples.data() + at, n * sizeof(float));
            vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            // No packet is taken here, because the bitrate manager hands the packets out below.
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet{};
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) != 0) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) {
                    append(out, page);
                    if (ogg_page_eos(&page) != 0) {
                        ended = true;
                    }
                }
            }
        }
        // The input is finished but no page carried the end mark: push out what is left and stop,
        // or the loop would go on writing zero samples for ever.
        if (n == 0 && !ended) {
            while (ogg_stream_flush(&e.stream, &page) != 0) {
                append(out, page);
            }
            ended = true;
        }
    }
    return out;
}

}  // namespace musicgen
