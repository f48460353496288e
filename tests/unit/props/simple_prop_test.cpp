// The simple props as one family: the body each member builds from its skin frame, shift and
// scaling, their defaults, the hit sound's threshold, the spiked ball's kills, gravity and
// static props on a real world.
#include "props/simple_prop.hpp"

#include "entities/object_kind.hpp"
#include "shell/physics/contact_point.hpp"
#include "support/entity_world.hpp"
#include "unit/props/prop_test_support.hpp"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using entity_world::EntityWorldTest;
using prop_test::KindStandIn;

// Lets the table-driven tests pick a prop class by name and handle the result through the common
// base. An unlisted name gives a null pointer, so the tests that loop over cases assert the result
// before using it. The position is in pixels and passed by address. It points at this function's
// own parameter, which lives until Create returns.
std::shared_ptr<TSimpleProp> makeProp(const std::string& kind, b2Vec2 positionPx) {
    if (kind == "Ball") return TBall::Create(nullptr, &positionPx);
    if (kind == "Cube") return TCube::Create(nullptr, &positionPx);
    if (kind == "SpikeBall") return TSpikeBall::Create(nullptr, &positionPx);
    if (kind == "Domino") return TDomino::Create(nullptr, &positionPx);
    if (kind == "Anvil") return TAnvil::Create(nullptr, &positionPx);
    return nullptr;
}

const std::vector<std::string> kKinds{"Ball", "Cube", "SpikeBall", "Domino", "Anvil"};

class SimplePropTest : public EntityWorldTest {
  protected:
    static void SetUpTestSuite() {
        // Runs once before the first test of the suite. The first list holds skins, the second hit
        // sounds, and both contain exactly the names that the defaults test expects of the five
        // props. The skins matter to the shape test too, since a body's size comes from its skin
        // frame.
        loadBuiltIns({"Boulder", "Crate", "Spike Ball", "Domino", "Anvil 10T"},
                     {"Rock Falling", "Crate Falling", "Kling", "Domino", "Anvil Hit"});
    }
};

// Largest |x| and |y| of a polygon's vertices, metres.
b2Vec2 polygonExtent(const b2Fixture* fixture) {
    // The cast is unchecked, so the caller must already know that the fixture holds a polygon. The
    // shape test asserts the fixture type before it gets here.
    const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
    b2Vec2 extent(0.0f, 0.0f);
    for (int i = 0; i < polygon->m_count; ++i) {
        // Distances are measured from the body's origin, so a centred box yields its half width
        // and half height, while a box built off centre would yield more and fail the comparison.
        extent.x = std::max(extent.x, std::fabs(polygon->m_vertices[i].x));
        extent.y = std::max(extent.y, std::fabs(polygon->m_vertices[i].y));
    }
    return extent;
}

