/*
 * Reads Ogg Vorbis from a caller-owned byte span by giving vorbisfile callbacks over a small
 * cursor. Probing and decoding both test the first four bytes, open the stream on a local cursor
 * and clear it once they are done. Probing compares the links' headers and takes the total length;
 * decoding checks the link of each block as it arrives, so one mismatching link discards
 * everything decoded before it.
 */
#include "platform/audio/ogg_decoder.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// The memory the custom callbacks read from.
struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

size_t readCallback(void* dst, size_t size, size_t count, void* source) {
    auto* reader = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    const std::size_t left = reader->bytes.size() - reader->pos;
    // Whole items only, as fread does: with 10 bytes left, size 4 and count 8 give min(8, 2) = 2
    // items, which moves pos by 8 and leaves 2 bytes unread. At the end of the span this gives 0.
    const std::size_t items = std::min(count, left / size);
    std::memcpy(dst, reader->bytes.data() + reader->pos, items * size);
    reader->pos += items * size;
    return items;
}

int seekCallback(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<MemoryReader*>(source);
    ogg_int64_t base = 0;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<ogg_int64_t>(reader->pos); break;
    case SEEK_END: base = static_cast<ogg_int64_t>(reader->bytes.size()); break;
    default: return -1;
    }
    const ogg_int64_t target = base + offset;
    // The end itself is a valid target, since vorbisfile seeks there to learn the length. Refusing
    // anything past it keeps pos within the span, so the subtraction in readCallback can't wrap.
    if (target < 0 || target > static_cast<ogg_int64_t>(reader->bytes.size())) return -1;
    reader->pos = static_cast<std::size_t>(target);
    return 0;
}

long tellCallback(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->pos); }

// The null is the close callback: the bytes belong to the caller. The seek callback has to be
// there, because without it ov_pcm_total gives an error, not a length.
const ov_callbacks kMemoryCallbacks{readCallback, seekCallback, nullptr, tellCallback};

} // namespace

std::optional<OggInfo> probeOgg(std::span<const std::uint8_t> bytes) {
    if (!looksLikeOgg(bytes)) return std::nullopt;
    MemoryReader reader{bytes, 0};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, kMemoryCallbacks) != 0) return std::nullopt;
    std::optional<OggInfo> found;
    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    bool sameFormat = info != nullptr;
    for (long link = 0; sameFormat && link < ov_streams(&file); ++link) {
        const vorbis_info* linkInfo = ov_info(&file, static_cast<int>(link));
        sameFormat = linkInfo && linkInfo->channels == info->channels && linkInfo->rate == info->rate;
    }
    if (sameFormat && (info->channels == 1 || info->channels == 2) && info->rate > 0 && total > 0)
        found = OggInfo{info->channels, static_cast<int>(info->rate), static_cast<std::uint64_t>(total)};
    ov_clear(&file);
    return found;
}

bool looksLikeOgg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<PcmData> decodeOgg(std::span<const std::uint8_t> bytes) {
    if (!looksLikeOgg(bytes)) return std::nullopt;
    MemoryReader reader{bytes, 0};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, kMemoryCallbacks) != 0) return std::nullopt;

    PcmData pcm;
    const vorbis_info* info = ov_info(&file, -1);
    if (info && (info->channels == 1 || info->channels == 2) && info->rate > 0) {
        pcm.channels = info->channels;
        pcm.sampleRate = static_cast<int>(info->rate);
        // Only a hint for the reserve: an error here is negative, and the samples then just grow
        // as blocks arrive. A total of 1000 stereo frames reserves 2000 values.
        const ogg_int64_t total = ov_pcm_total(&file, -1);
        if (total > 0) pcm.samples.reserve(static_cast<std::size_t>(total) * pcm.channels);

        char buffer[8192];
        bool failed = false;
        for (;;) {
            int link = 0;
            // Signed 16-bit values in the host's byte order: copied straight into samples.
            const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
            const long got = ov_read(&file, buffer, sizeof buffer, bigEndian, 2, 1, &link);
            if (got == 0) break;
            if (got == OV_HOLE) continue; // a gap in the data: keep what follows
            if (got < 0) {
                failed = true;
                break;
            }
            const vorbis_info* linkInfo = ov_info(&file, link);
            if (!linkInfo || linkInfo->channels != pcm.channels || linkInfo->rate != info->rate) {
                failed = true;
                break;
            }
            // The result of ov_read counts bytes, and one call may fill only part of the buffer:
            // 4096 bytes are 2048 values, or 1024 stereo frames.
            const std::size_t values = static_cast<std::size_t>(got) / 2;
            const std::size_t oldSize = pcm.samples.size();
            pcm.samples.resize(oldSize + values);
            std::memcpy(pcm.samples.data() + oldSize, buffer, values * 2);
        }
        // Leaves no frames, so the check after ov_clear returns nothing rather than a cut-off
        // sound.
        if (failed) pcm.samples.clear();
        // Drop a trailing partial frame, should a damaged stream end mid-frame.
        pcm.samples.resize(pcm.frameCount() * static_cast<std::size_t>(pcm.channels));
    }
    ov_clear(&file);
    if (pcm.frameCount() == 0) return std::nullopt;
    return pcm;
}

} // namespace platform
