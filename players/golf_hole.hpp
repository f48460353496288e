#pragma once
// TGolfHole: the goal of regular golf: a block of ground with a cup cut into its top, drawn from
// a hole image and a flag. A golf ball that reaches the cup (its floor or inner walls) is put to
// sleep; when a player touched that ball last, that player wins the level. The block's top and
// outer sides are ground like any other. An optional lid carries players and creatures over
// the cup but lets balls through; the big-hole parameter widens the cup to three hole widths.

#include "entities/entity_list.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/edge_chain_def.hpp"
#include "shell/physics/polygon_def.hpp"

#include "entities/b2_object.hpp"

#include <memory>

/// The golf hole (element "GolfHole", object kind 13).
class TGolfHole : public TB2Object {
  public:
    T_Skin holeSkin, flagSkin, holeCompassSkin;
    T_Int seal; ///< 1: the lid over the cup
    T_Audio putterAudio;

    b2Fixture* holeShape = nullptr; ///< the cup floor
    PolygonDef holeShapeDef;
    b2Fixture* boundShape = nullptr; ///< the ground outline (first edge)
    EdgeChainDef boundShapeDef;
    b2Fixture* sealShape = nullptr; ///< the lid
    PolygonDef sealShapeDef;
    PolygonDef shapeDef; ///< the main box: a sensor touching nothing, for the editor
    b2Fixture* shape = nullptr;
    int largeHole = 0;        ///< the cup is three hole widths wide
    float XL = 0.0f;          ///< hole image width x scaling, pixels
    b2Vec2 boundingBox{0, 0}; ///< half extents for culling, metres

    TGolfHole();
    ~TGolfHole() override;

    /// The creation contract: from `element`, or at `position` (pixels). Null when refused.
    static std::shared_ptr<TGolfHole> Create(xmlNode* element, const b2Vec2* position);

    int Init() override;
    void Remove() override;
    void Update() override;
    b2Fixture* GetShape() override { return shape; }
    void cullingBatch() override;
    void drawBefore() override;
    void drawAfter() override;
    int ProcessContactPoint(const ContactPoint& point) override;
    void inspectObject() override;
    /// True when the hole has a body and lies in the current camera view (the compass).
    bool cullingQuery();

    /// Every hole, in creation order.
    static EntityList<TGolfHole>& golfHoleList();

  private:
    // The cup in the body's frame, metres: the inner half width between its walls, the height
    // of its floor's underside and of its rim (the block's top).
    float cupHalfWidth = 0.0f, cupBottom = 0.0f, cupRim = 0.0f;
    /// True when `point` (the hole's own shape first) lies in the cup: on its floor, or on an
    /// inner wall below the rim. The block's top, the rim itself and the outer sides do not count.
    bool reachesCup(const ContactPoint& point) const;

  protected:
    /// Plays the putter sound of a new ball contact.
    virtual void playPutter();

  private:
    bool inView();
    void drawFrame(int frame, float x, float y);
};
