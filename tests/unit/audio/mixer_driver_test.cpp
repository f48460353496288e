// The software mixer heard through a capture output: exact samples for volume, pan, rate,
// looping, pausing and stopping.

#include "audio_fixtures.hpp"

#include "platform/audio/audio_channel.hpp"
#include "platform/audio/capture_output.hpp"
#include "platform/audio/mixer_driver.hpp"
#include "platform/audio/software_mixer.hpp"
#include "platform/audio/sound.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace audio_test;
using platform::AudioChannel;
using platform::CaptureOutput;
using platform::MixerDriver;

namespace {

// Each test gets a fresh mixer driver on a capture output. Nothing is mixed in the background:
// pulling frames from the capture is what moves the sounds on, so the samples are exact and
// repeatable.
class MixerDriverTest : public testing::Test {
protected:
    void SetUp() override {
        auto output = std::make_unique<CaptureOutput>();
        // The pointer is taken before ownership moves to the driver, and is valid as long as the
        // driver keeps its output.
        capture_ = output.get();
        driver_ = std::make_unique<MixerDriver>(std::move(output));
        std::string error;
        ASSERT_TRUE(driver_->open(error)) << error;
    }

    // Pulled samples are interleaved, so frame n has its left side at 2n and its right side at 2n
    // + 1.
    std::int16_t left(const std::vector<std::int16_t>& frames, std::size_t n) { return frames[2 * n]; }
    std::int16_t right(const std::vector<std::int16_t>& frames, std::size_t n) { return frames[2 * n + 1]; }