TEST_F(SimplePropTest, EachMemberBuildsItsShapeFromTheFrameShiftAndScaling) {
    struct Case {
        std::string kind;
        b2Vec2 shift;
        float scaling;
        b2Shape::Type type;
        b2Vec2 halfPx; // circle: radius in x
        // Compared for polygons only; the circle rows carry 0 as a filler.
        int vertexCount;
    };
    // The half size is (frame - shift) / 2 * scaling. The second cube has a 32 px frame, so (32 -
    // 4) / 2 * 2 = 28, and the second domino is (8 - 2) / 2 * 1.5 = 4.5 wide and (32 - 8) / 2 *
    // 1.5 = 18 high. Cubes and dominoes carry an extra 0.01 px in x only; anvils and circles do
    // not.
    const std::vector<Case> cases{
        {"Cube", {0, 0}, 1.0f, b2Shape::e_polygon, {16.01f, 16.0f}, 4},
        {"Cube", {4, 4}, 2.0f, b2Shape::e_polygon, {28.01f, 28.0f}, 4},
        {"Domino", {0, 0}, 1.0f, b2Shape::e_polygon, {4.01f, 16.0f}, 4},
        {"Domino", {2, 8}, 1.5f, b2Shape::e_polygon, {4.51f, 18.0f}, 4},
        {"Ball", {0, 0}, 1.0f, b2Shape::e_circle, {16.0f, 0.0f}, 0},
        // The frame height plays no part in a ball.
        {"Ball", {8, 30}, 1.0f, b2Shape::e_circle, {12.0f, 0.0f}, 0},
        {"SpikeBall", {0, 0}, 0.5f, b2Shape::e_circle, {8.0f, 0.0f}, 0},
        {"Anvil", {0, 0}, 1.0f, b2Shape::e_polygon, {25.0f, 20.0f}, 6},
        {"Anvil", {10, 0}, 2.0f, b2Shape::e_polygon, {40.0f, 40.0f}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " shift " + std::to_string(c.shift.x) + "," + std::to_string(c.shift.y) +
                     " scaling " + std::to_string(c.scaling));
        auto prop = makeProp(c.kind, {200, 200});
        ASSERT_TRUE(prop);
        // Create has already built a body with the default values, so new shift and scaling values
        // show in the shape only after Init builds it again.
        prop->shift.Set(c.shift);
        prop->scaling.Set(c.scaling);
        ASSERT_EQ(prop->Init(), 1);
        ASSERT_TRUE(prop->GetShape());
        // The prop's shape must be both the head of the body's fixture list and its last entry. A
        // rebuild that left the earlier fixture attached would break one of these two checks.
        EXPECT_EQ(prop->GetBody()->GetFixtureList(), prop->GetShape()) << "one shape per body";
        EXPECT_EQ(prop->GetShape()->GetNext(), nullptr);
        ASSERT_EQ(prop->GetShape()->GetType(), c.type);
        if (c.type == b2Shape::e_circle) {
            // Box2D works in metres at 12 px each, so a 16 px radius becomes 1.3333.
            EXPECT_NEAR(prop->GetShape()->GetShape()->m_radius, c.halfPx.x / 12.0f, 1e-5f);
        } else {
            const auto* polygon = static_cast<const b2PolygonShape*>(prop->GetShape()->GetShape());
            EXPECT_EQ(polygon->m_count, c.vertexCount);
            const b2Vec2 extent = polygonExtent(prop->GetShape());
            // The tolerance is tight enough to notice the extra hundredth of a pixel, which is
            // about 0.0008 m.
            EXPECT_NEAR(extent.x, c.halfPx.x / 12.0f, 1e-4f);
            EXPECT_NEAR(extent.y, c.halfPx.y / 12.0f, 1e-4f);
        }
        // Every case uses the same position, so the prop is removed and the world stepped before
        // the next one is built there.
        prop->Remove();
        step();
    }
}

