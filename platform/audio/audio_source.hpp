#pragma once
// What an audio output pulls its sound from.

#include <cstddef>
#include <cstdint>

namespace platform {

/// Produces mixed sound on demand (the software mixer).
class AudioSource {
public:
    virtual ~AudioSource() = default;
    /// Writes `frames` interleaved stereo frames (2 × frames values) to `out`, advancing time.
    virtual void render(std::int16_t* out, std::size_t frames) = 0;
};

} // namespace platform
