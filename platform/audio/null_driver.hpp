#pragma once
// The "null" driver: silent, but its channels keep time like audible ones.

#include "platform/audio/audio_driver.hpp"

#include <functional>
#include <memory>
#include <string>

namespace platform {

/// Silent driver. A channel plays for the sound's length divided by its rate (forever when the
/// sound loops), pauses and stops as an audible one would, measured on a clock.
class NullDriver : public AudioDriver {
public:
    /// Seconds on a monotonic clock.
    using Clock = std::function<double()>;

    /// A silent driver timed by `clock`; the default is the system's steady clock.
    explicit NullDriver(Clock clock = {});
    ~NullDriver() override;

    std::string name() const override { return "null"; }
    std::shared_ptr<AudioChannel> allocChannel() override;
    void stopAll() override;
    void shutdown() override;

    /// State shared by the driver and its channels (the clock, the channels and liveness), so that a channel may outlive
    /// the driver safely.
    struct Core;

private:
    std::shared_ptr<Core> core_;
};

} // namespace platform
