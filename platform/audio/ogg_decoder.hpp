#pragma once
// Ogg Vorbis decoding from memory.

#include "platform/audio/pcm_data.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

/// True when `bytes` start with an Ogg page.
bool looksLikeOgg(std::span<const std::uint8_t> bytes);

/// What the headers of an Ogg Vorbis stream tell without decoding it.
struct OggInfo {
    int channels = 0;         ///< 1 or 2
    int sampleRate = 0;       ///< frames per second
    std::uint64_t frames = 0; ///< length in frames, over every link of the stream
};

/// Reads the headers of an Ogg Vorbis stream held in memory and its length from its last page.
/// Nothing for undecodable headers, other than one or two channels, links that change channel
/// count or rate, or a stream without samples.
std::optional<OggInfo> probeOgg(std::span<const std::uint8_t> bytes);

/// Decodes a whole Ogg Vorbis stream held in memory into 16-bit samples. Mono and stereo
/// streams only; a chained stream whose links change channel count or rate is refused.
/// Returns nothing for undecodable data or a stream without samples.
std::optional<PcmData> decodeOgg(std::span<const std::uint8_t> bytes);

} // namespace platform
