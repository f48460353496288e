#pragma once
// TPointOfView: the level designer's camera zone. While a player's camera target lies inside
// its rectangle, that player's camera glides to the zone's view point and, when the zone asks,
// zooms to its zoom factor; once the target leaves, the camera glides back to the player and the
// zoom back to the player's default. Each player has its own glides per zone. `shiftView` also
// holds the look-around control (button 2 in a level that allows split screen).

#include "entities/b2_object.hpp"
#include "entities/entity_list.hpp"
#include "entities/properties/size_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/circle_def.hpp"
#include "shell/physics/polygon_def.hpp"

#include <box2d/b2_math.h>

#include <array>
#include <memory>

class TTween;

/// Camera zone (`OType` 36, element "PointOfView").
class TPointOfView : public TB2Object {
  public:
    static constexpr int PLAYERS = 4;
    /// Where one player's camera stands with respect to one zone.
    enum class Phase {
        Outside, ///< not in the zone; its glides do not act
        Inside,  ///< gliding to the view point, then holding it
        Leaving  ///< gliding back to the moving target
    };

    T_Skin pointOfViewSkin;
    PolygonDef shapeDef;
    b2Fixture* shape = nullptr; ///< the zone box
    T_Size size;                ///< the zone, pixels
    b2Vec2 oldSize{0.0f, 0.0f};
    std::array<int, PLAYERS> inside{}; ///< 1 while the player's camera belongs to the zone
    T_Float zoomFactor;                ///< zoom inside, times the player's default
    T_Float zoomSpeed;                 ///< zoom glide, ms
    T_Float translationSpeed;          ///< position glide, ms
    b2Body* viewBody = nullptr;
    b2BodyDef viewBodyDef;
    CircleDef viewShapeDef;
    b2Fixture* viewShape = nullptr;
    T_Pos viewPos; ///< the view point, pixels
    int selectedHandle = 0;
    b2Vec2 viewCenter{0.0f, 0.0f}; ///< the view point, metres
    float viewBodyAngle = 0.0f;
    /// Each player's glides. The zone is their target so that they hold their values.
    std::array<std::shared_ptr<TTween>, PLAYERS> positioningXTween;
    std::array<std::shared_ptr<TTween>, PLAYERS> positioningYTween;
    std::array<std::shared_ptr<TTween>, PLAYERS> zoomingTween;
    std::array<Phase, PLAYERS> phase{}; ///< each player's place in the glide cycle

    TPointOfView();

    /// The creation contract: from `element`, or at `position` (the view point too) with an
    /// optional `sizePx`.
    static std::shared_ptr<TPointOfView> Create(xmlNode* element, const b2Vec2* position = nullptr,
                                                const b2Vec2* sizePx = nullptr);
    /// Every live zone in creation order.
    static EntityList<TPointOfView>& pointOfViewList();

    void Remove() override;
    /// A dynamic view body takes the level gravity.
    void Update() override;
    int Init() override;
    void cullingBatch() override;
    void drawAfter() override;
    b2Fixture* GetShape() override { return shape; }
    void moveObject(b2Vec2 positionMetres) override;
    void Resize(b2Vec2 deltaMetres) override;
    void inspectObject() override;

    /// Places the camera of `object` (x, y: its target in metres): looking around, or the glides
    /// of the zones. Only players numbered 1..4 are affected. Returns 0.
    static int shiftView(TB2Object& object, float& x, float& y);
    /// One zone's part of `shiftView` for player index `i`; true when the walk stops here.
    bool shiftForPlayer(int i, TB2Object& player, float& x, float& y);

  private:
    void dropGlides();
    void releaseViewBody();
    bool zooms() const;
};
