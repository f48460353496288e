#pragma once
// The software mixer's sound output through ALSA (the kelvoran executable).

#include "platform/audio/threaded_output.hpp"

#include <string>

typedef struct _snd_pcm snd_pcm_t;

namespace platform {

/// Plays the mixer on an ALSA playback device with about 50 ms of buffering.
class AlsaOutput : public ThreadedOutput {
public:
    /// An output for the ALSA device `device` ("default" is the user's chosen device).
    explicit AlsaOutput(std::string device = "default");
    ~AlsaOutput() override;

    std::string name() const override { return "ALSA"; }

protected:
    bool openDevice(std::string& error) override;
    bool writeDevice(const std::int16_t* samples, std::size_t frames, std::string& error) override;
    void closeDevice() override;

private:
    std::string device_;
    snd_pcm_t* pcm_ = nullptr;
};

} // namespace platform
