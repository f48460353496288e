// One pass of `TTween::UpdateAll` over 10,000 playing tweens on the platform clock (goal: under
// 1 ms per step). BM_UpdateAll/fields: each tween writes one float field of its own target by
// name, the common animation. BM_UpdateAll/fieldsAndMethod: each also writes an integer field
// found in a base type and calls a per-step method by name, the heaviest use a tween makes.
// The median of the repetitions is the figure to read.

#include "entities/tweens/easing.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/reflect/type_builder.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kTweens = 10000;

struct AnimatedBase {
    virtual ~AnimatedBase() = default;
    int currentFrame = 0;
};

struct Animated : AnimatedBase {
    float alpha = 0.0f;
    int steps = 0;
    void transition() { ++steps; }
};

void BM_UpdateAll(benchmark::State& state) {
    const bool heavy = state.range(0) != 0;
    platform::registerType<AnimatedBase>("AnimatedBase").field("currentFrame", &AnimatedBase::currentFrame);
    platform::registerType<Animated>("Animated")
        .base<AnimatedBase>()
        .field("alpha", &Animated::alpha)
        .method("transition", &Animated::transition);

    TTween::removeAll();
    std::vector<Animated> targets(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        // Long ping-pong runs with varied curves: every tween stays playing through the benchmark.
        std::vector<std::string> fields{"alpha"};
        TTween::MethodNames methods{};
        if (heavy) {
            fields.push_back("currentFrame");
            methods[1] = "transition";
        }
        TTween::Create(&targets[i], fields, 0.0f, 100.0f, 3600000.0, TWEEN_PINGPONG, i % 3, 1 + i % 10, 1,
                       0.0, methods);
    }
    TTween::UpdateAll(); // the start of every run

    for (auto _ : state) {
        TTween::UpdateAll();
        benchmark::ClobberMemory();
    }
    if (TTween::Count() != kTweens || (heavy && targets.front().steps == 0))
        state.SkipWithError("tweens did not play");
    state.counters["tweens"] = kTweens;
    TTween::removeAll();
}

BENCHMARK(BM_UpdateAll)
    ->ArgName("fieldsAndMethod")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
