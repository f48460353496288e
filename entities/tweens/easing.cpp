/*
 * Computes easing curves and selects among them at run time. easeByFunction picks the family by
 * function code; except for linear, the family's tween function turns the end value into a change
 * and the ease kind picks the curve. Families without extra arguments share dispatch, while
 * elastic and back need their own switches because their curves have longer signatures. Nothing is
 * stored between calls, so a result depends on the arguments alone. The duration is not tested: a
 * d of 0 can give infinity or NaN, which TTween::Update does not apply.
 */
#include "entities/tweens/easing.hpp"

#include <cmath>
#include <numbers>

namespace {

constexpr float pi = std::numbers::pi_v<float>;
// Equals 2.75 squared, so the first bounce arc reaches the full change at u = 1 / 2.75.
constexpr float bounceFactor = 7.5625f;
constexpr float pennerOvershoot = 1.70158f;

float pow2(float x) {
    return std::exp2(x);
}

// The comparison is exact: only -1 itself is replaced, while -0.99 is used as given.
float overshootValue(float s) {
    return s == defaultOvershootCode ? pennerOvershoot : s;
}

// Amplitude and phase shift of the elastic curves: the amplitude never falls below the change.
void elasticShape(float c, float amplitude, float period, float& a, float& s) {
    // Sending amplitudes below |c| here keeps c / a within -1 to 1 for the asin below, which would
    // otherwise give NaN. It also catches c = 0 with amplitude 0, where c / a would be 0 / 0.
    if (amplitude == 0.0f || amplitude < std::fabs(c)) {
        a = c;
        s = period / 4.0f;
    } else {
        a = amplitude;
        // The shift makes a * sin(2 * pi * s / period) equal c, which ties the curve to b and b +
        // c. With c = 10, a = 20 and period = 300, asin(0.5) gives s = 25.
        s = period / (2.0f * pi) * std::asin(c / a);
    }
}

} // namespace

float linearEaseNone(float t, float b, float c, float d) {
    return b + c * t / d;
}

float bounceEaseOut(float t, float b, float c, float d) {
    float u = t / d;
    if (u < 1.0f / 2.75f) return c * (bounceFactor * u * u) + b;
    if (u < 2.0f / 2.75f) {
        // Shifting u centres this arc on its lowest point, 0.75 of the change. At t / d = 0.5, u
        // becomes about -0.045 and the result is 0.765625 * c + b.
        u -= 1.5f / 2.75f;
        return c * (bounceFactor * u * u + 0.75f) + b;
    }
    if (u < 2.5f / 2.75f) {
        u -= 2.25f / 2.75f;
        return c * (bounceFactor * u * u + 0.9375f) + b;
    }
    // The last arc dips to 0.984375 and is back at 1 when t = d, since (0.125 / 2.75) squared
    // times 7.5625 is 0.015625.
    u -= 2.625f / 2.75f;
    return c * (bounceFactor * u * u + 0.984375f) + b;
}

float bounceEaseIn(float t, float b, float c, float d) {
    // The out curve is mirrored in time and value. It runs with a start of 0 so that b is added
    // once; at t = 0 it returns c, which leaves b.
    return c - bounceEaseOut(d - t, 0.0f, c, d) + b;
}

