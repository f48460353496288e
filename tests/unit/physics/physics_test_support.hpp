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
#include <memory>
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

/// States of a list of points, in order.
inline std::vector<int> statesOf(const std::vector<ContactPoint>& points) {
    std::vector<int> states;
    for (const ContactPoint& p : points)
        states.push_back(p.State);
    return states;
}

} // namespace physics_test
