/*
 * Builds bodies through the shape builders and reads the result back from Box2D, so that unit
 * conversion, minimum sizes, filters and ownership are checked on real fixtures. Inputs are in
 * pixels with y pointing down; body positions come out in metres at 12 pixels to the metre, with y
 * negated. The entity builders find their world through the main `PhysicsWorld` and fill in the
 * entity's body, shape and definitions, while `createTileBody` is handed a world and returns a
 * body owned by the level. The last test needs no world and covers the owner tags that both kinds
 * of body carry.
 */
#include "physics_test_support.hpp"

#include "shell/physics/body_owner.hpp"

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace physics_test;

// Metres per pixel: 12 px make 1 m, so 6 px are 0.5 m.
constexpr float PX = 1.0f / 12.0f;

// Half extents of a polygon fixture along the body's axes, metres.
b2Vec2 halfExtents(const b2Fixture* f) {
    // The cast is unchecked, so callers must pass a polygon fixture; a circle or an edge would be
    // read as the wrong type.
    const auto* polygon = static_cast<const b2PolygonShape*>(f->GetShape());
    b2Vec2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (int i = 0; i < polygon->m_count; ++i) {
        lo = b2Min(lo, polygon->m_vertices[i]);
        hi = b2Max(hi, polygon->m_vertices[i]);
    }
    // Taking the difference of the corners drops any offset from the body's origin. The vertices
    // are in body space, so the body's angle has no influence either.
    return 0.5f * (hi - lo);
}

// Box2D keeps fixtures in a linked list that ends in null, so a body without shape counts as 0.
// The body itself must not be null.
int fixtureCount(const b2Body* body) {
    int n = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        ++n;
    return n;
}

class Builders : public PhysicsTest {};

TEST_F(Builders, BoxRaisesSmallSidesInTheCallersSizeAndWidensByAHundredthPixel) {
    struct Case {
        b2Vec2 size;
        b2Vec2 raised;
    };
    // Every ordered comparison with NaN is false, so a plain "smaller than 2" test would let it
    // through. The cases expect it to be raised to 2 like a value that is too small.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{1, 10}, {2, 10}}, {{10, 0.5f}, {10, 2}}, {{nan, 3}, {2, 3}}, {{2, 2}, {2, 2}}, {{-5, 24}, {2, 24}}};
    for (const Case& c : cases) {
        TestEntity& e = entity();
        // The builder writes the raised values back into this argument, so it needs a copy that
        // can be changed.
        b2Vec2 size = c.size;
        createBoxShape(&e, e.body, e.bodyDef, e.shape, e.polygonDef, {120, 240}, 0.0f, size, 0, 0.0f, 0.5f,
                       0.0f, 0.0f, 0.0f, 0x08, 0, 0xFFFF);
        // The caller gets the raised size without the extra hundredth pixel: {1, 10} comes back as
        // exactly {2, 10}.
        EXPECT_EQ(size.x, c.raised.x);
        EXPECT_EQ(size.y, c.raised.y);
        ASSERT_NE(e.shape, nullptr);
        const b2Vec2 half = halfExtents(e.shape);
        // The size counts as half extents, and only x is widened: {1, 10} gives 2.01 / 12 = 0.1675
        // m by 10 / 12 = 0.8333 m.
        EXPECT_NEAR(half.x, (c.raised.x + 0.01f) * PX, 1e-6f);
        EXPECT_NEAR(half.y, c.raised.y * PX, 1e-6f);
    }
}

