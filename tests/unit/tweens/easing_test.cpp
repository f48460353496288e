/*
 * Checks the easing curves from two sides: properties that each function and kind must share, run
 * as parameterized tests over generated lists, and exact values or shapes of single curves. The
 * shared tests go through `ease`, which picks a curve by its numeric codes. Two argument
 * conventions meet here: the dispatchers take the end value, while the single curve functions take
 * the change from start to end. Mixing them up gives wrong expectations whenever the start is not
 * 0.
 */
#include "entities/tweens/easing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Indexed by function code, so the order must match the codes. A code added without a name here
// would leave a null pointer, which `curveName` would turn into a std::string.
const char* const functionNames[easingFunctionCount] = {"linear",      "bounce",  "elastic",  "back",
                                                        "regular",     "strong",  "circular", "cubic",
                                                        "exponential", "quarter", "sine"};
const char* const kindNames[3] = {"in", "out", "inOut"};

// Tweens pass amplitude, period and overshoot 0 unless an owner sets them.
float ease(int function, int kind, float t, float start, float end, float d) {
    // With these zeros the elastic curves use their default period and an amplitude equal to the
    // change, and the back curves reduce to cubic ones.
    return easeByFunction(function, kind, t, start, end, d, 0.0f, 0.0f, 0.0f);
}

struct Span {
    float start;
    float end;
    float duration;
};

// One rising span from 0, one falling through 0, and one starting below 0 with a very short
// duration, so that sign errors and a forgotten start value both show.
const Span spans[] = {{0.0f, 10.0f, 1000.0f}, {3.0f, -7.0f, 250.0f}, {-2.5f, 40.0f, 16.0f}};

// Rounding error grows with the size of the values, so the allowance does too: for 3 to -7 it is
// 1e-5 * (10 + 3) + 1e-6 = 0.000131. The constant term keeps it above 0 for a span of zeros.
float tolerance(const Span& s) {
    return 1e-5f * (std::fabs(s.end - s.start) + std::fabs(s.start)) + 1e-6f;
}

struct CurveCase {
    int function;
    int kind;
};

void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << functionNames[c.function] << " " << kindNames[c.kind];
}

std::vector<CurveCase> everyCurve() {
    std::vector<CurveCase> cases;
    for (int function = 0; function < easingFunctionCount; ++function)
        for (int kind = 0; kind < 3; ++kind)
            cases.push_back({function, kind});
    return cases;
}

// Only in-out curves are symmetric about the middle. A regular in curve, for example, has covered
// just a quarter of the change at half time, so the other kinds are left out.
std::vector<CurveCase> everyInOutCurve() {
    std::vector<CurveCase> cases;
    for (int function = 0; function < easingFunctionCount; ++function)
        cases.push_back({function, EASE_IN_OUT});
    return cases;
}

// GoogleTest accepts only letters, digits and underscores in these names and needs each to be
// unique, hence the underscore where `PrintTo` writes a space: "regular_inOut".
std::string curveName(const testing::TestParamInfo<CurveCase>& info) {
    return std::string(functionNames[info.param.function]) + "_" + kindNames[info.param.kind];
}

class EveryCurve : public testing::TestWithParam<CurveCase> {};

TEST_P(EveryCurve, StartsAtStartAndEndsAtEnd) {
    const CurveCase c = GetParam();
    for (const Span& s : spans) {
        SCOPED_TRACE(testing::Message() << s.start << " -> " << s.end << " over " << s.duration);
        EXPECT_NEAR(ease(c.function, c.kind, 0.0f, s.start, s.end, s.duration), s.start, tolerance(s));
        EXPECT_NEAR(ease(c.function, c.kind, s.duration, s.start, s.end, s.duration), s.end, tolerance(s));
    }
}

class EveryInOutCurve : public testing::TestWithParam<CurveCase> {};

TEST_P(EveryInOutCurve, PassesHalfWayAtHalfTime) {
    const CurveCase c = GetParam();
    for (const Span& s : spans) {
        SCOPED_TRACE(testing::Message() << s.start << " -> " << s.end << " over " << s.duration);
        EXPECT_NEAR(ease(c.function, c.kind, s.duration / 2.0f, s.start, s.end, s.duration),
                    s.start + (s.end - s.start) / 2.0f, tolerance(s));
    }
}

// With a change of 0 the shape of the curve must not matter at any time. A formula that divided 0
// by 0 on the way would give NaN, which EXPECT_FLOAT_EQ rejects.
TEST_P(EveryCurve, EqualStartAndEndGiveTheStart) {
    const CurveCase c = GetParam();
    for (float t : {0.0f, 100.0f, 333.0f, 500.0f, 1000.0f})
        EXPECT_FLOAT_EQ(ease(c.function, c.kind, t, 4.5f, 4.5f, 1000.0f), 4.5f) << "t = " << t;
}

