#pragma once
// The one way every physical entity builds its body: one body with one shape in the main physics
// world, placed in screen pixels (y down), with the entity's material and collision filter; and the
// builder of bodies that belong to no entity (the level boundary). Positions convert to metres as
// (x / 12, -y / 12); vertex lists as (x / 12, y / 12), so callers give vertices with y already
// pointing up; sizes and radii divide by 12. Angles are degrees. A density other than 0 makes a
// dynamic body that takes its mass from its shape, 0 a static body.

#include "shell/physics/body_owner.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <optional>
#include <span>

class b2Fixture;
class b2World;
class CircleDef;
class EdgeChainDef;
class PhysicsEntity;
class PolygonDef;

/// Screen or level pixels (y down) to metres (y up): (x / 12, -y / 12).
b2Vec2 pixelsToMetres(const b2Vec2& position);
/// A vertex in pixels (y already up) to metres: (x / 12, y / 12).
b2Vec2 vertexToMetres(const b2Vec2& vertex);

/// Raises each of the two values that is not at least 2 (NaN included) to 2.
void ensureMinimumSize(float& width, float& height);

/// Sets on the body definition, in this order: angular damping, linear damping, position (pixels
/// to metres), angle (degrees to radians), owner. Negative dampings count as 0.
void applyBodyDefSettings(BodyOwner owner, b2BodyDef& bodyDef, const b2Vec2& position, float angle,
                          float angularDamping, float linearDamping);
/// Sets on the fixture definition density, friction, restitution, the filter's category, group and
/// mask and the owner, then `applyBodyDefSettings`; the body type follows the density.
void setupTileShapeDef(BodyOwner owner, b2BodyDef& bodyDef, b2FixtureDef& shapeDef, const b2Vec2& position,
                       float angle, float density, float friction, float restitution, float angularDamping,
                       float linearDamping, std::uint16_t categoryBits, std::int16_t groupIndex,
                       std::uint16_t maskBits);

/// An entity's box body in the main world. `size` is the box's half size in pixels: each side below
/// 2 (or NaN) is first raised to 2 in the caller's vector; the box then gets half-width
/// (size.x + 0.01) / 12 and half-height size.y / 12 metres. `body` and `shape` receive the new
/// objects (null without a main world); the definitions are filled and kept by the caller.
void createBoxShape(PhysicsEntity* owner, b2Body*& body, b2BodyDef& bodyDef, b2Fixture*& shape,
                    PolygonDef& shapeDef, const b2Vec2& position, float angle, b2Vec2& size,
                    int fixedRotation, float density, float friction, float restitution, float angularDamping,
                    float linearDamping, std::uint16_t categoryBits, std::int16_t groupIndex,
                    std::uint16_t maskBits);
/// An entity's circle body in the main world: radius in pixels, below 2 (or NaN) taken as 2 (the
/// caller's value is not changed), centred on the body. Otherwise as `createBoxShape`.
void createCircleShape(PhysicsEntity* owner, b2Body*& body, b2BodyDef& bodyDef, b2Fixture*& shape,
                       CircleDef& shapeDef, const b2Vec2& position, float angle, float radius,
                       int fixedRotation, float density, float friction, float restitution,
                       float angularDamping, float linearDamping, std::uint16_t categoryBits,
                       std::int16_t groupIndex, std::uint16_t maskBits);
/// An entity's convex polygon body in the main world: vertices in pixels relative to the position,
/// y up (3 to 8 with an area; otherwise the body gets no shape and `shape` is null). Otherwise as
/// `createBoxShape`.
void createPolygonShape(PhysicsEntity* owner, b2Body*& body, b2BodyDef& bodyDef, b2Fixture*& shape,
                        PolygonDef& shapeDef, const b2Vec2& position, float angle,
                        std::span<const b2Vec2> vertices, int fixedRotation, float density, float friction,
                        float restitution, float angularDamping, float linearDamping,
                        std::uint16_t categoryBits, std::int16_t groupIndex, std::uint16_t maskBits);
/// An entity's edge-chain body in the main world: vertices in pixels relative to the position, y
/// up; a loop when `loop` is non-zero or when at most one vertex is given. Each segment becomes a
/// two-sided edge; `shape` receives the first (null with fewer than two distinct vertices, the
/// body then has no shape). The body's rotation is not fixed.
void createEdgeShape(PhysicsEntity* owner, b2Body*& body, b2BodyDef& bodyDef, b2Fixture*& shape,
                     EdgeChainDef& shapeDef, const b2Vec2& position, float angle,
                     std::span<const b2Vec2> vertices, int loop, float density, float friction,
                     float restitution, float angularDamping, float linearDamping, std::uint16_t categoryBits,
                     std::int16_t groupIndex, std::uint16_t maskBits);

/// A body of no entity in `world`, with the first shape kind given, in this order: polygon
/// vertices (non-empty; pixels, y up, built from the converted vertices only, the caller's array
/// untouched), box half size (pixels, no minimum), radius (non-zero, pixels), edge vertices
/// (non-empty; pixels, y up, a loop). Returns null and creates nothing when none is given. The
/// owner tags body and shapes: the level's boundary and ground use `BodyOwner::worldBoundary()`.
b2Body* createTileBody(b2World& world, const b2Vec2& position, float angle,
                       std::span<const b2Vec2> polygonVertices, std::optional<b2Vec2> boxHalfSize,
                       float radius, std::span<const b2Vec2> edgeVertices, float density, float friction,
                       float restitution, float angularDamping, float linearDamping,
                       std::uint16_t categoryBits, std::int16_t groupIndex, std::uint16_t maskBits,
                       BodyOwner owner = BodyOwner::worldBoundary());
