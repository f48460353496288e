#pragma once
// The "openal" driver: each channel is an OpenAL source, each sound an OpenAL buffer.

#include "platform/audio/audio_driver.hpp"

#include <memory>
#include <string>

namespace platform {

/// Plays through OpenAL, loaded at run time. A channel holds an OpenAL source only while a
/// sound is on it, so idle channels cost nothing; when OpenAL has no source left, one whose
/// sound has ended is taken back, and failing that the new sound is skipped with a log line.
/// Pan places a mono source on a unit circle in front of the listener without distance
/// attenuation; OpenAL does not place stereo sounds, so pan leaves them as recorded. The
/// hardware hint of a sound is not used.
class OpenAlDriver : public AudioDriver {
public:
    /// The library file looked for by default.
    static constexpr const char* kLibraryName = "libopenal.so.1";

    /// A driver that will use the OpenAL library `libraryName` once opened.
    explicit OpenAlDriver(std::string libraryName = kLibraryName);
    ~OpenAlDriver() override;

    /// Loads the library and opens the default device with a context. False, with `error`
    /// filled, when the library is missing or no device can be opened.
    bool open(std::string& error);

    /// True when the library `libraryName` loads and can open a device and a context (they are
    /// closed again at once); `error` says why not.
    static bool canEnable(const std::string& libraryName, std::string& error);

    std::string name() const override { return "openal"; }
    std::shared_ptr<AudioChannel> allocChannel() override;
    void stopAll() override;
    void shutdown() override;

    /// State shared by the driver and its channels (the library, device, context, channels and buffers), so that a channel may outlive
    /// the driver safely.
    struct Core;

private:
    std::string libraryName_;
    std::shared_ptr<Core> core_;
};

} // namespace platform