INSTANTIATE_TEST_SUITE_P(Easing, EveryCurve, testing::ValuesIn(everyCurve()), curveName);
INSTANTIATE_TEST_SUITE_P(Easing, EveryInOutCurve, testing::ValuesIn(everyInOutCurve()), curveName);

TEST(Easing, UnknownKindGivesZeroExceptLinear) {
    for (int function = 0; function < easingFunctionCount; ++function) {
        for (int badKind : {3, -1, 17}) {
            float value = ease(function, badKind, 400.0f, 2.0f, 12.0f, 1000.0f);
            // Linear does not look at the kind: 2 + (12 - 2) * 0.4 = 6. The others return a plain
            // 0, not the start value 2.
            float expected = function == EASE_LINEAR ? 6.0f : 0.0f;
            EXPECT_FLOAT_EQ(value, expected) << functionNames[function] << " kind " << badKind;
        }
    }
}

// The result is 0 even though the span runs from 1 to 9, so a caller cannot tell an unknown
// function from a curve that really passes through 0.
TEST(Easing, FunctionCodeOutsideTheTableGivesZero) {
    for (int function : {-1, 11, 99})
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_EQ(ease(function, kind, 500.0f, 1.0f, 9.0f, 1000.0f), 0.0f) << function << "/" << kind;
}

TEST(Easing, LinearIgnoresTheKindAndExtrapolates) {
    for (int kind : {0, 1, 2, 3})
        EXPECT_FLOAT_EQ(ease(EASE_LINEAR, kind, 250.0f, 2.0f, 6.0f, 1000.0f), 3.0f);
    // Time outside the span continues the line: -1000 ms gives 2 - 4 = -2, and 2000 ms gives 2 + 8
    // = 10.
    EXPECT_FLOAT_EQ(tweenLinear(-1000.0f, 2.0f, 6.0f, 1000.0f), -2.0f);
    EXPECT_FLOAT_EQ(tweenLinear(2000.0f, 2.0f, 6.0f, 1000.0f), 10.0f);
    // This function takes the change, so 4 here describes the same line as the end value 6 above.
    EXPECT_FLOAT_EQ(linearEaseNone(250.0f, 2.0f, 4.0f, 1000.0f), 3.0f);
}

