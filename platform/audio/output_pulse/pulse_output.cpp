/*
 * Hands mixed 16-bit frames to a PulseAudio server over one blocking playback stream. openDevice
 * creates the stream, writeDevice feeds it and closeDevice frees it; stream_ is null while no
 * stream is open, which makes a repeated close harmless.
 */
#include "platform/audio/output_pulse/pulse_output.hpp"

#include <pulse/error.h>
#include <pulse/simple.h>

namespace platform {
namespace {
constexpr double kLatencySeconds = 0.05;
} // namespace

PulseOutput::PulseOutput(std::string server) : server_(std::move(server)) {}

// Closing belongs in this destructor: closeDevice is virtual, and by the time the base destructor
// runs, this override and stream_ are gone.
PulseOutput::~PulseOutput() { close(); }

bool PulseOutput::openDevice(std::string& error) {
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16NE;
    spec.rate = kMixerSampleRate;
    spec.channels = kMixerChannels;
    // A short target buffer keeps sounds in step with the game; the server picks the rest.
    const auto bufferBytes = static_cast<std::uint32_t>(kLatencySeconds * kMixerSampleRate) * kMixerChannels * 2;
    // At 48000 Hz stereo the target would be 2400 frames, or 9600 bytes. Fields set to -1 keep the
    // server's defaults.
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = bufferBytes;
    attributes.prebuf = static_cast<std::uint32_t>(-1);
    attributes.minreq = static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    int err = 0;
    stream_ = pa_simple_new(server_.empty() ? nullptr : server_.c_str(), "Kelvoran", PA_STREAM_PLAYBACK, nullptr,
                            "Game sound", &spec, nullptr, &attributes, &err);
    if (!stream_) {
        error = std::string("PulseAudio: ") + pa_strerror(err);
        return false;
    }
    return true;
}

bool PulseOutput::writeDevice(const std::int16_t* samples, std::size_t frames, std::string& error) {
    int err = 0;
    // The length is in bytes, and the call blocks until all of it is accepted, so partial writes
    // need no loop.
    if (pa_simple_write(stream_, samples, frames * kMixerChannels * sizeof(std::int16_t), &err) < 0) {
        error = pa_strerror(err);
        return false;
    }
    return true;
}

void PulseOutput::closeDevice() {
    if (!stream_) return;
    pa_simple_free(stream_);
    stream_ = nullptr;
}

} // namespace platform
