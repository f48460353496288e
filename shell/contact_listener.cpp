#include "shell/contact_listener.hpp"

#include "shell/body_owner.hpp"
#include "shell/contact_buffer.hpp"
#include "shell/physics_entity.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <utility>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double ONE_SIDE_WINDOW_RAD = 60.0 * PI / 180.0;

bool isSensorContact(const b2Contact* contact) {
    return contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
}

int stateOf(b2PointState state) {
    switch (state) {
    case b2_addState: return e_contactAdded;
    case b2_persistState: return e_contactPersisted;
    case b2_removeState: return e_contactRemoved;
    default: return -1;
    }
}

// World normal of a manifold at the bodies' current transforms (zero without points).
b2Vec2 worldNormal(const b2Contact* contact, const b2Manifold& manifold) {
    if (manifold.pointCount == 0) return b2Vec2(0.0f, 0.0f);
    const b2Fixture* a = contact->GetFixtureA();
    const b2Fixture* b = contact->GetFixtureB();
    b2WorldManifold world;
    world.Initialize(&manifold, a->GetBody()->GetTransform(), a->GetShape()->m_radius,
                     b->GetBody()->GetTransform(), b->GetShape()->m_radius);
    return world.normal;
}

} // namespace

ContactListener::ContactListener(ContactBuffer& buffer) : m_buffer(buffer) {}

void ContactListener::beginStep() {
    ++m_step;
    // Step 0 marks "never reported"; skip it when the counter wraps.
    if (m_step == 0) ++m_step;
    m_inStep = true;
}

void ContactListener::recordPoints(b2Contact* contact, const b2Manifold& manifold,
                                   const b2PointState* states, int fixedState, int isSolid) {
    if (manifold.pointCount == 0) return;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    const b2Body* bodyA = a->GetBody();
    const b2Body* bodyB = b->GetBody();
    b2WorldManifold world;
    world.Initialize(&manifold, bodyA->GetTransform(), a->GetShape()->m_radius, bodyB->GetTransform(),
                     b->GetShape()->m_radius);
    for (int i = 0; i < manifold.pointCount; ++i) {
        const int state = states ? stateOf(states[i]) : fixedState;
        if (state < 0) continue;
        ContactPoint* slot = m_buffer.append();
        if (!slot) return; // buffer full: the rest of this step's points are dropped
        const b2Vec2 p = world.points[i];
        slot->shape1 = a;
        slot->shape2 = b;
        slot->normal = world.normal;
        slot->position = p;
        slot->velocity = bodyB->GetLinearVelocityFromWorldPoint(p) - bodyA->GetLinearVelocityFromWorldPoint(p);
        slot->isSolid = isSolid;
        slot->State = state;
    }
}

bool ContactListener::isWithinOneSideWindow(const b2Vec2& normal, float angleDeg) {
    const double a = std::atan2(static_cast<double>(normal.y), static_cast<double>(normal.x));
    double d = std::fmod(a - (static_cast<double>(angleDeg) + 90.0) * PI / 180.0, 2.0 * PI);
    if (d > PI) d -= 2.0 * PI;
    else if (d < -PI) d += 2.0 * PI;
    return std::fabs(d) < ONE_SIDE_WINDOW_RAD;
}

void ContactListener::checkOneSide(const b2Contact* contact, const b2Vec2& normal, bool& nonSolid) {
    if (isSensorContact(contact)) return;
    PhysicsEntity* e1 = BodyOwner::entityOf(contact->GetFixtureA());
    PhysicsEntity* e2 = BodyOwner::entityOf(contact->GetFixtureB());
    if (!e1 || !e2) return;
    // Most contacts involve neither a platform nor a player passing down.
    if (!e1->oneSide && !e2->oneSide && !e1->passDown && !e2->passDown) return;

    if (e1->oneSide && !isWithinOneSideWindow(normal, e1->angleValue())) {
        nonSolid = true;
        e1->passDown = 0;
        e2->passDown = 0;
    }
    if (e1->passDown == 1 && e2->allowsPassDown()) nonSolid = true;
    if (e2->oneSide && !isWithinOneSideWindow(-normal, e2->angleValue())) {
        nonSolid = true;
        e1->passDown = 0;
        e2->passDown = 0;
    }
    if (e2->passDown == 1 && e1->allowsPassDown()) nonSolid = true;
}

