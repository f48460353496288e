#pragma once
// TStartingPoint: an invisible placement object saying where a player stands, depending on the
// level the players come from. It has a body only so the level editor can select and move it;
// the body touches nothing.

#include "entities/b2_object.hpp"
#include "entities/entity_list.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/polygon_def.hpp"

#include <memory>

/// The starting point (element "StartingPoint", object kind 42).
class TStartingPoint : public TB2Object {
  public:
    T_Skin startingPointSkin;
    T_String homeLevel; ///< the level the players must come from
    T_Int objectType;   ///< the player number 1 to 4, or 0 for none
    PolygonDef shapeDef;
    b2Fixture* shape = nullptr;

    TStartingPoint();
    ~TStartingPoint() override;

    /// The creation contract: from `element`, or at `position` (pixels). Null when refused.
    static std::shared_ptr<TStartingPoint> Create(xmlNode* element, const b2Vec2* position);
    /// The first point whose home level is the level just left and whose object type is `n`.
    static TStartingPoint* searchAllStartingPoint(int n);
    /// Every starting point, in creation order.
    static EntityList<TStartingPoint>& startingPointList();

    int Init() override;
    void Remove() override;
    void Update() override {}
    b2Fixture* GetShape() override { return shape; }
    void cullingBatch() override;
    void drawAfter() override;
    void inspectObject() override;
    /// Moves the players of its number to it, when its home level is the level just left.
    void movePlayer();

    /// Makes the quarry of capture the rabbit at a position (pixels). The creatures sit above
    /// this room, so the registration table hands the maker over; none: no rabbit.
    using CaptureRabbitMaker = void (*)(const b2Vec2& positionPx);
    static void setCaptureRabbitMaker(CaptureRabbitMaker maker);
};
