#pragma once
// Base of the device outputs: the software mixer's own thread, which renders a period and
// writes it to the device, whose blocking write keeps the pace.

#include "platform/audio/audio_output.hpp"
#include "platform/audio/audio_source.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

/// A device output driven by its own mixing thread. Derived classes implement the three device
/// calls and must call `close()` in their destructor.
class ThreadedOutput : public AudioOutput {
public:
    /// Frames rendered and written per round of the mixing thread (about 11.6 ms).
    static constexpr std::size_t kPeriodFrames = 512;

    ~ThreadedOutput() override;
    /// Opens the device, then starts the mixing thread. False, with `error` filled, when the
    /// device cannot be opened.
    bool open(AudioSource& source, std::string& error) final;
    /// Stops and joins the mixing thread, then closes the device.
    void close() final;
    /// The message of a write that failed while running, once.
    std::optional<std::string> takeProblem() final;

protected:
    /// Opens the device for kMixerSampleRate stereo 16-bit sound; false with `error` filled
    /// when it is missing or busy (it must not wait for a busy device).
    virtual bool openDevice(std::string& error) = 0;
    /// Writes interleaved stereo frames, blocking until the device has taken them; false with
    /// `error` filled when the device is lost for good. Called on the mixing thread only.
    virtual bool writeDevice(const std::int16_t* samples, std::size_t frames, std::string& error) = 0;
    /// Releases the device; called once after the thread has ended.
    virtual void closeDevice() = 0;

private:
    void run();

    AudioSource* source_ = nullptr;
    std::thread thread_;
    std::atomic<bool> running_{false};
    bool deviceOpen_ = false;
    std::mutex problemMutex_;
    std::optional<std::string> problem_;
};

} // namespace platform
