#pragma once
// Ogg Vorbis decoding from memory.

#include "platform/audio/pcm_data.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

/// True when `bytes` start with an Ogg page.
bool looksLikeOgg(std::span<const std::uint8_t> bytes);

/// Decodes a whole Ogg Vorbis stream held in memory into 16-bit samples. Mono and stereo
/// streams only; a chained stream whose links change channel count or rate is refused.
/// Returns nothing for undecodable data or a stream without samples.
std::optional<PcmData> decodeOgg(std::span<const std::uint8_t> bytes);

} // namespace platform
