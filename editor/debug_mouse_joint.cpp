#include "editor/debug_mouse_joint.hpp"

#include "shell/physics/physics_world.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <vector>

namespace {

// Half the side of the box searched around the grab point, metres.
constexpr float kGrabMargin = 0.001f;
// The shapes looked at around the grab point.
constexpr std::size_t kMaxShapes = 10;
// The joint's spring, as the older engine's mouse joint had it by default.
constexpr float kFrequencyHz = 5.0f;
constexpr float kDampingRatio = 0.7f;

struct ShapeQuery : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return found.size() < kMaxShapes;
    }
};

bool grabbable(const b2Fixture& fixture, const b2Vec2& p) {
    const b2Body* body = fixture.GetBody();
    return body->GetType() != b2_staticBody && body->GetMass() > 0.0f && !fixture.IsSensor() &&
           fixture.TestPoint(p);
}

} // namespace

DebugMouseJoint::~DebugMouseJoint() {
    // The joint goes with its holder; a world already replaced took it along.
    release();
}

bool DebugMouseJoint::grab(PhysicsWorld& world, const b2Vec2& p) {
    if (joint()) return false;
    b2AABB box;
    box.lowerBound = p - b2Vec2(kGrabMargin, kGrabMargin);
    box.upperBound = p + b2Vec2(kGrabMargin, kGrabMargin);
    ShapeQuery query;
    world.world().QueryAABB(&query, box);
    b2Body* body = nullptr;
    for (b2Fixture* fixture : query.found) {
        if (grabbable(*fixture, p)) {
            body = fixture->GetBody();
            break;
        }
    }
    if (!body || !world.boundaryBody()) return false;

    b2MouseJointDef def;
    def.bodyA = world.boundaryBody();
    def.bodyB = body;
    // The boundary only anchors the joint: the dragged body still collides with it.
    def.collideConnected = true;
    def.target = p;
    def.maxForce = FORCE_PER_KG * body->GetMass();
    b2LinearStiffness(def.stiffness, def.damping, kFrequencyHz, kDampingRatio, def.bodyA, def.bodyB);
    m_joint = static_cast<b2MouseJoint*>(world.world().CreateJoint(&def));
    m_world = &world;
    body->SetAwake(true);

    DestructionQueue& queue = world.destructionQueue();
    // Box2D destroys the joint along with its body when someone destroys the body directly.
    m_goodbyeId = queue.addJointGoodbye([this](b2Joint* gone) {
        if (gone == m_joint) detachFromWorld();
    });
    // The deferred destruction of the dragged body lets go of it first.
    queue.setBeforeBodyDestroyed([this](b2Body* going) {
        if (m_joint && m_joint->GetBodyB() == going) release();
    });
    return true;
}

void DebugMouseJoint::moveTo(const b2Vec2& p) {
    if (b2MouseJoint* live = joint()) live->SetTarget(p);
}

void DebugMouseJoint::release() {
    b2MouseJoint* live = joint();
    if (!live) return;
    b2World& world = m_world->world();
    if (world.IsLocked())
        m_world->destructionQueue().addJoint(live);
    else
        world.DestroyJoint(live);
    detachFromWorld();
}

b2MouseJoint* DebugMouseJoint::joint() {
    if (!m_joint) return nullptr;
    // A world replaced by another one took the joint with it.
    if (!m_world || PhysicsWorld::main() != m_world) {
        forget();
        return nullptr;
    }
    for (b2Joint* j = m_world->world().GetJointList(); j; j = j->GetNext())
        if (j == m_joint) return m_joint;
    detachFromWorld();
    return nullptr;
}

b2Body* DebugMouseJoint::body() {
    b2MouseJoint* live = joint();
    return live ? live->GetBodyB() : nullptr;
}

void DebugMouseJoint::forget() {
    m_joint = nullptr;
    m_world = nullptr;
    m_goodbyeId = 0;
}

void DebugMouseJoint::detachFromWorld() {
    DestructionQueue& queue = m_world->destructionQueue();
    queue.removeJointGoodbye(m_goodbyeId);
    queue.setBeforeBodyDestroyed({});
    forget();
}