float bounceEaseInOut(float t, float b, float c, float d) {
    // Each half runs a whole curve at double speed and half size. With d = 1000, t = 750 calls the
    // out curve at 500 and gives 0.5 * 0.765625 * c + 0.5 * c + b.
    if (t < d / 2.0f) return bounceEaseIn(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return bounceEaseOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

float elasticEaseIn(float t, float b, float c, float d, float amplitude, float period) {
    // At t = 0 the envelope is still 2^-10, so without this return the curve could start off b by
    // up to about a / 1024.
    if (t == 0.0f) return b;
    float u = t / d;
    if (u == 1.0f) return b + c;
    float p = period == 0.0f ? d * 0.3f : period;
    float a = 0.0f;
    float s = 0.0f;
    elasticShape(c, amplitude, p, a, s);
    float w = u - 1.0f;
    // w runs from -1 to 0, so the swings grow towards the end, where the shift s makes the negated
    // sine term equal c.
    return -(a * pow2(10.0f * w) * std::sin((w * d - s) * (2.0f * pi) / p)) + b;
}

float elasticEaseOut(float t, float b, float c, float d, float amplitude, float period) {
    if (t == 0.0f) return b;
    float u = t / d;
    // In this direction the envelope has only decayed to 2^-10 at the end, so the exact test makes
    // the curve land on b + c.
    if (u == 1.0f) return b + c;
    float p = period == 0.0f ? d * 0.3f : period;
    float a = 0.0f;
    float s = 0.0f;
    elasticShape(c, amplitude, p, a, s);
    return a * pow2(-10.0f * u) * std::sin((u * d - s) * (2.0f * pi) / p) + c + b;
}

float elasticEaseInOut(float t, float b, float c, float d, float amplitude, float period) {
    if (t == 0.0f) return b;
    // h runs from 0 to 2, which is why the end test below compares with 2.
    float h = t / (d / 2.0f);
    if (h == 2.0f) return b + c;
    float p = period == 0.0f ? d * (0.3f * 1.5f) : period;
    float a = 0.0f;
    float s = 0.0f;
    elasticShape(c, amplitude, p, a, s);
    float w = h - 1.0f;
    // The swings grow while h is below 1 and decay after it; at h = 1 both formulas give b + c /
    // 2.
    if (h < 1.0f) return -0.5f * (a * pow2(10.0f * w) * std::sin((w * d - s) * (2.0f * pi) / p)) + b;
    return a * pow2(-10.0f * w) * std::sin((w * d - s) * (2.0f * pi) / p) * 0.5f + c + b;
}

float backEaseIn(float t, float b, float c, float d, float overshoot) {
    float s = overshootValue(overshoot);
    float u = t / d;
    // With the default overshoot the last factor is negative until u is about 0.63, so the value
    // first backs away from the target: at u = 0.5 it is about -0.088 * c + b.
    return c * u * u * ((s + 1.0f) * u - s) + b;
}

float backEaseOut(float t, float b, float c, float d, float overshoot) {
    float s = overshootValue(overshoot);
    // v runs from -1 to 0, which puts the overshoot near the end: halfway, the default gives about
    // 1.088 * c + b.
    float v = t / d - 1.0f;
    return c * (v * v * ((s + 1.0f) * v + s) + 1.0f) + b;
}

float backEaseInOut(float t, float b, float c, float d, float overshoot) {
    // The -1 code must be resolved before scaling; multiplied first, it would be -1.525 and no
    // longer match.
    float s = overshootValue(overshoot) * 1.525f;
    float h = t / (d / 2.0f);
    if (h < 1.0f) return c / 2.0f * (h * h * ((s + 1.0f) * h - s)) + b;
    float w = h - 2.0f;
    return c / 2.0f * (w * w * ((s + 1.0f) * w + s) + 2.0f) + b;
}

float regularEaseIn(float t, float b, float c, float d) {
    float u = t / d;
    return c * u * u + b;
}

float regularEaseOut(float t, float b, float c, float d) {
    float u = t / d;
    return -c * u * (u - 2.0f) + b;
}

float regularEaseInOut(float t, float b, float c, float d) {
    float h = t / (d / 2.0f);
    if (h < 1.0f) return c / 2.0f * h * h + b;
    // At h = 1 this gives c / 2, where the first half stopped; at h = 1.5 it gives 0.875 * c, plus
    // b.
    return -c / 2.0f * ((h - 1.0f) * (h - 3.0f) - 1.0f) + b;
}

float strongEaseIn(float t, float b, float c, float d) {
    float u = t / d;
    return c * u * u * u * u * u + b;
}

float strongEaseOut(float t, float b, float c, float d) {
    float v = t / d - 1.0f;
    // An odd power keeps the sign of v, so v^5 + 1 rises from 0 to 1 as v goes from -1 to 0.
    return c * (v * v * v * v * v + 1.0f) + b;
}

float strongEaseInOut(float t, float b, float c, float d) {
    float h = t / (d / 2.0f);
    if (h < 1.0f) return c / 2.0f * h * h * h * h * h + b;
    float w = h - 2.0f;
    return c / 2.0f * (w * w * w * w * w + 2.0f) + b;
}

float circularEaseIn(float t, float b, float c, float d) {
    float u = t / d;
    // The root needs u within -1 to 1; a t beyond d gives NaN.
    return -c * (std::sqrt(1.0f - u * u) - 1.0f) + b;
}

float circularEaseOut(float t, float b, float c, float d) {
    float v = t / d - 1.0f;
    return c * std::sqrt(1.0f - v * v) + b;
}

float circularEaseInOut(float t, float b, float c, float d) {
    float h = t / (d / 2.0f);
    if (h < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - h * h) - 1.0f) + b;
    float w = h - 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - w * w) + 1.0f) + b;
}