TEST_F(Builders, PositionAngleMaterialFilterAndOwnerReachTheBody) {
    TestEntity& e = entity();
    b2Vec2 size(12, 6);
    // Density, friction, restitution and the two dampings all have different values, so two
    // swapped arguments would show up in the checks below.
    createBoxShape(&e, e.body, e.bodyDef, e.shape, e.polygonDef, {120, 240}, 90.0f, size, 1, 0.5f, 0.3f, 0.2f,
                   0.7f, 0.4f, 0x10, -3, 0x00F0);
    ASSERT_NE(e.body, nullptr);
    EXPECT_FLOAT_EQ(e.body->GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(e.body->GetPosition().y, -20.0f);
    // Degrees become radians with the sign kept, although the y of the position is negated.
    EXPECT_NEAR(e.body->GetAngle(), 3.14159265f / 2.0f, 1e-6f);
    EXPECT_TRUE(e.body->IsFixedRotation());
    EXPECT_FLOAT_EQ(e.body->GetAngularDamping(), 0.7f);
    EXPECT_FLOAT_EQ(e.body->GetLinearDamping(), 0.4f);
    EXPECT_FLOAT_EQ(e.shape->GetDensity(), 0.5f);
    EXPECT_FLOAT_EQ(e.shape->GetFriction(), 0.3f);
    EXPECT_FLOAT_EQ(e.shape->GetRestitution(), 0.2f);
    EXPECT_EQ(e.shape->GetFilterData().categoryBits, 0x10);
    EXPECT_EQ(e.shape->GetFilterData().groupIndex, -3);
    EXPECT_EQ(e.shape->GetFilterData().maskBits, 0x00F0);
    // Body and fixture carry their own owner tags, so both are checked; a lookup may start from
    // either.
    EXPECT_EQ(BodyOwner::entityOf(e.body), &e);
    EXPECT_EQ(BodyOwner::entityOf(e.shape), &e);
    // The definitions stay with the entity for rebuilding.
    EXPECT_FLOAT_EQ(e.bodyDef.position.y, -20.0f);
    // The user data holds an encoded owner, not a plain entity pointer, so it has to go through
    // `decode`.
    EXPECT_EQ(BodyOwner::decode(e.polygonDef.fixture.userData.pointer).entity(), &e);
}

TEST_F(Builders, DensityDecidesStaticOrDynamicAndTheMassComesFromTheShape) {
    // The two calls differ in density and place only, so density alone must account for the body
    // type. Zero density makes the body static, and Box2D gives static bodies a mass of 0.
    TestEntity& still = ball({100, 100}, 12, 0.0f);
    TestEntity& moving = ball({200, 100}, 12, 0.5f);
    EXPECT_EQ(still.body->GetType(), b2_staticBody);
    EXPECT_EQ(still.body->GetMass(), 0.0f);
    EXPECT_EQ(moving.body->GetType(), b2_dynamicBody);
    // Mass is density times area: 12 px are 1 m, so 0.5 * pi * 1 * 1 is about 1.571.
    EXPECT_NEAR(moving.body->GetMass(), 0.5f * 3.14159265f, 1e-4f); // radius 1 m
}

TEST_F(Builders, CircleRadiusHasAMinimumOfTwoPixels) {
    // Each pair is the radius asked for and the radius expected, in pixels. A negative radius is
    // raised to 2 as well, not mirrored: -3 gives 2, not 3.
    const std::vector<std::pair<float, float>> cases = {
        {0.5f, 2.0f}, {2.0f, 2.0f}, {6.0f, 6.0f}, {-3.0f, 2.0f}};
    for (const auto& [given, built] : cases) {
        TestEntity& e = ball({100, 100}, given);
        const auto* circle = static_cast<const b2CircleShape*>(e.shape->GetShape());
        // Circles get no added hundredth pixel: 0.5 px is raised to 2 px and becomes 0.16667 m.
        // The tolerance is tight enough to notice the difference.
        EXPECT_NEAR(circle->m_radius, built * PX, 1e-7f) << given;
        EXPECT_EQ(circle->m_p, b2Vec2(0.0f, 0.0f));
    }
}

TEST_F(Builders, PolygonVerticesKeepTheSignOfY) {
    TestEntity& e = entity();
    const std::vector<b2Vec2> vertices = {{24, 12}, {-24, 12}, {-24, -12}, {24, -12}};
    createPolygonShape(&e, e.body, e.bodyDef, e.shape, e.polygonDef, {120, 120}, 0.0f, vertices, 0, 1.0f,
                       0.5f, 0.0f, 0.0f, 0.0f, 0x20, 0, 0xFFFF);
    ASSERT_NE(e.shape, nullptr);
    const auto* polygon = static_cast<const b2PolygonShape*>(e.shape->GetShape());
    // Box2D may reorder vertices when it builds the hull, so the expected one is searched for
    // instead of read at a fixed index.
    bool found = false;
    for (int i = 0; i < polygon->m_count; ++i)
        if (b2DistanceSquared(polygon->m_vertices[i], b2Vec2(2.0f, 1.0f)) < 1e-10f) found = true;
    EXPECT_TRUE(found) << "(24, 12) px is not (2, 1) m";
    EXPECT_EQ(vertices[0], b2Vec2(24, 12)); // the caller's list is left alone
}

TEST_F(Builders, PolygonsBox2DCannotTakeLeaveTheBodyWithoutShape) {
    // The lists fail for different reasons: fewer than three points, no area, points closer
    // together than Box2D's 0.005 m slop (0.01 px is about 0.0008 m), and more than its limit of
    // eight vertices.
    const std::vector<std::vector<b2Vec2>> bad = {
        {},
        {{0, 0}, {12, 0}},
        {{0, 0}, {12, 0}, {24, 0}, {36, 0}},                                      // collinear
        {{0, 0}, {0.01f, 0}, {0, 0.01f}},                                         // a speck
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}, {7, 2}, {8, 3}}, // nine
    };
    for (const auto& vertices : bad) {
        TestEntity& e = entity();
        createPolygonShape(&e, e.body, e.bodyDef, e.shape, e.polygonDef, {120, 120}, 0.0f, vertices, 0, 1.0f,
                           0.5f, 0.0f, 0.0f, 0.0f, 0x20, 0, 0xFFFF);
        // The body is still made, so code that uses the fixture has to test the shape pointer and
        // not the body.
        ASSERT_NE(e.body, nullptr);
        EXPECT_EQ(e.shape, nullptr) << vertices.size() << " vertices";
        EXPECT_EQ(fixtureCount(e.body), 0);
    }
}

