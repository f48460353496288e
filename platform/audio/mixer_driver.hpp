#pragma once
// The "mixer" driver: channels are voices of the software mixer, heard through an AudioOutput.

#include "platform/audio/audio_driver.hpp"

#include <memory>
#include <string>

namespace platform {

class AudioOutput;
class SoftwareMixer;

/// Software mixing driver. Its output pulls the mixed sound: a device output on its own
/// thread, or a CaptureOutput on demand.
class MixerDriver : public AudioDriver {
public:
    /// A driver that will play through `output` once opened.
    explicit MixerDriver(std::unique_ptr<AudioOutput> output);
    ~MixerDriver() override;

    /// Opens the output. False, with `error` filled, when there is no output or it cannot
    /// start (no device, busy device); the driver is then unusable.
    bool open(std::string& error);

    std::string name() const override { return "mixer"; }
    std::shared_ptr<AudioChannel> allocChannel() override;
    void stopAll() override;
    void shutdown() override;

    /// The mixer itself (tests read its state).
    SoftwareMixer& mixer();

    /// State shared by the driver and its channels (the software mixer, its output and liveness), so that a channel may outlive
    /// the driver safely.
    struct Core;

private:
    std::shared_ptr<Core> core_;
};

} // namespace platform