float cubicEaseIn(float t, float b, float c, float d) {
    float u = t / d;
    return c * u * u * u + b;
}

float cubicEaseOut(float t, float b, float c, float d) {
    float v = t / d - 1.0f;
    return c * (v * v * v + 1.0f) + b;
}

float cubicEaseInOut(float t, float b, float c, float d) {
    float h = t / (d / 2.0f);
    if (h < 1.0f) return c / 2.0f * h * h * h + b;
    float w = h - 2.0f;
    // At t = 0.75 * d, h is 1.5 and w is -0.5, so the result is c / 2 * 1.875 + b, or 0.9375 * c +
    // b.
    return c / 2.0f * (w * w * w + 2.0f) + b;
}

// The exact end tests keep the curves from stopping 2^-10 short of their ends.
float exponentialEaseIn(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    // The change doubles with each tenth of the run: c / 2 at t = 0.9 * d and c at d, so the end
    // needs no test.
    return c * pow2(10.0f * (t / d - 1.0f)) + b;
}

float exponentialEaseOut(float t, float b, float c, float d) {
    if (t == d) return b + c;
    return c * (1.0f - pow2(-10.0f * (t / d))) + b;
}

float exponentialEaseInOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    if (t == d) return b + c;
    float h = t / (d / 2.0f);
    if (h < 1.0f) return c / 2.0f * pow2(10.0f * (h - 1.0f)) + b;
    return c / 2.0f * (2.0f - pow2(-10.0f * (h - 1.0f))) + b;
}

float quarterEaseIn(float t, float b, float c, float d) {
    float u = t / d;
    return c * u * u * u * u + b;
}

float quarterEaseOut(float t, float b, float c, float d) {
    float v = t / d - 1.0f;
    // An even power loses the sign of v, so the curve is negated: 1 - v^4 rises from 0 to 1.
    return -c * (v * v * v * v - 1.0f) + b;
}

float quarterEaseInOut(float t, float b, float c, float d) {
    float h = t / (d / 2.0f);
    if (h < 1.0f) return c / 2.0f * h * h * h * h + b;
    float w = h - 2.0f;
    return -c / 2.0f * (w * w * w * w - 2.0f) + b;
}

float sineEaseIn(float t, float b, float c, float d) {
    return -c * std::cos(t / d * (pi / 2.0f)) + c + b;
}

float sineEaseOut(float t, float b, float c, float d) {
    return c * std::sin(t / d * (pi / 2.0f)) + b;
}

float sineEaseInOut(float t, float b, float c, float d) {
    // Half a cosine wave: the cosine falls from 1 to -1, passing 0 at t = d / 2, where the result
    // is c / 2 + b.
    return -c / 2.0f * (std::cos(pi * t / d) - 1.0f) + b;
}

float tweenLinear(float t, float start, float end, float d) {
    return start + (end - start) * t / d;
}

namespace {

using Curve = float (*)(float, float, float, float);

// The curves share one signature, so passing them in another order than in, out, in-out would
// compile and select the wrong curve.
float dispatch(Curve in, Curve out, Curve inOut, int kind, float t, float start, float end, float d) {
    float c = end - start;
    switch (kind) {
    case EASE_IN:
        return in(t, start, c, d);
    case EASE_OUT:
        return out(t, start, c, d);
    case EASE_IN_OUT:
        return inOut(t, start, c, d);
    default:
        // The result is 0 rather than start; TTween::Update does not apply an exact 0, so the
        // properties keep their values.
        return 0.0f;
    }
}

} // namespace