void ContactListener::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    Tracked& tracked = m_tracked[contact];
    const b2Manifold& manifold = *contact->GetManifold();

    // The rule runs on every update of the contact, whether or not its points fit in the buffer.
    // Box2D re-enables every contact it updates, so a non-solid one is disabled again each time
    // until it ends.
    checkOneSide(contact, worldNormal(contact, manifold), tracked.nonSolid);
    if (tracked.nonSolid) contact->SetEnabled(false);

    // Continuous collision may update a contact a second time in the same step: its points are
    // reported once per step.
    if (tracked.reportedStep != m_step) {
        b2PointState oldStates[b2_maxManifoldPoints];
        b2PointState newStates[b2_maxManifoldPoints];
        b2GetPointStates(oldStates, newStates, oldManifold, &manifold);
        const int solid = tracked.nonSolid ? 0 : 1;
        recordPoints(contact, manifold, newStates, 0, solid);
        // Points of the old manifold that vanished end now (persisting ones were just recorded).
        for (b2PointState& s : oldStates)
            if (s != b2_removeState) s = b2_nullState;
        recordPoints(contact, *oldManifold, oldStates, 0, solid);
        tracked.reportedStep = m_step;
    }
    tracked.manifold = manifold;
}

void ContactListener::EndContact(b2Contact* contact) {
    auto it = m_tracked.find(contact);
    if (it == m_tracked.end()) return;
    // Outside a step (a body destroyed after it) nothing is recorded: the buffer is emptied before
    // the next step anyway, and the entities involved may already be gone.
    if (m_inStep) {
        const int solid = (isSensorContact(contact) || it->second.nonSolid) ? 0 : 1;
        recordPoints(contact, it->second.manifold, nullptr, e_contactRemoved, solid);
    }
    // The contact's solidity returns with its end: a new touch starts solid.
    m_tracked.erase(it);
}

void ContactListener::endStep(b2World& world) {
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        auto [it, inserted] = m_tracked.try_emplace(contact);
        Tracked& tracked = it->second;
        if (tracked.reportedStep == m_step) continue;

        if (isSensorContact(contact)) {
            // Box2D keeps no manifold for sensors: evaluate one at the current transforms.
            b2Manifold manifold{};
            contact->Evaluate(&manifold, contact->GetFixtureA()->GetBody()->GetTransform(),
                              contact->GetFixtureB()->GetBody()->GetTransform());
            b2PointState oldStates[b2_maxManifoldPoints];
            b2PointState newStates[b2_maxManifoldPoints];
            b2GetPointStates(oldStates, newStates, &tracked.manifold, &manifold);
            recordPoints(contact, manifold, newStates, 0, 0);
            for (b2PointState& s : oldStates)
                if (s != b2_removeState) s = b2_nullState;
            recordPoints(contact, tracked.manifold, oldStates, 0, 0);
            tracked.manifold = manifold;
        } else {
            // A solid contact Box2D did not update: its bodies sleep (or rest against static
            // ground), so its manifold is unchanged and every point persists.
            const b2Manifold manifold = *contact->GetManifold();
            checkOneSide(contact, worldNormal(contact, manifold), tracked.nonSolid);
            if (tracked.nonSolid) contact->SetEnabled(false);
            recordPoints(contact, manifold, nullptr, inserted ? e_contactAdded : e_contactPersisted,
                         tracked.nonSolid ? 0 : 1);
            tracked.manifold = manifold;
        }
        tracked.reportedStep = m_step;
    }
    m_inStep = false;
}

void ContactListener::processContactPoint() {
    const int count = m_buffer.contactCount;
    for (int i = 0; i < count; ++i) {
        const ContactPoint& recorded = m_buffer.contactPoints[i];
        PhysicsEntity* e1 = BodyOwner::entityOf(recorded.shape1);
        PhysicsEntity* e2 = BodyOwner::entityOf(recorded.shape2);
        if (e1 && e1->body) e1->ProcessContactPoint(recorded);
        if (e2 && e2->body) {
            ContactPoint reversed = recorded;
            reversed.normal = -recorded.normal;
            std::swap(reversed.shape1, reversed.shape2);
            e2->ProcessContactPoint(reversed);
        }
    }
}
