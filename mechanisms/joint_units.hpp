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
/// A maximum motor force or torque as Box2D takes it: its absolute value.
float absoluteMaximum(float value);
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
