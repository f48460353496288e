#pragma once
// A polygon shape definition (boxes and convex polygons) as an entity keeps it: the fixture
// settings and the geometry they apply to, so a body can be rebuilt from it.

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <span>

class b2Body;

class PolygonDef {
  public:
    /// Density, friction, restitution, filter, owner and sensor flag; `fixture.shape` is ignored.
    b2FixtureDef fixture;
    /// The geometry in metres, body frame; no vertices (count 0) until set.
    b2PolygonShape polygon;

    /// Sets the polygon from vertices in metres. Refuses (and leaves no geometry) fewer than 3 or
    /// more than 8 vertices and vertices whose convex hull has no area, which Box2D cannot take.
    bool setVertices(std::span<const b2Vec2> vertices);
    /// Sets an axis-aligned box of the given half extents, metres; refuses sides that are not
    /// positive.
    bool setAsBox(float halfWidth, float halfHeight);
    /// True when the definition holds a polygon Box2D can use.
    bool hasGeometry() const { return polygon.m_count >= 3; }
    /// Adds a fixture of this definition to `body`; null when there is no geometry.
    b2Fixture* createFixture(b2Body* body) const;
};
