/*
 * Builds sound inputs in memory: WAV bytes put together field by field, Ogg Vorbis streams run
 * through the libvorbis encoder, and sample vectors wrapped as sounds. The little-endian writers
 * serve both the WAV header and the 16-bit sample data, so the byte form of a sample vector can go
 * straight into a WAV body, just as a generated sine can go into the encoder. What has to be on
 * disk goes into a temporary folder that lives as long as its object.
 */
#include "audio_fixtures.hpp"

#include "platform/audio/sound.hpp"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <random>
#include <stdexcept>

namespace audio_test {
namespace {

// Low byte first, whatever the machine's own order: 0x1234 becomes 34 12. Bits above the sixteenth
// are dropped.
void put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The low half goes first, so 44100 (0xAC44) becomes 44 AC 00 00.
void put32(std::vector<std::uint8_t>& out, unsigned value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Copies exactly four characters and no terminator, which is why the format tag is passed with a
// trailing blank.
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The page points into libogg's own buffers, which later calls on the stream may reuse, so its
// bytes are copied at once.
void appendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<std::uint8_t> makeWav(int channels, int bits, int sampleRate, const std::vector<std::uint8_t>& data,
                                  std::uint16_t format) {
    std::vector<std::uint8_t> out;
    putTag(out, "RIFF");
    // The RIFF size counts what follows this field: the WAVE tag, the format chunk with its 8-byte
    // head, and the data chunk's head and body. With 100 data bytes it is 136, in a file of 144.
    put32(out, static_cast<unsigned>(4 + 8 + 16 + 8 + data.size()));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, format);
    put16(out, static_cast<unsigned>(channels));
    put32(out, static_cast<unsigned>(sampleRate));
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
    put32(out, static_cast<unsigned>(sampleRate * channels * bits / 8));
    put16(out, static_cast<unsigned>(channels * bits / 8));
    put16(out, static_cast<unsigned>(bits));
    putTag(out, "data");
    put32(out, static_cast<unsigned>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<std::uint8_t> littleEndian16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    // Going through the unsigned type keeps the two's complement bits, so -2 is written as FE FF.
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

std::vector<std::uint8_t> encodeOgg(const platform::PcmData& pcm, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, pcm.channels, pcm.sampleRate, quality) != 0)
        throw std::runtime_error("vorbis encoder refused the format");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The number is the stream's serial, stamped on its pages; with a single stream one fixed
    // value is enough.
    ogg_stream_init(&stream, 1234);

    std::vector<std::uint8_t> out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // Vorbis demands its three header packets first and in this order. The flush below then forces
    // them out, so that the audio packets begin on a page of their own.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    const std::size_t frames = pcm.frameCount();
    constexpr std::size_t kBlock = 1024;
    bool eos = false;
    // The loop ends when the page marked as the last has been written, not when the input runs
    // out, because the encoder still holds blocks at that point. 3000 frames go in as 1024, 1024
    // and 952, and the next pass finds n at 0.
    for (std::size_t done = 0; !eos;) {
        const std::size_t n = std::min(kBlock, frames - done);
        if (n == 0) {
            // Writing zero frames tells the encoder that the input has ended, so it drains and
            // marks its final packet.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            // The encoder wants one float array per channel, so the interleaved samples are split
            // up and scaled to -1..1.
            for (std::size_t f = 0; f < n; ++f)
                for (int c = 0; c < pcm.channels; ++c)
                    buffer[c][f] = pcm.samples[(done + f) * pcm.channels + c] / 32768.0f;
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // Pages come out once libogg has gathered enough data or has received the last
                // packet, so many packets yield none.
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    // The block and the analysis state refer to the info structure, so that one is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

platform::PcmData sine(int channels, int sampleRate, double hz, double amplitude, std::size_t frames) {
    platform::PcmData pcm;
    pcm.channels = channels;
    pcm.sampleRate = sampleRate;
    for (std::size_t f = 0; f < frames; ++f) {
        // Scaling by 32767 keeps an amplitude of 1 within 16 bits; 0.4 peaks at 13107.
        const double v = amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * hz * f / sampleRate);
        for (int c = 0; c < channels; ++c) pcm.samples.push_back(static_cast<std::int16_t>(std::lround(v)));
    }
    return pcm;
}

std::shared_ptr<platform::Sound> monoSound(std::vector<std::int16_t> samples, int sampleRate, int flags) {
    platform::PcmData pcm;
    pcm.channels = 1;
    pcm.sampleRate = sampleRate;
    pcm.samples = std::move(samples);
    return platform::Sound::fromPcm(std::move(pcm), flags);
}

std::shared_ptr<platform::Sound> stereoSound(std::vector<std::int16_t> samples, int sampleRate, int flags) {
    platform::PcmData pcm;
    pcm.channels = 2;
    pcm.sampleRate = sampleRate;
    pcm.samples = std::move(samples);
    return platform::Sound::fromPcm(std::move(pcm), flags);
}

std::vector<std::int16_t> ramp(std::size_t frames, int step) {
    std::vector<std::int16_t> out(frames);
    // The product is formed as an int and then narrowed, so frames and step must keep it within 16
    // bits: 100 frames of step 300 end at 29700.
    for (std::size_t i = 0; i < frames; ++i) out[i] = static_cast<std::int16_t>(static_cast<int>(i) * step);
    return out;
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TempDir::TempDir() {
    std::random_device random;
    // The random suffix keeps test processes running side by side out of each other's folder.
    path_ = std::filesystem::temp_directory_path() / ("kelvoran-audio-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code does not throw for file system errors; an exception leaving
    // a destructor would end the test program.
    std::filesystem::remove_all(path_, ignored);
}

} // namespace audio_test
