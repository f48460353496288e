// Sticky blocks and one-sided platforms on a real world: a body hitting a sticky block sleeps
// at once with its sound, one touching it is put to sleep again only below 30 m/s, sensors
// never; a one-sided platform lets bodies through from below and from the side, carries them
// from above, and lets a body that asks to pass down drop through when it allows it.
#include "mechanisms/one_side_platform.hpp"
#include "mechanisms/sticky_block.hpp"

#include "entities/object_kind.hpp"
#include "shell/physics/contact_point.hpp"
#include "support/entity_world.hpp"
#include "unit/mechanisms/mechanism_test_support.hpp"

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <string>
#include <vector>

namespace {

using entity_world::EntityWorldTest;
using mechanism_test::ballAt;
using mechanism_test::boxAt;

// Tests share pictures and sounds but build their own bodies in each test. Positions in the test
// code are pixels with y growing downwards, while Box2D works in metres with y growing upwards, 12
// pixels to the metre; a positive velocity y therefore moves a body towards smaller pixel y.
class StickyAndOneSideTest : public EntityWorldTest {
  protected:
    // GoogleTest runs this once before the first test of the suite, so the names are loaded before
    // a test creates a block that uses them.
    static void SetUpTestSuite() {
        loadBuiltIns({"StickyBlock Center", "StickyBlock Up Side", "StickyBlock Down Side",
                      "StickyBlock Left Side", "StickyBlock Right Side", "StickyBlock Up Left Corner",
                      "StickyBlock Up Right Corner", "StickyBlock Down Left Corner",
                      "StickyBlock Down Right Corner", "Mini Arrow"},
                     {"Stick"});
    }
};

TEST_F(StickyAndOneSideTest, StickyBlockBoxIsInsetFromItsPicture) {
    const b2Vec2 at(300, 400);
    auto block = TStickyBlock::Create(nullptr, &at);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->OType, OTYPE_STICKY_BLOCK);
    EXPECT_EQ(block->GetBody()->GetType(), b2_staticBody);
    // The cast is unchecked and holds only while the block's fixture is a polygon. Vertex 2 is the
    // corner with both coordinates positive, so times 12 it gives the half extents in pixels:
    // 28.11 across against half the picture's 64, an inset of about 3.9 pixels on the left and
    // right.
    const auto* box = static_cast<const b2PolygonShape*>(block->GetShape()->GetShape());
    EXPECT_NEAR(box->m_vertices[2].x * 12.0f, 28.11f, 1e-3f);
    EXPECT_NEAR(box->m_vertices[2].y * 12.0f, 28.0f, 1e-3f);
    ASSERT_TRUE(block->image);
    EXPECT_EQ(block->image->width(), 64);
}

TEST_F(StickyAndOneSideTest, ABallHittingTheStickyBlockStopsDead) {
    const b2Vec2 at(300, 400);
    auto block = TStickyBlock::Create(nullptr, &at);
    auto ball = ballAt({300, 330}, OTYPE_GOLF_BALL, 6);
    int steps = 0;
    // Stops at the first step that leaves the ball asleep; the limit of 60 keeps a ball that never
    // sleeps from hanging the test, and the check after the loop then fails. Stopping there also
    // means the sound is examined right after the hit.
    while (ball->GetBody()->IsAwake() && steps < 60) {
        step();
        ++steps;
    }
    EXPECT_FALSE(ball->GetBody()->IsAwake());
    EXPECT_EQ(block->stickAudio.isPlaying(), 1);
    const b2Vec2 stuck = ball->positionPx();
    step(30);
    EXPECT_NEAR(ball->positionPx().y, stuck.y, 1e-3f) << "its gravity acts only while awake";
}

