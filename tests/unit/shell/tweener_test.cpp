#include "shell/core/tweener.hpp"

#include "platform/clock.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kStepMs = 1000.0 / 60.0;

class Tweener : public ::testing::Test {
  protected:
    // The clock starts at an arbitrary time: the tweener counts from whatever it reads.
    platform::ManualClock clock{5000};
    tTweener ticker;

    // One frame of the main loop: Update, then as many steps as it owes.
    int frame() {
        ticker.Update();
        int n = ticker.FrameTicks;
        for (int i = 0; i < n; ++i)
            ticker.UpdateExecutionTime();
        return n;
    }
};

TEST_F(Tweener, ConstructionAndCreate) {
    EXPECT_EQ(ticker.fpstime, 5000);
    EXPECT_EQ(ticker.UpdateFrequency, 0.0);
    EXPECT_EQ(ticker.Ticker, 0.0);
    EXPECT_EQ(ticker.FrameTicks, 0);

    clock.set(6000);
    EXPECT_EQ(ticker.Create(60.0f), &ticker);
    EXPECT_EQ(ticker.UpdateFrequency, 60.0);
    EXPECT_EQ(ticker.UpdateTime, 16.666666666666668);
    EXPECT_EQ(ticker.Ticker, 6000.0 - kStepMs) << "the clock starts one step behind";
    EXPECT_EQ(ticker.fpstime, 6000);
}

TEST_F(Tweener, TheFirstFrameRunsOneStepUnlessMoreThanAStepHasPassed) {
    struct Case {
        int delayMs; // from Create to the first frame
        int steps;
    };
    for (Case c : {Case{1, 1}, Case{10, 1}, Case{16, 1}, Case{17, 2}, Case{40, 3}}) {
        SCOPED_TRACE(c.delayMs);
        clock.set(5000);
        ticker.Create(60.0f);
        clock.advance(c.delayMs);
        EXPECT_EQ(frame(), c.steps);
        double expectedTween = std::fmod(static_cast<float>(c.delayMs + kStepMs), kStepMs) / kStepMs;
        EXPECT_DOUBLE_EQ(ticker.Tween, expectedTween);
    }
}

TEST_F(Tweener, LessThanOneStepElapsedRunsNoStepAndWeighsTheElapsedTime) {
    ticker.Create(60.0f);
    clock.advance(1);
    ASSERT_EQ(frame(), 1);
    double ahead = ticker.Ticker;
    for (int ms : {1, 5, 10, 15}) {
        SCOPED_TRACE(ms);
        clock.set(static_cast<int>(std::ceil(ahead)) + ms);
        float elapsed = static_cast<float>(clock.now() - ahead);
        EXPECT_EQ(frame(), 0);
        EXPECT_DOUBLE_EQ(ticker.Tween, elapsed / kStepMs);
        EXPECT_GT(ticker.Tween, 0.0);
        EXPECT_LT(ticker.Tween, 1.0);
        EXPECT_EQ(ticker.Ticker, ahead) << "Update itself never moves the clock";
    }
}

TEST_F(Tweener, EveryFrameRunsEveryStepDueSoNoTimeIsLost) {
    ticker.Create(60.0f);
    const int start = clock.now();
    int steps = 0;
    for (int i = 0; i < 1000; ++i) {
        clock.advance(i % 3 == 0 ? 4 : 13);
        steps += frame();
        // After its steps the clock is behind now by less than one step, never ahead. (At an
        // exact step boundary the elapsed time, held in single precision, falls a hair short
        // of a step: that step runs in the next frame.)
        double behind = clock.now() - ticker.Ticker;
        ASSERT_GT(behind, -1e-6);
        ASSERT_LE(behind, kStepMs + 1e-6);
        ASSERT_NEAR(ticker.Tween, behind / kStepMs, 1e-6);
    }
    // One step owed from the start plus one per step length of the time that passed.
    EXPECT_EQ(steps, static_cast<int>((clock.now() - start) / kStepMs + 1.0));
}

TEST_F(Tweener, AStallIsCappedAtTwelveStepsAndTheClockCatchesUpExactly) {
    ticker.Create(60.0f);
    clock.advance(1);
    frame();

    clock.advance(3000); // a level load inside one frame
    EXPECT_EQ(frame(), 12);
    EXPECT_GT(ticker.Tween, 0.999) << "200 ms is just under twelve whole steps in float";
    EXPECT_NEAR(ticker.Ticker, clock.now(), 1e-6) << "the twelve steps bring the clock level with now";

    // The frames after the stall find only the time since it elapsed, never a negative one.
    const int stallNow = clock.now();
    for (int ms : {1, 3, 10, 16}) {
        SCOPED_TRACE(ms);
        clock.set(stallNow + ms);
        EXPECT_EQ(frame(), 0);
        EXPECT_NEAR(ticker.Tween, ms / kStepMs, 1e-6);
    }
    clock.set(stallNow + 17);
    EXPECT_EQ(frame(), 1) << "normal stepping resumes one step length after the stall frame";
}

