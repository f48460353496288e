#include "physics_test_support.hpp"

#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_buffer.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <tuple>

namespace {

using namespace physics_test;

// A point as the tests compare them: which fixtures, which state, where, and how.
struct Seen {
    const b2Fixture* shape1;
    const b2Fixture* shape2;
    int state;
    int isSolid;
    float px, py, nx, ny, vx, vy;

    bool operator==(const Seen&) const = default;
    bool operator<(const Seen& o) const {
        return std::tie(shape1, shape2, px, py) < std::tie(o.shape1, o.shape2, o.px, o.py);
    }
};

void PrintTo(const Seen& p, std::ostream* out) {
    *out << "{" << p.shape1 << " " << p.shape2 << " state " << p.state << " solid " << p.isSolid << " at ("
         << p.px << ", " << p.py << ") normal (" << p.nx << ", " << p.ny << ") velocity (" << p.vx << ", "
         << p.vy << ")}";
}

Seen seen(const ContactPoint& p) {
    return {p.shape1,     p.shape2,   p.State,    p.isSolid,    p.position.x,
            p.position.y, p.normal.x, p.normal.y, p.velocity.x, p.velocity.y};
}

// A pile of balls and crates on a bumpy floor, stepped until every body sleeps. The stream of a
// step of a sleeping pile must be what Box2D itself says about each touching contact: every point
// of its manifold, persisting, at the bodies' present transforms, with no relative velocity.
class RestingStream : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        b2w().SetGravity(b2Vec2(0.0f, -10.0f));
        TestEntity& ground = entity();
        std::vector<b2Vec2> floor;
        for (int i = 0; i <= 16; ++i)
            floor.emplace_back(LEVEL_W * i / 16.0f, -(LEVEL_H - 40.0f + 12.0f * std::sin(i * 0.9f)));
        createEdgeShape(&ground, ground.body, ground.bodyDef, ground.shape, ground.edgeDef, {0, 0}, 0, floor,
                        0, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0x80, 0, 0xFFFF);
        for (int i = 0; i < 60; ++i) {
            const b2Vec2 at(300.0f + (i % 15) * 16.0f, 300.0f + (i / 15) * 16.0f);
            if (i % 5 == 4)
                box(at, {6, 6}, 1.0f);
            else
                ball(at, 5);
        }
    }

    // Steps until no body is awake (at most `limit` steps); false when the pile never slept.
    bool settle(int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            step();
            if (awakeBodies() == 0) return true;
        }
        return false;
    }

    // Settles the pile and steps on until its points are being repeated from step to step (the
    // first steps asleep still work them out afresh).
    void settleIntoRepetition() {
        ASSERT_TRUE(settle());
        for (int i = 0; i < 3; ++i)
            stepAndExpectAtRest("settling");
    }

    int awakeBodies() {
        int n = 0;
        for (b2Body* b = b2w().GetBodyList(); b; b = b->GetNext())
            if (b->GetType() != b2_staticBody && b->IsAwake()) ++n;
        return n;
    }

    // The solid points in the buffer of the last step, sorted.
    std::vector<Seen> recorded() {
        const ContactBuffer& buffer = world->contactBuffer();
        std::vector<Seen> points;
        for (int i = 0; i < buffer.contactCount; ++i) {
            const ContactPoint& p = buffer.contactPoints[static_cast<std::size_t>(i)];
            if (!p.shape1->IsSensor() && !p.shape2->IsSensor()) points.push_back(seen(p));
        }
        std::sort(points.begin(), points.end());
        return points;
    }

    // What a sleeping world's step must record for its solid contacts, from Box2D's own view of
    // each touching one.
    std::vector<Seen> expectedAtRest() {
        std::vector<Seen> points;
        for (b2Contact* c = b2w().GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            for (int i = 0; i < c->GetManifold()->pointCount; ++i)
                points.push_back({c->GetFixtureA(), c->GetFixtureB(), e_contactPersisted, 1, wm.points[i].x,
                                  wm.points[i].y, wm.normal.x, wm.normal.y, 0.0f, 0.0f});
        }
        std::sort(points.begin(), points.end());
        return points;
    }

    // Steps once and checks the buffer against Box2D's contacts.
    void stepAndExpectAtRest(const char* when) {
        SCOPED_TRACE(when);
        step();
        const auto expected = expectedAtRest();
        ASSERT_GT(expected.size(), 60u);
        EXPECT_EQ(recorded(), expected);
    }
};

TEST_F(RestingStream, ASleepingPileReportsEveryTouchingPointAsPersistingStepAfterStep) {
    ASSERT_TRUE(settle());
    for (int i = 0; i < 40; ++i)
        stepAndExpectAtRest("asleep");
    EXPECT_EQ(awakeBodies(), 0);

    // Each entity hears each of its points once per step, from its own side.
    for (TestEntity& e : entities)
        e.received.clear();
    step();
    std::size_t heard = 0;
    for (TestEntity& e : entities) {
        for (const ContactPoint& p : e.received) {
            EXPECT_EQ(BodyOwner::entityOf(p.shape1), &e);
            EXPECT_EQ(p.State, e_contactPersisted);
        }
        heard += e.received.size();
    }
    EXPECT_EQ(heard, 2 * static_cast<std::size_t>(world->contactBuffer().contactCount));
}