TEST_F(Builders, EdgeChainsBecomeTwoSidedEdgesWithoutDuplicateOrZeroLengthSegments) {
    struct Case {
        std::vector<b2Vec2> vertices;
        int loop;
        int edges;
        bool loopFlag;
    };
    // Segments at or below Box2D's slop are dropped: in the last case 0.01 px and 0.02 px are
    // under 0.002 m, so five vertices leave two edges. A loop over two vertices would close along
    // its own first edge, so only one is built.
    const Case cases[] = {
        {{}, 0, 0, true},
        {{{5, 5}}, 0, 0, true},             // one vertex: a loop, but no edge
        {{{-18, 6}, {18, 6}}, 0, 1, false}, // the rabbit's ledge
        {{{-18, 6}, {18, 6}}, 1, 1, true},  // a loop over two vertices: one edge
        {{{0, 0}, {48, 0}, {48, -48}}, 0, 2, false},
        {{{0, 0}, {48, 0}, {48, -48}}, 1, 3, true},
        {{{0, 0}, {48, 0}, {48, -48}, {0, -48}, {0, 0}}, 1, 4, true},         // repeated closing vertex
        {{{0, 0}, {0.01f, 0}, {48, 0}, {48, 0.02f}, {48, -48}}, 0, 2, false}, // near-duplicates
    };
    for (const Case& c : cases) {
        TestEntity& e = entity();
        createEdgeShape(&e, e.body, e.bodyDef, e.shape, e.edgeDef, {0, 0}, 0.0f, c.vertices, c.loop, 0.0f,
                        0.5f, 0.0f, 0.0f, 0.0f, 0x80, 0, 0xFFFF);
        ASSERT_NE(e.body, nullptr);
        EXPECT_EQ(fixtureCount(e.body), c.edges) << c.vertices.size() << " vertices, loop " << c.loop;
        // The flag in the definition need not match the argument: with no vertex or just one it is
        // true although the loop argument is 0.
        EXPECT_EQ(e.edgeDef.loop, c.loopFlag);
        EXPECT_EQ(e.shape == nullptr, c.edges == 0);
        for (const b2Fixture* f = e.body->GetFixtureList(); f; f = f->GetNext()) {
            // This has to stop the test on a mismatch, because the next line casts to an edge
            // without checking.
            ASSERT_EQ(f->GetType(), b2Shape::e_edge);
            const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
            EXPECT_FALSE(edge->m_oneSided);
            EXPECT_GT(b2Distance(edge->m_vertex1, edge->m_vertex2), b2_linearSlop);
        }
    }
}

