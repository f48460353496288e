/*
 * Turns the bytes of a RIFF/WAVE file into 16-bit samples. One walk over the chunks notes where
 * the first format chunk and the first data chunk lie, in whichever order they come. Only then are
 * the format fields checked and the samples converted, so refused input costs no allocation.
 * Numbers are put together byte by byte, which makes the result independent of the machine's byte
 * order and alignment.
 */
#include "platform/audio/wav_decoder.hpp"

#include <cstring>

namespace platform {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t readU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t readU32(const std::uint8_t* p) {
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would not
    // fit after moving up 24 bits.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool tagIs(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

} // namespace

bool looksLikeWav(std::span<const std::uint8_t> bytes) {
    // The size test comes first so that shorter input is not read past its end; the RIFF size in
    // bytes 4 to 7 is ignored.
    return bytes.size() >= 12 && tagIs(bytes.data(), "RIFF") && tagIs(bytes.data() + 8, "WAVE");
}

std::optional<PcmData> decodeWav(std::span<const std::uint8_t> bytes) {
    if (!looksLikeWav(bytes)) return std::nullopt;

    const std::uint8_t* fmt = nullptr;
    std::size_t fmtSize = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    // Walk the chunks; sizes are checked against what is really there because writers that
    // stream often leave the RIFF and data sizes unset or too large.
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* header = bytes.data() + pos;
        const std::size_t declared = readU32(header + 4);
        const std::size_t available = bytes.size() - pos - 8;
        // A chunk declaring 1000 bytes with 600 left counts as 600.
        const std::size_t size = declared < available ? declared : available;
        if (tagIs(header, "fmt ") && !fmt) {
            fmt = header + 8;
            fmtSize = size;
        } else if (tagIs(header, "data") && !data) {
            data = header + 8;
            dataSize = size;
        }
        // Past this test the chunk ends before the data does, so even with its padding byte pos
        // cannot pass the end.
        if (declared >= available) break;
        pos += 8 + declared + (declared & 1); // chunks are padded to even sizes
    }
    // The fields read below take up the first 16 bytes of the format chunk.
    if (!fmt || !data || fmtSize < 16) return std::nullopt;

    std::uint16_t format = readU16(fmt);
    const int channels = readU16(fmt + 2);
    const std::uint32_t sampleRate = readU32(fmt + 4);
    const int bits = readU16(fmt + 14);
    if (format == kFormatExtensible) {
        // The real format is the first two bytes of the sub-format identifier.
        if (fmtSize < 26) return std::nullopt;
        format = readU16(fmt + 24);
    }
    if (format != kFormatPcm) return std::nullopt;
    if (channels != 1 && channels != 2) return std::nullopt;
    if (bits != 8 && bits != 16) return std::nullopt;
    if (sampleRate == 0 || sampleRate > 384000) return std::nullopt;

    const std::size_t bytesPerFrame = static_cast<std::size_t>(channels) * (bits / 8);
    // Whole frames only: 603 bytes of 16-bit stereo, 4 bytes a frame, give 150 frames and the last
    // 3 bytes are dropped.
    const std::size_t frames = dataSize / bytesPerFrame;
    if (frames == 0) return std::nullopt;

    PcmData pcm;
    pcm.channels = channels;
    pcm.sampleRate = static_cast<int>(sampleRate);
    pcm.samples.resize(frames * static_cast<std::size_t>(channels));
    // Multiplying by 256 fills the 16-bit range: 0 becomes -32768 and 255 becomes 32512.
    if (bits == 8) {
        // 8-bit WAV samples are unsigned with 128 as silence.
        for (std::size_t i = 0; i < pcm.samples.size(); ++i)
            pcm.samples[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
    } else {
        for (std::size_t i = 0; i < pcm.samples.size(); ++i)
            pcm.samples[i] = static_cast<std::int16_t>(readU16(data + 2 * i));
    }
    return pcm;
}

} // namespace platform
