#include "shell/physics/contact_listener.hpp"

#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_buffer.hpp"
#include "shell/physics/physics_entity.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_distance.h>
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

// The entity owning a fixture whose body is not leaving (as BodyOwner::activeEntityOf, without
// its test for a null fixture: recorded points always name both), read inline: delivery does it
// twice per point.
PhysicsEntity* activeEntityOfFixture(const b2Fixture* fixture) {
    return BodyOwner::decode(const_cast<b2Fixture*>(fixture)->GetUserData().pointer).activeEntity();
}

// A point id's place among the first `count` points of `manifold` whose bit is set in `mask`, or -1.
int findId(const b2Manifold& manifold, std::uint8_t mask, std::uint32_t key) {
    for (int i = 0; i < manifold.pointCount; ++i)
        if ((mask & (1u << i)) != 0 && manifold.points[i].id.key == key) return i;
    return -1;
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

int ContactListener::recordPoint(const Entry& entry, const b2Vec2& position, const b2Vec2& normal, int state,
                                 int isSolid) {
    ContactPoint* slot = m_buffer.append();
    if (!slot) return -1; // buffer full: the rest of this step's points are dropped
    slot->shape1 = entry.fixtureA;
    slot->shape2 = entry.fixtureB;
    slot->normal = normal;
    slot->position = position;
    slot->velocity = entry.bodyB->GetLinearVelocityFromWorldPoint(position) -
                     entry.bodyA->GetLinearVelocityFromWorldPoint(position);
    slot->isSolid = isSolid;
    slot->State = state;
    return static_cast<int>(slot - m_buffer.contactPoints.data());
}

void ContactListener::announce(Entry& entry, const b2Manifold& manifold, const b2WorldManifold& world,
                               int isSolid) {
    if (entry.reportedStep != m_step) {
        entry.reportedStep = m_step;
        entry.eventSlot[0] = entry.eventSlot[1] = -1;
    }
    const b2Manifold& old = entry.manifold;
    const std::uint8_t oldMask = entry.announced;
    std::uint8_t kept = 0; // announced points of `old` still there
    std::uint8_t mask = 0;
    std::int16_t slots[b2_maxManifoldPoints] = {-1, -1};
    for (int j = 0; j < manifold.pointCount; ++j) {
        // Each announced point answers for one new point at most: Box2D's edge-polygon manifolds
        // can give both points the same id.
        const int i = findId(old, static_cast<std::uint8_t>(oldMask & ~kept), manifold.points[j].id.key);
        if (i >= 0) {
            kept = static_cast<std::uint8_t>(kept | (1u << i));
            mask = static_cast<std::uint8_t>(mask | (1u << j));
            // One event per point and step: a point already heard this step is not heard again.
            slots[j] = entry.eventSlot[i] >= 0
                           ? entry.eventSlot[i]
                           : static_cast<std::int16_t>(recordPoint(entry, world.points[j], world.normal,
                                                                   e_contactPersisted, isSolid));
        } else {
            const int slot = recordPoint(entry, world.points[j], world.normal, e_contactAdded, isSolid);
            // A begin the buffer had no room for is not announced: it is tried again later.
            if (slot >= 0) mask = static_cast<std::uint8_t>(mask | (1u << j));
            slots[j] = static_cast<std::int16_t>(slot);
        }
    }
    const std::uint8_t ended = static_cast<std::uint8_t>(oldMask & ~kept);
    if (ended != 0) {
        b2WorldManifold oldWorld;
        worldManifold(entry, old, oldWorld);
        for (int i = 0; i < old.pointCount; ++i) {
            if ((ended & (1u << i)) == 0) continue;
            const int slot = entry.eventSlot[i];
            if (slot >= 0 && slot < m_buffer.contactCount &&
                m_buffer.contactPoints[static_cast<std::size_t>(slot)].State == e_contactPersisted) {
                // Heard as persisting earlier in this step: that event becomes its end.
                m_buffer.rewrite(slot)->State = e_contactRemoved;
            } else {
                recordPoint(entry, oldWorld.points[i], oldWorld.normal, e_contactRemoved, isSolid);
            }
        }
    }
    entry.manifold = manifold;
    entry.announced = mask;
    entry.eventSlot[0] = slots[0];
    entry.eventSlot[1] = slots[1];
}

void ContactListener::sensorManifold(const Entry& entry, b2Manifold& manifold, bool box2dTouching) {
    const b2Transform& xfA = entry.bodyA->GetTransform();
    const b2Transform& xfB = entry.bodyB->GetTransform();
    entry.contact->Evaluate(&manifold, xfA, xfB);
    if (manifold.pointCount > 0 || !box2dTouching) return;
    // Box2D's overlap test and the manifold functions disagree at the very edge of a touch. The
    // closest features of the two shapes' cores stand for it, as a circle contact would.
    b2DistanceInput input;
    input.proxyA.Set(entry.fixtureA->GetShape(), entry.contact->GetChildIndexA());
    input.proxyB.Set(entry.fixtureB->GetShape(), entry.contact->GetChildIndexB());
    input.transformA = xfA;
    input.transformB = xfB;
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    manifold.type = b2Manifold::e_circles;
    manifold.localPoint = b2MulT(xfA, output.pointA);
    manifold.localNormal.SetZero();
    manifold.points[0].localPoint = b2MulT(xfB, output.pointB);
    manifold.points[0].id.key = 0;
    manifold.points[0].normalImpulse = manifold.points[0].tangentImpulse = 0.0f;
    manifold.pointCount = 1;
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

void ContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
    m_changed = true;
    Entry& entry = follow(m_tracked, contact);
    entry.sensor = false; // Box2D calls this for solid contacts only
    const b2Manifold& manifold = *contact->GetManifold();
    b2WorldManifold world;
    worldManifold(entry, manifold, world);

    // The rule runs on every update of the contact, whether or not its points fit in the buffer.
    // Box2D re-enables every contact it updates, so a non-solid one is disabled again each time
    // until it ends.
    if (oneSideMayApply(contact)) checkOneSide(contact, world.normal, entry.nonSolid);
    if (entry.nonSolid) contact->SetEnabled(false);
    // A shape that raised its restitution threshold (a ball that must come to rest under the
    // level's gravity) keeps it against any other; Box2D would take the lower of the two.
    contact->SetRestitutionThreshold(std::max(contact->GetFixtureA()->GetRestitutionThreshold(),
                                              contact->GetFixtureB()->GetRestitutionThreshold()));

    // Continuous collision may update a contact a second time in the same step: diffed against
    // what was announced, only real changes are heard.
    announce(entry, manifold, world, entry.nonSolid ? 0 : 1);
    // The solver is about to move the bodies: what was computed here is no good after the step.
    entry.worldValid = false;
}

void ContactListener::BeginContact(b2Contact* contact) {
    if (!isSensorContact(contact)) return; // solid contacts are heard in PreSolve
    m_changed = true;
    Entry& entry = follow(m_tracked, contact);
    if (!m_inStep) return;
    // Box2D updates sensor contacts only where a step begins: the points are evaluated now, so a
    // body that crosses or grazes the sensor during the step is heard beginning (the walk after
    // the step ends what is gone by then).
    b2Manifold manifold;
    sensorManifold(entry, manifold, true);
    b2WorldManifold world;
    worldManifold(entry, manifold, world);
    announce(entry, manifold, world, 0);
    entry.worldValid = false;
}

void ContactListener::EndContact(b2Contact* contact) {
    Entry* entry = m_tracked.find(contact);
    if (!entry) return;
    m_changed = true;
    // Outside a step (a body destroyed after it) nothing is recorded: the buffer is emptied before
    // the next step anyway, and the entities involved may already be gone.
    if (m_inStep && entry->announced != 0) {
        b2Manifold none;
        none.pointCount = 0;
        const b2WorldManifold unused{};
        announce(*entry, none, unused, (entry->sensor || entry->nonSolid) ? 0 : 1);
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
        const bool reportedNow = entry.reportedStep == m_step;
        // A solid contact Box2D updated in this step has been heard; a sensor contact heard
        // beginning is evaluated again where the step left its bodies.
        if (reportedNow && !entry.sensor) {
            allResting = false;
            continue;
        }
        const int solid = (entry.sensor || entry.nonSolid) ? 0 : 1;
        const b2Transform& xfA = entry.bodyA->GetTransform();
        const b2Transform& xfB = entry.bodyB->GetTransform();

        // Neither body awake and both where they were at the last walk: the same points again,
        // at rest. (A sleeping or static body has no velocity, and asleep it was not moved by the
        // step; a body that woke during the step is awake now.) The one-sided rule is not run
        // again here: the normal has not changed, and whatever it decides only acts once Box2D
        // updates the contact, in PreSolve, where it runs anyway.
        if (!reportedNow && entry.worldValid && !entry.bodyA->IsAwake() && !entry.bodyB->IsAwake() &&
            entry.announced == (1u << entry.worldPoints) - 1u && sameTransform(xfA, entry.xfA) &&
            sameTransform(xfB, entry.xfB)) {
            entry.reportedStep = m_step;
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
            sensorManifold(entry, manifold, false);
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
        announce(entry, manifold, entry.world, (entry.sensor || entry.nonSolid) ? 0 : 1);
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
        // A side whose body is leaving, or whose entity has no body, hears nothing; the other side
        // still sees whose shape touched it. Each side is asked only when its turn comes, so an
        // entity whose body the first one queued is skipped.
        if (PhysicsEntity* e1 = activeEntityOfFixture(recorded.shape1); e1 && e1->body)
            e1->ProcessContactPoint(recorded);
        if (PhysicsEntity* e2 = activeEntityOfFixture(recorded.shape2); e2 && e2->body) {
            ContactPoint reversed = recorded;
            reversed.normal = -recorded.normal;
            std::swap(reversed.shape1, reversed.shape2);
            e2->ProcessContactPoint(reversed);
        }
    }
}
