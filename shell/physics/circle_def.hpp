#pragma once
// A circle shape definition as an entity keeps it: the fixture settings and the circle.

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

class b2Body;

class CircleDef {
  public:
    /// Density, friction, restitution, filter, owner and sensor flag; `fixture.shape` is ignored.
    b2FixtureDef fixture;
    /// The circle in metres, body frame.
    b2CircleShape circle;

    /// Adds a fixture of this definition to `body`; null when the radius is not positive.
    b2Fixture* createFixture(b2Body* body) const;
};
