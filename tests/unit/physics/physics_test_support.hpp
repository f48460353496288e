#pragma once
// Small real worlds for the physics tests: an entity that records what it is told, and a fixture
// that owns a main physics world and steps it as the level does.

#include "shell/physics/circle_def.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/edge_chain_def.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_entity.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/physics/polygon_def.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace physics_test {

inline constexpr float STEP_SECONDS = 1.0f / 60.0f;

class TestEntity : public PhysicsEntity {
  public:
    float angle = 0.0f;
    int danger = 0;
    bool allowPassDown = false;
    int life = 100;
    int violations = 0;
    std::vector<ContactPoint> received;
    /// Called with each point as it is received.
    std::function<void(const ContactPoint&)> onContact;

    b2BodyDef bodyDef;
    b2Fixture* shape = nullptr;
    PolygonDef polygonDef;
    CircleDef circleDef;
    EdgeChainDef edgeDef;

    float angleValue() const override { return angle; }
    int dangerLevelValue() const override { return danger; }
    bool allowsPassDown() const override { return allowPassDown; }
    int ProcessContactPoint(const ContactPoint& point) override {
        received.push_back(point);
        if (onContact) onContact(point);
        return 0;
    }
    void boundaryViolation() override {
        life = 0;
        ++violations;
    }

    /// Points received with `other` as the second shape, then forgotten.
    std::vector<ContactPoint> takeWith(const b2Fixture* other) {
        std::vector<ContactPoint> result;
        for (const ContactPoint& p : received)
            if (p.shape2 == other) result.push_back(p);
        received.clear();
        return result;
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    static constexpr float LEVEL_W = 1200.0f;
    static constexpr float LEVEL_H = 600.0f;

    void SetUp() override { makeWorld(LEVEL_W, LEVEL_H); }
    void TearDown() override {
        world.reset();
        PhysicsWorld::setMain(nullptr);
    }

    void makeWorld(float w, float h) {
        world.reset();
        world = std::make_unique<PhysicsWorld>(w, h);
        PhysicsWorld::setMain(world.get());
    }

    TestEntity& entity() { return entities.emplace_back(); }

    /// A ball entity: position in pixels, radius in pixels.
    TestEntity& ball(b2Vec2 positionPx, float radiusPx, float density = 1.0f, std::uint16_t mask = 0xFFFF) {
        TestEntity& e = entity();
        createCircleShape(&e, e.body, e.bodyDef, e.shape, e.circleDef, positionPx, 0.0f, radiusPx, 0, density,
                          0.5f, 0.0f, 0.0f, 0.0f, 0x02, 0, mask);
        return e;
    }

    /// A box entity: position and half size in pixels.
    TestEntity& box(b2Vec2 positionPx, b2Vec2 halfSizePx, float density = 0.0f, float angleDeg = 0.0f) {
        TestEntity& e = entity();
        createBoxShape(&e, e.body, e.bodyDef, e.shape, e.polygonDef, positionPx, angleDeg, halfSizePx, 0,
                       density, 0.5f, 0.0f, 0.0f, 0.0f, 0x08, 0, 0xFFFF);
        return e;
    }

    /// One level step: physics step, then delivery (as the level does while not paused).
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            world->step(STEP_SECONDS, 10, 8);
            world->deliverContacts();
        }
    }

    b2World& b2w() { return world->world(); }

    std::unique_ptr<PhysicsWorld> world;
    std::deque<TestEntity> entities;
};

/// Installed on a world in place of its contact listener: passes every call on to it and counts
/// what Box2D itself reports, per step.
class CountingListener : public b2ContactListener {
  public:
    explicit CountingListener(PhysicsWorld& world) : m_world(world) {
        world.world().SetContactListener(this);
    }
    ~CountingListener() override { m_world.world().SetContactListener(&m_world.contactListener()); }

    /// Box2D begins and ends of contacts between `a` and `b` (either order).
    int begins(const b2Fixture* a, const b2Fixture* b) const { return count(m_begins, a, b); }
    int ends(const b2Fixture* a, const b2Fixture* b) const { return count(m_ends, a, b); }
    /// Updates of a contact beyond its first in one step, over every step so far.
    int repeatedUpdates = 0;

    /// Call before each step.
    void newStep() { m_updatedThisStep.clear(); }

    void BeginContact(b2Contact* c) override {
        ++m_begins[key(c)];
        m_world.contactListener().BeginContact(c);
    }
    void EndContact(b2Contact* c) override {
        ++m_ends[key(c)];
        m_world.contactListener().EndContact(c);
    }
    void PreSolve(b2Contact* c, const b2Manifold* old) override {
        if (!m_updatedThisStep.insert(c).second) ++repeatedUpdates;
        m_world.contactListener().PreSolve(c, old);
    }

  private:
    using Key = std::pair<const b2Fixture*, const b2Fixture*>;
    static Key key(const b2Fixture* a, const b2Fixture* b) { return a < b ? Key(a, b) : Key(b, a); }
    static Key key(const b2Contact* c) { return key(c->GetFixtureA(), c->GetFixtureB()); }
    static int count(const std::map<Key, int>& m, const b2Fixture* a, const b2Fixture* b) {
        const auto it = m.find(key(a, b));
        return it == m.end() ? 0 : it->second;
    }

    PhysicsWorld& m_world;
    std::map<Key, int> m_begins;
    std::map<Key, int> m_ends;
    std::set<const b2Contact*> m_updatedThisStep;
};

/// States of a list of points, in order.
inline std::vector<int> statesOf(const std::vector<ContactPoint>& points) {
    std::vector<int> states;
    for (const ContactPoint& p : points)
        states.push_back(p.State);
    return states;
}

} // namespace physics_test
