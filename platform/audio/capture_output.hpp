#pragma once
// An output that renders only when asked, into memory: deterministic mixing for tests and
// benchmarks, with no device and no thread.

#include "platform/audio/audio_output.hpp"
#include "platform/audio/audio_source.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

/// Pull-driven output of the software mixer. Open it through the mixer driver, then `pull`.
class CaptureOutput : public AudioOutput {
public:
    std::string name() const override { return "capture"; }
    /// Remembers the source; always succeeds.
    bool open(AudioSource& source, std::string& error) override;
    /// Forgets the source; later pulls give silence.
    void close() override;

    /// Renders the next `frames` frames: 2 × frames interleaved stereo values (left first).
    std::vector<std::int16_t> pull(std::size_t frames);
    /// Renders out.size() / 2 frames into `out` without allocating.
    void pullInto(std::span<std::int16_t> out);

private:
    AudioSource* source_ = nullptr;
};

} // namespace platform
