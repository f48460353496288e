// Choosing the driver by name, and the fall-back to silence when sound cannot start.

#include "audio_fixtures.hpp"

#include "platform/audio/audio.hpp"
#include "platform/audio/audio_channel.hpp"
#include "platform/audio/audio_driver.hpp"
#include "platform/audio/audio_output.hpp"
#include "platform/audio/capture_output.hpp"
#include "platform/audio/openal_driver.hpp"
#include "platform/audio/sound.hpp"
#include "platform/log.hpp"

#include <gtest/gtest.h>

using namespace audio_test;

namespace {

// An output whose device is never there.
class MissingDeviceOutput : public platform::AudioOutput {
public:
    std::string name() const override { return "test device"; }
    // Fails with a text of its own, so that a test can find this very reason in the log.
    bool open(platform::AudioSource&, std::string& error) override {
        error = "device busy";
        return false;
    }
    void close() override {}
};

// The driver, the output factory and the log sink are shared by the whole process, so each test
// here collects its log lines in the fixture and puts all three back when it ends.
class DriverSelectionTest : public testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so it must be taken out again before the fixture is
        // destroyed.
        platform::setLogSink([this](platform::LogLevel, const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        // The driver goes first, while the sink can still take its messages. The factory is
        // cleared because it may hold a reference to a local of the finished test.
        platform::shutdownAudio();
        platform::setAudioOutputFactory({});
        platform::setLogSink({});
    }

    bool logged(const std::string& part) const {
        for (const auto& line : log_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> log_;
};

TEST_F(DriverSelectionTest, TheSilentDriverRunsByNameAndItsChannelsReportTheirState) {
    ASSERT_TRUE(platform::setAudioDriver("null"));
    EXPECT_EQ(platform::audioDriverName(), "null");
    // One second of sound, looped so that it has no end to reach while the state is checked.
    auto channel = platform::playSound(monoSound(std::vector<std::int16_t>(1000, 1), 1000, platform::kSoundLoop));
    ASSERT_TRUE(channel);
    EXPECT_TRUE(channel->isPlaying());
    // Cueing on a given channel must hand back that same channel, now paused on the new sound
    // instead of playing the loop.
    EXPECT_EQ(platform::cueSound(monoSound({1, 2}), channel), channel);
    EXPECT_TRUE(channel->isPaused());
    // Starts the paused channel again, so that stopping all channels has something to stop.
    platform::playSound(monoSound(std::vector<std::int16_t>(1000, 1), 1000), channel);
    platform::stopAllChannels();
    EXPECT_FALSE(channel->isPlaying());
}

TEST_F(DriverSelectionTest, AnUnknownNameIsRefusedAndTheDriverKept) {
    ASSERT_TRUE(platform::setAudioDriver("null"));
    EXPECT_FALSE(platform::setAudioDriver("directsound"));
    EXPECT_EQ(platform::audioDriverName(), "null");
    EXPECT_TRUE(logged("directsound"));
}

TEST_F(DriverSelectionTest, OpenAlReportsUnavailableWhenItsLibraryIsMissing) {
    std::string error;
    // The made-up library name gives the same result on machines with and without OpenAL.
    EXPECT_FALSE(platform::OpenAlDriver::canEnable("libkelvoran-no-such-openal.so.1", error));
    EXPECT_NE(error.find("libkelvoran-no-such-openal"), std::string::npos) << error;

    platform::OpenAlDriver driver("libkelvoran-no-such-openal.so.1");
    EXPECT_FALSE(driver.open(error));
    // Its channels exist but stay silent and idle.
    auto channel = driver.allocChannel();
    channel->play(monoSound({1, 2, 3}));
    EXPECT_FALSE(channel->isPlaying());
}

TEST_F(DriverSelectionTest, ChoosingOpenAlSucceedsExactlyWhenItCanBeEnabled) {
    ASSERT_TRUE(platform::setAudioDriver("null"));
    // Whether OpenAL works depends on the machine, so the test asks first and ties the return
    // value, the driver in use and the log line to that answer. If it is unavailable, the silent
    // driver chosen above must remain.
    const bool available = platform::canEnableOpenAl();
    EXPECT_EQ(platform::setAudioDriver("openal"), available);
    EXPECT_EQ(platform::audioDriverName(), available ? "openal" : "null");
    EXPECT_EQ(logged("OpenAL unavailable"), !available);
}

TEST_F(DriverSelectionTest, AMixerWhoseOutputFailsFallsBackToSilenceWithALogLine) {
    platform::setAudioOutputFactory([] { return std::make_unique<MissingDeviceOutput>(); });
    // The call reports failure although a driver is in use afterwards: the silent one takes the
    // mixer's place.
    EXPECT_FALSE(platform::setAudioDriver("mixer"));
    EXPECT_EQ(platform::audioDriverName(), "null");
    EXPECT_TRUE(logged("device busy"));
    // The game goes on: channels work on the silent driver.
    auto channel = platform::playSound(monoSound(std::vector<std::int16_t>(44100, 1), 44100));
    EXPECT_TRUE(channel->isPlaying());
}

TEST_F(DriverSelectionTest, TheDefaultMixerWithoutAnyOutputFallsBackToSilence) {
    // No driver has been chosen, so asking for the name is what brings up the default one. This
    // relies on the fixture having cleared the factory after earlier tests.
    EXPECT_EQ(platform::audioDriverName(), "null");
    EXPECT_TRUE(logged("no sound output is installed"));
}

TEST_F(DriverSelectionTest, TheDefaultDriverIsTheMixerOnTheInstalledOutput) {
    // Borrowed from the output that the factory hands over, so it is used only while the mixer is
    // in charge.
    platform::CaptureOutput* capture = nullptr;
    platform::setAudioOutputFactory([&capture] {
        auto output = std::make_unique<platform::CaptureOutput>();
        capture = output.get();
        return output;
    });
    // Allocating a channel without naming a driver first is enough to start the default one, which
    // calls the factory.
    auto channel = platform::allocChannel();
    EXPECT_EQ(platform::audioDriverName(), "mixer");
    ASSERT_NE(capture, nullptr);
    channel->setPan(-1.0f);
    platform::playSound(monoSound(std::vector<std::int16_t>(100, 1234)), channel);
    // Samples are interleaved left and right, so index 2 is the left side of the second frame;
    // hard left passes the sample unchanged.
    EXPECT_EQ(capture->pull(3)[2], 1234);

    // Another driver takes over: the mixer's channel turns inert and its output closes.
    ASSERT_TRUE(platform::setAudioDriver("null"));
    EXPECT_FALSE(channel->isPlaying());
    // The old channel object may still be held and called after the switch, and must simply do
    // nothing.
    channel->play(monoSound(std::vector<std::int16_t>(100, 1234)));
    EXPECT_FALSE(channel->isPlaying());
}

} // namespace
