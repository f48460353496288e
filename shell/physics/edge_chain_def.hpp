#pragma once
// An edge-chain shape definition as an entity keeps it: the fixture settings, the chain's vertices
// and whether it closes into a loop. A chain becomes one two-sided edge per segment, so a surface
// collides from both sides whatever its winding; vertices closer than Box2D's linear slop to the
// previous one (and a closing vertex repeating the first) are left out, and a chain of fewer than
// two distinct vertices makes no fixture.

#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>

#include <vector>

class b2Body;

class EdgeChainDef {
  public:
    /// Density, friction, restitution, filter, owner and sensor flag; `fixture.shape` is ignored.
    b2FixtureDef fixture;
    /// Vertices in metres, body frame, in chain order.
    std::vector<b2Vec2> vertices;
    /// True: the last vertex joins the first.
    bool loop = true;

    /// The vertices that become the chain: invalid ones and near-duplicates of their predecessor
    /// (and, in a loop, of the first) removed.
    std::vector<b2Vec2> distinctVertices() const;
    /// Adds one edge fixture per segment to `body`; returns the first, null when there is none.
    b2Fixture* createFixtures(b2Body* body) const;
};
