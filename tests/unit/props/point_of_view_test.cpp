// Camera points with an injected clock: entering glides the camera to the view point, holding
// keeps it there, leaving glides it back to the moving target; leaving mid-glide does not jump,
// several steps in one frame do not lose the end of the glide back, and each player of a split
// screen glides on its own.
#include "props/point_of_view.hpp"

#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/level/level.hpp"
#include "shell/level/level_hooks.hpp"
#include "support/entity_world.hpp"
#include "unit/props/prop_test_support.hpp"

#include <map>

namespace {

using entity_world::EntityWorldTest;
using prop_test::KindStandIn;

// Drives a camera zone the way a frame loop would: place hands a camera target to
// TPointOfView::shiftView and returns where the camera ends up, and tick moves the clock and runs
// the shared tween list once. A placement starts or reads a glide and a tick moves it, so the
// order of the two and the milliseconds between them are what the tests vary. Slot 0 of the zone's
// arrays belongs to player 1. The player number hook, the input tables and the tweens outlive a
// test, so they are reset around each one.
class PointOfViewTest : public EntityWorldTest {
  protected:
    static void SetUpTestSuite() { loadBuiltIns({"Point Of View"}, {}); }
    void SetUp() override {
        EntityWorldTest::SetUp();
        TTween::removeAll();
        clearInputTables();
        // The hook captures this fixture and must be cleared before the fixture is gone. An object
        // missing from the map gets number 0, which owns no slot in the zone.
        levelHooks().playerNumber = [this](TB2Object& player) {
            const auto found = numbers.find(&player);
            return found == numbers.end() ? 0 : found->second;
        };
        // Positions are in pixels, 12 to the metre, with y pointing down. The zone spans x 480 to
        // 720 and y 180 to 420, that is 40 to 60 and -35 to -15 metres.
        const b2Vec2 at(600, 300), size(240, 240);
        zone = TPointOfView::Create(nullptr, &at, &size);
        zone->viewPos.Set(b2Vec2(900, 120)); // (75, -10) metres
        ASSERT_EQ(zone->Init(), 1);
    }
    void TearDown() override {
        levelHooks().playerNumber = nullptr;
        clearInputTables();
        EntityWorldTest::TearDown();
        TTween::removeAll();
    }
    // The body stands outside the zone, since only the target given to place decides whether the
    // player counts as inside.
    std::shared_ptr<KindStandIn> player(int number) {
        auto made = KindStandIn::Create(OTYPE_PLAYER, {100, 100 * static_cast<float>(number)});
        numbers[made.get()] = number;
        return made;
    }
    // One camera placement of `who` whose target is (x, y) metres; the placed view.
    b2Vec2 place(TB2Object& who, float x, float y) {
        // shiftView changes x and y by reference, so the by-value parameters carry the result out.
        TPointOfView::shiftView(who, x, y);
        return b2Vec2(x, y);
    }
    // One fixed step of the tweens, `ms` later.
    void tick(int ms) {
        // The clock moves first, so the tweens are computed for the new time.
        clock.advance(ms);
        TTween::UpdateAll();
    }