// Hands made-up contact points straight to the block instead of waiting for the simulation to
// produce them, so state, sensor flag and speed can be set independently of each other.
TEST_F(StickyAndOneSideTest, StickTable) {
    struct Case {
        std::string what;
        int state;
        bool sensor;
        float speed;
        bool sleeps;
    };
    // The speeds 29 and 31 bracket the limit of 30 m/s for a lasting contact. The new contact at
    // 50 sleeps all the same, which shows that the limit does not apply to it, and the sensor at
    // rest stays awake although its speed alone would let it sleep.
    const std::vector<Case> cases{
        {"a new contact", e_contactAdded, false, 50, true},
        {"touching and slow", e_contactPersisted, false, 29, true},
        {"touching and fast", e_contactPersisted, false, 31, false},
        {"an ending contact", e_contactRemoved, false, 0, false},
        {"a sensor", e_contactAdded, true, 0, false},
    };
    const b2Vec2 at(300, 400);
    auto block = TStickyBlock::Create(nullptr, &at);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 500 pixels to the right of the block, so no real contact between the two can change the
        // result.
        auto probe = boxAt({800, 100}, OTYPE_BALL, 6, c.sensor, false);
        // Box2D wakes a body that is given a non-zero velocity. No step runs between here and the
        // check, so a sleeping probe was put to sleep by the call under test.
        probe->GetBody()->SetLinearVelocity(b2Vec2(c.speed, 0.0f));
        ContactPoint point;
        point.shape1 = block->GetShape();
        point.shape2 = probe->GetShape();
        point.State = c.state;
        block->ProcessContactPoint(point);
        EXPECT_EQ(probe->GetBody()->IsAwake(), !c.sleeps);
        // The next case creates its probe at the same spot, so this one has to be out of the world
        // first.
        probe->Remove();
        step();
    }
}

TEST_F(StickyAndOneSideTest, OneSidedPlatformDefaults) {
    const b2Vec2 at(300, 400);
    auto platform = TOneSidePlatform::Create(nullptr, &at);
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->OType, OTYPE_ONE_SIDE_PLATFORM);
    EXPECT_EQ(platform->oneSide, 1);
    EXPECT_FLOAT_EQ(platform->opacity.Get(), 0.0f) << "invisible in play";
    EXPECT_TRUE(platform->allowsPassDown());
    // Takes effect at once, without another Init, so the permission can be changed during play.
    platform->allowPassDown.Set(0);
    EXPECT_FALSE(platform->allowsPassDown());
    EXPECT_FLOAT_EQ(platform->size.Get().x, 128.0f);
}

TEST_F(StickyAndOneSideTest, BodiesPassFromBelowAndTheSideAndLandFromAbove) {
    const b2Vec2 at(300, 400);
    auto platform = TOneSidePlatform::Create(nullptr, &at);
    // Thrown up from below: through the platform, then down onto it.
    auto ball = ballAt({300, 460}, OTYPE_GOLF_BALL, 6);
    // 60 pixels below the platform and moving up. The 150 steps cover the way through it, the fall
    // back and the settling; the final 392 is the platform's centre at 400 less the ball's radius
    // of 6 and about 2 pixels up to the top face.
    ball->place({300, 460}, b2Vec2(0.0f, 45.0f));
    step(150);
    EXPECT_NEAR(ball->positionPx().y, 392.0f, 1.5f) << "resting on its top";
    EXPECT_NEAR(ball->GetBody()->GetLinearVelocity().y, 0.0f, 0.5f);

    // Sliding in from the side at its height: through it.
    const b2Vec2 lower(300, 520);
    auto second = TOneSidePlatform::Create(nullptr, &lower);
    auto slider = boxAt({200, 520}, OTYPE_CUBE, 4, false, false);
    slider->place({200, 520}, b2Vec2(20.0f, 0.0f));
    step(60);
    // With the default width of 128 the platform reaches from 236 to 364, so a slider past 380 has
    // crossed it completely. The speed check below also rules out that it was held for a moment on
    // the way.
    EXPECT_GT(slider->positionPx().x, 380.0f);
    EXPECT_GT(slider->GetBody()->GetLinearVelocity().x, 19.0f) << "never slowed";
}

TEST_F(StickyAndOneSideTest, PassingDownFollowsThePlatformsPermission) {
    for (int allow : {1, 0}) {
        SCOPED_TRACE(allow);
        const b2Vec2 at(300, 400);
        auto platform = TOneSidePlatform::Create(nullptr, &at);
        platform->allowPassDown.Set(allow);
        auto player = boxAt({300, 390}, OTYPE_PLAYER, 6);
        // Lets the player settle first; the assertion after it makes sure that the request to pass
        // down comes from a body actually standing on the platform.
        step(30);
        ASSERT_NEAR(player->positionPx().y, 392.0f, 1.5f);
        // The request stays set until the body is below the platform. With permission the drop
        // must exceed 20 pixels from the platform's centre; without it the player must still rest
        // at the same height 40 steps later.
        player->passDown = 1;
        step(40);
        if (allow == 1) {
            EXPECT_GT(player->positionPx().y, 420.0f) << "dropped through";
            EXPECT_EQ(player->passDown, 0) << "cleared once below it";
        } else {
            EXPECT_NEAR(player->positionPx().y, 392.0f, 1.5f);
        }
        // Both rounds build at the same coordinates, so the platform and player of the first must
        // be gone before the second starts.
        TB2Object::removeAll();
        step();
    }
}

} // namespace
