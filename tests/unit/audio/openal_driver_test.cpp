// The OpenAL driver on a real OpenAL library, when the machine has one. OpenAL Soft is told to
// use its silent output so that no sound device is needed.

#include "audio_fixtures.hpp"

#include "platform/audio/audio_channel.hpp"
#include "platform/audio/openal_driver.hpp"
#include "platform/audio/sound.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace audio_test;
using namespace std::chrono_literals;

namespace {

// Set before anything in this process loads OpenAL, which reads it once.
const bool kSilentOpenAl = [] {
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

class OpenAlDriverTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kSilentOpenAl);
        std::string error;
        if (!driver_.open(error)) GTEST_SKIP() << "OpenAL cannot be enabled here: " << error;
    }

    platform::OpenAlDriver driver_;
};

TEST_F(OpenAlDriverTest, ChannelsPlayPauseResumeAndStop) {
    auto channel = driver_.allocChannel();
    channel->setVolume(0.5f);
    channel->setPan(-0.5f);
    channel->setRate(0.0f);
    channel->play(monoSound(std::vector<std::int16_t>(4410, 1000), 44100, platform::kSoundLoop));
    EXPECT_TRUE(channel->isPlaying());
    channel->setPaused(true);
    EXPECT_TRUE(channel->isPaused());
    EXPECT_FALSE(channel->isPlaying());
    channel->setPaused(false);
    EXPECT_TRUE(channel->isPlaying());
    channel->stop();
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_FALSE(channel->isPaused());
}

TEST_F(OpenAlDriverTest, ACuedSoundWaitsAndAShortSoundEnds) {
    auto channel = driver_.allocChannel();
    auto stereo = stereoSound(std::vector<std::int16_t>(2 * 441, 500)); // 10 ms
    channel->cue(stereo);
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(channel->isPaused());
    channel->setPaused(false);
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (channel->isPlaying() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(channel->isPlaying());
}

TEST_F(OpenAlDriverTest, StopAllAndShutdownSilenceEveryChannel) {
    auto sound = monoSound(std::vector<std::int16_t>(1000, 1), 44100, platform::kSoundLoop);
    auto a = driver_.allocChannel();
    auto b = driver_.allocChannel();
    a->play(sound);
    b->play(sound);
    driver_.stopAll();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    a->play(sound);
    driver_.shutdown();
    EXPECT_FALSE(a->isPlaying());
    a->play(sound);
    EXPECT_FALSE(a->isPlaying());
    // The sound's buffer outlives the device without harm.
    sound.reset();
}

TEST_F(OpenAlDriverTest, IdleChannelsHoldNoSourceAndEndedSoundsGiveTheirsBack) {
    // More channels than OpenAL has sources (256 by default): idle ones must not use them up.
    std::vector<std::shared_ptr<platform::AudioChannel>> idle;
    for (int i = 0; i < 400; ++i) idle.push_back(driver_.allocChannel());
    idle.back()->play(monoSound(std::vector<std::int16_t>(100, 1), 44100, platform::kSoundLoop));
    EXPECT_TRUE(idle.back()->isPlaying());
    idle.back()->stop();

    // Sounds that ended keep their channel's source only until another channel needs one.
    auto blip = monoSound({1, 2, 3, 4});
    for (auto& channel : idle) channel->play(blip);
    const auto until = std::chrono::steady_clock::now() + 5s;
    auto anyPlaying = [&] {
        for (auto& channel : idle)
            if (channel->isPlaying()) return true;
        return false;
    };
    while (anyPlaying() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    ASSERT_FALSE(anyPlaying());

    std::vector<std::shared_ptr<platform::AudioChannel>> fresh;
    auto loop = monoSound(std::vector<std::int16_t>(100, 1), 44100, platform::kSoundLoop);
    for (int i = 0; i < 200; ++i) {
        fresh.push_back(driver_.allocChannel());
        fresh.back()->play(loop);
        EXPECT_TRUE(fresh.back()->isPlaying()) << i;
    }
}

} // namespace
