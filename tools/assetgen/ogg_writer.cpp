/*
 * Encodes mono samples as an Ogg Vorbis stream in memory. encodeOgg calls encodeOnce, measures the
 * result with decodedPeak, and repeats with quieter input while the peak is too high. Each
 * encoding builds and releases its own library state, so calls share nothing.
 */
#include "ogg_writer.hpp"

#include "sound_catalogue.hpp"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

#include <cstring>

namespace assetgen {
namespace {

void append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Read position in a borrowed byte vector, which must outlive the decoder using it.
struct Memory {
    const std::vector<std::uint8_t>* bytes;
    std::size_t pos;
};

// Follows the fread contract: it copies what is left at most and returns the number of whole
// items, so 0 signals the end.
std::size_t readMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    const std::size_t n = std::min(size * count, m->bytes->size() - m->pos);
    std::memcpy(out, m->bytes->data() + m->pos, n);
    m->pos += n;
    return size ? n / size : 0;
}

// Largest absolute sample of an encoded stream once decoded, or a negative value when the
// stream does not decode.
double decodedPeak(const std::vector<std::uint8_t>& bytes) {
    Memory mem{&bytes, 0};
    OggVorbis_File vf;
    // Without a seek callback the stream is read strictly forwards; without a close callback
    // ov_clear leaves the bytes alone.
    ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&mem, &vf, nullptr, 0, callbacks) != 0) return -1;
    double peak = 0;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // Zero is the end of the stream and a negative value an error; both stop the scan with the
        // peak found so far.
        if (n <= 0) break;
        // Reading channel 0 is enough because encodeOnce writes a single channel.
        for (long i = 0; i < n; ++i) peak = std::max(peak, static_cast<double>(std::fabs(pcm[0][i])));
    }
    ov_clear(&vf);
    return peak;
}

std::vector<std::uint8_t> encodeOnce(const std::vector<float>& samples, bool loop) {
    std::vector<std::uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Loops get a higher quality setting than other sounds. If the encoder refuses the settings,
    // the result is empty.
    if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, loop ? 0.5f : 0.35f) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial number: the stream bytes depend on nothing but the samples.
    ogg_stream_init(&os, 0x4B454C56);

    ogg_packet header, comments, codebooks;
    // Vorbis requires these three headers first and in this order. Flushing them afterwards makes
    // the audio begin on a fresh page.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) append(out, page);

    const std::size_t chunk = 1024;
    std::size_t done = 0;
    bool ended = false, finished = false;
    while (!finished) {
        // Input goes in by blocks: 2500 samples are sent as 1024, 1024 and 452, and the next pass
        // signals the end.
        if (done < samples.size()) {
            const std::size_t n = std::min(chunk, samples.size() - done);
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::memcpy(buffer[0], samples.data() + done, n * sizeof(float));
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        } else if (!ended) {
            // Writing zero samples tells the encoder that the input is over; the flag makes sure
            // this happens once.
            vorbis_analysis_wrote(&vd, 0);
            ended = true;
        }
        // Drain all ready blocks before sending more input. Packets come out through the bitrate
        // calls, hence the null packet argument, and pageout yields a page only when enough data
        // has gathered.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    append(out, page);
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        if (ended && !finished) {
            // After the end-of-stream call every packet has been drained above; flush the rest.
            while (ogg_stream_flush(&os, &page) != 0) {
                append(out, page);
                if (ogg_page_eos(&page)) finished = true;
            }
            // Ends the loop even if no page carried the end mark.
            finished = true;
        }
    }
    // Release runs in reverse order of setup, with the info structure last because the encoder
    // state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

} // namespace

std::vector<std::uint8_t> encodeOgg(const std::vector<float>& samples, bool loop) {
    // Lossy coding can overshoot the input's peaks on sharp sounds: decode the result and, while
    // it would clip, encode again a little quieter.
    std::vector<float> input = samples;
    std::vector<std::uint8_t> out = encodeOnce(input, loop);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const double peak = decodedPeak(out);
        // A failed decode returns -1 and also stops here, so an empty encoding is returned as it
        // is.
        if (peak <= 0.95) break;
        // The target of 0.9 lies below the 0.95 limit to leave some margin: a peak of 1.2 gives a
        // gain of 0.75. Gains accumulate in input over at most four retries.
        const float gain = static_cast<float>(0.9 / peak);
        for (float& v : input) v *= gain;
        out = encodeOnce(input, loop);
    }
    return out;
}

} // namespace assetgen
