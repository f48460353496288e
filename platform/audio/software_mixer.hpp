#pragma once
// The software mixer: any number of voices resampled, panned and summed into stereo 16-bit.

#include "platform/audio/audio_output.hpp"
#include "platform/audio/audio_source.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class Sound;

/// Mixes voices into interleaved stereo 16-bit frames at a fixed output rate.
///
/// - Rate: each voice steps through its sound by rate × sound rate / output rate frames per
///   output frame, reading between two frames by linear interpolation.
/// - Pan: a mono sound is spread with the equal-power law (left cos θ, right sin θ with
///   θ = (pan + 1) π / 4, so a centred sound gives 0.707 to each side); a stereo sound is
///   balanced linearly (pan p keeps one side whole and scales the other by 1 - |p|).
/// - Volume scales both sides; the sum of all voices is clipped to the 16-bit range.
/// - A looping sound wraps to its start; any other sound ends after its last frame.
/// Thread-safe: the game thread changes voices while the output thread renders.
class SoftwareMixer : public AudioSource {
public:
    using VoiceId = std::uint32_t;

    /// A mixer producing `outputRate` frames per second (kMixerSampleRate for every output).
    explicit SoftwareMixer(int outputRate = kMixerSampleRate);

    /// A new idle voice at volume 1, pan 0, rate 1.
    VoiceId addVoice();
    /// Frees a voice; its id may be handed out again.
    void removeVoice(VoiceId voice);
    /// Starts `sound` from its first frame, paused or not.
    void start(VoiceId voice, std::shared_ptr<const Sound> sound, bool paused);
    /// Stops and drops the voice's sound.
    void stop(VoiceId voice);
    /// Holds or releases the voice where it is.
    void setPaused(VoiceId voice, bool paused);
    /// Settings, already clamped by the caller (volume 0..1, pan -1..1, rate > 0).
    void setVolume(VoiceId voice, float volume);
    void setPan(VoiceId voice, float pan);
    void setRate(VoiceId voice, float rate);
    /// True when the voice holds a sound that has not ended (paused or not).
    bool hasSound(VoiceId voice) const;
    /// Stops every voice.
    void stopAll();
    /// Voices that hold an unfinished, unpaused sound.
    std::size_t playingVoices() const;

    /// Mixes the next `frames` frames into `out` (2 × frames values).
    void render(std::int16_t* out, std::size_t frames) override;

private:
    struct Voice {
        bool used = false;
        std::shared_ptr<const Sound> sound;
        std::uint64_t position = 0; // in frames of the sound, 32 fractional bits
        bool paused = false;
        bool ended = false;
        float volume = 1.0f;
        float pan = 0.0f;
        float rate = 1.0f;
    };

    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    void mixVoice(Voice& voice, float* mix, std::size_t frames) const;

    const int outputRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<VoiceId> freeVoices_;
    std::vector<float> mix_;
};

} // namespace platform
