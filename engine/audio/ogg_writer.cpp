/*
 * Turns interleaved floats into a complete Ogg Vorbis file in memory, which write_ogg hands to
 * write_sound_file. Samples go into the analysis state, come out of it in blocks that become
 * packets, and the Ogg stream gathers the packets into pages appended to the result. The three
 * header packets must go in before any audio, and the end must be signalled before the final
 * flush.
 */
#include "engine/audio/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

#include "engine/audio/wav_writer.h"

namespace eng {

std::vector<uint8_t> encode_ogg_vorbis(std::span<const float> samples, int channels,
                                       int sample_rate, float quality) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("Ogg Vorbis encoding: mono or stereo only");
    vorbis_info vi;
    vorbis_info_init(&vi);
    // A refused setup still leaves vi to be cleared; nothing else has been initialised yet.
    if (vorbis_encode_init_vbr(&vi, channels, sample_rate, quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::invalid_argument("Ogg Vorbis encoding: the encoder refuses " +
                                    std::to_string(sample_rate) + " Hz at this quality");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);  // fixed serial: the same sound always gives the same file

    std::vector<uint8_t> out;
    ogg_page page;
    // A page only points into memory the Ogg stream owns, so both parts are copied out before the
    // next call on it.
    const auto append = [&out](const ogg_page& p) {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    };
    ogg_packet header, comments, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &code);
    while (ogg_stream_flush(&os, &page) != 0) append(page);  // audio starts on a fresh page

    const size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t done = 0;
    bool last = false;
    while (!last) {
        // 2500 frames go in as 1024, 1024, 452 and then 0, which signals the end; empty input
        // signals it on the first pass.
        const size_t n = std::min<size_t>(1024, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);  // the end: flushes what the encoder holds
            last = true;
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t f = 0; f < n; ++f)
                for (int c = 0; c < channels; ++c)
                    buffer[c][f] = samples[(done + f) * static_cast<size_t>(channels) +
                                           static_cast<size_t>(c)];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        // One write may yield no block or several; after the end signal this loop drains the rest.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) append(page);
            }
        }
    }
    while (ogg_stream_flush(&os, &page) != 0) append(page);
    // Torn down in reverse order of setup, since the block and analysis state refer to vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

void write_ogg(const std::filesystem::path& file, std::span<const float> samples, int channels,
               int sample_rate, float quality) {
    write_sound_file(file, encode_ogg_vorbis(samples, channels, sample_rate, quality));
}

}  // namespace eng
