#pragma once
// The geometry a chain of terrain vertices must have before the physics is given it: Box2D
// asserts, or stalls in its time-of-impact solver, on coordinates that are not finite or lie
// far out, on edges of no length and on closed shapes of no area.

#include <box2d/b2_math.h>

#include <optional>
#include <span>
#include <string>

/// Why the chain `vertices` (level pixels, x right, y down, in chain order; `closed` joins the
/// last to the first) cannot become terrain in a level of `levelW` x `levelH` pixels, or
/// nothing when it can. Refused: fewer than two vertices; a coordinate that is not finite or
/// lies more than `marginPx` outside the level; two consecutive vertices (the last and the first
/// of a closed chain included) closer than the physics' linear slop; a closed chain whose area
/// is not larger than its perimeter times that slop.
std::optional<std::string> chainGeometryRefusal(std::span<const b2Vec2> vertices, bool closed, float levelW,
                                                float levelH, float marginPx);