TEST_F(Builders, EdgeCollidesFromBothSidesWhateverItsWinding) {
    b2w().SetGravity(b2Vec2(0.0f, -10.0f));
    // Reversing the vertex order flips the side a one-sided edge would face, so passing both ways
    // shows that winding has no effect.
    for (float direction : {1.0f, -1.0f}) {
        // Both ledges live in the same world. Each spans 120 px, so centres at 700 and 300 keep
        // the two runs apart.
        const float x = direction > 0.0f ? 700.0f : 300.0f;
        TestEntity& ledge = entity();
        const std::vector<b2Vec2> vertices = {{-60 * direction, 0}, {60 * direction, 0}};
        createEdgeShape(&ledge, ledge.body, ledge.bodyDef, ledge.shape, ledge.edgeDef, {x, 300}, 0.0f,
                        vertices, 0, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0x80, 0, 0xFFFF);
        TestEntity& above = ball({x, 280}, 6);
        TestEntity& below = ball({x, 330}, 6);
        // At 8 m/s against a gravity of 10 the ball could climb 3.2 m, from -27.5 to -24.3 m,
        // which is past the ledge at -25 m unless the edge stops it.
        below.body->SetLinearVelocity(b2Vec2(0.0f, 8.0f));
        step(30);
        // The ledge lies at 300 / 12 = 25 m down and the radius is 0.5 m, so a resting centre is
        // at -24.5 m.
        EXPECT_NEAR(above.body->GetPosition().y, -25.0f + 0.5f, 0.05f) << "landing, direction " << direction;
        EXPECT_LT(below.body->GetPosition().y, -25.0f - 0.4f) << "from below, direction " << direction;
    }
}

TEST_F(Builders, EnsureMinimumSizeRaisesEachValueBelowTwo) {
    // The two values are treated separately and changed in place: 1 rises to 2 while 3 stays.
    float w = 1.0f, h = 3.0f;
    ensureMinimumSize(w, h);
    EXPECT_EQ(w, 2.0f);
    EXPECT_EQ(h, 3.0f);
    w = std::numeric_limits<float>::quiet_NaN();
    h = -1.0f;
    ensureMinimumSize(w, h);
    EXPECT_EQ(w, 2.0f);
    EXPECT_EQ(h, 2.0f);
}

TEST_F(Builders, TileBodyUsesTheFirstShapeKindGivenAndBelongsToTheLevel) {
    const std::vector<b2Vec2> polygon = {{0, 0}, {24, 0}, {24, 24}};
    const std::vector<b2Vec2> edges = {{0, 0}, {24, 0}, {24, -24}};
    const std::vector<b2Vec2> none;
    // Counting bodies shows that a call without any shape leaves no empty body behind in the
    // world, besides returning null.
    const int before = b2w().GetBodyCount();
    EXPECT_EQ(
        createTileBody(b2w(), {0, 0}, 0, none, std::nullopt, 0.0f, none, 0, 0.5f, 0, 0, 0, 0x80, 0, 0xFFFF),
        nullptr);
    EXPECT_EQ(b2w().GetBodyCount(), before);

    struct Case {
        std::vector<b2Vec2> polygon;
        std::optional<b2Vec2> box;
        float radius;
        std::vector<b2Vec2> edges;
        b2Shape::Type type;
        int fixtures;
    };
    // Each case still supplies the kinds of lower rank, which shows the order polygon, box,
    // circle, edges. A radius of 0 counts as not given. Three edge vertices give three fixtures,
    // so the chain closes back to its start.
    const Case cases[] = {
        {polygon, b2Vec2(12, 12), 6.0f, edges, b2Shape::e_polygon, 1},
        {none, b2Vec2(1, 0.5f), 6.0f, edges, b2Shape::e_polygon, 1},
        {none, std::nullopt, 6.0f, edges, b2Shape::e_circle, 1},
        {none, std::nullopt, 0.0f, edges, b2Shape::e_edge, 3},
    };
    for (const Case& c : cases) {
        b2Body* body = createTileBody(b2w(), {120, 240}, 0, c.polygon, c.box, c.radius, c.edges, 0, 0.5f, 0,
                                      0, 0, 0x80, 0, 0xFFFF);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_staticBody);
        EXPECT_EQ(body->GetPosition(), b2Vec2(10, -20));
        ASSERT_EQ(fixtureCount(body), c.fixtures);
        EXPECT_EQ(body->GetFixtureList()->GetType(), c.type);
        // Tiles are tagged as world boundary and have no entity, so contact code must be ready for
        // an owner without one.
        EXPECT_TRUE(BodyOwner::of(body).isWorldBoundary());
        EXPECT_TRUE(BodyOwner::of(body->GetFixtureList()).isWorldBoundary());
        EXPECT_FLOAT_EQ(body->GetFixtureList()->GetFriction(), 0.5f);
    }
}

