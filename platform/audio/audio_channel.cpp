#include "platform/audio/audio_channel.hpp"

#include "platform/audio/sound.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void AudioChannel::play(const std::shared_ptr<const Sound>& sound) {
    if (!sound) {
        stop();
        return;
    }
    paused_ = false;
    cued_.reset();
    sound->pcm(); // a sound not played before is decoded here, not by the mixing thread
    doStart(sound, false);
}

void AudioChannel::cue(const std::shared_ptr<const Sound>& sound) {
    if (!sound) {
        stop();
        return;
    }
    paused_ = true;
    // Entities cue their sounds as they are made, and most of them wait long before they play,
    // if ever: a cued sound is decoded when it is first resumed, still on the game thread.
    cued_ = sound;
    doStart(sound, true);
}

void AudioChannel::stop() {
    paused_ = false;
    cued_.reset();
    doStop();
}

void AudioChannel::setPaused(bool paused) {
    if (!doHasSound()) return;
    if (!paused && cued_) {
        cued_->pcm();
        cued_.reset();
    }
    paused_ = paused;
    doSetPaused(paused);
}

bool AudioChannel::isPaused() const { return paused_ && doHasSound(); }

bool AudioChannel::isPlaying() const { return !paused_ && doHasSound(); }

void AudioChannel::setVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    applyVolume(volume_);
}

void AudioChannel::setPan(float pan) {
    pan_ = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    applyPan(pan_);
}

void AudioChannel::setRate(float rate) {
    // Zero, negative and not-a-number rates would freeze or reverse a voice (and OpenAL
    // refuses them): they become the smallest rate.
    rate_ = std::isnan(rate) ? kMinChannelRate : std::clamp(rate, kMinChannelRate, kMaxChannelRate);
    applyRate(rate_);
}

} // namespace platform
