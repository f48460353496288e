#pragma once
// The level's gravity for the mechanisms that may have a dynamic body: the world has no gravity
// of its own, so each dynamic entity pushes its awake body down itself once per step.

class TB2Object;

/// When the entity's body is dynamic and awake: the force (main layer gravity x body mass) at
/// the entity's `center`. Static or sleeping bodies, and no body or level, get nothing.
void applyLevelGravity(TB2Object& entity);
