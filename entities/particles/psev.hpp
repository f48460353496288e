#pragma once
// TPSEV: one animated channel of a particle or emitter preset. A channel runs from a start value
// to an end value along an easing curve over the lifetime of its emitter or particle; a live copy
// of a preset randomises its start value by the channel's variance when it starts.

/// One animated channel. A new channel holds 0 everywhere with ease kind 1 (out), linear.
class TPSEV {
  public:
    float startValue = 0.0f;   ///< value at time 0
    float endValue = 0.0f;     ///< value at the end of the duration
    float variance = 0.0f;     ///< half-width of the random offset of `startValue` in a live copy
    int tweenEaseType = 1;     ///< ease kind: 0 in, 1 out, 2 in-out
    int tweenFunctionType = 0; ///< easing function 0-10
    int pingPong = 0;          ///< non-zero: to the end value in the first half, back in the second

    /// The value at elapsed time `t` of `duration` (both ms). Equal start and end give the start
    /// value for any t; otherwise the easing curve, not clamped (extrapolated beyond the
    /// duration); a ping-pong channel runs the curve at twice the speed and folds back at the
    /// duration. A function code outside 0-10 gives 0.
    float tweenValue(float t, float duration) const {
        if (startValue == endValue) return startValue;
        return curveValue(t, duration);
    }

    /// Sets start, end and variance; ease kind, function and ping-pong keep their values.
    TPSEV& setValues(float start, float end, float spread = 0.0f);
    /// Sets the ease kind and easing function.
    TPSEV& setCurve(int ease, int function);

  private:
    float curveValue(float t, float duration) const;
};
