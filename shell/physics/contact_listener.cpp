#include "shell/physics/contact_listener.hpp"

#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_buffer.hpp"
#include "shell/physics/physics_entity.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double ONE_SIDE_WINDOW_RAD = 60.0 * PI / 180.0;

bool isSensorContact(const b2Contact* contact) {
    return contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
}

// The entry of a contact, filled in from the contact when it is new.
ContactTable::Entry& follow(ContactTable& table, b2Contact* contact) {
    bool inserted = false;
    ContactTable::Entry& entry = table.obtain(contact, inserted);
    if (inserted) {
        entry.fixtureA = contact->GetFixtureA();
        entry.fixtureB = contact->GetFixtureB();
        entry.bodyA = entry.fixtureA->GetBody();
        entry.bodyB = entry.fixtureB->GetBody();
        entry.sensor = isSensorContact(contact);
    }
    return entry;
}

// True when the two transforms are equal, number by number (as ==: a NaN differs from itself).
bool sameTransform(const b2Transform& a, const b2Transform& b) {
    static_assert(sizeof(b2Transform) == 4 * sizeof(float), "a transform is four floats");
#if defined(__SSE2__)
    // The walk compares two transforms per resting contact each step: one vector compare each.
    float fa[4], fb[4];
    std::memcpy(fa, &a, sizeof fa);
    std::memcpy(fb, &b, sizeof fb);
    return _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(fa), _mm_loadu_ps(fb))) == 0xF;
#else
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
#endif
}

// The entity owning a fixture (as BodyOwner::entityOf, without its test for a null fixture:
// recorded points always name both), read inline: delivery does it twice per point.
PhysicsEntity* entityOfFixture(const b2Fixture* fixture) {
    return BodyOwner::decode(const_cast<b2Fixture*>(fixture)->GetUserData().pointer).entity();
}

int stateOf(b2PointState state) {
    switch (state) {
    case b2_addState:
        return e_contactAdded;
    case b2_persistState:
        return e_contactPersisted;
    case b2_removeState:
        return e_contactRemoved;
    default:
        return -1;
    }
}

} // namespace

ContactListener::ContactListener(ContactBuffer& buffer) : m_buffer(buffer) {}

void ContactListener::beginStep() {
    ++m_step;
    // Step 0 marks "never reported". When the counter wraps, the steps contacts were last
    // reported in could come round again (a contact repeated at rest is not stamped): forget them.
    if (m_step == 0) {
        for (Entry& entry : m_tracked.entries())
            entry.reportedStep = 0;
        m_step = 1;
    }
    m_inStep = true;
}

void ContactListener::worldManifold(const Entry& entry, const b2Manifold& manifold, b2WorldManifold& world) {
    world.Initialize(&manifold, entry.bodyA->GetTransform(), entry.fixtureA->GetShape()->m_radius,
                     entry.bodyB->GetTransform(), entry.fixtureB->GetShape()->m_radius);
}

void ContactListener::recordPoints(const Entry& entry, const b2WorldManifold& world, int pointCount,
                                   const b2PointState* states, int fixedState, int isSolid) {
    for (int i = 0; i < pointCount; ++i) {
        const int state = states ? stateOf(states[i]) : fixedState;
        if (state < 0) continue;
        ContactPoint* slot = m_buffer.append();
        if (!slot) return; // buffer full: the rest of this step's points are dropped
        const b2Vec2 p = world.points[i];
        slot->shape1 = entry.fixtureA;
        slot->shape2 = entry.fixtureB;
        slot->normal = world.normal;
        slot->position = p;
        slot->velocity =
            entry.bodyB->GetLinearVelocityFromWorldPoint(p) - entry.bodyA->GetLinearVelocityFromWorldPoint(p);
        slot->isSolid = isSolid;
        slot->State = state;
    }
}

void ContactListener::recordChanges(const Entry& entry, const b2Manifold& oldManifold,
                                    const b2Manifold& newManifold, const b2WorldManifold& newWorld,
                                    int isSolid) {
    b2PointState oldStates[b2_maxManifoldPoints];
    b2PointState newStates[b2_maxManifoldPoints];
    b2GetPointStates(oldStates, newStates, &oldManifold, &newManifold);
    recordPoints(entry, newWorld, newManifold.pointCount, newStates, 0, isSolid);
    // Points of the old manifold that vanished end now (persisting ones were just recorded).
    bool anyRemoved = false;
    for (b2PointState& s : oldStates) {
        if (s == b2_removeState)
            anyRemoved = true;
        else
            s = b2_nullState;
    }
    if (anyRemoved) {
        b2WorldManifold oldWorld;
        worldManifold(entry, oldManifold, oldWorld);
        recordPoints(entry, oldWorld, oldManifold.pointCount, oldStates, 0, isSolid);
    }
}

