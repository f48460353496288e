#pragma once
// TRoundTarget: a turning round disc that a golf ball only has to touch: the hole's win rule
// through a circular sensor. A target reserved for the no-gravity option is hidden and inert in
// normal gravity (its body stays, so rolling boulders still find it).

#include "entities/b2_object.hpp"
#include "entities/entity_list.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/circle_def.hpp"

#include <memory>

class TTween;

/// The round target (element "RoundTarget", object kind 21).
class TRoundTarget : public TB2Object {
  public:
    T_Skin roundTargetSkin, roundTargetDecoSkin, targetCompassSkin;
    T_Float speed;         ///< ms per turn of the drawing
    T_Int zeroGravityOnly; ///< 1: active only with the no-gravity option
    T_Audio putterAudio;
    CircleDef shapeDef;
    b2Fixture* shape = nullptr;
    std::shared_ptr<TTween> rotationTween; ///< 0 to 360 over `speed` ms, looping

    TRoundTarget();
    ~TRoundTarget() override;

    /// The creation contract: from `element`, or at `position` (pixels). Null when refused.
    static std::shared_ptr<TRoundTarget> Create(xmlNode* element, const b2Vec2* position);

    int Init() override;
    void Remove() override;
    void Update() override;
    b2Fixture* GetShape() override { return shape; }
    void cullingBatch() override;
    void drawBefore() override;
    int ProcessContactPoint(const ContactPoint& point) override;
    void inspectObject() override;
    /// True when the target has a body and lies in the current camera view (the compass).
    bool cullingQuery();
    /// True while the target plays: not reserved for no gravity, or the option is on.
    bool isActive() const;

    /// Every target, in creation order.
    static EntityList<TRoundTarget>& roundTargetList();

  protected:
    /// Plays the putter sound of a new ball contact.
    virtual void playPutter();
};
