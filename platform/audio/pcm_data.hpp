#pragma once
// Decoded sound samples as every driver takes them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

/// Signed 16-bit samples, interleaved when stereo (left first).
struct PcmData {
    int channels = 0;                  ///< 1 (mono) or 2 (stereo)
    int sampleRate = 0;                ///< frames per second
    std::vector<std::int16_t> samples; ///< frames × channels values

    /// Number of frames (one value per channel each).
    std::size_t frameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

} // namespace platform
