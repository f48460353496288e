#pragma once
// One voice of an audio driver: plays one sound at a time with its own volume, pan and rate.

#include <memory>

namespace platform {

class Sound;

/// The smallest playback rate a channel takes; 0 or less (or not a number) becomes this, so a
/// driver is never asked to play at rate 0.
inline constexpr float kMinChannelRate = 0.01f;
/// The largest playback rate a channel takes; faster rates are played at this one.
inline constexpr float kMaxChannelRate = 100.0f;

/// A channel of the current driver. Settings are clamped here, once, for every driver; a channel
/// keeps its volume, pan and rate across the sounds it plays. Game thread only. A channel whose
/// driver has been shut down (see `setAudioDriver`) does nothing and reports not playing.
class AudioChannel {
public:
    virtual ~AudioChannel() = default;
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    /// Plays `sound` from its start, replacing whatever the channel held, not paused; it loops
    /// when the sound was loaded with kSoundLoop. A null sound stops the channel.
    void play(const std::shared_ptr<const Sound>& sound);
    /// Puts `sound` on the channel at its start, paused: `setPaused(false)` starts it (and
    /// decodes it first when it is still compressed).
    void cue(const std::shared_ptr<const Sound>& sound);
    /// Stops and lets go of the sound; a later `setPaused(false)` plays nothing.
    void stop();
    /// Pauses or resumes the sound in place; does nothing without a sound.
    void setPaused(bool paused);
    /// True while paused with a sound on the channel.
    bool isPaused() const;
    /// True while a sound is on the channel, not paused and not finished.
    bool isPlaying() const;

    /// Loudness 0 (silent) .. 1 (as recorded); clamped, not-a-number becomes 0.
    void setVolume(float volume);
    /// Position -1 (left) .. 1 (right); clamped, not-a-number becomes 0 (centre).
    void setPan(float pan);
    /// Playback speed factor (1 = as recorded, 2 = twice as fast and an octave up); clamped to
    /// kMinChannelRate .. kMaxChannelRate.
    void setRate(float rate);
    /// The clamped settings in force.
    float volume() const { return volume_; }
    float pan() const { return pan_; }
    float rate() const { return rate_; }

protected:
    AudioChannel() = default;

    /// Starts `sound` (never null) from its start, paused or not, with the settings in force.
    virtual void doStart(const std::shared_ptr<const Sound>& sound, bool paused) = 0;
    /// Stops and drops the sound.
    virtual void doStop() = 0;
    /// Pauses or resumes the sound on the channel, if any.
    virtual void doSetPaused(bool paused) = 0;
    /// True when a sound is on the channel and not finished (paused or not).
    virtual bool doHasSound() const = 0;
    /// Passes a clamped setting on to the driver.
    virtual void applyVolume(float volume) = 0;
    virtual void applyPan(float pan) = 0;
    virtual void applyRate(float rate) = 0;

private:
    float volume_ = 1.0f;
    float pan_ = 0.0f;
    float rate_ = 1.0f;
    bool paused_ = false;
    /// The sound cued and not resumed since: decoded when it is resumed.
    std::shared_ptr<const Sound> cued_;
};

} // namespace platform
