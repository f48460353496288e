#pragma once
// Penner's easing equations: eleven curves, each in three kinds (in, out, in-out), that turn an
// elapsed time into a value between a start and an end. Tweens evaluate them once per fixed step;
// the animated channels of particles and emitters evaluate them for every live particle.
//
// The curves take (t, b, c, d): elapsed time t and duration d in milliseconds, start value b and
// change c. They never clamp t: a time below 0 or beyond d extrapolates the formula.
// The dispatchers take the end value instead of the change and select the curve by ease kind.

/// Easing function codes, as stored by tweens and particle channels.
enum EasingFunction : int {
    EASE_LINEAR = 0,
    EASE_BOUNCE = 1,
    EASE_ELASTIC = 2,
    EASE_BACK = 3,
    EASE_REGULAR = 4,
    EASE_STRONG = 5,
    EASE_CIRCULAR = 6,
    EASE_CUBIC = 7,
    EASE_EXPONENTIAL = 8,
    EASE_QUARTER = 9,
    EASE_SINE = 10
};

/// Ease kinds: which end of the curve is shaped.
enum EaseKind : int { EASE_IN = 0, EASE_OUT = 1, EASE_IN_OUT = 2 };

/// Number of easing function codes (0 to 10).
constexpr int easingFunctionCount = 11;

/// Overshoot value that stands for Penner's default 1.70158 in the back curves.
constexpr float defaultOvershootCode = -1.0f;

/// b + c·t/d.
float linearEaseNone(float t, float b, float c, float d);

/// Bounce curves; out settles at b + c after three ever smaller rebounds.
float bounceEaseIn(float t, float b, float c, float d);
float bounceEaseOut(float t, float b, float c, float d);
float bounceEaseInOut(float t, float b, float c, float d);

/// Elastic curves with `amplitude` and `period` (ms); a period of 0 means 0.3·d (in-out 0.45·d),
/// an amplitude of 0 or below |c| means an amplitude of c.
float elasticEaseIn(float t, float b, float c, float d, float amplitude, float period);
float elasticEaseOut(float t, float b, float c, float d, float amplitude, float period);
float elasticEaseInOut(float t, float b, float c, float d, float amplitude, float period);

/// Back curves with `overshoot` (-1 stands for 1.70158; 0 gives the cubic curve).
float backEaseIn(float t, float b, float c, float d, float overshoot);
float backEaseOut(float t, float b, float c, float d, float overshoot);
float backEaseInOut(float t, float b, float c, float d, float overshoot);

/// Quadratic curves.
float regularEaseIn(float t, float b, float c, float d);
float regularEaseOut(float t, float b, float c, float d);
float regularEaseInOut(float t, float b, float c, float d);

/// Quintic curves.
float strongEaseIn(float t, float b, float c, float d);
float strongEaseOut(float t, float b, float c, float d);
float strongEaseInOut(float t, float b, float c, float d);

/// Quarter-circle curves.
float circularEaseIn(float t, float b, float c, float d);
float circularEaseOut(float t, float b, float c, float d);
float circularEaseInOut(float t, float b, float c, float d);

/// Cubic curves.
float cubicEaseIn(float t, float b, float c, float d);
float cubicEaseOut(float t, float b, float c, float d);
float cubicEaseInOut(float t, float b, float c, float d);

/// Powers of two; exactly b at t = 0 (in, in-out) and exactly b + c at t = d (out, in-out).
float exponentialEaseIn(float t, float b, float c, float d);
float exponentialEaseOut(float t, float b, float c, float d);
float exponentialEaseInOut(float t, float b, float c, float d);

/// Quartic curves.
float quarterEaseIn(float t, float b, float c, float d);
float quarterEaseOut(float t, float b, float c, float d);
float quarterEaseInOut(float t, float b, float c, float d);

/// Sine curves.
float sineEaseIn(float t, float b, float c, float d);
float sineEaseOut(float t, float b, float c, float d);
float sineEaseInOut(float t, float b, float c, float d);

/// Linear value between `start` and `end` at time t of d; takes no ease kind.
float tweenLinear(float t, float start, float end, float d);

/// Dispatchers: the curve of `kind` (0 in, 1 out, 2 in-out) from `start` to `end` at time t of d;
/// 0 for any other kind.
float tweenBounce(int kind, float t, float start, float end, float d);
float tweenElastic(int kind, float t, float start, float end, float d, float amplitude, float period);
float tweenBack(int kind, float t, float start, float end, float d, float overshoot);
float tweenRegular(int kind, float t, float start, float end, float d);
float tweenStrong(int kind, float t, float start, float end, float d);
float tweenCircular(int kind, float t, float start, float end, float d);
float tweenCubic(int kind, float t, float start, float end, float d);
float tweenExponential(int kind, float t, float start, float end, float d);
float tweenQuarter(int kind, float t, float start, float end, float d);
float tweenSine(int kind, float t, float start, float end, float d);

/// The dispatcher of easing function `function` (0-10) with its extra arguments: elastic takes
/// `amplitude` and `period`, back takes `overshoot`. 0 for a function code outside 0-10 and for
/// a bad ease kind (linear ignores the kind).
float easeByFunction(int function, int kind, float t, float start, float end, float d, float amplitude,
                     float period, float overshoot);
