#pragma once
// Safe values for Box2D joint settings that come from level files or formulas: Box2D asserts when
// a lower limit exceeds the upper one, and a negative maximum motor force or torque makes the
// motor push one way whatever its speed.

/// A pair of joint limits in increasing order.
struct JointLimits {
    float lower = 0.0f;
    float upper = 0.0f;
};

/// The two values as (smaller, larger); a value that is not a finite number counts as 0.
JointLimits sortedLimits(float a, float b);
/// The size of a maximum motor force or torque: its absolute value, 0 for a value that is not a
/// finite number.
float absoluteMaxForce(float force);