    platform::ManualClock clock{1000};
    std::shared_ptr<TPointOfView> zone;
    std::map<const TB2Object*, int> numbers;
    const b2Vec2 inside{50.0f, -25.0f};
    const b2Vec2 view{75.0f, -10.0f};
};

// A glide is still running 200 ms after it starts and has ended by 450 ms, so each direction is
// sampled once at either time.
TEST_F(PointOfViewTest, EnterGlideHoldLeaveAndGlideBack) {
    auto p = player(1);
    EXPECT_EQ(place(*p, inside.x, inside.y), inside) << "the entering frame stays on the player";
    tick(0);
    tick(200);
    const b2Vec2 half = place(*p, inside.x, inside.y);
    EXPECT_GT(half.x, inside.x);
    EXPECT_LT(half.x, view.x);
    tick(250);
    EXPECT_EQ(place(*p, inside.x, inside.y), view);
    tick(16);
    EXPECT_EQ(place(*p, inside.x + 1.0f, inside.y), view) << "held while inside";

    const b2Vec2 outside(20.0f, -25.0f);
    EXPECT_NEAR(place(*p, outside.x, outside.y).x, view.x, 1e-3f)
        << "the glide back starts at the view point";
    tick(200);
    const b2Vec2 back = place(*p, outside.x, outside.y);
    EXPECT_LT(back.x, view.x);
    EXPECT_GT(back.x, outside.x);
    tick(250);
    EXPECT_EQ(place(*p, outside.x, outside.y), outside) << "it lands on the player";
    EXPECT_EQ(zone->inside[0], 0);
    tick(16);
    // A frame later the camera follows the target exactly, with no offset left over from the
    // glide.
    EXPECT_EQ(place(*p, outside.x - 3.0f, outside.y), b2Vec2(outside.x - 3.0f, outside.y));
}

TEST_F(PointOfViewTest, LeavingMidGlideTurnsBackWithoutAJump) {
    auto p = player(1);
    place(*p, inside.x, inside.y);
    tick(0);
    tick(200);
    const b2Vec2 before = place(*p, inside.x, inside.y);
    // No time passes between the two placements, so the way back must begin at the half-way
    // position; starting it from the view point would make the camera jump.
    const b2Vec2 after = place(*p, 20.0f, -25.0f);
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    tick(16);
    const b2Vec2 next = place(*p, 20.0f, -25.0f);
    EXPECT_LT(std::fabs(next.x - after.x), 1.0f) << "a small step towards the player";
    EXPECT_LT(next.x, after.x);
}

TEST_F(PointOfViewTest, SeveralStepsInOneFrameDoNotLoseTheEndOfTheGlideBack) {
    auto p = player(1);
    place(*p, inside.x, inside.y);
    tick(0);
    tick(500);
    // This placement sees the finished glide, so the next one leaves from the held view.
    place(*p, inside.x, inside.y);
    place(*p, 20.0f, -25.0f); // leaving
    // Three fixed steps before the next frame: the glide ends and leaves the tween list.
    tick(200);
    tick(200);
    tick(200);
    // The zone still holds its tween after the list dropped it, and this status shows that the
    // glide ended although no placement ran in between.
    EXPECT_EQ(zone->positioningXTween[0]->GetStatut(), TWEEN_REMOVED);
    EXPECT_EQ(place(*p, 20.0f, -25.0f), b2Vec2(20.0f, -25.0f));
    EXPECT_EQ(zone->phase[0], TPointOfView::Phase::Outside);
    tick(16);
    EXPECT_EQ(place(*p, 18.0f, -25.0f), b2Vec2(18.0f, -25.0f)) << "no second glide starts";
}

TEST_F(PointOfViewTest, ZoomsToTheZoneFactorAndBackOnlyWhenTheZoneAsks) {
    for (const float factor : {2.0f, 1.0f}) {
        SCOPED_TRACE(factor);
        zone->zoomFactor.Set(factor);
        ASSERT_EQ(zone->Init(), 1);
        ASSERT_TRUE(zone->zoomingTween[0]) << "the zoom glides always exist";
        auto p = player(1);
        p->defaultZoomFactor = p->currentZoomFactor = 0.5f;
        place(*p, inside.x, inside.y);
        tick(0);
        tick(450);
        place(*p, inside.x, inside.y);
        // The factor multiplies the player's default zoom: 0.5 times 2 gives 1, while a factor of
        // 1 leaves 0.5.
        EXPECT_FLOAT_EQ(p->currentZoomFactor, factor == 2.0f ? 1.0f : 0.5f);
        place(*p, 20.0f, -25.0f);
        tick(450);
        place(*p, 20.0f, -25.0f);
        EXPECT_FLOAT_EQ(p->currentZoomFactor, 0.5f);
        p->Remove();
        tick(16);
    }
}

TEST_F(PointOfViewTest, SplitScreenPlayersGlideIndependently) {
    auto one = player(1);
    auto two = player(2);
    auto three = player(3);
    place(*one, inside.x, inside.y);
    tick(0);
    tick(200);
    place(*two, inside.x, inside.y); // enters later
    EXPECT_EQ(place(*three, 5.0f, -5.0f), b2Vec2(5.0f, -5.0f)) << "outside: not affected";
    // Player 1 has now glided for 450 ms and player 2 for only 250 ms.
    tick(250);
    EXPECT_EQ(place(*one, inside.x, inside.y), view);
    const b2Vec2 second = place(*two, inside.x, inside.y);
    EXPECT_LT(second.x, view.x) << "the second player's glide is still running";
    EXPECT_EQ(zone->inside, (std::array<int, 4>{1, 1, 0, 0}));
}

TEST_F(PointOfViewTest, EdgesAreOutsideAndOnlyPlayersNumberedOneToFourAreMoved) {
    auto p = player(1);
    // 120 pixels is 10 metres: exactly on the right edge.
    EXPECT_EQ(place(*p, 60.0f, -25.0f), b2Vec2(60.0f, -25.0f));
    EXPECT_EQ(zone->inside[0], 0);
    auto crate = KindStandIn::Create(OTYPE_CUBE, {600, 300});
    EXPECT_EQ(place(*crate, inside.x, inside.y), inside);
    // Number 0 would lead to slot -1, so such a player must be left alone.
    auto unnumbered = KindStandIn::Create(OTYPE_PLAYER, {600, 300});
    EXPECT_EQ(place(*unnumbered, inside.x, inside.y), inside);
    EXPECT_EQ(zone->inside, (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(PointOfViewTest, WithoutSplitScreenButtonTwoDoesNotLookAround) {
    auto p = player(1);
    inputBtn2[0][kHeldColumn] = 2;
    analogAim[0] = 0.0f;
    controlType[0] = 1;
    EXPECT_EQ(place(*p, 5.0f, -5.0f), b2Vec2(5.0f, -5.0f));
    EXPECT_EQ(p->cameraView, 0);
}

TEST_F(PointOfViewTest, WithSplitScreenTheStickLooksAroundUntilABorderBlocksThatWay) {
    auto level = std::make_unique<TLevel>();
    ASSERT_EQ(level->levelSplitScreen, 1);
    auto p = player(1);
    controlType[0] = 1; // a joystick
    inputBtn2[0][kHeldColumn] = 2;
    analogAim[0] = 180.0f; // pushes the view right: 16 pixels, 4/3 metre at zoom 1
    EXPECT_NEAR(place(*p, inside.x, inside.y).x, inside.x + 4.0f / 3.0f, 1e-4f)
        << "the zone is not consulted";
    EXPECT_EQ(p->cameraView, 1);
    // The offset grows with each placement, not with the clock: 16 + 16 pixels make 32, or 8/3
    // metres.
    EXPECT_NEAR(place(*p, inside.x, inside.y).x, inside.x + 8.0f / 3.0f, 1e-4f);
    p->_cameraViewX = 1; // the right border was reached: only left moves
    EXPECT_NEAR(place(*p, inside.x, inside.y).x, inside.x + 8.0f / 3.0f, 1e-4f);
    analogAim[0] = 0.0f;
    // Angle 0 pushes left, which is still open: 8/3 - 4/3 = 4/3.
    EXPECT_NEAR(place(*p, inside.x, inside.y).x, inside.x + 4.0f / 3.0f, 1e-4f);
    inputBtn2[0][kHeldColumn] = 1; // held without the stick: no motion
    EXPECT_NEAR(place(*p, inside.x, inside.y).x, inside.x + 4.0f / 3.0f, 1e-4f);
    inputBtn2[0][kHeldColumn] = 0; // released: back to the target and the zones
    EXPECT_EQ(place(*p, inside.x, inside.y), inside);
    EXPECT_EQ(p->cameraView, 0);
    // The zone notices the player only now, since looking around bypassed it.
    EXPECT_EQ(zone->inside[0], 1);
}

TEST_F(PointOfViewTest, RemovingTheZoneDropsItsGlidesAndBodies) {
    auto p = player(1);
    place(*p, inside.x, inside.y);
    const int tweens = TTween::Count();
    EXPECT_GE(tweens, 2);
    zone->Remove();
    // Exactly two tweens may go; anything else in the list must stay.
    EXPECT_EQ(TTween::Count(), tweens - 2);
    EXPECT_FALSE(zone->viewBody);
    EXPECT_FALSE(TPointOfView::pointOfViewList().contains(zone.get()));
    step();
    EXPECT_EQ(place(*p, inside.x, inside.y), inside);
}

} // namespace
