#include "platform/audio/output_alsa/alsa_output.hpp"

#include <alsa/asoundlib.h>

namespace platform {
namespace {
constexpr unsigned kLatencyMicroseconds = 50000;

// ALSA prints its own diagnostics to standard error; failures reach the game's log through
// the error text of openDevice instead.
void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}
} // namespace

AlsaOutput::AlsaOutput(std::string device) : device_(std::move(device)) {}

AlsaOutput::~AlsaOutput() { close(); }

bool AlsaOutput::openDevice(std::string& error) {
    snd_lib_error_set_handler(quietAlsaError);
    // Opened without blocking: a busy device must fail at once rather than wait for its owner.
    int err = snd_pcm_open(&pcm_, device_.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (err < 0) {
        pcm_ = nullptr;
        error = "ALSA device \"" + device_ + "\": " + snd_strerror(err);
        return false;
    }
    // The mixing thread then writes in blocking mode, which paces it.
    err = snd_pcm_nonblock(pcm_, 0);
    if (err >= 0)
        err = snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, kMixerChannels,
                                 kMixerSampleRate, 1, kLatencyMicroseconds);
    if (err < 0) {
        error = "ALSA device \"" + device_ + "\": " + snd_strerror(err);
        snd_pcm_close(pcm_);
        pcm_ = nullptr;
        return false;
    }
    return true;
}

bool AlsaOutput::writeDevice(const std::int16_t* samples, std::size_t frames, std::string& error) {
    while (frames > 0) {
        snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples, frames);
        if (written < 0) {
            // Underruns and suspends are recovered; anything else means the device is gone.
            const int err = snd_pcm_recover(pcm_, static_cast<int>(written), 1);
            if (err < 0) {
                error = snd_strerror(err);
                return false;
            }
            continue;
        }
        samples += static_cast<std::size_t>(written) * kMixerChannels;
        frames -= static_cast<std::size_t>(written);
    }
    return true;
}

void AlsaOutput::closeDevice() {
    if (!pcm_) return;
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
}

} // namespace platform
