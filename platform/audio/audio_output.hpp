#pragma once
// Where the software mixer's sound goes: an output device (ALSA, PulseAudio) or a capture buffer.
//
// The mixer core never names a device library. Each executable links exactly one output
// library (kelvoran: ALSA, kelvoran-pulse: PulseAudio) and its main calls `installMixerOutput`,
// which that library defines, to register its factory with `setAudioOutputFactory`.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

/// Output rate of the software mixer in frames per second (samples are signed 16 bits).
inline constexpr int kMixerSampleRate = 44100;
/// Output channels of the software mixer: stereo, interleaved left then right.
inline constexpr int kMixerChannels = 2;

class AudioSource;

/// A destination for the mixer's sound. `open` starts pulling from the source (a device output
/// runs its own thread for that), `close` stops pulling.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Short name for log lines ("ALSA", "PulseAudio", "capture").
    virtual std::string name() const = 0;
    /// Opens the destination for kMixerSampleRate stereo 16-bit sound pulled from `source`,
    /// which must outlive the output or its `close`. False, with `error` filled, when the
    /// device is missing or busy.
    virtual bool open(AudioSource& source, std::string& error) = 0;
    /// Stops pulling and releases the device; a second call does nothing.
    virtual void close() = 0;
    /// A problem met while running (the device was lost), reported once; the output then keeps
    /// time silently. Polled from the game thread, which writes the log line.
    virtual std::optional<std::string> takeProblem() { return std::nullopt; }
};

/// Makes the output the software mixer opens.
using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>()>;

/// Installs the factory used whenever the software mixer starts; an empty one leaves the mixer
/// without output, so it falls back to the silent driver.
void setAudioOutputFactory(AudioOutputFactory factory);

/// A new output from the installed factory, or null when none is installed.
std::unique_ptr<AudioOutput> makeAudioOutput();

/// Registers the executable's device output for the software mixer. Defined by the output
/// library the executable links (kelvoran_audio_alsa or kelvoran_audio_pulse), not by the
/// platform library; main calls it once before any sound is played.
void installMixerOutput();

} // namespace platform
