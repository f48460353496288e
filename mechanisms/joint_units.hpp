#pragma once
// Unit and sign rules for the joints of the mechanisms: the game's properties speak degrees and
// allow limits in either order and negative maximum forces; Box2D wants radians, a lower limit
// not above the upper one, and maximum forces and torques that are not negative.

#include <box2d/b2_math.h>

class b2Body;
class b2Joint;
struct b2RevoluteJointDef;

/// Radians of an angle in degrees (also degrees per second to radians per second).
float degreesToRadians(float degrees);
/// Degrees of an angle in radians.
float radiansToDegrees(float radians);
/// A maximum motor force or torque as Box2D takes it: its absolute value (a negative one would
/// push one way whatever the speed), 0 for a value that is not a finite number.
float absoluteMaximum(float value);

/// A pair of joint limits in increasing order.
struct JointLimits {
    float lower = 0.0f;
    float upper = 0.0f;
};

/// The two values as (smaller, larger), so Box2D never sees a lower limit above the upper one;
/// a value that is not a finite number counts as 0.
JointLimits sortedLimits(float a, float b);
/// Sets the angle limits of `def` from two angles in degrees, whichever order they come in.
void setSortedLimits(b2RevoluteJointDef& def, float firstDeg, float secondDeg);
/// The lower and upper values of a pair, sorted (for prismatic and distance limits).
void sortPair(float& lower, float& upper);
/// Length of a joint's reaction force over a step of 1/60 s, divided by 100: the number the
/// breaking thresholds of chains and wind turbines compare with.
float breakingLoad(const b2Joint& joint);
/// Gives `body` a mass of `mass` kilograms whose centre lies at `centreWorld` (metres) with the
/// rotational inertia `inertiaAboutCentre` about that centre. Box2D takes the inertia about the
/// body origin, so the offset of the centre is added (parallel axis rule).
void setMassAt(b2Body& body, float mass, float inertiaAboutCentre, const b2Vec2& centreWorld);
