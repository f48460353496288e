// The mixing thread of device outputs, with a device played by the test, and the real ALSA
// and PulseAudio outputs refusing devices that are not there.

#include "audio_fixtures.hpp"

#include "platform/audio/audio_channel.hpp"
#include "platform/audio/mixer_driver.hpp"
#include "platform/audio/output_alsa/alsa_output.hpp"
#include "platform/audio/output_pulse/pulse_output.hpp"
#include "platform/audio/software_mixer.hpp"
#include "platform/audio/sound.hpp"
#include "platform/audio/threaded_output.hpp"
#include "platform/log.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

using namespace audio_test;
using namespace std::chrono_literals;

namespace {

// A device that takes frames at the real pace, keeps them, and can be lost after a number
// of writes.
class RecordingOutput : public platform::ThreadedOutput {
public:
    // A device is lost when the count reaches 0. The default -1 is neither decremented nor equal
    // to 0, so such a device is never lost; with 3, three writes succeed and the fourth and later
    // ones fail.
    explicit RecordingOutput(int writesBeforeLoss = -1) : writesLeft_(writesBeforeLoss) {}
    // Closing here, and not in the base destructor, matters: the mixing thread may still call
    // writeDevice, and by then the overrides and the mutex of this class would be gone.
    ~RecordingOutput() override { close(); }
    std::string name() const override { return "recording"; }

    // Returns a copy made under the lock, since the mixing thread may be appending at the same
    // moment.
    std::vector<std::int16_t> recorded() {
        std::lock_guard lock(mutex_);
        return recorded_;
    }
    bool closed() {
        std::lock_guard lock(mutex_);
        return closed_;
    }

protected:
    bool openDevice(std::string&) override { return true; }
    bool writeDevice(const std::int16_t* samples, std::size_t frames, std::string& error) override {
        if (writesLeft_ == 0) {
            error = "unplugged";
            return false;
        }
        if (writesLeft_ > 0) --writesLeft_;
        {
            std::lock_guard lock(mutex_);
            // Frames are interleaved stereo, so there are two samples to each.
            recorded_.insert(recorded_.end(), samples, samples + frames * 2);
        }
        // Sleeps for as long as the frames would sound. The lock is already released, so the test
        // can read the recording meanwhile.
        std::this_thread::sleep_for(std::chrono::microseconds(frames * 1000000 / platform::kMixerSampleRate));
        return true;
    }
    void closeDevice() override {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }

private:
    int writesLeft_;
    std::mutex mutex_;
    std::vector<std::int16_t> recorded_;
    bool closed_ = false;
};

// Polls `done` for up to five seconds.
template <typename Fn>
bool eventually(Fn done) {
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(5ms);
    }
    // One last try, in case the condition came true during the final sleep.
    return done();
}

TEST(ThreadedOutput, TheMixingThreadDeliversTheMixToTheDevice) {
    auto output = std::make_unique<RecordingOutput>();
    // The driver takes ownership below; this pointer stays usable for as long as the driver lives,
    // also after its shutdown.
    RecordingOutput* device = output.get();
    platform::MixerDriver driver(std::move(output));
    std::string error;
    ASSERT_TRUE(driver.open(error));
    auto channel = driver.allocChannel();
    channel->setPan(-1.0f);
    channel->play(monoSound(std::vector<std::int16_t>(4410, 2500))); // a tenth of a second
    ASSERT_TRUE(eventually([&] {
        // Panned fully left, the sound must arrive unscaled on one side, so the search is for the
        // exact sample value.
        for (std::int16_t v : device->recorded())
            if (v == 2500) return true;
        return false;
    }));
    EXPECT_TRUE(eventually([&] { return !channel->isPlaying(); }));
    driver.shutdown();
    EXPECT_TRUE(device->closed());
}

TEST(ThreadedOutput, ALostDeviceIsLoggedOnceAndSoundsStillEndOnTime) {
    std::vector<std::string> log;
    platform::setLogSink([&log](platform::LogLevel, const std::string& line) { log.push_back(line); });
    // The fourth write fails, while the sound is meant to finish all the same: its end must not
    // depend on a working device.
    auto output = std::make_unique<RecordingOutput>(3);
    platform::MixerDriver driver(std::move(output));
    std::string error;
    ASSERT_TRUE(driver.open(error));
    auto channel = driver.allocChannel();
    channel->play(monoSound(std::vector<std::int16_t>(8820, 100))); // 0.2 s
    EXPECT_TRUE(eventually([&] { return !channel->isPlaying(); }));
    // More calls into the driver after the loss, which must not log the problem a second time.
    driver.allocChannel();
    driver.allocChannel();
    // The sink holds a reference to the local `log`, so it is taken out before that goes away.
    platform::setLogSink({});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("unplugged"), std::string::npos) << log[0];
}

TEST(DeviceOutputs, DevicesThatAreNotThereAreRefused) {
    std::unique_ptr<platform::AudioOutput> outputs[] = {
        std::make_unique<platform::AlsaOutput>("kelvoran_no_such_device"),
        std::make_unique<platform::PulseOutput>("unix:/nonexistent/kelvoran-pulse-socket"),
    };
    platform::SoftwareMixer mixer;
    for (auto& output : outputs) {
        SCOPED_TRACE(output->name());
        std::string error;
        EXPECT_FALSE(output->open(mixer, error));
        EXPECT_FALSE(error.empty());
        // Closing an output whose open failed must be harmless.
        output->close();
    }
}

TEST(DeviceOutputs, AlsaPlaysTheMixThroughAnAlsaDevice) {
    // ALSA's "null" device takes every frame like a sound card would, with no hardware.
    auto output = std::make_unique<platform::AlsaOutput>("null");
    auto* alsa = output.get();
    platform::MixerDriver driver(std::move(output));
    std::string error;
    ASSERT_TRUE(driver.open(error)) << error;
    auto channel = driver.allocChannel();
    channel->play(monoSound(std::vector<std::int16_t>(4410, 3000)));
    EXPECT_TRUE(eventually([&] { return !channel->isPlaying(); }));
    // An empty result means that the output met no problem while playing.
    EXPECT_FALSE(alsa->takeProblem());
    driver.shutdown();
}

} // namespace