TEST_F(SimplePropTest, TheAnvilHullNarrowsFromAFullBaseToAShortTop) {
    const auto hull = TSimpleProp::anvilHull(25.0f, 20.0f);
    // With half sizes 25 and 20, the shoulders lie at 0.75 of the half width and 0.8 of the half
    // height (18.75, 16), and the top edge reaches 0.1 of the half width (2.5). The y axis points
    // up, so the full-width base is at -20. The points run from the bottom right over the top to
    // the bottom left.
    const std::vector<b2Vec2> expected{{25, -20},   {18.75f, 16},  {2.5f, 20},
                                       {-2.5f, 20}, {-18.75f, 16}, {-25, -20}};
    for (std::size_t i = 0; i < hull.size(); ++i) {
        EXPECT_FLOAT_EQ(hull[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(hull[i].y, expected[i].y) << i;
    }
    // Counter-clockwise: positive area.
    float area = 0.0f;
    // The shoelace sum gives twice the signed area, and the modulo joins the last corner to the
    // first. Here it comes to 3320, an area of 1660. A clockwise list would give the same size
    // with a minus sign, and Box2D polygons need counter-clockwise corners.
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const b2Vec2& a = hull[i];
        const b2Vec2& b = hull[(i + 1) % hull.size()];
        area += a.x * b.y - b.x * a.y;
    }
    EXPECT_GT(area, 0.0f);
}

TEST_F(SimplePropTest, EachMemberHasItsIdentityAndDefaults) {
    struct Row {
        std::string kind;
        int otype;
        std::string skin;
        std::string sound;
        // The rows are filled by position, and these neighbours share one type, so reordering the
        // fields without the rows would still compile and compare the wrong values.
        float density, friction, restitution, linearDamping, angularDamping;
        int animationSpeed;
        float shootFactor, splashFactor, buoyancy;
        int atomsX, atomsY, danger;
    };
    const std::vector<Row> rows{
        {"Ball", OTYPE_BALL, "Boulder", "Rock Falling", 0.5f, 0.15f, 0.5f, 0.0f, 0.8f, 1000, 1.4f, 1.0f, 20,
         4, 4, 0},
        {"Cube", OTYPE_CUBE, "Crate", "Crate Falling", 0.5f, 0.75f, 0.1f, 0.0f, 0.5f, 500, 1.8f, 1.0f, 12, 4,
         4, 0},
        {"SpikeBall", OTYPE_SPIKE_BALL, "Spike Ball", "Kling", 0.5f, 0.1f, 0.5f, 0.25f, 0.8f, 500, 1.6f,
         0.75f, 20, 4, 4, 2},
        {"Domino", OTYPE_DOMINO, "Domino", "Domino", 0.5f, 0.5f, 0.1f, 0.0f, 0.5f, 500, 2.0f, 0.2f, 1, 8, 2,
         0},
        {"Anvil", OTYPE_ANVIL, "Anvil 10T", "Anvil Hit", 1.5f, 0.5f, 0.0f, 0.5f, 1.0f, 500, 0.0f, 2.0f, -300,
         1, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        // Init is not called here, so the values checked, including the body and its filter, are
        // those that Create alone leaves behind.
        auto prop = makeProp(r.kind, {100, 100});
        ASSERT_TRUE(prop);
        EXPECT_EQ(prop->nodeName, r.kind);
        EXPECT_EQ(prop->OType, r.otype);
        EXPECT_EQ(prop->skin.skinName(), r.skin);
        EXPECT_EQ(prop->hitAudio.audioName(), r.sound);
        EXPECT_FLOAT_EQ(prop->density.Get(), r.density);
        EXPECT_FLOAT_EQ(prop->friction.Get(), r.friction);
        EXPECT_FLOAT_EQ(prop->restitution.Get(), r.restitution);
        EXPECT_FLOAT_EQ(prop->linearDamping.Get(), r.linearDamping);
        EXPECT_FLOAT_EQ(prop->angularDamping.Get(), r.angularDamping);
        EXPECT_EQ(prop->animationSpeed.Get(), r.animationSpeed);
        EXPECT_FLOAT_EQ(prop->shootFactor.Get(), r.shootFactor);
        EXPECT_FLOAT_EQ(prop->splashFactor.Get(), r.splashFactor);
        EXPECT_FLOAT_EQ(prop->buoyancyForce.Get(), r.buoyancy);
        EXPECT_EQ(prop->XBuoyancyAtom.Get(), r.atomsX);
        EXPECT_EQ(prop->YBuoyancyAtom.Get(), r.atomsY);
        EXPECT_EQ(prop->dangerLevel.Get(), r.danger);
        // The default densities are all above zero, which makes the bodies dynamic; the gravity
        // test shows that a density of 0 makes a static one.
        EXPECT_EQ(prop->GetBody()->GetType(), b2_dynamicBody);
        EXPECT_EQ(prop->GetShape()->GetFilterData().categoryBits, 0x08);
    }
}

// A contact of `prop` with `other`'s shape, as the level delivers it.
ContactPoint contactWith(TB2Object& other, int state, b2Vec2 velocity) {
    ContactPoint point;
    // The prop finds the other party through shape2. This is a plain pointer to the other object's
    // fixture, so that object must outlive the contact point.
    point.shape2 = other.GetShape();
    point.State = state;
    point.velocity = velocity;
    // Set for sensors as well, so when the sensor test sees a contact ignored, the reason must be
    // the shape and not this flag.
    point.isSolid = 1;
    return point;
}

TEST_F(SimplePropTest, TheHitSoundPlaysOnlyOnANewContactStrictlyFasterThanTheMinimum) {
    struct Case {
        std::string kind;
        int state;
        float speed;
        bool plays;
    };
    // The cases sit on both sides of each limit: 10 m/s for cube and ball, 8 for the domino, 12
    // for the anvil. A speed equal to the limit stays silent. Persisting and ending contacts stay
    // silent even far above it.
    const std::vector<Case> cases{
        {"Cube", e_contactAdded, 10.0f, false},      {"Cube", e_contactAdded, 10.01f, true},
        {"Cube", e_contactPersisted, 50.0f, false},  {"Cube", e_contactRemoved, 50.0f, false},
        {"Ball", e_contactAdded, 10.0f, false},      {"Ball", e_contactAdded, 10.5f, true},
        {"SpikeBall", e_contactAdded, 10.01f, true}, {"Domino", e_contactAdded, 8.0f, false},
        {"Domino", e_contactAdded, 8.01f, true},     {"Anvil", e_contactAdded, 12.0f, false},
        {"Anvil", e_contactAdded, 12.01f, true},     {"Anvil", e_contactPersisted, 100.0f, false},
    };
    auto floor = KindStandIn::Create(OTYPE_NONE, {600, 500}, 50.0f, false, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " state " + std::to_string(c.state) + " speed " + std::to_string(c.speed));
        // A new prop for each case keeps a sound started by an earlier case from being counted in
        // this one.
        auto prop = makeProp(c.kind, {100, 100});
        ASSERT_TRUE(prop);
        // The rule is checked twice: asked directly with a speed, then through a contact whose
        // velocity has that length, so the two paths cannot drift apart.
        EXPECT_EQ(prop->makesHitSound(c.state, c.speed), c.plays);
        prop->ProcessContactPoint(contactWith(*floor, c.state, {0.0f, -c.speed}));
        EXPECT_EQ(prop->hitAudio.isPlaying(), c.plays ? 1 : 0);
        prop->Remove();
    }
}

TEST_F(SimplePropTest, TheHitSpeedIsTheLengthOfTheContactVelocity) {
    auto floor = KindStandIn::Create(OTYPE_NONE, {600, 500}, 50.0f, false, 0.0f);
    auto prop = makeProp("Cube", {100, 100});
    // Each component is 8, below the cube's limit of 10, but the length is sqrt(64 + 64) = 11.3.
    // Testing the components one by one would miss this hit.
    prop->ProcessContactPoint(contactWith(*floor, e_contactAdded, {8.0f, -8.0f}));
    EXPECT_EQ(prop->hitAudio.isPlaying(), 1) << "11.3 m/s along a diagonal";
}

TEST_F(SimplePropTest, AContactWithASensorIsIgnoredEntirely) {
    // A spiked ball meeting a player at 50 m/s would normally both sound and reset the player, so
    // one contact shows that neither happens with a sensor.
    auto prop = makeProp("SpikeBall", {100, 100});
    auto probe = KindStandIn::Create(OTYPE_PLAYER, {300, 100}, 8.0f, true);
    prop->ProcessContactPoint(contactWith(*probe, e_contactAdded, {0, -50}));
    EXPECT_EQ(prop->hitAudio.isPlaying(), 0);
    EXPECT_EQ(probe->resets, 0);
}

TEST_F(SimplePropTest, TheSpikedBallResetsPlayersAndCreaturesOnNewAndPersistingContactsOnly) {
    struct Case {
        std::string prop;
        int otherKind;
        std::vector<int> states;
        int resets;
    };
    // Resets are counted per contact event, not per touch: one added and two persisted events give
    // 3, and the removed event adds nothing. Golf balls and cubes are spared by the spikes, and
    // the plain ball and the anvil reset nobody.
    const std::vector<Case> cases{
        {"SpikeBall", OTYPE_PLAYER, {e_contactAdded}, 1},
        {"SpikeBall",
         OTYPE_PLAYER,
         {e_contactAdded, e_contactPersisted, e_contactPersisted, e_contactRemoved},
         3},
        {"SpikeBall", OTYPE_BUNNY, {e_contactAdded, e_contactPersisted}, 2},
        {"SpikeBall", OTYPE_BIRD, {e_contactPersisted}, 1},
        {"SpikeBall", OTYPE_RABBIT, {e_contactRemoved}, 0},
        {"SpikeBall", OTYPE_GOLF_BALL, {e_contactAdded, e_contactPersisted}, 0},
        {"SpikeBall", OTYPE_CUBE, {e_contactAdded}, 0},
        {"Ball", OTYPE_PLAYER, {e_contactAdded, e_contactPersisted}, 0},
        {"Anvil", OTYPE_SNAIL, {e_contactAdded}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop + " touching kind " + std::to_string(c.otherKind));
        auto prop = makeProp(c.prop, {100, 100});
        auto other = KindStandIn::Create(c.otherKind, {300, 100});
        // The velocity is zero, so a reset cannot depend on how hard the two collide.
        for (int state : c.states)
            prop->ProcessContactPoint(contactWith(*other, state, {0, 0}));
        EXPECT_EQ(other->resets, c.resets);
        prop->Remove();
        other->Remove();
    }
}

TEST_F(SimplePropTest, APlayerDroppedOnASpikedBallIsResetThroughTheRealContactStream) {
    auto spikes = makeProp("SpikeBall", {300, 300});
    // The density takes effect in the Init below, which rebuilds the body as a static one.
    spikes->density.Set(0.0f); // held in place
    ASSERT_EQ(spikes->Init(), 1);
    auto player = KindStandIn::Create(OTYPE_PLAYER, {300, 270}, 8.0f);
    auto ball = KindStandIn::Create(OTYPE_GOLF_BALL, {340, 250}, 8.0f);
    // World y points up while pixel y points down, so -2 sends the player towards the spikes,
    // which have the larger pixel y.
    player->GetBody()->SetLinearVelocity(b2Vec2(0.0f, -2.0f));
    step(20);
    // Persisting contacts reset as well, so the exact count depends on how many steps the two stay
    // in touch.
    EXPECT_GE(player->resets, 1);
    EXPECT_EQ(ball->resets, 0);
}

TEST_F(SimplePropTest, DynamicPropsFallByTheLevelGravityAndStaticOnesStay) {
    auto crate = makeProp("Cube", {200, 100});
    auto fixed = makeProp("Cube", {400, 100});
    fixed->density.Set(0.0f);
    ASSERT_EQ(fixed->Init(), 1);
    ASSERT_EQ(fixed->GetBody()->GetType(), b2_staticBody);
    // A copy taken before stepping. The comparison at the end can be exact because a static body
    // is not moved by the simulation.
    const b2Vec2 fixedCentre = fixed->center;
    const float startY = crate->center.y;
    step(10);
    // About half of g t² after ten steps: the gravity is the prop's own force.
    const float t = 10.0f / 60.0f;
    // Ten steps of 1/60 s give t² / 2 = 0.0139, and the tolerance absorbs the difference between
    // stepwise integration and the exact formula.
    EXPECT_NEAR(crate->center.y - startY, 0.5f * entity_world::LEVEL_GRAVITY_Y * t * t, 0.25f);
    // The previous centre is already below the start, so it is updated along with the steps and
    // does not keep the initial position.
    EXPECT_LT(crate->oldCenter.y, startY);
    EXPECT_EQ(fixed->center, fixedCentre);
    EXPECT_EQ(fixed->oldCenter, fixedCentre);
}

TEST_F(SimplePropTest, RemovingAPropHandsItsBodyOverAndClearsItsWrappers) {
    auto prop = makeProp("Anvil", {200, 100});
    ASSERT_TRUE(prop->GetBody());
    // Only the anvil is counted. The level boundary is a body in the world but not one of these
    // objects, which is why the two counts in this test end at 0 and 1.
    EXPECT_EQ(TB2Object::Count(), 1);
    prop->Remove();
    EXPECT_EQ(prop->GetBody(), nullptr);
    EXPECT_EQ(TB2Object::Count(), 0);
    EXPECT_TRUE(prop->vertices.empty());
    EXPECT_EQ(prop->GetShape(), nullptr);
    prop->Remove(); // a second call changes nothing
    // The body count is read after a step, which gives the world the chance to dispose of the body
    // that was handed over.
    step();
    EXPECT_EQ(world->world().GetBodyCount(), 1) << "only the level boundary is left";
}

} // namespace
