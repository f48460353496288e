/*
 * Finds the object under a screen or world point. The physics world first collects fixtures near
 * the point, then the first one whose owner passes the filters and whose shape contains the point
 * decides the result.
 */
#include "shell/level/level.hpp"

#include "entities/b2_object.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/geometry.hpp"
#include "shell/physics/physics_entity.hpp"
#include "shell/physics/physics_world.hpp"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <vector>

namespace {

// Collects the fixtures whose bounding boxes overlap the query box, up to a limit.
class FirstShapes : public b2QueryCallback {
  public:
    explicit FirstShapes(std::size_t limit) : m_limit(limit) {}
    bool ReportFixture(b2Fixture* fixture) override {
        m_found.push_back(fixture);
        // Returning false ends the Box2D query: with a limit of 3 the third fixture is stored and
        // then stops it.
        return m_found.size() < m_limit;
    }
    const std::vector<b2Fixture*>& found() const { return m_found; }

  private:
    std::size_t m_limit;
    std::vector<b2Fixture*> m_found;
};

} // namespace

TB2Object* TLevel::selectScreenObject(int x, int y, int onlySpecial) {
    return selectWorldObject(screenToWorld(x, y), onlySpecial);
}

TB2Object* TLevel::selectWorldObject(const b2Vec2& point, int onlySpecial) {
    PhysicsWorld* world = mainWorld();
    if (!world) return nullptr;
    b2AABB box;
    box.lowerBound = point - b2Vec2(0.001f, 0.001f);
    box.upperBound = point + b2Vec2(0.001f, 0.001f);
    FirstShapes query(kMaxPickedShapes);
    world->world().QueryAABB(&query, box);
    // The limit applies before these filters, so rejected fixtures use up places too. Box overlap
    // is only approximate, hence the exact TestPoint at the end.
    for (b2Fixture* fixture : query.found()) {
        auto* entity = dynamic_cast<TB2Object*>(BodyOwner::activeEntityOf(fixture->GetBody()));
        if (!entity || entity->unSelectable != 0) continue;
        if (onlySpecial == 1 && !isSpecialObject(entity)) continue;
        if (fixture->TestPoint(point)) return entity;
    }
    return nullptr;
}
