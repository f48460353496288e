#pragma once
// An audio driver: hands out channels and plays sounds on them.

#include <memory>
#include <string>

namespace platform {

class AudioChannel;

/// Base of the three drivers ("openal", "mixer", "null"). Game thread only.
class AudioDriver {
public:
    virtual ~AudioDriver() = default;

    /// The driver's name as `setAudioDriver` takes it.
    virtual std::string name() const = 0;
    /// A new idle channel at volume 1, pan 0, rate 1; never null. The channel lives as long as
    /// someone holds it, also after the driver is shut down (it is then inert).
    virtual std::shared_ptr<AudioChannel> allocChannel() = 0;
    /// Stops every channel of this driver.
    virtual void stopAll() = 0;
    /// Stops everything and releases the device; the driver's channels become inert. Called
    /// when another driver takes over and at the end of the run; a second call does nothing.
    virtual void shutdown() = 0;
};

} // namespace platform