    CaptureOutput* capture_ = nullptr;
    std::unique_ptr<MixerDriver> driver_;
};

TEST_F(MixerDriverTest, TwoSoundsWithTheirOwnVolumePanAndRateAddUp) {
    // A mono ramp at half volume, hard left, half speed: frame n reads between ramp frames, so
    // the left side is 0.5 × 500 × n / 2; the right side gets nothing of it.
    auto rampChannel = driver_->allocChannel();
    rampChannel->setVolume(0.5f);
    rampChannel->setPan(-1.0f);
    rampChannel->setRate(0.5f);
    // At half speed the 64 frames last for about 128 output frames, so the 100 pulled below do not
    // reach the end.
    rampChannel->play(monoSound(ramp(64, 500)));
    // A constant stereo sound balanced half right: the left side is halved, the right kept.
    auto stereoChannel = driver_->allocChannel();
    stereoChannel->setPan(0.5f);
    std::vector<std::int16_t> constant;
    for (int i = 0; i < 200; ++i) {
        constant.push_back(8000);
        constant.push_back(-4000);
    }
    stereoChannel->play(stereoSound(constant));

    const auto out = capture_->pull(100);
    for (std::size_t n = 0; n < 100; ++n) {
        SCOPED_TRACE(n);
        // Frame 10 gives 1250 + 4000 = 5250. The highest sum, 16375 at frame 99, stays clear of
        // clipping, and the tolerance of 1 covers rounding.
        EXPECT_NEAR(left(out, n), 125.0 * n + 4000.0, 1.0);
        EXPECT_NEAR(right(out, n), -4000.0, 1.0);
    }
}

TEST_F(MixerDriverTest, MonoSoundsFollowTheEqualPowerPanLaw) {
    const float pans[] = {-1.0f, -0.5f, 0.0f, 0.25f, 1.0f};
    for (float pan : pans) {
        SCOPED_TRACE(pan);
        auto channel = driver_->allocChannel();
        channel->setPan(pan);
        channel->play(monoSound(std::vector<std::int16_t>(32, 10000)));
        const auto out = capture_->pull(8);
        // Maps pan -1..1 to an angle of 0 to 90 degrees. In the centre both sides get 10000 ×
        // 0.7071 = 7071, so the summed power stays the same at every position.
        const double theta = (pan + 1.0) * std::numbers::pi / 4.0;
        EXPECT_NEAR(left(out, 4), 10000.0 * std::cos(theta), 1.0);
        EXPECT_NEAR(right(out, 4), 10000.0 * std::sin(theta), 1.0);
        channel->stop();
    }
}

TEST_F(MixerDriverTest, TheSoundsOwnSampleRateIsHonoured) {
    // 22 050 Hz played at rate 1 advances half a sound frame per output frame; at rate 2 one.
    const struct {
        float rate;
        // Expected rise per output frame: the ramp's step of 100 × 22050 / 44100 × rate, which is
        // 50 at rate 1.
        double perFrame;
    } cases[] = {{1.0f, 50.0}, {2.0f, 100.0}, {0.25f, 12.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        auto channel = driver_->allocChannel();
        channel->setPan(-1.0f);
        channel->setRate(c.rate);
        channel->play(monoSound(ramp(300, 100), 22050));
        const auto out = capture_->pull(40);
        for (std::size_t n = 0; n < 40; ++n) EXPECT_NEAR(left(out, n), c.perFrame * n, 1.0) << n;
        // The ramp is far from its end after 40 frames, so it is stopped before the next rate is
        // heard.
        channel->stop();
    }
}

TEST_F(MixerDriverTest, ALoopingSoundRepeatsAndAnotherEndsAfterItsLastFrame) {
    // The two sounds are panned to opposite sides, so that one pull shows each of them alone.
    auto looping = driver_->allocChannel();
    looping->setPan(-1.0f);
    looping->play(monoSound(ramp(100, 300), 44100, platform::kSoundLoop));
    auto once = driver_->allocChannel();
    once->setPan(1.0f);
    once->play(monoSound(ramp(100, 300)));

    const auto out = capture_->pull(350);
    for (std::size_t n = 0; n < 350; ++n) {
        SCOPED_TRACE(n);
        // Exact equality holds because rate 1 lands on whole frames and a hard pan leaves the
        // level alone. Frame 250 is in the third round: 300 × 50 = 15000.
        EXPECT_EQ(left(out, n), static_cast<std::int16_t>(300 * (n % 100)));
        EXPECT_EQ(right(out, n), n < 100 ? static_cast<std::int16_t>(300 * n) : 0);
    }
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_FALSE(once->isPlaying());
    // A sound that has run out leaves its channel idle, which is not the same as paused.
    EXPECT_FALSE(once->isPaused());
}

TEST_F(MixerDriverTest, ALoopAtAFractionalRateWrapsSmoothlyThroughItsFirstFrame) {
    // Between the last frame and the first, a loop interpolates towards the first frame.
    auto channel = driver_->allocChannel();
    channel->setPan(-1.0f);
    channel->setRate(0.5f);
    channel->play(monoSound({0, 1000, 2000, 3000}, 44100, platform::kSoundLoop));
    const auto out = capture_->pull(10);
    // Output frame 7 stands at position 3.5, halfway from 3000 back to 0, hence 1500; frame 8 is
    // at the start again.
    const double expected[] = {0, 500, 1000, 1500, 2000, 2500, 3000, 1500, 0, 500};
    for (std::size_t n = 0; n < 10; ++n) EXPECT_NEAR(left(out, n), expected[n], 1.0) << n;
}

TEST_F(MixerDriverTest, StopSilencesTheChannelForGood) {
    auto channel = driver_->allocChannel();
    channel->play(monoSound(std::vector<std::int16_t>(1000, 5000), 44100, platform::kSoundLoop));
    // The pan is still in the centre, so the left side carries about 3536 and the check proves the
    // sound was audible before the stop.
    EXPECT_NE(capture_->pull(10)[0], 0);
    channel->stop();
    EXPECT_FALSE(channel->isPlaying());
    // Lifting a pause must not bring back a stopped sound, even a looping one.
    channel->setPaused(false);
    EXPECT_FALSE(channel->isPlaying());
    for (std::int16_t v : capture_->pull(10)) EXPECT_EQ(v, 0);
}

TEST_F(MixerDriverTest, PausingHoldsThePlaceAndACuedSoundWaitsForItsStart) {
    auto channel = driver_->allocChannel();
    channel->setPan(-1.0f);
    channel->cue(monoSound(ramp(1000, 10)));
    EXPECT_TRUE(channel->isPaused());
    EXPECT_FALSE(channel->isPlaying());
    // These silent frames must not use up any of the cued sound; the check for 0 at its first
    // frame below depends on it.
    for (std::int16_t v : capture_->pull(20)) EXPECT_EQ(v, 0);

    channel->setPaused(false);
    EXPECT_TRUE(channel->isPlaying());
    auto out = capture_->pull(30);
    EXPECT_EQ(left(out, 0), 0);
    // Frame 29 of a ramp with step 10.
    EXPECT_EQ(left(out, 29), 290);

    channel->setPaused(true);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_TRUE(channel->isPaused());
    for (std::int16_t v : capture_->pull(20)) EXPECT_EQ(v, 0);

    channel->setPaused(false);
    out = capture_->pull(5);
    // 30 frames were heard before the pause, so the sound goes on at frame 30: 300, then 340 four
    // frames later. Had the pause let time pass, 20 more frames would be missing.
    EXPECT_EQ(left(out, 0), 300);
    EXPECT_EQ(left(out, 4), 340);
}

// A level cues the sounds of its entities as they are made: a compressed sound stays compressed
// while cued and paused, is decoded when resumed (by the game thread, before the mixer reads
// it), and plays exactly as the same sound decoded at load.
TEST_F(MixerDriverTest, ACuedSoundIsDecodedWhenResumedAndPlaysAsOneDecodedAtLoad) {
    const auto ogg = encodeOgg(sine(1, 44100, 330.0, 0.4, 3000));
    // The kind of argument picks the path: shared bytes can be kept and decoded later, while the
    // span is decoded during the load.
    const auto onDemand = platform::Sound::load(platform::SharedBytes::own(ogg), 0);
    const auto atLoad = platform::Sound::load(std::span<const std::uint8_t>(ogg), 0);
    ASSERT_TRUE(onDemand && atLoad);
    ASSERT_FALSE(onDemand->decoded());
    auto channel = driver_->allocChannel();

    channel->cue(onDemand);
    for (std::int16_t v : capture_->pull(100)) EXPECT_EQ(v, 0);
    EXPECT_FALSE(onDemand->decoded()) << "cued and paused: still compressed";
    channel->setPaused(false);
    EXPECT_TRUE(onDemand->decoded()) << "decoded as it is resumed";
    const auto fromCue = capture_->pull(3000);

    // Uses the same channel with unchanged volume, pan and rate, so a difference between the two
    // pulls can only come from the sounds.
    channel->cue(atLoad);
    channel->setPaused(false);
    EXPECT_EQ(capture_->pull(3000), fromCue);
    // Guards the comparison above, which two silent results would also pass.
    EXPECT_NE(fromCue, std::vector<std::int16_t>(fromCue.size(), 0));
}

TEST_F(MixerDriverTest, ARateOfZeroOrLessIsClampedToASmallPositiveRate) {
    // Not-a-number is included because its comparisons are false, so a limit written as a simple
    // "less than" would let it through; 0.001 is positive but below the minimum.
    const float rates[] = {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), 0.001f};
    for (float rate : rates) {
        SCOPED_TRACE(rate);
        auto channel = driver_->allocChannel();
        channel->setRate(rate);
        EXPECT_FLOAT_EQ(channel->rate(), platform::kMinChannelRate);
        channel->setPan(-1.0f);
        channel->play(monoSound(ramp(10, 1000)));
        // The sound still moves forward, slowly: 1000 × 0.01 per output frame.
        const auto out = capture_->pull(300);
        // 100 output frames × 0.01 reach ramp frame 1, worth 1000; frame 299 is at 2.99,
        // interpolated to 2990. Fewer than three of the ten frames are used up, so the channel is
        // still playing.
        EXPECT_NEAR(left(out, 100), 1000.0, 1.0);
        EXPECT_NEAR(left(out, 299), 2990.0, 1.0);
        EXPECT_TRUE(channel->isPlaying());
        channel->stop();
    }
}

TEST_F(MixerDriverTest, SettingsAreClampedToTheirRanges) {
    auto channel = driver_->allocChannel();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each given value goes to all three settings, which have different ranges: volume 0..1, pan
    // -1..1 and rate between its two limits. Not-a-number must end as silence, centre and the
    // lowest rate.
    const struct {
        float given;
        float volume;
        float pan;
        float rate;
    } cases[] = {
        {2.0f, 1.0f, 1.0f, 2.0f},        {-3.0f, 0.0f, -1.0f, platform::kMinChannelRate},
        {0.3f, 0.3f, 0.3f, 0.3f},        {nan, 0.0f, 0.0f, platform::kMinChannelRate},
        {1000.0f, 1.0f, 1.0f, platform::kMaxChannelRate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        channel->setVolume(c.given);
        channel->setPan(c.given);
        channel->setRate(c.given);
        EXPECT_FLOAT_EQ(channel->volume(), c.volume);
        EXPECT_FLOAT_EQ(channel->pan(), c.pan);
        EXPECT_FLOAT_EQ(channel->rate(), c.rate);
    }
}

TEST_F(MixerDriverTest, TheSumIsClippedToThe16BitRange) {
    // Both signs are tried because the range is uneven: the sums of 60000 and -60000 must stop at
    // 32767 and -32768 instead of wrapping round to the other sign. The channels of the first
    // round go out of scope before the second, so the levels do not mix.
    for (std::int16_t level : {std::int16_t(30000), std::int16_t(-30000)}) {
        SCOPED_TRACE(level);
        auto a = driver_->allocChannel();
        auto b = driver_->allocChannel();
        for (auto* channel : {a.get(), b.get()}) {
            channel->setPan(-1.0f);
            channel->play(monoSound(std::vector<std::int16_t>(50, level)));
        }
        const auto out = capture_->pull(10);
        EXPECT_EQ(left(out, 5), level > 0 ? 32767 : -32768);
        EXPECT_EQ(right(out, 5), 0);
    }
}

TEST_F(MixerDriverTest, FortyChannelsMixTogetherAndStopAllSilencesThem) {
    std::vector<std::shared_ptr<AudioChannel>> channels;
    // All channels share one sound object, so the place within it has to be kept per channel.
    auto sound = monoSound(std::vector<std::int16_t>(500, 100), 44100, platform::kSoundLoop);
    for (int i = 0; i < 40; ++i) {
        channels.push_back(driver_->allocChannel());
        channels.back()->setPan(1.0f);
        channels.back()->play(sound);
    }
    EXPECT_EQ(driver_->mixer().playingVoices(), 40u);
    // 40 voices × 100, each at full level on the right.
    EXPECT_EQ(right(capture_->pull(4), 2), 4000);

    driver_->stopAll();
    EXPECT_EQ(driver_->mixer().playingVoices(), 0u);
    for (const auto& channel : channels) EXPECT_FALSE(channel->isPlaying());
    for (std::int16_t v : capture_->pull(4)) EXPECT_EQ(v, 0);
}

TEST_F(MixerDriverTest, PlayingAgainRestartsAndReplacesWhatTheChannelHeld) {
    auto channel = driver_->allocChannel();
    channel->setPan(-1.0f);
    channel->play(monoSound(ramp(100, 10)));
    // Moves the first ramp on to frame 50, so that a restart can be told from a mere change of
    // sound: frame 2 of the new ramp is 40, whereas carrying on would give 1040.
    capture_->pull(50);
    channel->play(monoSound(ramp(100, 20)));
    EXPECT_EQ(left(capture_->pull(3), 2), 40);
    // Playing no sound is allowed and leaves the channel idle.
    channel->play(nullptr);
    EXPECT_FALSE(channel->isPlaying());
}

TEST_F(MixerDriverTest, AChannelLetGoOfStopsSoundingAndAShutDownDriverLeavesItsChannelsInert) {
    auto kept = driver_->allocChannel();
    kept->setPan(1.0f);
    kept->play(monoSound(std::vector<std::int16_t>(100, 700), 44100, platform::kSoundLoop));
    {
        // This is the only handle to the channel, so the end of the block lets go of it while its
        // loop is still sounding.
        auto dropped = driver_->allocChannel();
        dropped->setPan(-1.0f);
        dropped->play(monoSound(std::vector<std::int16_t>(100, 900), 44100, platform::kSoundLoop));
        EXPECT_EQ(left(capture_->pull(2), 1), 900);
    }
    auto out = capture_->pull(2);
    // The left side falls silent with the dropped channel, while the right shows that the other
    // one was not disturbed.
    EXPECT_EQ(left(out, 1), 0);
    EXPECT_EQ(right(out, 1), 700);

    // The driver is shut down but not destroyed, so the capture pointer can still be used to hear
    // the silence below.
    driver_->shutdown();
    EXPECT_FALSE(kept->isPlaying());
    kept->play(monoSound({1, 2, 3}));
    EXPECT_FALSE(kept->isPlaying());
    for (std::int16_t v : capture_->pull(4)) EXPECT_EQ(v, 0);
}

} // namespace
