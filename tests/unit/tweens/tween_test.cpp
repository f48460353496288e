/*
 * Drives tweens by a clock set by hand and checks, at chosen milliseconds, the field values they
 * write, the methods they call and their State. Most tests aim a tween at a local Target, move
 * time with stepAt, which sets the clock and then runs one pass, and read the call record through
 * takeCalls, which also empties it. The tween list is shared by all tests, so the fixture clears
 * it before and after each one. The first pass over a new tween begins it, so tests step once at
 * the start time before they measure progress.
 */
#include "unit/tweens/tween_target.hpp"

#include "entities/tweens/easing.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace tween_test {
namespace {

// The slots are start, per-step and end method. The per-step slot is empty here, so the record
// shows only the two ends of a run.
const TTween::MethodNames timerMethods{"deathAnimation", "", "lifeAnimation"};

using TimerTween = TweenTest;

// With no fields and equal ends, the tween does nothing but count 800 ms and call its two methods.
TEST_F(TimerTween, PlainTimerCallsStartThenEndAndLeaves) {
    Target target;
    // The two numbers after the easing are auto start and the delay in ms.
    auto timer =
        TTween::Create(&target, {}, 0, 0, 800.0, TWEEN_PROGRESSIVE, EASE_IN, EASE_LINEAR, 1, 0, timerMethods);
    stepAt(0);
    EXPECT_EQ(target.takeCalls(), "deathAnimation");
    // One millisecond short of the end must still be silent.
    stepAt(799);
    EXPECT_EQ(target.takeCalls(), "");
    stepAt(800);
    EXPECT_EQ(target.takeCalls(), "lifeAnimation");
    EXPECT_EQ(timer->State, TWEEN_FINISHED);
    // A finished progressive tween stays listed until the next pass drops it. The shared pointer
    // keeps it readable after that, so its State can still be checked.
    EXPECT_EQ(TTween::Count(), 1);
    stepAt(816);
    EXPECT_EQ(target.takeCalls(), "");
    EXPECT_EQ(TTween::Count(), 0);
    EXPECT_EQ(timer->State, TWEEN_REMOVED);
}

// A run of no length still runs: begin, start method, end method and finish in its first pass.
struct ZeroLengthCase {
    const char* name;
    int type;
    // False for a type that leaves the list in the pass after its finish, true for one that stays
    // in it.
    bool listedAfterNextPass;
};

// GoogleTest finds this overload through the namespace and prints the case name in failures
// instead of raw bytes.
void PrintTo(const ZeroLengthCase& c, std::ostream* os) {
    *os << c.name;
}

class ZeroLengthTween : public TweenTest, public testing::WithParamInterface<ZeroLengthCase> {};

TEST_P(ZeroLengthTween, CallsStartAndEndInItsFirstUpdate) {
    Target target;
    // 99 is neither end of the run, so the 5 checked below can only have been written by the
    // tween.
    target.x = 99;
    auto tween =
        TTween::Create(&target, {"x"}, 2, 5, 0.0, GetParam().type, EASE_IN, EASE_LINEAR, 1, 0, timerMethods);
    stepAt(100);
    EXPECT_EQ(target.takeCalls(), "deathAnimation,lifeAnimation");
    EXPECT_EQ(target.x, 5.0f);
    EXPECT_EQ(tween->State, TWEEN_FINISHED);
    stepAt(116);
    EXPECT_EQ(target.takeCalls(), "");
    EXPECT_EQ(tween->isListed(), GetParam().listedAfterNextPass);
}

// Auto start is 0 here, so passes leave the tween idle until Play. Play does not call the start
// method: the record then holds the end method alone.
TEST_P(ZeroLengthTween, PlayedRunsItsEndInItsFirstUpdate) {
    Target target;
    auto tween =
        TTween::Create(&target, {"x"}, 2, 5, 0.0, GetParam().type, EASE_IN, EASE_LINEAR, 0, 0, timerMethods);
    stepAt(50);
    EXPECT_EQ(target.takeCalls(), "");
    EXPECT_EQ(tween->State, TWEEN_IDLE);
    tween->Play();
    stepAt(60);
    EXPECT_EQ(target.takeCalls(), "lifeAnimation");
    EXPECT_EQ(target.x, 5.0f) << "no curve between the ends of a run of no length";
    EXPECT_EQ(tween->State, TWEEN_FINISHED);
}

// The start method belongs to the first pass, not to the end of the delay. During the 500 ms the
// field holds the begin value 2, and at 500 it jumps to 5 with the end method.
TEST_P(ZeroLengthTween, DelayedHoldsItsBeginUntilTheEnd) {
    Target target;
    TTween::Create(&target, {"x"}, 2, 5, 0.0, GetParam().type, EASE_IN, EASE_LINEAR, 1, 500.0, timerMethods);
    stepAt(0);
    EXPECT_EQ(target.takeCalls(), "deathAnimation");
    // 499 is the last whole millisecond of the delay.
    for (int ms : {100, 250, 499}) {
        stepAt(ms);
        EXPECT_EQ(target.x, 2.0f) << "no curve to follow during the delay, at " << ms;
    }
    stepAt(500);
    EXPECT_EQ(target.takeCalls(), "lifeAnimation");
    EXPECT_EQ(target.x, 5.0f);
}

const ZeroLengthCase zeroLengthCases[] = {{"progressive", TWEEN_PROGRESSIVE, false},
                                          {"stay", TWEEN_STAY, true}};

// The lambda puts the case name into the test name in place of an index, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tweens, ZeroLengthTween, testing::ValuesIn(zeroLengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

using TweenFields = TweenTest;

// Rising and falling below zero are both covered because truncation and rounding down differ only
// for negatives: at 250 ms the second tween is at -7.5, which gives -7, not -8.
TEST_F(TweenFields, IntegerFieldTakesTheWholePart) {
    Target up;
    Target down;
    TTween::Create(&up, {"frame"}, 0, 10, 1000.0, TWEEN_PROGRESSIVE, EASE_IN, EASE_LINEAR, 1, 0);
    TTween::Create(&down, {"frame"}, -10, 0, 1000.0, TWEEN_PROGRESSIVE, EASE_IN, EASE_LINEAR, 1, 0);
    for (int ms = 0; ms <= 1000; ms += 50) {
        stepAt(ms);
        // Integer division drops the fraction too: 250 / 100 is 2 for a value of 2.5.
        EXPECT_EQ(up.frame, ms / 100) << ms;
        // Toward zero, the fraction dropped; -10 + 0 at the end is the finish value 0.
        EXPECT_EQ(down.frame, static_cast<int>(std::trunc(-10.0 + ms / 100.0))) << ms;
    }
}

// An unknown name and an empty one are passed over without stopping the others. A quarter of the
// way from 0 to 8 gives 2 in float and double fields alike, and baseLevel is reached through the
// base type that Target registers.
TEST_F(TweenFields, NamesAreFoundInAnyCaseAndInBaseTypes) {
    Target target;
    auto tween = TTween::Create(&target, {"X", "BASELEVEL", "Wide", "missing", ""}, 0, 8, 1000.0,
                                TWEEN_PROGRESSIVE, EASE_IN, EASE_LINEAR, 1, 0);
    stepAt(0);
    stepAt(250);
    EXPECT_FLOAT_EQ(target.x, 2.0f);
    EXPECT_FLOAT_EQ(target.baseLevel, 2.0f);
    EXPECT_DOUBLE_EQ(target.wide, 2.0);
    EXPECT_FLOAT_EQ(tween->getCurrentValue(), 2.0f);
}

// Time still runs without a target, so the tween finishes, but its current value is left alone.
// The -3 lies outside 1 to 9, so any write by the tween would show.
TEST_F(TweenFields, WithoutTargetNothingIsAppliedOrCalled) {
    auto tween = TTween::Create(nullptr, {"x"}, 1, 9, 100.0, TWEEN_PROGRESSIVE, EASE_IN, EASE_LINEAR, 1, 0,
                                timerMethods);
    tween->setCurrentValue(-3);
    stepAt(0);
    stepAt(50);
    EXPECT_EQ(tween->getCurrentValue(), -3.0f);
    stepAt(100);
    EXPECT_EQ(tween->State, TWEEN_FINISHED);
    tween->modifyProperties(4);
    EXPECT_EQ(tween->getCurrentValue(), -3.0f);
}

// The per-step method runs before the new value is worked out. The pass at 0 only begins the run
// and makes no call; those at 100, 300 and 600 see 0, 1 and 3, the values left by the pass before.
TEST_F(TweenFields, PerStepMethodSeesThePreviousStepsValue) {
    Target target;
    std::vector<float> seen;
    auto tween = TTween::Create(&target, {"x"}, 0, 10, 1000.0, TWEEN_PROGRESSIVE, EASE_IN, EASE_LINEAR, 1, 0,
                                {"", "stepped", ""});
    target.onStep = [&] { seen.push_back(tween->getCurrentValue()); };
    for (int ms : {0, 100, 300, 600})
        stepAt(ms);
    EXPECT_EQ(seen, (std::vector<float>{0, 1, 3}));
    EXPECT_FLOAT_EQ(target.x, 6);
}

// Hours into a session the clock's milliseconds are beyond a 32-bit float's whole-number range;
// the tween still resolves single milliseconds.
TEST_F(TweenFields, TimesKeepWholeMillisecondsAfterHours) {
    // A 32-bit float holds every whole number only up to 16,777,216. Five hours is already
    // 18,000,000 ms, where floats are 2 apart, and at twenty hours they are 8 apart.
    for (int hours : {5, 10, 20}) {
        SCOPED_TRACE(testing::Message() << hours << " h");
        TTween::removeAll();
        // The extra 1 makes the time odd, a value no float of this size can hold.
        const int t0 = hours * 3600 * 1000 + 1;
        Target target;
        clock.set(t0);
        auto tween = TTween::Create(&target, {"x"}, 0, 1000, 1000.0, TWEEN_PROGRESSIVE, EASE_IN, EASE_LINEAR,
                                    1, 0, timerMethods);
        stepAt(t0);
        // Three of 1000 ms on a range of 1000 must give exactly 3; a start time rounded to a float
        // would shift it.
        stepAt(t0 + 3);
        EXPECT_FLOAT_EQ(target.x, 3.0f);
        EXPECT_DOUBLE_EQ(tween->GetRemainingTime(), 997.0);
        stepAt(t0 + 999);
        EXPECT_EQ(tween->State, TWEEN_PLAYING);
        EXPECT_EQ(target.takeCalls(), "deathAnimation");
        stepAt(t0 + 1000);
        EXPECT_EQ(target.takeCalls(), "lifeAnimation");
    }
}

using TweenMethods = TweenTest;

// Argument texts are converted to the types of the method's parameters. Missing ones become 0 or
// an empty string, a leading blank is accepted and a $ marks hexadecimal, so $10 is 16. With too
// many arguments, or with an unknown or empty method name, no call is made.
TEST_F(TweenMethods, CalledByNameWithTextArguments) {
    struct Case {
        const char* name;
        TTween::Arguments args;
        const char* expected;
    };
    // The two blanks in the third expected text surround an empty word.
    const Case cases[] = {
        {"record", {"4", "hello", "2.5"}, "record 4 hello 2.500000"},
        {"RECORD", {" 12", "x"}, "record 12 x 0.000000"},
        {"record", {}, "record 0  0.000000"},
        {"takesInt", {}, "takesInt 0"},
        {"takesint", {"$10"}, "takesInt 16"},
        {"BaseHit", {}, "baseHit"},
        {"noSuchMethod", {"1"}, ""},
        {"takesInt", {"1", "2"}, ""},
        {"", {"1"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTween::removeAll();
        Target target;
        clock.set(0);
        // The name goes in the end slot and its arguments in the last of the three lists, so the
        // call is due at 100 ms and not before.
        TTween::Create(&target, {}, 0, 0, 100.0, TWEEN_PROGRESSIVE, EASE_IN, EASE_LINEAR, 1, 0,
                       {"", "", c.name}, {}, {}, c.args);
        stepAt(0);
        EXPECT_EQ(target.takeCalls(), "");
        stepAt(100);
        EXPECT_EQ(target.takeCalls(), c.expected);
    }
}

// Kinds 1, 2 and 3 are the start, per-step and end method, each with its own argument list; 0 and
// 4 call nothing. No pass is run, so the record holds just these direct calls.
TEST_F(TweenMethods, EachKindUsesItsOwnNameAndArguments) {
    Target target;
    auto tween =
        TTween::Create(&target, {}, 0, 0, 100.0, TWEEN_PROGRESSIVE, EASE_IN, EASE_LINEAR, 0, 0,
                       {"record", "takesInt", "record"}, {"1", "start", "0"}, {"7"}, {"3", "end", "1"});
    tween->invokeObjectMethod(1);
    tween->invokeObjectMethod(2);
    tween->invokeObjectMethod(3);
    tween->invokeObjectMethod(0);
    tween->invokeObjectMethod(4);
    EXPECT_EQ(target.takeCalls(), "record 1 start 0.000000,takesInt 7,record 3 end 1.000000");
}

using TweenList = TweenTest;

// New gives an idle tween outside the list, and Initialize puts it in. A second Initialize must
// not list it twice, or it would be updated twice per pass; hence 2 for owned and other.
TEST_F(TweenList, CountFollowsListingAndInitializeListsOnce) {
    EXPECT_EQ(TTween::Count(), 0);
    Target target;
    auto owned = TTween::New();
    EXPECT_EQ(owned->State, TWEEN_IDLE);
    EXPECT_FALSE(owned->isListed());
    EXPECT_EQ(TTween::Count(), 0);

    owned->Initialize(&target, {"x"}, 0, 1, 100.0, TWEEN_STAY, EASE_IN, EASE_LINEAR, 1, 0);
    owned->Initialize(&target, {"x"}, 0, 1, 100.0, TWEEN_STAY, EASE_IN, EASE_LINEAR, 1, 0);
    auto other = TTween::Create(&target, {"x"}, 0, 1, 100.0, TWEEN_STAY, EASE_IN, EASE_LINEAR, 1, 0);
    EXPECT_EQ(TTween::Count(), 2);

    TTween::removeAll();
    EXPECT_EQ(TTween::Count(), 0);
    EXPECT_EQ(owned->State, TWEEN_REMOVED);
    EXPECT_EQ(other->State, TWEEN_REMOVED);
    stepAt(50);
    EXPECT_EQ(owned->State, TWEEN_REMOVED) << "a tween out of the list is inert";

    // Removal is not final: the same object can be set up and listed again.
    owned->Initialize(&target, {"x"}, 0, 1, 100.0, TWEEN_STAY, EASE_IN, EASE_LINEAR, 1, 0);
    EXPECT_EQ(TTween::Count(), 1);
    EXPECT_EQ(owned->State, TWEEN_START_PENDING);
}

// The values set by hand before Initialize must survive it, while the timing is worked out afresh:
// the clock at 1000 plus the delay of 60 gives the start time 1060.
TEST_F(TweenList, InitializeSetsUpAndKeepsTheCurveShape) {
    Target target;
    clock.set(1000);
    auto tween = TTween::New();
    tween->overshoot = 1.5f;
    tween->amplitude = 2.0f;
    tween->period = 30.0f;
    tween->pauseTime = -40.0;
    tween->Initialize(&target, {"x"}, 3, 4, 250.0, TWEEN_LOOP, EASE_OUT, EASE_BACK, 1, 60.0);
    EXPECT_EQ(tween->overshoot, 1.5f);
    EXPECT_EQ(tween->amplitude, 2.0f);
    EXPECT_EQ(tween->period, 30.0f);
    EXPECT_EQ(tween->pauseTime, -40.0);
    EXPECT_EQ(tween->currentValue, 3.0f);
    EXPECT_EQ(tween->startTime, 1060.0);
    EXPECT_EQ(tween->remainingTime, 250.0);
    EXPECT_EQ(tween->delayTime, 60.0);

    tween->Initialize(&target, {"x"}, 7, 4, 250.0, TWEEN_LOOP, EASE_OUT, EASE_BACK, 0, 60.0);
    EXPECT_EQ(tween->State, TWEEN_IDLE);
    EXPECT_EQ(tween->remainingTime, 0.0);
    EXPECT_EQ(tween->startTime, 1060.0) << "without auto start the start time is kept";
    EXPECT_EQ(tween->currentValue, 7.0f);
    stepAt(5000);
    EXPECT_EQ(target.x, 0.0f) << "an idle tween does nothing";
    // Start is what lets the next pass at the same clock time apply the begin value 7.
    tween->Start();
    stepAt(5000);
    EXPECT_EQ(target.x, 7.0f);
}

// The end method of the first tween changes the list while the pass at 100 is walking it.
TEST_F(TweenList, TweensAddedAndRemovedDuringAPass) {
    Target first;
    Target second;
    Target added;
    auto a = TTween::Create(&first, {}, 0, 0, 100.0, TWEEN_PROGRESSIVE, EASE_IN, EASE_LINEAR, 1, 0,
                            {"", "", "lifeAnimation"});
    auto b = TTween::Create(&second, {"x"}, 0, 10, 1000.0, TWEEN_PROGRESSIVE, EASE_IN, EASE_LINEAR, 1, 0,
                            {"", "stepped", ""});
    std::shared_ptr<TTween> c;
    first.onEnd = [&] {
        // Removed before its turn: skipped. Added during the pass: visited in it.
        b->Remove();
        c = TTween::Create(&added, {"x"}, 1, 2, 0.0, TWEEN_PROGRESSIVE, EASE_IN, EASE_LINEAR, 1, 0,
                           timerMethods);
    };
    stepAt(0);
    stepAt(50);
    EXPECT_EQ(second.takeCalls(), "stepped");
    EXPECT_FLOAT_EQ(second.x, 0.5f);

    stepAt(100);
    EXPECT_EQ(first.takeCalls(), "lifeAnimation");
    EXPECT_EQ(second.takeCalls(), "");
    // At 100 ms an update would have given 1, so 0.5 proves that the removed tween was skipped.
    EXPECT_FLOAT_EQ(second.x, 0.5f);
    EXPECT_EQ(added.takeCalls(), "deathAnimation,lifeAnimation");
    EXPECT_EQ(added.x, 2.0f);
    // These are a and c, both finished but listed until the next pass.
    EXPECT_EQ(TTween::Count(), 2);

    stepAt(116);
    EXPECT_EQ(TTween::Count(), 0);
    EXPECT_EQ(a->State, TWEEN_REMOVED);
    EXPECT_EQ(c->State, TWEEN_REMOVED);
}

TEST_F(TweenList, PassOrderIsTheOrderOfAddingAfterRemovals) {
    // The vector is sized once and never grows, so the addresses given to the tweens stay valid.
    std::vector<Target> targets(6);
    std::vector<std::shared_ptr<TTween>> tweens;
    std::string order;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        targets[i].onStep = [&order, i] { order += std::to_string(i); };
        tweens.push_back(TTween::Create(&targets[i], {}, 0, 0, 1000.0, TWEEN_LOOP, EASE_IN, EASE_LINEAR, 1, 0,
                                        {"", "stepped", ""}));
    }
    stepAt(0);
    tweens[1]->Remove();
    tweens[4]->Remove();
    tweens[0]->Remove();
    // Set up again, tween 1 goes to the back of the list behind 2, 3 and 5, hence 2351. Played
    // rather than auto started, it calls its per-step method in the very next pass.
    tweens[1]->Initialize(&targets[1], {}, 0, 0, 1000.0, TWEEN_LOOP, EASE_IN, EASE_LINEAR, 0, 0,
                          {"", "stepped", ""});
    tweens[1]->Play();
    stepAt(10);
    EXPECT_EQ(order, "2351");
    EXPECT_EQ(TTween::Count(), 4);
}

// Even tweens aim at the first target and odd ones at the second, so every removal falls next to a
// tween that must stay.
TEST_F(TweenList, RemoveAllAndRemoveTargetReachEveryTween) {
    std::vector<Target> targets(2);
    std::vector<std::shared_ptr<TTween>> tweens;
    for (int i = 0; i < 40; ++i)
        tweens.push_back(
            TTween::Create(&targets[i % 2], {"x"}, 0, 1, 100.0, TWEEN_STAY, EASE_IN, EASE_LINEAR, 1, 0));
    TTween::removeTarget(&targets[0]);
    EXPECT_EQ(TTween::Count(), 20);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(tweens[i]->isListed(), i % 2 == 1) << i;
    TTween::removeAll();
    EXPECT_EQ(TTween::Count(), 0);
    for (const auto& tween : tweens)
        EXPECT_EQ(tween->State, TWEEN_REMOVED);
    stepAt(100);
    // A tween still listed would have written 1 here.
    EXPECT_EQ(targets[1].x, 0.0f);
}

// The doomed target has two tweens, of different fields and types, on either side of the kept one.
TEST_F(TweenList, RemoveTargetRemovesOnlyItsTweens) {
    Target doomed;
    Target kept;
    TTween::Create(&doomed, {"x"}, 0, 1, 100.0, TWEEN_STAY, EASE_IN, EASE_LINEAR, 1, 0);
    TTween::Create(&kept, {"x"}, 0, 1, 100.0, TWEEN_STAY, EASE_IN, EASE_LINEAR, 1, 0);
    TTween::Create(&doomed, {"frame"}, 0, 1, 100.0, TWEEN_LOOP, EASE_IN, EASE_LINEAR, 1, 0);
    TTween::removeTarget(&doomed);
    EXPECT_EQ(TTween::Count(), 1);
    stepAt(100);
    EXPECT_EQ(kept.x, 1.0f);
    EXPECT_EQ(doomed.x, 0.0f);
}

// A method of the tween's own target that stops, removes or sets up that same tween again has
// the last word: the rest of the update does not overwrite it.
TEST_F(TweenList, OwnMethodChangingTheTweenHasTheLastWord) {
    Target target;
    // An easing function outside the table applies nothing between the ends.
    auto tween =
        TTween::Create(&target, {"x"}, 0, 10, 100.0, TWEEN_PROGRESSIVE, EASE_IN, 11, 1, 0, timerMethods);
    // Runs within the update at 100 ms, before the old finish value 10 would be written.
    target.onEnd = [&] {
        tween->Initialize(&target, {"x"}, 20, 30, 100.0, TWEEN_PROGRESSIVE, EASE_IN, EASE_LINEAR, 1, 0,
                          timerMethods);
    };
    stepAt(0);
    stepAt(100);
    EXPECT_EQ(target.takeCalls(), "deathAnimation,lifeAnimation");
    EXPECT_EQ(tween->State, TWEEN_START_PENDING);
    EXPECT_EQ(target.x, 0.0f) << "the old finish is not applied over the new set-up";
    EXPECT_EQ(tween->getCurrentValue(), 20.0f);
    target.onEnd = nullptr;
    // The new run begins only in this pass, with its start method and the value 20.
    stepAt(116);
    EXPECT_EQ(target.takeCalls(), "deathAnimation");
    EXPECT_EQ(target.x, 20.0f);

    // Removed by a level load inside its end method, it stays removed, not finished.
    target.onEnd = [] { TTween::removeAll(); };
    // 100 ms after the pass at 116, so the new run has reached its end.
    stepAt(216);
    EXPECT_EQ(target.takeCalls(), "lifeAnimation");
    EXPECT_EQ(tween->State, TWEEN_REMOVED);
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_EQ(TTween::Count(), 0);

    // Paused by its own per-step method, it stays paused.
    target.onEnd = nullptr;
    tween->Initialize(&target, {"x"}, 0, 10, 100.0, TWEEN_LOOP, EASE_IN, EASE_LINEAR, 1, 0,
                      {"", "stepped", ""});
    target.onStep = [&] { tween->SwitchPause(); };
    // This pass begins the run without a per-step call. The one at 350 calls stepped, which pauses
    // the tween before its new value is applied, so x stays 0.
    stepAt(300);
    stepAt(350);
    EXPECT_EQ(target.takeCalls(), "stepped");
    EXPECT_EQ(tween->State, TWEEN_PAUSED);
    EXPECT_EQ(target.x, 0.0f);
}

} // namespace
} // namespace tween_test
