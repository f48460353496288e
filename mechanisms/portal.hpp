#pragma once
// TPortal: a checkpoint. An upright rectangle that only player bodies overlap; a player entering
// it gets the portal's centre as the place it respawns at, with a sound when that place changes.
// Two particle emitters that follow the portal show where it is; the rectangle itself is drawn
// only when its opacity is raised or in the level editor.

#include "entities/b2_object.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/emitter_property.hpp"
#include "entities/properties/size_property.hpp"
#include "shell/physics/polygon_def.hpp"

#include <memory>
#include <vector>

struct ContactPoint;

/// Portal (`OType` 32, element "Portal").
class TPortal : public TB2Object {
  public:
    /// Only player bodies (0x20) overlap a portal.
    static constexpr std::uint16_t MASK_BITS = 0xFF21;

    PolygonDef shapeDef;
    b2Fixture* shape = nullptr;
    T_Emitter portalEmitter;    ///< the main particle effect
    T_Emitter dustEmitter;      ///< the dust effect
    T_Int luminescent;          ///< 1: the fill is drawn with light blending
    T_Size size;                ///< the rectangle, pixels
    b2Vec2 oldSize{0.0f, 0.0f}; ///< size at the last `Init`, base of `Resize`
    T_Audio saveAudio;          ///< played when a player's checkpoint moves here

    TPortal();
    ~TPortal() override;

    /// The creation contract: from `element` (position and size from its attributes), or at
    /// `position` with `size` (pixels) without one.
    static std::shared_ptr<TPortal> Create(xmlNode* element, const b2Vec2* position = nullptr,
                                           const b2Vec2* sizePx = nullptr);
    /// Every portal, in creation order.
    static const std::vector<TPortal*>& portalList();

    /// Ends the emitters; out of every list.
    void Remove() override;
    /// A dynamic portal falls under the level's gravity.
    void Update() override;
    /// Builds the upright sensor box and attaches the emitters; returns 1.
    int Init() override;
    void cullingBatch() override;
    void drawAfter() override;
    b2Fixture* GetShape() override { return shape; }
    /// `Pos` follows the position (metres), the size shrinks to stay inside the level.
    void moveObject(b2Vec2 positionMetres) override;
    /// `size` := `oldSize` + 4 × delta, kept inside the level; rebuilt by the next `Init`.
    void Resize(b2Vec2 deltaMetres) override;
    void inspectObject() override;
    /// A player entering: its respawn point becomes the portal's centre. Returns 0.
    int ProcessContactPoint(const ContactPoint& point) override;
};
