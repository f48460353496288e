// The contact stream on busy real worlds: tumbling boxes and balls on edge chains, with continuous
// collision on and off, piles falling asleep, sensors, a one-sided platform and bodies removed in
// the middle of their contacts. For every pair of fixtures, after every step, the begins minus the
// ends heard so far must be the number of points Box2D has for the pair: never below 0, an end
// never without its begin, a persist only for a live point, and 0 once the pair stops touching.

#include "physics_test_support.hpp"

#include "shell/physics/body_destructor.hpp"
#include "shell/physics/contact_buffer.hpp"
#include "shell/physics/joint_destructor.hpp"

#include <map>
#include <random>
#include <sstream>
#include <string>

namespace {

using namespace physics_test;

using Pair = std::pair<const b2Fixture*, const b2Fixture*>;

Pair pairOf(const b2Fixture* a, const b2Fixture* b) {
    return a < b ? Pair(a, b) : Pair(b, a);
}

struct Scene {
    std::uint32_t seed;
    bool continuous;
};

class ContactBalance : public PhysicsTest, public ::testing::WithParamInterface<Scene> {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        b2w().SetGravity(b2Vec2(0.0f, -10.0f));
        b2w().SetContinuousPhysics(GetParam().continuous);
        rng.seed(GetParam().seed);
        buildScene();
    }

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    void buildScene() {
        // A bumpy floor and a slope of edge chains.
        TestEntity& floor = entity();
        std::vector<b2Vec2> bumps;
        for (int i = 0; i <= 24; ++i)
            bumps.emplace_back(LEVEL_W * i / 24.0f, -(LEVEL_H - 40.0f + 14.0f * std::sin(i * 1.3f)));
        createEdgeShape(&floor, floor.body, floor.bodyDef, floor.shape, floor.edgeDef, {0, 0}, 0, bumps, 0,
                        0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0x80, 0, 0xFFFF);
        TestEntity& slope = entity();
        const std::vector<b2Vec2> ramp = {{100, -300}, {300, -380}, {500, -400}};
        createEdgeShape(&slope, slope.body, slope.bodyDef, slope.shape, slope.edgeDef, {0, 0}, 0, ramp, 0,
                        0.0f, 0.3f, 0.0f, 0.0f, 0.0f, 0x80, 0, 0xFFFF);
        // A one-sided platform and two sensor fields, one of them round.
        TestEntity& platform = box({850, 380}, {90, 5});
        platform.oneSide = 1;
        TestEntity& field = entity();
        field.polygonDef.fixture.isSensor = true;
        b2Vec2 half(80.0f, 40.0f);
        createBoxShape(&field, field.body, field.bodyDef, field.shape, field.polygonDef, {600, 520}, 0.0f,
                       half, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0x08, 0, 0xFFFF);
        TestEntity& target = entity();
        target.circleDef.fixture.isSensor = true;
        createCircleShape(&target, target.body, target.bodyDef, target.shape, target.circleDef, {300, 200},
                          0.0f, 30.0f, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0x08, 0, 0xFFFF);
        // Sixty bodies, some of them bullets, thrown about.
        for (int i = 0; i < 60; ++i) {
            const b2Vec2 at(uniform(60.0f, LEVEL_W - 60.0f), uniform(60.0f, 400.0f));
            TestEntity& e = (i % 3 == 0) ? box(at, {uniform(4, 12), uniform(4, 12)}, 1.0f, uniform(0, 90))
                                         : ball(at, uniform(3, 10));
            e.body->SetBullet(i % 7 == 0);
            e.body->SetLinearVelocity(b2Vec2(uniform(-30, 30), uniform(-30, 10)));
            e.body->SetAngularVelocity(uniform(-10, 10));
            movers.push_back(&e);
        }
    }

    // Kicks a few bodies about (waking their piles).
    void kick(int count) {
        for (int i = 0; i < count && !movers.empty(); ++i) {
            TestEntity* e = movers[std::uniform_int_distribution<std::size_t>(0, movers.size() - 1)(rng)];
            e->body->SetLinearVelocity(b2Vec2(uniform(-60, 60), uniform(-20, 40)));
            e->body->SetAngularVelocity(uniform(-20, 20));
        }
    }

    // Removes a body that touches something, as an entity's removal does: queued during the
    // entity updates, destroyed at the end of the level step. Its pairs go with its fixtures.
    void removeATouchingBody() {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            TestEntity* e = movers[i];
            bool touching = false;
            for (b2ContactEdge* ce = e->body->GetContactList(); ce; ce = ce->next)
                touching = touching || ce->contact->IsTouching();
            if (!touching) continue;
            std::vector<const b2Fixture*> fixtures;
            for (const b2Fixture* f = e->body->GetFixtureList(); f; f = f->GetNext())
                fixtures.push_back(f);
            TBodyDestructor::Add(e->body);
            e->body = nullptr;
            TJointDestructor::Validate();
            TBodyDestructor::Validate();
            std::erase_if(balance, [&](const auto& entry) {
                return std::find(fixtures.begin(), fixtures.end(), entry.first.first) != fixtures.end() ||
                       std::find(fixtures.begin(), fixtures.end(), entry.first.second) != fixtures.end();
            });
            gone.insert(fixtures.begin(), fixtures.end());
            movers.erase(movers.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
            return;
        }
    }