TEST_F(RestingStream, ASleepingBodyMovedWithoutWakingIsReportedWhereItNowIs) {
    settleIntoRepetition();
    // A ball somewhere in the pile, nudged sideways: Box2D leaves it asleep and keeps its old
    // manifolds, whose points now lie at the new place.
    TestEntity& moved = entities[7];
    moved.body->SetTransform(moved.body->GetPosition() + b2Vec2(0.01f, 0.0f), 0.0f);
    ASSERT_FALSE(moved.body->IsAwake());
    stepAndExpectAtRest("just after the move");
    stepAndExpectAtRest("a step later");
    moved.body->SetTransform(moved.body->GetPosition() - b2Vec2(0.01f, 0.0f), 0.0f);
    stepAndExpectAtRest("moved back");
    stepAndExpectAtRest("moved back, a step later");
}

TEST_F(RestingStream, ASleepingStaticGroundMovedIsReportedWhereItNowIs) {
    settleIntoRepetition();
    entities[0].body->SetTransform(b2Vec2(0.0f, -0.02f), 0.0f);
    stepAndExpectAtRest("after the ground moved");
    stepAndExpectAtRest("a step later");
}

TEST_F(RestingStream, WakingOneBodyOfASleepingPileKeepsTheStreamGoing) {
    settleIntoRepetition();
    TestEntity& woken = entities[20];
    woken.body->SetAwake(true);
    woken.received.clear();
    for (int i = 0; i < 5; ++i) {
        step();
        for (const ContactPoint& p : woken.received)
            EXPECT_EQ(p.State, e_contactPersisted) << "at step " << i;
        EXPECT_FALSE(woken.received.empty());
        woken.received.clear();
    }
    settleIntoRepetition();
}

TEST_F(RestingStream, ABodyDestroyedBetweenStepsEndsItsPointsAndTheRestStillPersist) {
    settleIntoRepetition();
    TestEntity& gone = entities[30];
    int touching = 0;
    for (b2ContactEdge* ce = gone.body->GetContactList(); ce; ce = ce->next)
        touching += ce->contact->IsTouching() ? 1 : 0;
    ASSERT_GT(touching, 0);
    b2w().DestroyBody(gone.body);
    gone.body = nullptr;
    for (TestEntity& e : entities)
        e.received.clear();
    step();
    std::size_t heard = 0;
    for (TestEntity& e : entities) {
        for (const ContactPoint& p : e.received)
            EXPECT_NE(p.shape2, gone.shape) << "a point with a destroyed body";
        heard += e.received.size();
    }
    EXPECT_GT(heard, 0u);
    // Its neighbours may wake and shift; once they sleep again the stream is whole once more.
    settleIntoRepetition();
}

TEST_F(RestingStream, PointsWrittenIntoTheBufferBetweenStepsDoNotLeakIntoTheNext) {
    settleIntoRepetition();
    // Something else filling the slots between two steps (the buffer is emptied before each):
    // here, the first points again but ending, a little further on.
    ContactBuffer& buffer = world->contactBuffer();
    const std::vector<ContactPoint> first(buffer.contactPoints.begin(), buffer.contactPoints.begin() + 10);
    buffer.clear();
    for (ContactPoint p : first) {
        ContactPoint* slot = buffer.append();
        ASSERT_NE(slot, nullptr);
        p.State = e_contactRemoved;
        p.position.x += 1.0f;
        *slot = p;
    }
    stepAndExpectAtRest("after the slots were overwritten");
    stepAndExpectAtRest("a step later");
}

class RestingStreamWithSensor : public RestingStream {
  protected:
    // A static sensor box lying over part of the pile: its points come from evaluating its
    // contacts, and destroying it wakes no one.
    void SetUp() override {
        RestingStream::SetUp();
        TestEntity& f = entity();
        f.polygonDef.fixture.isSensor = true;
        b2Vec2 half(60.0f, 30.0f);
        createBoxShape(&f, f.body, f.bodyDef, f.shape, f.polygonDef, {420.0f, LEVEL_H - 60.0f}, 0.0f, half, 0,
                       0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0x08, 0, 0xFFFF);
        field = &f;
    }

    // The points the sensor heard in one more step, sorted.
    std::vector<Seen> stepAndHearSensor() {
        field->received.clear();
        step();
        std::vector<Seen> heard;
        for (const ContactPoint& p : field->received)
            heard.push_back(seen(p));
        std::sort(heard.begin(), heard.end());
        return heard;
    }

    TestEntity* field = nullptr;
};

TEST_F(RestingStreamWithSensor, ASensorOverASleepingPileReportsTheSamePointsEveryStep) {
    ASSERT_TRUE(settle());
    const std::vector<Seen> first = stepAndHearSensor();
    ASSERT_FALSE(first.empty());
    for (const Seen& p : first) {
        EXPECT_EQ(p.state, e_contactPersisted);
        EXPECT_EQ(p.isSolid, 0);
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(stepAndHearSensor(), first) << "at step " << i;
}

TEST_F(RestingStreamWithSensor, ASensorDestroyedOverASleepingPileIsHeardNoMore) {
    settleIntoRepetition();
    ASSERT_FALSE(stepAndHearSensor().empty());
    const b2Fixture* sensor = field->shape;
    b2w().DestroyBody(field->body);
    field->body = nullptr;
    ASSERT_EQ(awakeBodies(), 0) << "the scene should keep the pile asleep";
    for (TestEntity& e : entities)
        e.received.clear();
    stepAndExpectAtRest("after the sensor went");
    for (TestEntity& e : entities)
        for (const ContactPoint& p : e.received)
            EXPECT_NE(p.shape2, sensor) << "a point with a destroyed sensor";
}

} // namespace
