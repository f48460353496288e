#pragma once
// Objects that tweens aim at in the tests: number fields and methods registered by name, a base
// type lending its members, and a record of every method call in order.

#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "platform/reflect/type_builder.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tween_test {

struct TargetBase {
    virtual ~TargetBase() = default;
    float baseLevel = 0.0f;
    std::vector<std::string> calls;
    void baseHit() { calls.push_back("baseHit"); }
};

struct Target : TargetBase {
    float x = 0.0f;
    int frame = 0;
    double wide = 0.0;
    std::function<void()> onEnd;  // extra work of `lifeAnimation`, set per test
    std::function<void()> onStep; // extra work of `stepped`, set per test

    void deathAnimation() { calls.push_back("deathAnimation"); }
    void stepped() {
        calls.push_back("stepped");
        if (onStep) onStep();
    }
    void lifeAnimation() {
        calls.push_back("lifeAnimation");
        if (onEnd) onEnd();
    }
    void record(int count, std::string word, float amount) {
        calls.push_back("record " + std::to_string(count) + " " + word + " " + std::to_string(amount));
    }
    void takesInt(int value) { calls.push_back("takesInt " + std::to_string(value)); }

    /// The calls made since the last `takeCalls`, joined with commas.
    std::string takeCalls() {
        std::string out;
        for (const std::string& call : calls)
            out += (out.empty() ? "" : ",") + call;
        calls.clear();
        return out;
    }
};

inline void registerTargetTypes() {
    platform::registerType<TargetBase>("TargetBase")
        .field("baseLevel", &TargetBase::baseLevel)
        .method("baseHit", &TargetBase::baseHit);
    platform::registerType<Target>("Target")
        .base<TargetBase>()
        .field("x", &Target::x)
        .field("frame", &Target::frame)
        .field("wide", &Target::wide)
        .method("deathAnimation", &Target::deathAnimation)
        .method("stepped", &Target::stepped)
        .method("lifeAnimation", &Target::lifeAnimation)
        .method("record", &Target::record)
        .method("takesInt", &Target::takesInt);
}

/// An injected clock at 0 ms, registered target types and an empty tween list.
class TweenTest : public testing::Test {
  protected:
    platform::ManualClock clock{0};

    void SetUp() override {
        registerTargetTypes();
        TTween::removeAll();
    }
    void TearDown() override { TTween::removeAll(); }

    /// Sets the clock to `ms` and runs one pass over the tween list.
    void stepAt(int ms) {
        clock.set(ms);
        TTween::UpdateAll();
    }
};

} // namespace tween_test
