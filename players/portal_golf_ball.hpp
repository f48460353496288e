#pragma once
// TPortalGolfBall: the ball checkpoint, a rectangular sensor zone. A ball whose body enters it
// gets the zone's centre as its respawn point (the position of its body definition), so every
// later reset brings it back there; a sound confirms each save. Two particle emitters show the
// zone and, when visible, a tinted rectangle.

#include "entities/b2_object.hpp"
#include "entities/entity_list.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/emitter_property.hpp"
#include "entities/properties/size_property.hpp"
#include "shell/physics/polygon_def.hpp"

#include <memory>
#include <optional>

/// The ball checkpoint (element "PortalGolfBall", object kind 35).
class TPortalGolfBall : public TB2Object {
  public:
    /// Smallest side the editor's move and resize leave, pixels.
    static constexpr float MINIMUM_SIDE_PX = 16.0f;

    PolygonDef shapeDef; ///< the zone's box
    b2Fixture* shape = nullptr;
    T_Emitter portalEmitter;
    T_Emitter dustEmitter;
    T_Int luminescent;             ///< 1 draws the rectangle in light blend
    T_Size size;                   ///< the zone, pixels; the element's attributes "width" and "height"
    std::optional<b2Vec2> oldSize; ///< the size at the last `Init`
    T_Audio saveAudio;
    b2Vec2 zoneCentre{0.0f, 0.0f}; ///< metres: the respawn point it gives

    TPortalGolfBall();
    ~TPortalGolfBall() override;

    /// The creation contract: from `element` (position and size from its attributes), or at
    /// `position` (pixels) with an optional `sizePx`. Null when refused.
    static std::shared_ptr<TPortalGolfBall> Create(xmlNode* element, const b2Vec2* position = nullptr,
                                                   const b2Vec2* sizePx = nullptr);
    /// Every checkpoint, in creation order.
    static EntityList<TPortalGolfBall>& portalGolfBallList();

    int Init() override;
    void Remove() override;
    b2Fixture* GetShape() override { return shape; }
    void Update() override;
    void cullingBatch() override;
    void drawAfter() override;
    /// The checkpoint rule: a ball's body (not its sensor) beginning to touch the zone gets the
    /// zone's centre as its respawn point, with the save sound, unless it already has it.
    int ProcessContactPoint(const ContactPoint& point) override;
    void inspectObject() override;
    void moveObject(b2Vec2 positionMetres) override;
    void Resize(b2Vec2 deltaMetres) override;

  protected:
    /// Plays `saveAudio` (unless its channel plays).
    virtual void playSave() { saveAudio.PlayAudio(0); }
};
