// The silent driver keeps time like an audible one.

#include "audio_fixtures.hpp"

#include "platform/audio/audio_channel.hpp"
#include "platform/audio/null_driver.hpp"
#include "platform/audio/sound.hpp"

#include <gtest/gtest.h>

using namespace audio_test;

namespace {

// Time here is the member now_, which the driver reads through the lambda, so a test moves the
// clock by assigning to it and never sleeps. now_ comes before driver_ because members are built
// in declaration order and the lambda reads it.
class NullDriverTest : public testing::Test {
protected:
    double now_ = 100.0;
    platform::NullDriver driver_{[this] { return now_; }};
    // One second at 1000 frames per second.
    std::shared_ptr<platform::Sound> second_ = monoSound(std::vector<std::int16_t>(1000, 1), 1000);
};

TEST_F(NullDriverTest, ASoundPlaysForItsLengthDividedByTheRate) {
    // The sound lasts 1 s at rate 1, 0.5 s at rate 2 and 2 s at rate 0.5. Rate 0 does not freeze
    // it: it still plays after 50 s and is over by 101 s.
    const struct {
        float rate;
        double playingAt;
        double endedAt;
    } cases[] = {{1.0f, 0.99, 1.01}, {2.0f, 0.49, 0.51}, {0.5f, 1.99, 2.01}, {0.0f, 50.0, 101.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        auto channel = driver_.allocChannel();
        channel->setRate(c.rate);
        const double start = now_;
        channel->play(second_);
        EXPECT_TRUE(channel->isPlaying());
        now_ = start + c.playingAt;
        EXPECT_TRUE(channel->isPlaying());
        now_ = start + c.endedAt;
        EXPECT_FALSE(channel->isPlaying());
    }
}

TEST_F(NullDriverTest, PausesCuesLoopsAndStopsBehaveAsAudibleChannels) {
    auto channel = driver_.allocChannel();
    channel->cue(second_);
    EXPECT_TRUE(channel->isPaused());
    EXPECT_FALSE(channel->isPlaying());
    now_ += 5.0; // a cued sound does not run
    channel->setPaused(false);
    now_ += 0.6;
    channel->setPaused(true);
    now_ += 10.0;
    EXPECT_TRUE(channel->isPaused());
    // 0.6 s ran before the pause and the 10 s pause does not count, so 0.4 s remain: still playing
    // after 0.3 s, over after 0.5 s.
    channel->setPaused(false);
    now_ += 0.3;
    EXPECT_TRUE(channel->isPlaying());
    now_ += 0.2;
    EXPECT_FALSE(channel->isPlaying());

    auto loop = driver_.allocChannel();
    loop->play(monoSound(std::vector<std::int16_t>(10, 1), 1000, platform::kSoundLoop));
    now_ += 1000.0;
    EXPECT_TRUE(loop->isPlaying());
    loop->stop();
    EXPECT_FALSE(loop->isPlaying());
    // Unpausing must not revive a channel that was stopped.
    loop->setPaused(false);
    EXPECT_FALSE(loop->isPlaying());

    loop->play(second_);
    driver_.stopAll();
    EXPECT_FALSE(loop->isPlaying());
    loop->play(second_);
    driver_.shutdown();
    EXPECT_FALSE(loop->isPlaying());
}

} // namespace
