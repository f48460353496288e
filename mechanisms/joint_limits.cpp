/*
 * Turns arbitrary pairs and forces into finite, ordered or non-negative numbers, replacing NaN and
 * infinities by 0 before they are compared.
 */
#include "mechanisms/joint_limits.hpp"

#include <algorithm>
#include <cmath>

namespace {

float finiteOrZero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

JointLimits sortedLimits(float a, float b) {
    const float x = finiteOrZero(a);
    const float y = finiteOrZero(b);
    return JointLimits{std::min(x, y), std::max(x, y)};
}

float absoluteMaxForce(float force) {
    return std::fabs(finiteOrZero(force));
}
