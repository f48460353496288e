#pragma once
// A loaded sound: its samples plus the flags it was loaded with.

#include "platform/audio/pcm_data.hpp"
#include "platform/file_bytes.hpp"

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>

namespace platform {

/// Load flag: the sound loops when played.
inline constexpr int kSoundLoop = 1;
/// Load flag: a hint that the sound may be played by hardware; drivers are free to ignore it
/// (the software mixer and the OpenAL driver play every sound the same way).
inline constexpr int kSoundHardware = 2;

/// An immutable sound shared by every channel that plays it. An Ogg Vorbis sound keeps its
/// compressed bytes and is decoded the first time its samples are asked for (channels ask when
/// they start it, on the game thread), so sounds that never play take no room as samples.
/// Samples are read by the mixing thread; everything else belongs to the game thread.
class Sound {
public:
    /// Wraps decoded samples; `flags` is a set of kSoundLoop and kSoundHardware. The data must
    /// hold at least one frame of one or two channels at a positive rate, else nothing.
    static std::shared_ptr<Sound> fromPcm(PcmData pcm, int flags);

    /// Decodes an Ogg Vorbis or WAV file held in memory (recognised by its first bytes, not by
    /// a name). Returns nothing for any other or damaged data.
    static std::shared_ptr<Sound> load(std::span<const std::uint8_t> bytes, int flags);

    /// An Ogg Vorbis or WAV file whose bytes are kept: a WAV file is read at once, an Ogg Vorbis
    /// stream is checked (headers, one or two channels, a positive rate, a known length) and
    /// decoded on first use. Returns nothing for any other or damaged data.
    static std::shared_ptr<Sound> load(SharedBytes bytes, int flags);

    /// Reads every byte left in `in` and decodes them as `load` does.
    static std::shared_ptr<Sound> load(std::istream& in, int flags);

    /// Loads from a path on disk or from an embedded file ("incbin::" + name), kept as `load`
    /// over shared bytes does (an embedded file is not copied).
    static std::shared_ptr<Sound> load(const std::string& url, int flags);

    /// Samples at the sound's own rate, 16-bit, interleaved when stereo; decoded on the first
    /// call (safe from any thread). A stream whose compressed data turns out faulty past its
    /// headers keeps the samples decoded before the fault.
    const PcmData& pcm() const;
    /// True once the samples are decoded.
    bool decoded() const;
    /// The load flags as given.
    int flags() const { return flags_; }
    /// True when loaded with kSoundLoop.
    bool loops() const { return (flags_ & kSoundLoop) != 0; }
    /// True when loaded with kSoundHardware.
    bool hardwareHint() const { return (flags_ & kSoundHardware) != 0; }
    /// Length in seconds at rate 1.
    double durationSeconds() const;

    /// Data a driver keeps for this sound (the OpenAL buffer), found by the driver's own key;
    /// released with the sound. Game thread only.
    std::shared_ptr<void> driverData(const void* key) const;
    /// Attaches driver data under `key`, replacing any held before. Game thread only.
    void setDriverData(const void* key, std::shared_ptr<void> data) const;

private:
  Sound(PcmData pcm, int flags);
  Sound(SharedBytes compressed, int channels, int sampleRate, std::uint64_t frames, int flags);

  mutable std::once_flag decodeOnce_;
  mutable std::atomic<bool> decoded_{false};
  mutable SharedBytes compressed_;
  mutable PcmData pcm_;
  std::uint64_t frames_ = 0;
  int flags_ = 0;
  mutable std::map<const void*, std::shared_ptr<void>> driverData_;
};

} // namespace platform
