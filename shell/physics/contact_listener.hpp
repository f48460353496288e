#pragma once
// Turns Box2D's contact callbacks into the game's contact stream: one event per contact point and
// step, 0 begins, 1 persists, 2 ends, with position, normal, relative velocity and solid flag, for
// solid and sensor contacts alike and every step while touching, also while the bodies sleep. It
// applies the one-sided platform rule before the solver sees a contact, and delivers the buffered
// points to both entities after the step.
//
// Each followed contact keeps the set of its points that were announced (begun and not yet
// ended). Every Box2D update of the contact, even a second one in the same step under continuous
// collision, is diffed against that set: begins for new point ids, ends for vanished ids, one
// persist per step for the others; EndContact ends exactly the announced set. So for every pair
// of fixtures, begins minus ends is the number of its live announced points.
//
// Sources of the updates: PreSolve (solid contacts), BeginContact of a sensor contact (its points
// evaluated then, inside the step, so that a fast body crossing or grazing a sensor is heard),
// EndContact, and a walk after the step over the touching contacts not reported yet (solid
// contacts of sleeping bodies, and every sensor contact, whose points come from
// b2Contact::Evaluate). Points of contacts whose bodies have not moved since the last walk are
// repeated from what was computed then; when nothing at all has changed since a walk in which
// every contact rested, that walk's points are repeated whole.

#include "shell/physics/contact_table.hpp"

#include <box2d/b2_collision.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

class b2World;
class ContactBuffer;
class PhysicsEntity;

class ContactListener : public b2ContactListener {
  public:
    /// Records into `buffer`, which must outlive the listener.
    explicit ContactListener(ContactBuffer& buffer);

    /// Call just before b2World::Step: opens a new step (ended contacts are recorded until
    /// `endStep`).
    void beginStep();
    /// Call just after b2World::Step: records the touching contacts Box2D did not report this
    /// step (sleeping bodies, sensors) and closes the step.
    void endStep();

    /// Delivers every buffered point of the last step: to the entity of `shape1` as recorded, then
    /// to the entity of `shape2` with the shapes swapped and the normal reversed. An entity
    /// receives nothing while it has no body. The buffer itself is left as recorded.
    void processContactPoint();

    /// The one-sided platform rule for one solid contact whose normal (from fixture A to B) is
    /// `normal`: sets `nonSolid` when a one-sided entity is touched from outside its 60-degree
    /// window or when a passing-down entity meets a platform that allows it; a miss of the window
    /// also clears both entities' `passDown`. Sensors and contacts without two entities are left.
    static void checkOneSide(const b2Contact* contact, const b2Vec2& normal, bool& nonSolid);
    /// True when the rule could apply: two entities, no sensor, and a one-sided or passing-down
    /// entity among them.
    static bool oneSideMayApply(const b2Contact* contact);
    /// True when `normal` (pointing away from a one-sided entity turned by `angleDeg`) lies less
    /// than 60 degrees from the entity's up direction, so the contact stays solid.
    static bool isWithinOneSideWindow(const b2Vec2& normal, float angleDeg);

    /// Drops what is remembered about every contact (the world is going away).
    void forgetAll() {
        m_tracked.clear();
        m_resting = Resting();
        m_changed = true;
    }
    /// Number of touching contacts being followed (for tests).
    std::size_t trackedCount() const { return m_tracked.size(); }

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  private:
    using Entry = ContactTable::Entry;

    // Brings what is announced of a contact up to `manifold` (its world view in `world`): a begin
    // for each new point id, an end for each announced id that vanished, a persist for each
    // announced id that has no event yet this step. Every Box2D update of a contact within a
    // step goes through here, so only real changes reach the stream.
    void announce(Entry& entry, const b2Manifold& manifold, const b2WorldManifold& world, int isSolid);
    // Records one point; returns its slot, or -1 when the buffer is full.
    int recordPoint(const Entry& entry, const b2Vec2& position, const b2Vec2& normal, int state, int isSolid);
    // World manifold of `manifold` at the bodies' current transforms.
    static void worldManifold(const Entry& entry, const b2Manifold& manifold, b2WorldManifold& world);
    // The manifold of a sensor contact at the bodies' current transforms. When Box2D reports the
    // shapes overlapping but the manifold has no point (a graze), one point between their closest
    // features stands for the touch, so that the begin is heard.
    static void sensorManifold(const Entry& entry, b2Manifold& manifold, bool box2dTouching);

    // Records the touching contacts not reported during the step; remembers the points when
    // every one of them rested.
    void walk();
    // Notes where the walk just recorded its points (from slot `start` on), and the bodies of
    // every followed contact with their transforms.
    void rememberResting(int start);
    // True while every body kept by `rememberResting` sleeps at the transform kept.
    bool restingBodiesUnmoved() const;

    struct RestingBody {
        b2Body* body;
        b2Transform xf;
    };
    // Where a walk in which every followed contact took the resting path left its points.
    struct Resting {
        bool valid = false;
        int start = 0;                   // slot of the first point
        int end = 0;                     // slot after the last
        std::uint64_t writes = 0;        // the buffer's count of writes just after
        std::vector<RestingBody> bodies; // each body of a followed contact, once
        // The table's count of changes when `bodies` was gathered (none yet: the count is never
        // this high).
        std::uint64_t bodiesOfChanges = ~std::uint64_t{0};
    };

    ContactBuffer& m_buffer;
    ContactTable m_tracked;
    Resting m_resting;
    std::uint32_t m_step = 0;
    bool m_inStep = false;
    // A callback followed, reported or forgot a contact since the last walk.
    bool m_changed = true;
};
