// Entities and their bodies under real play: an entity refused by its Init after building its
// body, one removed in the middle of a contact, and the partner of a body queued during the
// delivery pass. No body or fixture may name a freed entity, and no freed entity is called.

#include "physics_test_support.hpp"

#include "entities/b2_object.hpp"
#include "shell/physics/body_destructor.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/joint_destructor.hpp"

namespace {

using namespace physics_test;

/// A crate that builds its body in Init, then refuses when told to.
class Crate : public TB2Object {
  public:
    b2Vec2 positionPx{600.0f, 487.0f};
    bool refuse = false;
    int contacts = 0;

    static std::shared_ptr<Crate> make(b2Vec2 at, bool refuse) {
        return createEntity<Crate>(nullptr, [&](Crate& crate) {
            crate.positionPx = at;
            crate.refuse = refuse;
        });
    }

    void Remove() override { removeFromLevel(); }
    void Update() override {}
    int Init() override {
        nodeName = "Crate";
        b2Vec2 half(6.0f, 6.0f);
        createBoxShape(this, body, bodyDef, shape, polygonDef, positionPx, 0.0f, half, 0, 1.0f, 0.5f, 0.0f,
                       0.0f, 0.0f, 0x02, 0, 0xFFFF);
        return refuse ? 0 : 1;
    }
    void cullingBatch() override {}
    b2Fixture* GetShape() override { return shape; }
    int ProcessContactPoint(const ContactPoint&) override { return ++contacts; }

  private:
    b2Fixture* shape = nullptr;
    PolygonDef polygonDef;
};

class EntityLifetime : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        b2w().SetGravity(b2Vec2(0.0f, -10.0f));
    }
    void TearDown() override {
        TB2Object::removeAll();
        PhysicsTest::TearDown();
    }

    // One level step as the level runs it: physics, delivery, entity updates, destruction.
    void levelStep() {
        step();
        TB2Object::UpdateAll();
        TJointDestructor::Validate();
        TBodyDestructor::Validate();
        ASSERT_TRUE(world->ownersAreLive());
    }
};

TEST_F(EntityLifetime, ARefusedEntitysBodyLeavesWithItAndNothingCallsIt) {
    TestEntity& ground = box({600, 500}, {200, 12});
    const int bodies = b2w().GetBodyCount();
    // Resting on the ground: its contact is in the stream of the next step.
    EXPECT_EQ(Crate::make({600, 482}, true), nullptr);
    EXPECT_EQ(TB2Object::Count(), 0);
    EXPECT_EQ(world->destructionQueue().queuedBodyCount(), 1u);
    EXPECT_TRUE(world->ownersAreLive());
    ground.received.clear();
    // The step before the queue is emptied still sees the body, owned by nobody now.
    step();
    for (const ContactPoint& p : ground.received)
        EXPECT_EQ(BodyOwner::entityOf(p.shape2), nullptr);
    TBodyDestructor::Validate();
    EXPECT_EQ(b2w().GetBodyCount(), bodies);
    for (int i = 0; i < 5; ++i)
        levelStep();
}

TEST_F(EntityLifetime, AnEntityRemovedMidContactIsFreedBeforeItsBodyGoesAndNothingCallsIt) {
    TestEntity& ground = box({600, 500}, {200, 12});
    std::shared_ptr<Crate> crate = Crate::make({600, 482}, false);
    ASSERT_NE(crate, nullptr);
    for (int i = 0; i < 10; ++i)
        levelStep();
    ASSERT_GT(crate->contacts, 0);
    Crate* removed = crate.get();
    const b2Fixture* shape = removed->GetShape();
    crate.reset(); // only the entity list holds it now
    // The ground removes the crate while hearing of their contact, then the entity updates free
    // it, and only the end of the step destroys its body.
    bool once = true;
    ground.onContact = [&](const ContactPoint& p) {
        if (once && p.shape2 == shape) {
            removed->life.Set(0);
            once = false;
        }
    };
    ground.received.clear();
    step();
    EXPECT_FALSE(once);
    TB2Object::UpdateAll(); // removes and frees the crate; its body is still queued
    EXPECT_EQ(TB2Object::Count(), 0);
    EXPECT_TRUE(world->ownersAreLive());
    TJointDestructor::Validate();
    TBodyDestructor::Validate();
    ground.onContact = nullptr;
    for (int i = 0; i < 5; ++i)
        levelStep();
}

TEST_F(EntityLifetime, ThePartnerOfABodyQueuedInTheSamePassStillSeesItsEntity) {
    TestEntity& ground = box({600, 500}, {200, 12});
    TestEntity& crate = box({600, 488 - 6 - 0.5f}, {6, 6}, 1.0f);
    step(30);
    ground.received.clear();
    crate.received.clear();
    world->step(STEP_SECONDS, 10, 8);
    ASSERT_EQ(world->contactBuffer().pointsOf(ground.shape).size(), 2u)
        << "a box resting on a box: two points";
    // The ground, hearing of the first point, removes the crate (its body queued at once).
    std::vector<PhysicsEntity*> partners;
    ground.onContact = [&](const ContactPoint& p) {
        partners.push_back(BodyOwner::entityOf(p.shape2));
        if (crate.body) {
            TBodyDestructor::Add(crate.body);
            crate.body = nullptr;
        }
    };
    world->deliverContacts();
    EXPECT_EQ(partners, (std::vector<PhysicsEntity*>{&crate, &crate}));
    // The crate hears at most the point it was told of before the ground's.
    EXPECT_LE(crate.received.size(), 1u);
    ground.onContact = nullptr;
    TBodyDestructor::Validate();
}

} // namespace