TEST_F(Builders, TileBodyPolygonIsBuiltFromTheConvertedVerticesOnly) {
    // At 12 px to the metre these span 10 m by 5 m. A vertex left in pixels would lie far outside
    // the limits checked below.
    const std::vector<b2Vec2> vertices = {{0, 0}, {120, 0}, {120, 60}};
    b2Body* body =
        createTileBody(b2w(), {0, 0}, 0, vertices, std::nullopt, 0.0f, {}, 0, 0.5f, 0, 0, 0, 0x80, 0, 0xFFFF);
    const auto* polygon = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
    ASSERT_EQ(polygon->m_count, 3);
    for (int i = 0; i < polygon->m_count; ++i) {
        EXPECT_LE(std::fabs(polygon->m_vertices[i].x), 10.0f + 1e-5f);
        EXPECT_LE(std::fabs(polygon->m_vertices[i].y), 5.0f + 1e-5f);
    }
    EXPECT_EQ(vertices[1], b2Vec2(120, 0));
    // A tile box has no minimum and no added width.
    b2Body* tile =
        createTileBody(b2w(), {0, 0}, 0, {}, b2Vec2(1, 0.5f), 0.0f, {}, 0, 0.5f, 0, 0, 0, 0x80, 0, 0xFFFF);
    // The entity builder would raise this same 1 by 0.5 px size to 2 px and widen it; here it must
    // stay as given.
    const b2Vec2 half = halfExtents(tile->GetFixtureList());
    EXPECT_NEAR(half.x, 1 * PX, 1e-7f);
    EXPECT_NEAR(half.y, 0.5f * PX, 1e-7f);
}

TEST_F(Builders, LevelBoundaryIsAClosedLoopOfFourEdgesAroundTheLevel) {
    // The test builds nothing itself: the boundary comes with the world.
    b2Body* boundary = world->boundaryBody();
    ASSERT_NE(boundary, nullptr);
    EXPECT_EQ(boundary->GetType(), b2_staticBody);
    EXPECT_EQ(fixtureCount(boundary), 4);
    for (const b2Fixture* f = boundary->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x80);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.5f);
    }
    const b2AABB& bounds = world->worldAABB();
    EXPECT_LT(bounds.lowerBound.x, 0.0f);
}

TEST_F(Builders, NoMainWorldBuildsNothing) {
    // The entity builders take no world argument. Without a main world they must leave body and
    // shape null rather than use a null world.
    PhysicsWorld::setMain(nullptr);
    TestEntity& e = entity();
    b2Vec2 size(10, 10);
    createBoxShape(&e, e.body, e.bodyDef, e.shape, e.polygonDef, {0, 0}, 0, size, 0, 1, 0, 0, 0, 0, 8, 0,
                   0xFFFF);
    EXPECT_EQ(e.body, nullptr);
    EXPECT_EQ(e.shape, nullptr);
}

TEST(BodyOwnerTags, EntityBoundaryAndNoneAreToldApart) {
    TestEntity e;
    const BodyOwner asEntity = BodyOwner::entity(&e);
    EXPECT_TRUE(asEntity.isEntity());
    EXPECT_EQ(asEntity.entity(), &e);
    EXPECT_EQ(BodyOwner::decode(asEntity.encode()), asEntity);
    EXPECT_TRUE(BodyOwner::worldBoundary().isWorldBoundary());
    EXPECT_EQ(BodyOwner::worldBoundary().entity(), nullptr);
    // A null entity collapses to "none", so an owner that says it is an entity has a pointer to
    // return.
    EXPECT_TRUE(BodyOwner::entity(nullptr).isNone());
    // Zero is what Box2D's user data holds by default, so an untagged body or fixture decodes to
    // no owner.
    EXPECT_TRUE(BodyOwner::decode(0).isNone());
    // The cast says which kind of null is meant, as `of` takes bodies and fixtures. A null body
    // has no entity and is not an error.
    EXPECT_EQ(BodyOwner::of(static_cast<const b2Body*>(nullptr)).entity(), nullptr);
}

} // namespace
