#pragma once
// The software mixer's sound output through PulseAudio (the kelvoran-pulse executable).

#include "platform/audio/threaded_output.hpp"

#include <string>

struct pa_simple;

namespace platform {

/// Plays the mixer on a PulseAudio server through its simple API, about 50 ms ahead.
class PulseOutput : public ThreadedOutput {
public:
    /// An output to the PulseAudio server `server` (empty: the user's default server).
    explicit PulseOutput(std::string server = {});
    ~PulseOutput() override;

    std::string name() const override { return "PulseAudio"; }

protected:
    bool openDevice(std::string& error) override;
    bool writeDevice(const std::int16_t* samples, std::size_t frames, std::string& error) override;
    void closeDevice() override;

private:
    std::string server_;
    pa_simple* stream_ = nullptr;
};

} // namespace platform