bool ContactListener::isWithinOneSideWindow(const b2Vec2& normal, float angleDeg) {
    const double a = std::atan2(static_cast<double>(normal.y), static_cast<double>(normal.x));
    double d = std::fmod(a - (static_cast<double>(angleDeg) + 90.0) * PI / 180.0, 2.0 * PI);
    if (d > PI)
        d -= 2.0 * PI;
    else if (d < -PI)
        d += 2.0 * PI;
    return std::fabs(d) < ONE_SIDE_WINDOW_RAD;
}

bool ContactListener::oneSideMayApply(const b2Contact* contact) {
    if (isSensorContact(contact)) return false;
    const PhysicsEntity* e1 = BodyOwner::entityOf(contact->GetFixtureA());
    const PhysicsEntity* e2 = BodyOwner::entityOf(contact->GetFixtureB());
    return e1 && e2 && (e1->oneSide || e2->oneSide || e1->passDown || e2->passDown);
}

void ContactListener::checkOneSide(const b2Contact* contact, const b2Vec2& normal, bool& nonSolid) {
    if (!oneSideMayApply(contact)) return;
    PhysicsEntity* e1 = BodyOwner::entityOf(contact->GetFixtureA());
    PhysicsEntity* e2 = BodyOwner::entityOf(contact->GetFixtureB());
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
    m_changed = true;
    Entry& entry = follow(m_tracked, contact);
    entry.sensor = false; // Box2D calls this for solid contacts only
    const b2Manifold& manifold = *contact->GetManifold();
    // Continuous collision may update a contact a second time in the same step: its points are
    // reported once per step.
    const bool report = entry.reportedStep != m_step;
    const bool rule = oneSideMayApply(contact);
    b2WorldManifold world;
    if (report || rule) worldManifold(entry, manifold, world);

    // The rule runs on every update of the contact, whether or not its points fit in the buffer.
    // Box2D re-enables every contact it updates, so a non-solid one is disabled again each time
    // until it ends.
    if (rule) checkOneSide(contact, world.normal, entry.nonSolid);
    if (entry.nonSolid) contact->SetEnabled(false);

    if (report) {
        recordChanges(entry, *oldManifold, manifold, world, entry.nonSolid ? 0 : 1);
        entry.reportedStep = m_step;
    }
    entry.manifold = manifold;
    // The solver is about to move the bodies: what was computed here is no good after the step.
    entry.worldValid = false;
}

void ContactListener::BeginContact(b2Contact* contact) {
    // Sensor contacts get no PreSolve: follow them from their start, the walk reports them.
    if (isSensorContact(contact)) {
        m_changed = true;
        follow(m_tracked, contact);
    }
}

void ContactListener::EndContact(b2Contact* contact) {
    Entry* entry = m_tracked.find(contact);
    if (!entry) return;
    m_changed = true;
    // Outside a step (a body destroyed after it) nothing is recorded: the buffer is emptied before
    // the next step anyway, and the entities involved may already be gone.
    if (m_inStep && entry->manifold.pointCount > 0) {
        b2WorldManifold world;
        worldManifold(*entry, entry->manifold, world);
        recordPoints(*entry, world, entry->manifold.pointCount, nullptr, e_contactRemoved,
                     (entry->sensor || entry->nonSolid) ? 0 : 1);
    }
    // The contact's solidity returns with its end: a new touch starts solid.
    m_tracked.erase(contact);
}

void ContactListener::endStep() {
    // Nothing changed since a walk in which every followed contact rested: no callback reported
    // or forgot a contact, and every body of those contacts still sleeps where it slept then. The
    // walk would take its resting path for each contact again and write the same points into the
    // same slots, which still hold them: counting them in is enough.
    if (m_resting.valid && !m_changed && m_buffer.contactCount == m_resting.start &&
        m_buffer.writes() == m_resting.writes && restingBodiesUnmoved()) {
        m_buffer.contactCount = m_resting.end;
    } else {
        walk();
    }
    m_changed = false;
    m_inStep = false;
}

bool ContactListener::restingBodiesUnmoved() const {
    for (const RestingBody& rest : m_resting.bodies)
        if (rest.body->IsAwake() || !sameTransform(rest.body->GetTransform(), rest.xf)) return false;
    return true;
}

