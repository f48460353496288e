#include "entities/particles/psev.hpp"

#include "entities/tweens/easing.hpp"

float TPSEV::curveValue(float t, float duration) const {
    if (pingPong != 0) {
        t *= 2.0f;
        if (t >= duration) t = duration - (t - duration);
    }
    // Linear is by far the most common curve of the presets: it skips the dispatcher.
    if (tweenFunctionType == EASE_LINEAR) return tweenLinear(t, startValue, endValue, duration);
    return easeByFunction(tweenFunctionType, tweenEaseType, t, startValue, endValue, duration, 0.0f, 0.0f,
                          0.0f);
}

TPSEV& TPSEV::setValues(float start, float end, float spread) {
    startValue = start;
    endValue = end;
    variance = spread;
    return *this;
}

TPSEV& TPSEV::setCurve(int ease, int function) {
    tweenEaseType = ease;
    tweenFunctionType = function;
    return *this;
}
