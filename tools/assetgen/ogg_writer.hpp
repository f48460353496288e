#pragma once
// Ogg Vorbis encoding of mono sounds, with a fixed stream serial so equal input gives equal bytes.

#include <cstdint>
#include <vector>

namespace assetgen {

/// Encodes mono samples (-1..1) at the generator's sample rate as an Ogg Vorbis file image.
/// `loop` asks for a higher quality, which keeps the join of a looping sound clean.
std::vector<std::uint8_t> encodeOgg(const std::vector<float>& samples, bool loop);

} // namespace assetgen