    // What the pairs must stand at after a step: the points Box2D has for each touching contact
    // (for a sensor, the points of its manifold evaluated where the bodies are).
    std::map<Pair, int> livePoints() {
        std::map<Pair, int> live;
        for (b2Contact* c = b2w().GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching()) continue;
            int points = c->GetManifold()->pointCount;
            if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) {
                b2Manifold m;
                c->Evaluate(&m, c->GetFixtureA()->GetBody()->GetTransform(),
                            c->GetFixtureB()->GetBody()->GetTransform());
                points = m.pointCount;
            }
            if (points > 0) live[pairOf(c->GetFixtureA(), c->GetFixtureB())] += points;
        }
        return live;
    }

    // Reads the step's events off the buffer and checks every pair.
    void checkStep(int stepIndex) {
        const ContactBuffer& buffer = world->contactBuffer();
        ASSERT_LT(buffer.contactCount, ContactBuffer::CAPACITY) << "the scene overflows the buffer";
        const std::map<Pair, int> before = balance;
        std::map<Pair, int> persists;
        for (int i = 0; i < buffer.contactCount; ++i) {
            const ContactPoint& p = buffer.contactPoints[static_cast<std::size_t>(i)];
            const Pair pair = pairOf(p.shape1, p.shape2);
            if (gone.count(p.shape1) || gone.count(p.shape2)) ++eventsOfGoneFixtures;
            switch (p.State) {
            case e_contactAdded:
                ++balance[pair];
                ++begins;
                break;
            case e_contactRemoved:
                ++ends;
                if (--balance[pair] < 0) fault("an end without its begin", stepIndex, pair);
                break;
            default: {
                ++persistEvents;
                const auto was = before.find(pair);
                if (++persists[pair] > (was == before.end() ? 0 : was->second))
                    fault("a persist without a live point", stepIndex, pair);
            }
            }
        }
        const std::map<Pair, int> live = livePoints();
        for (const auto& [pair, count] : balance)
            if (const auto it = live.find(pair); count != (it == live.end() ? 0 : it->second))
                fault("begins minus ends differ from the live points", stepIndex, pair);
        for (const auto& [pair, count] : live)
            if (!balance.count(pair)) fault("live points never begun", stepIndex, pair);
        std::erase_if(balance, [](const auto& entry) { return entry.second == 0; });
    }

    void fault(const char* what, int stepIndex, const Pair& pair) {
        if (faults++ == 0) {
            std::ostringstream out;
            out << what << " at step " << stepIndex << " (" << pair.first << ", " << pair.second << ")";
            firstFault = out.str();
        }
    }

    std::mt19937 rng;
    std::vector<TestEntity*> movers;
    std::map<Pair, int> balance;
    std::set<const b2Fixture*> gone;
    int faults = 0;
    std::string firstFault;
    long begins = 0, ends = 0, persistEvents = 0;
    int removed = 0;
    int eventsOfGoneFixtures = 0;
};

TEST_P(ContactBalance, BeginsMinusEndsAreTheLivePointsOfEveryPairAtEveryStep) {
    CountingListener box2d(*world);
    long sleepingBodySteps = 0;
    for (int i = 0; i < 1500; ++i) {
        box2d.newStep();
        world->step(STEP_SECONDS, 10, 8);
        checkStep(i);
        world->deliverContacts();
        for (TestEntity& e : entities)
            e.received.clear();
        for (TestEntity* e : movers)
            sleepingBodySteps += e->body->IsAwake() ? 0 : 1;
        if (i % 250 == 249) kick(20);
        if (i % 100 == 50) removeATouchingBody();
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(faults, 0) << "first: " << firstFault;
    EXPECT_EQ(eventsOfGoneFixtures, 0);
    // The scene did what it is meant to do.
    EXPECT_GT(begins, 500);
    EXPECT_GT(ends, 300);
    EXPECT_GT(persistEvents, 10000);
    EXPECT_GE(removed, 10);
    EXPECT_GT(sleepingBodySteps, 5000) << "the piles hardly slept";
    if (GetParam().continuous) {
        EXPECT_GT(box2d.repeatedUpdates, 0) << "no contact was updated twice in a step";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ContactBalance,
                         ::testing::Values(Scene{1, true}, Scene{1, false}, Scene{7, true}, Scene{7, false},
                                           Scene{2024, true}, Scene{2024, false}),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             return "seed" + std::to_string(info.param.seed) +
                                    (info.param.continuous ? "Continuous" : "Discrete");
                         });

} // namespace
