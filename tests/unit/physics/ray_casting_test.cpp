/*
 * Casts rays through the main physics world and checks what TRayCasting stores about the nearest
 * hit: shape, fraction along the ray, normal and nature. Process finds the hit, and getNature then
 * classifies it from the shape's owner and the ray's danger sensitivity. Tests place boxes in
 * pixels and convert ray ends to metres, since Process works in world units. The base fixture
 * supplies a fresh world with its boundary, which rays can hit as well.
 */
#include "physics_test_support.hpp"

#include "shell/physics/body_owner.hpp"
#include "shell/physics/ray_casting.hpp"

#include <limits>

namespace {

using namespace physics_test;

class RayCasting : public PhysicsTest {
  protected:
    // A 24 x 24 px box entity of the given kind centred at (x, y) pixels.
    TestEntity& thing(float x, float y, int otype, int danger = 0, bool sensor = false) {
        TestEntity& e = entity();
        e.OType = otype;
        e.danger = danger;
        // The sensor flag must be set before the shape is built, because a Box2D fixture takes it
        // from its definition at creation.
        e.polygonDef.fixture.isSensor = sensor;
        b2Vec2 half(12 - 0.01f, 12);
        createBoxShape(&e, e.body, e.bodyDef, e.shape, e.polygonDef, {x, y}, 0.0f, half, 0, 0.0f, 0.5f, 0.0f,
                       0.0f, 0.0f, 0x08, 0, 0xFFFF);
        return e;
    }
    // Pixels with y down to metres with y up, at 12 pixels per metre.
    static b2Vec2 m(float xPx, float yPx) { return b2Vec2(xPx / 12.0f, -yPx / 12.0f); }
};

TEST_F(RayCasting, MissHitsNothingAndKeepsTheLastNormal) {
    TRayCasting ray;
    // A recognisable normal is planted first, so that a miss overwriting it would show.
    ray.Normal.Set(0.0f, 1.0f);
    ray.Process(m(100, 100), m(200, 100), 0);
    EXPECT_EQ(ray.shape, nullptr);
    EXPECT_EQ(ray.getNature(), TRayCasting::NATURE_NONE);
    EXPECT_EQ(ray.Normal, b2Vec2(0.0f, 1.0f));
    EXPECT_EQ(ray.segment.p1, m(100, 100));
    EXPECT_EQ(ray.segment.p2, m(200, 100));
}

TEST_F(RayCasting, LevelBoundaryIsGround) {
    TRayCasting ray;
    ray.Process(m(100, 500), m(100, 700), 0);
    ASSERT_NE(ray.shape, nullptr);
    EXPECT_TRUE(BodyOwner::of(ray.shape).isWorldBoundary());
    EXPECT_EQ(ray.getNature(), TRayCasting::NATURE_GROUND);
    // The floor lies at 600 pixels, halfway from 500 to 700.
    EXPECT_NEAR(ray.lambda, 0.5f, 1e-4f);
    EXPECT_NEAR(ray.Normal.y, 1.0f, 1e-5f);
}

TEST_F(RayCasting, KeepsTheNearestShapeAlongTheRay) {
    // The farther box is created first, so creation order cannot pass for nearness.
    thing(500, 100, 4);
    TestEntity& nearer = thing(300, 100, 4);
    TRayCasting ray;
    ray.Process(m(100, 100), m(700, 100), 0);
    EXPECT_EQ(ray.shape, nearer.shape);
    // The near face is at 300 - 12 = 288 pixels; the tolerance absorbs the 0.01 pixel trimmed from
    // the half width.
    EXPECT_NEAR(ray.lambda, (288.0f - 100.0f) / 600.0f, 1e-3f);
    EXPECT_NEAR(ray.Normal.x, -1.0f, 1e-5f);
}

TEST_F(RayCasting, NatureOfWhatIsHit) {
    struct Case {
        int otype;
        int danger;
        bool sensor;
        int sensitivity;
        int nature;
    };
    // In these rows danger wins only when the sensitivity is not zero and the level exceeds it: 2
    // against 1 is danger, 2 against 2 falls back to the kind, and 3 against 0 stays ground.
    const Case cases[] = {
        {11, 0, true, 0, TRayCasting::NATURE_WATER},    {1, 0, false, 0, TRayCasting::NATURE_PLAYER},
        {100, 3, false, 0, TRayCasting::NATURE_GROUND}, {4, 0, false, 0, TRayCasting::NATURE_GROUND},
        {11, 2, true, 1, TRayCasting::NATURE_DANGER},   {1, 2, false, 1, TRayCasting::NATURE_DANGER},
        {15, 2, false, 1, TRayCasting::NATURE_DANGER},  {11, 2, true, 2, TRayCasting::NATURE_WATER},
        {1, 2, false, 2, TRayCasting::NATURE_PLAYER},   {15, 2, false, 2, TRayCasting::NATURE_GROUND},
    };
    float y = 40;
    for (const Case& c : cases) {
        TestEntity& target = thing(300, y, c.otype, c.danger, c.sensor);
        TRayCasting ray;
        ray.setDangerSens(static_cast<float>(c.sensitivity));
        ray.Process(m(100, y), m(400, y), 0);
        EXPECT_EQ(ray.shape, target.shape);
        EXPECT_EQ(ray.getNature(), c.nature)
            << "kind " << c.otype << " danger " << c.danger << " sens " << c.sensitivity;
        // Boxes are 24 pixels high, so rows 40 apart keep each ray clear of the earlier targets,
        // which stay in the world.
        y += 40;
    }
    EXPECT_EQ(TRayCasting::shapeNature(nullptr, 0), TRayCasting::NATURE_NONE);
}

TEST_F(RayCasting, OwnerlessShapeIsGround) {
    // With no owner there is no entity to ask for a kind or danger level, so classification has to
    // manage without one.
    b2Body* body = createTileBody(b2w(), {300, 100}, 0, {}, b2Vec2(12, 12), 0.0f, {}, 0, 0.5f, 0, 0, 0, 0x80,
                                  0, 0xFFFF, BodyOwner::none());
    TRayCasting ray;
    ray.Process(m(100, 100), m(400, 100), 0);
    EXPECT_EQ(ray.shape, body->GetFixtureList());
    EXPECT_EQ(ray.getNature(), TRayCasting::NATURE_GROUND);
}

TEST_F(RayCasting, SolidFlagReportsAShapeContainingTheStart) {
    TestEntity& inside = thing(300, 100, 1);
    TestEntity& beyond = thing(500, 100, 4);
    TRayCasting ray;
    // The last argument decides about a shape around the start: 1 reports it at fraction 0, while
    // 0 passes through it to the next shape.
    ray.Process(m(300, 100), m(700, 100), 1);
    EXPECT_EQ(ray.shape, inside.shape);
    EXPECT_EQ(ray.lambda, 0.0f);
    EXPECT_EQ(ray.getNature(), TRayCasting::NATURE_PLAYER);
    ray.Process(m(300, 100), m(700, 100), 0);
    EXPECT_EQ(ray.shape, beyond.shape);
}

TEST_F(RayCasting, ZeroLengthRayOrNoWorldHitsNothing) {
    thing(300, 100, 4);
    TRayCasting ray;
    ray.Process(m(100, 100), m(100, 100), 0);
    EXPECT_EQ(ray.shape, nullptr);
    PhysicsWorld::setMain(nullptr);
    // This ray would meet the box at 300, and the world object still exists; only its registration
    // as main world is gone.
    ray.Process(m(100, 100), m(700, 100), 1);
    EXPECT_EQ(ray.shape, nullptr);
    EXPECT_EQ(ray.nature, 0);
}

TEST_F(RayCasting, SettersAndRemove) {
    TRayCasting ray;
    EXPECT_EQ(ray.lineWidth, 3.0f);
    // Widths have a floor of 0.1. NaN fails every ordered comparison, so the clamp must be written
    // to send it to the floor too.
    const std::pair<float, float> widths[] = {{0.05f, 0.1f},
                                              {0.1f, 0.1f},
                                              {5.0f, 5.0f},
                                              {std::numeric_limits<float>::quiet_NaN(), 0.1f},
                                              {-2.0f, 0.1f}};
    for (const auto& [given, kept] : widths) {
        ray.setTickness(given);
        EXPECT_EQ(ray.lineWidth, kept) << given;
    }
    ray.setDangerSens(2.7f);
    EXPECT_EQ(ray.dangerSens, 2);
    // Conversion to int truncates toward zero: -1.5 becomes -1, where rounding down would give -2.
    ray.setDangerSens(-1.5f);
    EXPECT_EQ(ray.dangerSens, -1);

    thing(300, 100, 1);
    // A real hit fills the fields first, so the zeros after Remove come from clearing. Remove also
    // sets the width to 0, below the setter's floor.
    ray.Process(m(100, 100), m(400, 100), 0);
    ASSERT_NE(ray.shape, nullptr);
    ray.Remove();
    EXPECT_EQ(ray.shape, nullptr);
    EXPECT_EQ(ray.nature, 0);
    EXPECT_EQ(ray.lambda, 0.0f);
    EXPECT_EQ(ray.lineWidth, 0.0f);
    EXPECT_EQ(ray.Normal, b2Vec2(0, 0));
    EXPECT_EQ(ray.segment.p2, b2Vec2(0, 0));
}

TEST(RayNatureColours, OnePerNature) {
    // Rows are indexed by the nature's number, so renumbering the constants means reordering this
    // table.
    const int expected[][3] = {{255, 255, 255}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 0, 255}};
    for (int nature = 0; nature < 5; ++nature) {
        int r, g, b;
        TRayCasting::natureColor(nature, r, g, b);
        EXPECT_EQ(r, expected[nature][0]);
        EXPECT_EQ(g, expected[nature][1]);
        EXPECT_EQ(b, expected[nature][2]);
    }
}

} // namespace
