#pragma once
// RIFF/WAVE reader for uncompressed PCM sounds.

#include "platform/audio/pcm_data.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

/// True when `bytes` start like a RIFF/WAVE file.
bool looksLikeWav(std::span<const std::uint8_t> bytes);

/// Decodes a WAV file holding PCM samples of 8 (unsigned) or 16 (signed) bits, mono or
/// stereo, into 16-bit samples. Returns nothing for any other format, a malformed file or a
/// file without a single whole frame. A data chunk cut short is read up to its last whole frame.
std::optional<PcmData> decodeWav(std::span<const std::uint8_t> bytes);

} // namespace platform
