/*
 * Casts one segment into the main world and sorts what it meets into a few natures. A cast first
 * looks, on request, for a shape around the start point, and falls back to the ray only when there
 * is none. Hit data is written only on a hit, while shape and nature are refreshed by each cast.
 * The nature depends on the sensitivity at the time of the cast, so changing it later does not
 * alter a stored result.
 */
#include "shell/physics/ray_casting.hpp"

#include "shell/physics/body_owner.hpp"
#include "shell/physics/physics_entity.hpp"
#include "shell/physics/physics_world.hpp"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cmath>

namespace {

// Object kind numbers a creature tells apart.
constexpr int OTYPE_PLAYER = 1;
constexpr int OTYPE_WATER = 11;
constexpr int OTYPE_GROUND_EDGES = 100;

class NearestHit : public b2RayCastCallback {
  public:
    b2Fixture* fixture = nullptr;
    b2Vec2 normal{0.0f, 0.0f};
    float fraction = 1.0f;

    // Box2D reports fixtures in no particular order. Returning the fraction shortens the ray to
    // this hit, so the last report received is the nearest.
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2& n, float frac) override {
        fixture = f;
        normal = n;
        fraction = frac;
        return frac; // only nearer hits from now on
    }
};

class ContainingShape : public b2QueryCallback {
  public:
    explicit ContainingShape(const b2Vec2& point) : m_point(point) {}
    b2Fixture* fixture = nullptr;

    // The query only matches bounding boxes, so the exact shape is tested here. True continues the
    // search and false ends it at the first match. Edge and chain shapes have no inside and never
    // match.
    bool ReportFixture(b2Fixture* f) override {
        if (!f->TestPoint(m_point)) return true;
        fixture = f;
        return false;
    }

  private:
    b2Vec2 m_point;
};

} // namespace

void TRayCasting::Process(const b2Vec2& start, const b2Vec2& end, int solidShapes) {
    segment.p1 = start;
    segment.p2 = end;
    shape = nullptr;
    PhysicsWorld* world = PhysicsWorld::main();
    if (world && start.IsValid() && end.IsValid()) {
        if (solidShapes != 0) {
            ContainingShape inside(start);
            // A box of no size at the start point limits the query to fixtures whose boxes cover
            // it.
            b2AABB box;
            box.lowerBound = start;
            box.upperBound = start;
            world->world().QueryAABB(&inside, box);
            if (inside.fixture) {
                shape = inside.fixture;
                lambda = 0.0f;
            }
        }
        // Box2D asserts on a ray of zero length.
        if (!shape && b2DistanceSquared(start, end) > 0.0f) {
            NearestHit hit;
            world->world().RayCast(&hit, start, end);
            if (hit.fixture) {
                shape = hit.fixture;
                Normal = hit.normal;
                lambda = hit.fraction;
            }
        }
    }
    // Also runs when no cast was possible; the null shape then gives NATURE_NONE instead of a
    // stale nature.
    nature = shapeNature(shape, dangerSens);
}

void TRayCasting::setTickness(float w) {
    lineWidth = w >= 0.1f ? w : 0.1f;
}

void TRayCasting::setDangerSens(float s) {
    // Converting NaN or infinity to int is undefined, so those give 0.
    dangerSens = std::isfinite(s) ? static_cast<int>(s) : 0;
}

int TRayCasting::shapeNature(const b2Fixture* shape, int sensitivity) {
    if (!shape) return NATURE_NONE;
    const BodyOwner owner = BodyOwner::of(shape);
    PhysicsEntity* entity = owner.entity();
    if (!entity) return NATURE_GROUND; // the level's ground and ownerless shapes
    if (entity->OType == OTYPE_GROUND_EDGES) return NATURE_GROUND;
    // Tested ahead of player and water, so danger wins: water of level 2 is NATURE_DANGER at
    // sensitivity 1 but NATURE_WATER at 2. Ground polygons have already returned, whatever their
    // level.
    if (sensitivity < entity->dangerLevelValue()) return NATURE_DANGER;
    if (entity->OType == OTYPE_PLAYER) return NATURE_PLAYER;
    if (entity->OType == OTYPE_WATER) return NATURE_WATER;
    return NATURE_GROUND;
}

void TRayCasting::natureColor(int nature, int& red, int& green, int& blue) {
    red = green = blue = 255;
    switch (nature) {
    case NATURE_WATER:
        red = 0, green = 0, blue = 255;
        break;
    case NATURE_GROUND:
        red = 0, green = 255, blue = 0;
        break;
    case NATURE_DANGER:
        red = 255, green = 0, blue = 0;
        break;
    case NATURE_PLAYER:
        red = 255, green = 0, blue = 255;
        break;
    default:
        break;
    }
}

// The line width becomes 0 here, not the 3 of a new object, until setTickness is called.
void TRayCasting::Remove() {
    segment = Segment();
    shape = nullptr;
    Normal.SetZero();
    nature = 0;
    lambda = 0.0f;
    dangerSens = 0;
    lineWidth = 0.0f;
}
