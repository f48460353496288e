#include "shell/core/tweener.hpp"

#include "platform/clock.hpp"

#include <chrono>
#include <cmath>

namespace {

// Elapsed time beyond this (ms) is dropped: a long stall costs at most 12 steps at 60 Hz.
constexpr float kMaxElapsedMs = 200.0f;

// Ticker advances by a non-integral step length, so after some steps it can sit a few rounding
// units away from the integer clock. With whole milliseconds and 50/3 ms steps a real
// difference is a multiple of a third of a millisecond; anything far smaller is such a residue
// and counts as no time at all.
constexpr double kRoundingResidueMs = 1e-3;

// The wait for the clock to move when no time has elapsed is a busy loop, as the platform
// timer moves every millisecond. A clock that never moves (a test clock nobody advances) would
// hold it forever, so it ends after this much real time and the frame goes on with nothing
// elapsed: no step and a weight of 0.
constexpr auto kClockWaitLimit = std::chrono::milliseconds(5);

// Reads the clock into `now` and returns now − `ticker` as the single-precision elapsed time.
float elapsedSince(double ticker, int& now) {
    now = platform::millisecs();
    double diff = now - ticker;
    if (std::fabs(diff) < kRoundingResidueMs) diff = 0.0;
    return static_cast<float>(diff);
}

} // namespace

tTweener::tTweener() {
    fpstime = platform::millisecs();
}

tTweener* tTweener::Create(float hz) {
    UpdateFrequency = hz;
    UpdateTime = 1000.0 / UpdateFrequency;
    int now = platform::millisecs();
    Ticker = now - UpdateTime;
    fpstime = now;
    return this;
}

void tTweener::Update() {
    int now = 0;
    float elapsed = elapsedSince(Ticker, now);
    if (elapsed == 0.0f) {
        auto deadline = std::chrono::steady_clock::now() + kClockWaitLimit;
        while (elapsed == 0.0f && std::chrono::steady_clock::now() < deadline)
            elapsed = elapsedSince(Ticker, now);
    }
    if (elapsed > kMaxElapsedMs) {
        elapsed = kMaxElapsedMs;
        // Keep the clock exactly the counted 200 ms behind now, so that the steps this frame
        // runs bring it level with now. Setting it to now would leave it 200 ms ahead after
        // those steps: the next frames would run nothing and draw with a negative weight.
        Ticker = now - static_cast<double>(kMaxElapsedMs);
    }
    FrameTicks = static_cast<int>(elapsed / UpdateTime);
    Tween = std::fmod(static_cast<double>(elapsed), UpdateTime) / UpdateTime;
}

void tTweener::UpdateExecutionTime() {
    Ticker += UpdateTime;
}

int tTweener::GetFps() {
    int now = platform::millisecs();
    fpsdiff = now - fpstime;
    if (fpsdiff < 1000) {
        ++fpscounter;
    } else {
        fps = fpscounter;
        fpscounter = 0;
        fpstime = now;
    }
    return fps;
}

float tTweener::TweenValues(float a, float b, float t) const {
    return lerpValue(a, b, t);
}

float lerpValue(float a, float b, float t) {
    long double la = a;
    return static_cast<float>(la + static_cast<long double>(t) * (static_cast<long double>(b) - la));
}

tTweener* ticker = nullptr;
