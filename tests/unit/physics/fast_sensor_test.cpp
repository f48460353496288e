// A small fast ball crossing or grazing a round sensor target. Box2D updates sensor contacts only
// where a step begins, so the overlap may last less than a step: each Box2D begin must still give
// both entities a begins and an ends event.

#include "physics_test_support.hpp"

#include <sstream>

namespace {

using namespace physics_test;

class FastSensor : public PhysicsTest {
  protected:
    // Target: radius 2 m, centred on (50, -25) m. Ball: radius 0.5 m.
    static constexpr float TARGET_X = 50.0f;
    static constexpr float TARGET_Y = -25.0f;

    struct Heard {
        int begins = 0;
        int ends = 0;
        int persists = 0;
    };

    static void tally(const std::vector<ContactPoint>& points, Heard& heard, bool& begun, bool& ended) {
        for (const ContactPoint& p : points) {
            if (p.State == e_contactAdded) ++heard.begins, begun = true;
            if (p.State == e_contactRemoved) ++heard.ends, ended = true;
            if (p.State == e_contactPersisted) ++heard.persists;
        }
    }
};

TEST_F(FastSensor, EveryBox2DBeginGivesBothEntitiesABeginsAndAnEndsEvent) {
    TestEntity& target = entity();
    target.circleDef.fixture.isSensor = true;
    createCircleShape(&target, target.body, target.bodyDef, target.shape, target.circleDef,
                      {TARGET_X * 12.0f, -TARGET_Y * 12.0f}, 0.0f, 24.0f, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                      0x08, 0, 0xFFFF);
    CountingListener box2d(*world);
    // Perpendicular distances from the target's centre: through the middle, across, and grazing
    // (touching only when the ball passes within 2.5 m).
    const float offsets[] = {0.0f, 1.0f, 2.0f, 2.3f, 2.45f, 2.49f};
    for (const float speed : {20.0f, 40.0f, 80.0f, 119.0f}) {
        int box2dBegins = 0;
        int heardWithinOneStep = 0; // begins and ends in the same step
        for (const float offset : offsets) {
            // Several starting phases, so the steps sample the overlap at different places.
            for (int phase = 0; phase < 12; ++phase) {
                std::ostringstream what;
                what << speed << " m/s, " << offset << " m off, phase " << phase;
                SCOPED_TRACE(what.str());
                const float startX = TARGET_X - 12.0f - (speed / 60.0f) * phase / 12.0f;
                TestEntity& ball = this->ball({startX * 12.0f, -(TARGET_Y + offset) * 12.0f}, 6.0f);
                ball.body->SetLinearVelocity(b2Vec2(speed, 0.0f));
                const int beginsBefore = box2d.begins(ball.shape, target.shape);
                target.received.clear();
                Heard byBall, byTarget;
                while (ball.body->GetPosition().x < TARGET_X + 12.0f) {
                    box2d.newStep();
                    step();
                    bool begun = false, ended = false, tBegun = false, tEnded = false;
                    tally(ball.takeWith(target.shape), byBall, begun, ended);
                    tally(target.takeWith(ball.shape), byTarget, tBegun, tEnded);
                    if (begun && ended) ++heardWithinOneStep;
                }
                step(); // Box2D ends what is still touching in the step after
                bool unused = false;
                tally(ball.takeWith(target.shape), byBall, unused, unused);
                tally(target.takeWith(ball.shape), byTarget, unused, unused);
                const int begins = box2d.begins(ball.shape, target.shape) - beginsBefore;
                box2dBegins += begins;
                EXPECT_EQ(box2d.ends(ball.shape, target.shape), box2d.begins(ball.shape, target.shape));
                EXPECT_GE(byBall.begins, begins);
                EXPECT_EQ(byBall.ends, byBall.begins);
                EXPECT_EQ(byTarget.begins, byBall.begins);
                EXPECT_EQ(byTarget.ends, byBall.ends);
                EXPECT_EQ(byTarget.persists, byBall.persists);
                if (offset < 2.0f) {
                    EXPECT_GE(begins, 1) << "Box2D never saw the ball cross";
                }
                b2w().DestroyBody(ball.body);
                ball.body = nullptr;
            }
        }
        EXPECT_GT(box2dBegins, 0) << speed << " m/s";
        if (speed >= 80.0f) {
            EXPECT_GT(heardWithinOneStep, 0) << "no overlap shorter than a step at " << speed;
        }
    }
}

} // namespace