void ContactListener::rememberResting(int start) {
    m_resting.start = start;
    m_resting.end = m_buffer.contactCount;
    m_resting.writes = m_buffer.writes();
    m_resting.valid = true;
    // The same contacts as when the bodies were last gathered: the same bodies, only their
    // transforms need bringing up to date.
    if (m_resting.bodiesOfChanges == m_tracked.changes()) {
        for (RestingBody& rest : m_resting.bodies)
            rest.xf = rest.body->GetTransform();
        return;
    }
    std::vector<b2Body*> bodies;
    bodies.reserve(2 * m_tracked.size());
    for (const Entry& entry : m_tracked.entries()) {
        bodies.push_back(entry.bodyA);
        bodies.push_back(entry.bodyB);
    }
    std::sort(bodies.begin(), bodies.end());
    bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
    m_resting.bodies.clear();
    for (b2Body* body : bodies)
        m_resting.bodies.push_back({body, body->GetTransform()});
    m_resting.bodiesOfChanges = m_tracked.changes();
}

void ContactListener::walk() {
    const int start = m_buffer.contactCount;
    // Whether every contact takes the resting path (and none was reported during the step).
    bool allResting = true;
    for (Entry& entry : m_tracked.entries()) {
        if (entry.reportedStep == m_step) {
            allResting = false;
            continue;
        }
        entry.reportedStep = m_step;
        const int solid = (entry.sensor || entry.nonSolid) ? 0 : 1;
        const b2Transform& xfA = entry.bodyA->GetTransform();
        const b2Transform& xfB = entry.bodyB->GetTransform();

        // Neither body awake and both where they were at the last walk: the same points again,
        // at rest. (A sleeping or static body has no velocity, and asleep it was not moved by the
        // step; a body that woke during the step is awake now.) The one-sided rule is not run
        // again here: the normal has not changed, and whatever it decides only acts once Box2D
        // updates the contact, in PreSolve, where it runs anyway.
        if (entry.worldValid && !entry.bodyA->IsAwake() && !entry.bodyB->IsAwake() &&
            sameTransform(xfA, entry.xfA) && sameTransform(xfB, entry.xfB)) {
            int granted = 0;
            ContactPoint* slot = m_buffer.appendSome(entry.worldPoints, granted);
            for (int i = 0; i < granted; ++i, ++slot) {
                slot->shape1 = entry.fixtureA;
                slot->shape2 = entry.fixtureB;
                slot->normal = entry.world.normal;
                slot->position = entry.world.points[i];
                slot->velocity.SetZero();
                slot->isSolid = solid;
                slot->State = e_contactPersisted;
            }
            continue;
        }
        allResting = false;
        // A fixture may have become a sensor or stopped being one (which wakes its body).
        entry.sensor = isSensorContact(entry.contact);
        b2Manifold manifold;
        if (entry.sensor) {
            // Box2D keeps no manifold for sensors: evaluate one at the current transforms.
            entry.contact->Evaluate(&manifold, xfA, xfB);
        } else {
            // A solid contact Box2D did not update: its bodies sleep (or rest against static
            // ground), so its manifold is unchanged and every point persists.
            manifold = entry.manifold;
        }
        worldManifold(entry, manifold, entry.world);
        if (!entry.sensor && oneSideMayApply(entry.contact)) {
            checkOneSide(entry.contact, entry.world.normal, entry.nonSolid);
            if (entry.nonSolid) entry.contact->SetEnabled(false);
        }
        recordChanges(entry, entry.manifold, manifold, entry.world, (entry.sensor || entry.nonSolid) ? 0 : 1);
        entry.manifold = manifold;
        entry.xfA = xfA;
        entry.xfB = xfB;
        entry.worldPoints = static_cast<std::uint8_t>(manifold.pointCount);
        entry.worldValid = true;
    }
    if (allResting)
        rememberResting(start);
    else
        m_resting.valid = false;
}

void ContactListener::processContactPoint() {
    const int count = m_buffer.contactCount;
    const ContactPoint* points = m_buffer.contactPoints.data();
    for (int i = 0; i < count; ++i) {
        const ContactPoint& recorded = points[i];
        // Both owners are read before either hears of the point, whatever the first one does.
        PhysicsEntity* e1 = entityOfFixture(recorded.shape1);
        PhysicsEntity* e2 = entityOfFixture(recorded.shape2);
        if (e1 && e1->body) e1->ProcessContactPoint(recorded);
        if (e2 && e2->body) {
            ContactPoint reversed = recorded;
            reversed.normal = -recorded.normal;
            std::swap(reversed.shape1, reversed.shape2);
            e2->ProcessContactPoint(reversed);
        }
    }
}
