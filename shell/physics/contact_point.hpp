#pragma once
// One contact point of one physics step, as recorded during the step and handed to the entities
// after it.

#include <box2d/b2_math.h>

class b2Fixture;

/// The point began touching during this step.
inline constexpr int e_contactAdded = 0;
/// The point was touching before and still is (also while the bodies sleep).
inline constexpr int e_contactPersisted = 1;
/// The point stopped touching during this step.
inline constexpr int e_contactRemoved = 2;

struct ContactPoint {
    /// First shape of the contact; during delivery, a shape of the receiving entity.
    b2Fixture* shape1 = nullptr;
    /// Second shape of the contact; during delivery, the other entity's shape.
    b2Fixture* shape2 = nullptr;
    /// Unit contact normal pointing from `shape1` to `shape2`, physics frame (y up).
    b2Vec2 normal{0.0f, 0.0f};
    /// Contact point in metres (world frame); for sensors the middle of the overlap.
    b2Vec2 position{0.0f, 0.0f};
    /// Velocity of `shape2`'s body relative to `shape1`'s at the point, metres per second.
    b2Vec2 velocity{0.0f, 0.0f};
    /// 1 when the contact acts as solid, 0 when bodies pass through (sensors, one-sided platforms).
    int isSolid = 0;
    /// `e_contactAdded` 0, `e_contactPersisted` 1 or `e_contactRemoved` 2.
    int State = e_contactAdded;
};