TEST(Easing, PowerCurvesFollowTheirPowers) {
    struct Row {
        const char* name;
        float value;
        float expected;
    };
    const float b = 1.0f;
    const float c = 8.0f;
    const float d = 100.0f;
    // `u` is the elapsed fraction 50 / 100, and `v` is the same moment measured back from the end,
    // -0.5, which the out curves are built on. For example, cubic out gives 1 + 8 * (-0.125 + 1) =
    // 8.
    const float u = 0.5f;
    const float v = u - 1.0f;
    const Row rows[] = {
        {"regular in", regularEaseIn(50.0f, b, c, d), b + c * u * u},
        {"regular out", regularEaseOut(50.0f, b, c, d), b - c * u * (u - 2.0f)},
        {"cubic in", cubicEaseIn(50.0f, b, c, d), b + c * u * u * u},
        {"cubic out", cubicEaseOut(50.0f, b, c, d), b + c * (v * v * v + 1.0f)},
        {"quarter in", quarterEaseIn(50.0f, b, c, d), b + c * u * u * u * u},
        {"quarter out", quarterEaseOut(50.0f, b, c, d), b - c * (v * v * v * v - 1.0f)},
        {"strong in", strongEaseIn(50.0f, b, c, d), b + c * u * u * u * u * u},
        {"strong out", strongEaseOut(50.0f, b, c, d), b + c * (v * v * v * v * v + 1.0f)},
        {"circular in", circularEaseIn(50.0f, b, c, d), b - c * (std::sqrt(1.0f - u * u) - 1.0f)},
        {"circular out", circularEaseOut(50.0f, b, c, d), b + c * std::sqrt(1.0f - v * v)},
        {"sine in", sineEaseIn(50.0f, b, c, d), b + c - c * std::cos(std::numbers::pi_v<float> / 4.0f)},
        {"sine out", sineEaseOut(50.0f, b, c, d), b + c * std::sin(std::numbers::pi_v<float> / 4.0f)},
        {"exponential in", exponentialEaseIn(50.0f, b, c, d), b + c / 32.0f},
        {"exponential out", exponentialEaseOut(50.0f, b, c, d), b + c * (1.0f - 1.0f / 32.0f)},
        // No curve clamps its time.
        {"regular in beyond the end", regularEaseIn(200.0f, b, c, d), b + 4.0f * c},
        {"cubic in before the start", cubicEaseIn(-50.0f, b, c, d), b - c / 8.0f},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(row.value, row.expected, 1e-5f) << row.name;
}

// These compare without tolerance, because a tween has to land on its ends exactly. The last check
// shows the jump just after the start: 5 / 1024 is about 0.0049, which clears the bound of 0.004.
TEST(Easing, ExponentialEndsAreExact) {
    EXPECT_EQ(exponentialEaseIn(0.0f, 3.0f, 5.0f, 700.0f), 3.0f);
    EXPECT_EQ(exponentialEaseOut(700.0f, 3.0f, 5.0f, 700.0f), 8.0f);
    EXPECT_EQ(exponentialEaseInOut(0.0f, 3.0f, 5.0f, 700.0f), 3.0f);
    EXPECT_EQ(exponentialEaseInOut(700.0f, 3.0f, 5.0f, 700.0f), 8.0f);
    // Without the exact tests the curves would stop 2^-10 of the change short.
    EXPECT_GT(std::fabs(exponentialEaseIn(0.001f, 3.0f, 5.0f, 700.0f) - 3.0f), 0.004f);
}

TEST(Easing, ElasticEndsAreExactAndOutOvershoots) {
    EXPECT_EQ(elasticEaseIn(0.0f, 2.0f, 6.0f, 900.0f, 0.0f, 0.0f), 2.0f);
    EXPECT_EQ(elasticEaseIn(900.0f, 2.0f, 6.0f, 900.0f, 0.0f, 0.0f), 8.0f);
    EXPECT_EQ(elasticEaseOut(0.0f, 2.0f, 6.0f, 900.0f, 0.0f, 0.0f), 2.0f);
    EXPECT_EQ(elasticEaseOut(900.0f, 2.0f, 6.0f, 900.0f, 0.0f, 0.0f), 8.0f);
    EXPECT_EQ(elasticEaseInOut(900.0f, 2.0f, 6.0f, 900.0f, 0.0f, 0.0f), 8.0f);

    // Samples each whole millisecond to find the peak, which must pass the end value 8 by more
    // than 0.5. One millisecond before the end the swing has decayed to roughly 6 / 1024, about
    // 0.006, hence the tolerance of 0.01 in the last check.
    float highest = 2.0f;
    for (float t = 1.0f; t < 900.0f; t += 1.0f)
        highest = std::max(highest, elasticEaseOut(t, 2.0f, 6.0f, 900.0f, 0.0f, 0.0f));
    EXPECT_GT(highest, 8.0f + 0.5f);
    EXPECT_NEAR(elasticEaseOut(899.0f, 2.0f, 6.0f, 900.0f, 0.0f, 0.0f), 8.0f, 0.01f);
}

TEST(Easing, ElasticDefaultsAndAmplitude) {
    // A period of 0 stands for 0.3 of the duration, 0.45 for the in-out curve.
    for (float t : {45.0f, 210.0f, 640.0f}) {
        // For a duration of 900 the defaults come to 0.3 * 900 = 270 and 0.45 * 900 = 405.
        EXPECT_FLOAT_EQ(elasticEaseIn(t, 1.0f, 4.0f, 900.0f, 0.0f, 0.0f),
                        elasticEaseIn(t, 1.0f, 4.0f, 900.0f, 0.0f, 270.0f));
        EXPECT_FLOAT_EQ(elasticEaseOut(t, 1.0f, 4.0f, 900.0f, 0.0f, 0.0f),
                        elasticEaseOut(t, 1.0f, 4.0f, 900.0f, 0.0f, 270.0f));
        EXPECT_FLOAT_EQ(elasticEaseInOut(t, 1.0f, 4.0f, 900.0f, 0.0f, 0.0f),
                        elasticEaseInOut(t, 1.0f, 4.0f, 900.0f, 0.0f, 405.0f));
        // An amplitude below the change is raised to the change.
        EXPECT_FLOAT_EQ(elasticEaseOut(t, 1.0f, 4.0f, 900.0f, 2.0f, 0.0f),
                        elasticEaseOut(t, 1.0f, 4.0f, 900.0f, 0.0f, 0.0f));
    }
    // A larger amplitude swings further past the end.
    float plain = 0.0f;
    float wide = 0.0f;
    for (float t = 1.0f; t < 900.0f; t += 1.0f) {
        // The change is 4, so an amplitude of 0 swings by 4 while 12 is large enough to be used as
        // given.
        plain = std::max(plain, elasticEaseOut(t, 0.0f, 4.0f, 900.0f, 0.0f, 0.0f));
        wide = std::max(wide, elasticEaseOut(t, 0.0f, 4.0f, 900.0f, 12.0f, 0.0f));
    }
    EXPECT_GT(wide, plain + 1.0f);
}

TEST(Easing, BounceEnds) {
    EXPECT_NEAR(bounceEaseOut(500.0f, 1.0f, 9.0f, 500.0f), 10.0f, 1e-5f);
    EXPECT_NEAR(bounceEaseIn(0.0f, 1.0f, 9.0f, 500.0f), 1.0f, 1e-5f);
    // First arc: a parabola reaching the end at 1/2.75 of the time.
    EXPECT_NEAR(bounceEaseOut(500.0f / 2.75f, 1.0f, 9.0f, 500.0f), 10.0f, 1e-4f);
    // A quarter of the time lies within the first arc, since 1/2.75 is about 0.364. The parabola
    // 7.5625 * 0.25^2 covers about 0.473 of the change, giving about 5.25.
    EXPECT_NEAR(bounceEaseOut(125.0f, 1.0f, 9.0f, 500.0f), 1.0f + 9.0f * 7.5625f / 16.0f, 1e-5f);
    // It rebounds below the end before the next touch.
    EXPECT_LT(bounceEaseOut(500.0f * 1.5f / 2.75f, 1.0f, 9.0f, 500.0f), 10.0f - 1.0f);
}

// The back formula blends a cubic with a term scaled by the overshoot, and at 0 that term
// vanishes. Times before 0 and after 500 are included because neither curve clamps.
TEST(Easing, BackWithOvershootZeroIsCubic) {
    for (float t : {-100.0f, 0.0f, 75.0f, 250.0f, 400.0f, 500.0f, 650.0f}) {
        EXPECT_NEAR(tweenBack(EASE_IN, t, 2.0f, -6.0f, 500.0f, 0.0f),
                    tweenCubic(EASE_IN, t, 2.0f, -6.0f, 500.0f), 1e-5f);
        EXPECT_NEAR(tweenBack(EASE_OUT, t, 2.0f, -6.0f, 500.0f, 0.0f),
                    tweenCubic(EASE_OUT, t, 2.0f, -6.0f, 500.0f), 1e-5f);
        EXPECT_NEAR(tweenBack(EASE_IN_OUT, t, 2.0f, -6.0f, 500.0f, 0.0f),
                    tweenCubic(EASE_IN_OUT, t, 2.0f, -6.0f, 500.0f), 1e-5f);
    }
}

// An overshoot of -1 is a marker for the default 1.70158, whereas 0 is taken literally and gives
// no overshoot. At a fifth of the time the in curve stands at 0.04 * (2.70158 * 0.2 - 1.70158),
// about -0.046, and the out curve mirrors this near its end.
TEST(Easing, BackOvershootMinusOneIsPennersDefault) {
    for (float t : {50.0f, 200.0f, 450.0f}) {
        EXPECT_FLOAT_EQ(backEaseIn(t, 0.0f, 1.0f, 500.0f, -1.0f),
                        backEaseIn(t, 0.0f, 1.0f, 500.0f, 1.70158f));
        EXPECT_FLOAT_EQ(backEaseOut(t, 0.0f, 1.0f, 500.0f, -1.0f),
                        backEaseOut(t, 0.0f, 1.0f, 500.0f, 1.70158f));
        EXPECT_FLOAT_EQ(backEaseInOut(t, 0.0f, 1.0f, 500.0f, -1.0f),
                        backEaseInOut(t, 0.0f, 1.0f, 500.0f, 1.70158f));
    }
    // Backing up first: the in curve dips below its start.
    EXPECT_LT(backEaseIn(100.0f, 0.0f, 1.0f, 500.0f, -1.0f), -0.04f);
    EXPECT_GT(backEaseOut(400.0f, 0.0f, 1.0f, 500.0f, -1.0f), 1.04f);
}

TEST(Easing, DispatchersTakeTheEndNotTheChange) {
    // From 5 to 7 is a change of 2: the regular in curve at half time adds a quarter of it.
    EXPECT_FLOAT_EQ(tweenRegular(EASE_IN, 50.0f, 5.0f, 7.0f, 100.0f), 5.5f);
    // The direct calls get the change 7 - 5 = 2. Amplitude 3 exceeds that change, so it takes
    // effect instead of being raised, and the distinct values for amplitude, period and overshoot
    // would expose swapped arguments.
    EXPECT_FLOAT_EQ(easeByFunction(EASE_ELASTIC, EASE_OUT, 30.0f, 5.0f, 7.0f, 100.0f, 3.0f, 20.0f, 0.0f),
                    elasticEaseOut(30.0f, 5.0f, 2.0f, 100.0f, 3.0f, 20.0f));
    EXPECT_FLOAT_EQ(easeByFunction(EASE_BACK, EASE_IN, 30.0f, 5.0f, 7.0f, 100.0f, 0.0f, 0.0f, 2.5f),
                    backEaseIn(30.0f, 5.0f, 2.0f, 100.0f, 2.5f));
}

} // namespace
