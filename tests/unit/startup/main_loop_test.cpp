// Frames of the main loop on a manual clock: the fixed steps, F10 and F11 in every frame, and
// the numbered screenshots.

#include "startup_fixture.hpp"

#include "entities/tweens/tween.hpp"
#include "platform/input/input.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/reflect/type_builder.hpp"
#include "shell/input/control_hooks.hpp"
#include "shell/app/loader.hpp"
#include "shell/app/main_loop.hpp"
#include "shell/app/program_start.hpp"
#include "shell/core/screenshot.hpp"
#include "shell/core/tweener.hpp"

#include <fstream>

namespace {
using namespace startuptest;
namespace key = platform::key;

/// A tween target that counts the steps it is updated in.
struct StepCounter {
    int steps = 0;
    void step() { ++steps; }
};

class MainLoopTest : public StartupFixture {
protected:
    std::unique_ptr<tTweener> clockOfFrames;
    std::vector<std::string> shots;
    int reloads = 0;

    void SetUp() override {
        StartupFixture::SetUp();
        platform::resetInput();
        connectControlHooks();
        // Set after connectControlHooks, so that the counter is the hook in place when F10 is
        // handled.
        controlHooks().reLoad = [this] { ++reloads; };
        // Creates a real file for each shot, because the numbering passes over names already on
        // disk.
        setScreenshotWriter([this](const std::string& path, int, int, int, int) {
            shots.push_back(path);
            std::ofstream(path) << "png";
            return true;
        });
        clockOfFrames = std::make_unique<tTweener>();
        clockOfFrames->Create(60.0f);
        // A plain pointer to the object owned by clockOfFrames; TearDown clears it before that
        // object is destroyed.
        ticker = clockOfFrames.get();
    }

    void TearDown() override {
        ticker = nullptr;
        setScreenshotWriter({});
        controlHooks() = ControlHooks{};
        TTween::removeAll();
        platform::resetInput();
        StartupFixture::TearDown();
    }
};

TEST_F(MainLoopTest, EachFrameRunsTheStepsDueOnTheFixedClock) {
    platform::registerType<StepCounter>("StepCounter").method("step", &StepCounter::step);
    StepCounter counter;
    // The named step method is called on each update once the tween has started, which makes the
    // tween updates countable.
    auto tween = TTween::Create(&counter, {}, 0, 1, 1e9, 0, 0, 0, 1, 0, {"", "step", ""});

    struct Case {
        int advanceMs;
        int steps;
    };
    // The first frame owes one step; then whole steps of 1000/60 ms; a stall counts as 200 ms.
    const Case cases[] = {{1, 1}, {10, 0}, {30, 2}, {1000, 12}};
    // Time left over is carried on: 10 ms give no step, but with the next 30 they make 40 ms, two
    // steps of 16.67 and a rest. The stall then adds 200 ms, enough for 12 steps. The total is 15,
    // so the counter reaches 14.
    int total = 0;
    for (const Case& c : cases) {
        clock->advance(c.advanceMs);
        mainLoop();
        EXPECT_EQ(ticker->FrameTicks, c.steps) << "after " << c.advanceMs << " ms";
        total += ticker->FrameTicks;
    }
    // Every step updates the tweens once; the first update only starts the tween.
    EXPECT_EQ(counter.steps, total - 1);
    // The tween points at the local counter, which is gone before TearDown runs, so it has to be
    // removed here.
    tween->Remove();
}

TEST_F(MainLoopTest, F10ReloadsTheLevelOncePerPress) {
    platform::keyboard().press(key::F10);
    // Released before any frame has run: a short press must still be noticed by the next frame.
    platform::keyboard().release(key::F10);
    mainLoop();
    EXPECT_EQ(reloads, 1);
    // 17 ms is just over one step of 16.67 ms, so the frame has a step due.
    clock->advance(17);
    mainLoop();
    EXPECT_EQ(reloads, 1);
    platform::keyboard().press(key::F10);
    clock->advance(17);
    mainLoop();
    EXPECT_EQ(reloads, 2);
}

TEST_F(MainLoopTest, F11SavesNumberedScreenshotsSkippingTakenNames) {
    std::ofstream("kelvoran001.png") << "taken";
    for (int i = 0; i < 3; ++i) {
        platform::keyboard().press(key::F11);
        platform::keyboard().release(key::F11);
        clock->advance(17);
        mainLoop();
    }
    // One more frame without a press must not add a fourth screenshot.
    clock->advance(17);
    mainLoop();
    // 000 is free, 001 exists already and is skipped, and the remaining presses take 002 and 003.
    EXPECT_EQ(shots, (std::vector<std::string>{"kelvoran000.png", "kelvoran002.png", "kelvoran003.png"}));
}

TEST_F(MainLoopTest, F11WithoutPressTakesNothingAndDefaultHookWritesThroughTheWriter) {
    clock->advance(17);
    mainLoop();
    EXPECT_TRUE(shots.empty());
    // Drops the hooks from SetUp and connects the default ones afresh; the screenshot writer is
    // set separately and stays in place.
    controlHooks() = ControlHooks{};
    connectControlHooks();
    platform::keyboard().press(key::F11);
    clock->advance(17);
    mainLoop();
    EXPECT_EQ(shots, std::vector<std::string>{"kelvoran000.png"});
    EXPECT_TRUE(std::filesystem::exists("kelvoran000.png"));
}

} // namespace
