/*
 * Keeps a borrowed pointer to the source between open and close, and turns each pull into one
 * render call on the caller's thread.
 */
#include "platform/audio/capture_output.hpp"

#include <algorithm>

namespace platform {

bool CaptureOutput::open(AudioSource& source, std::string&) {
    source_ = &source;
    return true;
}

void CaptureOutput::close() { source_ = nullptr; }

std::vector<std::int16_t> CaptureOutput::pull(std::size_t frames) {
    std::vector<std::int16_t> out(frames * kMixerChannels);
    pullInto(out);
    return out;
}

void CaptureOutput::pullInto(std::span<std::int16_t> out) {
    const std::size_t frames = out.size() / kMixerChannels;
    if (!source_) {
        // Zeroed in full, so a reused buffer does not repeat old sound.
        std::fill(out.begin(), out.end(), 0);
        return;
    }
    source_->render(out.data(), frames);
}

} // namespace platform
