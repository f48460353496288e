#pragma once
// The step of a prop whose body may be dynamic: the physics world has no gravity of its own, so
// each such body is pulled by the level's gravity times its mass while it is awake.

#include <box2d/b2_math.h>

class TB2Object;
class b2Body;

/// Nothing for a missing or static body; otherwise the entity's spatial coordinates are stored
/// (`storeSpacialCoordinates`) and, while the body is awake, the level gravity times its mass is
/// applied at `center`.
void updateFreeBody(TB2Object& entity);
/// Applies the level gravity times the mass of `body` at `at` (metres) while it is awake and
/// not static.
void applyLevelGravity(b2Body& body, b2Vec2 at);