float tweenBounce(int kind, float t, float start, float end, float d) {
    return dispatch(bounceEaseIn, bounceEaseOut, bounceEaseInOut, kind, t, start, end, d);
}

float tweenElastic(int kind, float t, float start, float end, float d, float amplitude, float period) {
    float c = end - start;
    switch (kind) {
    case EASE_IN:
        return elasticEaseIn(t, start, c, d, amplitude, period);
    case EASE_OUT:
        return elasticEaseOut(t, start, c, d, amplitude, period);
    case EASE_IN_OUT:
        return elasticEaseInOut(t, start, c, d, amplitude, period);
    default:
        return 0.0f;
    }
}

// The overshoot is passed on unchanged, because the curves themselves resolve the -1 code.
float tweenBack(int kind, float t, float start, float end, float d, float overshoot) {
    float c = end - start;
    switch (kind) {
    case EASE_IN:
        return backEaseIn(t, start, c, d, overshoot);
    case EASE_OUT:
        return backEaseOut(t, start, c, d, overshoot);
    case EASE_IN_OUT:
        return backEaseInOut(t, start, c, d, overshoot);
    default:
        return 0.0f;
    }
}

float tweenRegular(int kind, float t, float start, float end, float d) {
    return dispatch(regularEaseIn, regularEaseOut, regularEaseInOut, kind, t, start, end, d);
}

float tweenStrong(int kind, float t, float start, float end, float d) {
    return dispatch(strongEaseIn, strongEaseOut, strongEaseInOut, kind, t, start, end, d);
}

float tweenCircular(int kind, float t, float start, float end, float d) {
    return dispatch(circularEaseIn, circularEaseOut, circularEaseInOut, kind, t, start, end, d);
}

float tweenCubic(int kind, float t, float start, float end, float d) {
    return dispatch(cubicEaseIn, cubicEaseOut, cubicEaseInOut, kind, t, start, end, d);
}

float tweenExponential(int kind, float t, float start, float end, float d) {
    return dispatch(exponentialEaseIn, exponentialEaseOut, exponentialEaseInOut, kind, t, start, end, d);
}

float tweenQuarter(int kind, float t, float start, float end, float d) {
    return dispatch(quarterEaseIn, quarterEaseOut, quarterEaseInOut, kind, t, start, end, d);
}

float tweenSine(int kind, float t, float start, float end, float d) {
    return dispatch(sineEaseIn, sineEaseOut, sineEaseInOut, kind, t, start, end, d);
}

// For example, function 6 and kind 1 with t = 500, start = 10, end = 20 and d = 1000 reach
// circularEaseOut with c = 10; v is -0.5, and the result is 10 * sqrt(0.75) + 10, about 18.66.
float easeByFunction(int function, int kind, float t, float start, float end, float d, float amplitude,
                     float period, float overshoot) {
    switch (function) {
    case EASE_LINEAR:
        return tweenLinear(t, start, end, d);
    case EASE_BOUNCE:
        return tweenBounce(kind, t, start, end, d);
    case EASE_ELASTIC:
        return tweenElastic(kind, t, start, end, d, amplitude, period);
    case EASE_BACK:
        return tweenBack(kind, t, start, end, d, overshoot);
    case EASE_REGULAR:
        return tweenRegular(kind, t, start, end, d);
    case EASE_STRONG:
        return tweenStrong(kind, t, start, end, d);
    case EASE_CIRCULAR:
        return tweenCircular(kind, t, start, end, d);
    case EASE_CUBIC:
        return tweenCubic(kind, t, start, end, d);
    case EASE_EXPONENTIAL:
        return tweenExponential(kind, t, start, end, d);
    case EASE_QUARTER:
        return tweenQuarter(kind, t, start, end, d);
    case EASE_SINE:
        return tweenSine(kind, t, start, end, d);
    default:
        return 0.0f;
    }
}