TEST_F(Tweener, ASecondStallFrameInTheSameMillisecondWaitsForTheClock) {
    ticker.Create(60.0f);
    clock.advance(500);
    EXPECT_EQ(frame(), 12);
    // The clock was left exactly at now: nothing has elapsed, and a clock that never moves
    // must not hold the frame forever. The frame goes on with no step and no weight.
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(ticker.Tween, 0.0);
}

TEST_F(Tweener, TheWaitForAMovingClockEndsAsSoonAsItMoves) {
    ticker.Create(60.0f);
    clock.advance(1);
    frame();
    int start = static_cast<int>(std::ceil(ticker.Ticker));
    // Ticker is fractional after one step; put it on a whole millisecond to get elapsed 0.
    ticker.Ticker = start;
    int reads = 0;
    platform::setTimeSource([&reads, start] { return reads++ < 50 ? start : start + 2; });
    ticker.Update();
    EXPECT_GT(reads, 50) << "the clock was read again while no time had passed";
    EXPECT_EQ(ticker.FrameTicks, 0);
    EXPECT_DOUBLE_EQ(ticker.Tween, 2.0 / kStepMs);
    platform::setTimeSource({});
}

TEST_F(Tweener, ANegativeElapsedDoesNotWaitAndGivesANegativeWeight) {
    ticker.Create(60.0f);
    ticker.Ticker = clock.now() + 5.0;
    ticker.Update();
    EXPECT_EQ(ticker.FrameTicks, 0);
    EXPECT_DOUBLE_EQ(ticker.Tween, -5.0 / kStepMs);
}

TEST_F(Tweener, FpsCountsTheFramesOfTheLastWholeSecond) {
    clock.set(10000);
    ticker.Create(60.0f);
    // 30 frames in the first second: nothing to report yet.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(ticker.GetFps(), 0);
        clock.advance(33);
    }
    EXPECT_EQ(ticker.fpscounter, 30);
    EXPECT_EQ(ticker.fpsdiff, 957);
    clock.set(11000);
    EXPECT_EQ(ticker.GetFps(), 30) << "the closing frame reports the window and starts a new one";
    EXPECT_EQ(ticker.fpscounter, 0);
    EXPECT_EQ(ticker.fpstime, 11000);
    EXPECT_EQ(ticker.fpsdiff, 1000);
    for (int i = 0; i < 5; ++i) {
        clock.advance(100);
        EXPECT_EQ(ticker.GetFps(), 30);
    }
    clock.advance(600);
    EXPECT_EQ(ticker.GetFps(), 5);
}

TEST_F(Tweener, SettersAndGetters) {
    ticker.Create(50.0f);
    EXPECT_EQ(ticker.GetUpdateFrequency(), 50.0);
    EXPECT_EQ(ticker.GetUpdateTime(), 20.0);
    ticker.SetUpdateFrequency(100.0);
    EXPECT_EQ(ticker.GetUpdateTime(), 20.0) << "the step length is not recomputed";
    ticker.SetUpdateTime(10.0);
    EXPECT_EQ(ticker.GetUpdateTime(), 10.0);
    clock.advance(15);
    ticker.Update();
    EXPECT_EQ(ticker.getFrameTicks(), 3);
    EXPECT_FLOAT_EQ(ticker.getTween(), 0.5f);
}

TEST(TweenValues, InterpolatesBetweenThePreviousAndTheCurrentValue) {
    platform::ManualClock clock(0);
    tTweener ticker;
    struct Case {
        float a, b, t, result;
    };
    for (Case c : {Case{0, 10, 0.5f, 5}, Case{10, 0, 0.25f, 7.5f}, Case{-4, 4, 0, -4}, Case{-4, 4, 1, 4},
                   Case{2, 4, -0.5f, 1}, Case{2, 4, 1.5f, 5}}) {
        EXPECT_EQ(ticker.TweenValues(c.a, c.b, c.t), c.result);
        EXPECT_EQ(lerpValue(c.a, c.b, c.t), c.result);
    }
    // Extended precision keeps the ends exact where float arithmetic would round.
    EXPECT_EQ(lerpValue(1e8f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(lerpValue(0.1f, 0.7f, 0.0f), 0.1f);
}

} // namespace
