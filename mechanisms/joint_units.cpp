/*
 * Converts the game's joint and mass settings to the form Box2D expects and reads a joint's load
 * back. Limits that are not finite become 0 before sorting, since comparisons with NaN give no
 * usable order.
 */
#include "mechanisms/joint_units.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_revolute_joint.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {
constexpr float RADIANS_PER_DEGREE = std::numbers::pi_v<float> / 180.0f;
constexpr float STEPS_PER_SECOND = 60.0f;
constexpr float LOAD_DIVISOR = 100.0f;

float finiteOrZero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}
} // namespace

float degreesToRadians(float degrees) {
    return degrees * RADIANS_PER_DEGREE;
}

float radiansToDegrees(float radians) {
    return radians / RADIANS_PER_DEGREE;
}

float absoluteMaximum(float value) {
    return std::fabs(finiteOrZero(value));
}

JointLimits sortedLimits(float a, float b) {
    const float x = finiteOrZero(a);
    const float y = finiteOrZero(b);
    return JointLimits{std::min(x, y), std::max(x, y)};
}

void sortPair(float& lower, float& upper) {
    const JointLimits sorted = sortedLimits(lower, upper);
    lower = sorted.lower;
    upper = sorted.upper;
}

void setSortedLimits(b2RevoluteJointDef& def, float firstDeg, float secondDeg) {
    // Degrees 90 and -45 come out as about -0.785 and 1.571 radians.
    const JointLimits sorted = sortedLimits(degreesToRadians(firstDeg), degreesToRadians(secondDeg));
    def.lowerAngle = sorted.lower;
    def.upperAngle = sorted.upper;
}

float breakingLoad(const b2Joint& joint) {
    // Box2D takes the inverse time step here, hence 60; a reaction force of 500 N gives 5.
    return joint.GetReactionForce(STEPS_PER_SECOND).Length() / LOAD_DIVISOR;
}

void setMassAt(b2Body& body, float mass, float inertiaAboutCentre, const b2Vec2& centreWorld) {
    b2MassData data;
    data.mass = mass;
    data.center = body.GetLocalPoint(centreWorld);
    // The centre is in body coordinates, so its squared length is the squared offset from the
    // origin: mass 2 at offset 3 adds 18.
    data.I = inertiaAboutCentre + mass * b2Dot(data.center, data.center);
    body.SetMassData(&data);
}
