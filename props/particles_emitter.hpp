#pragma once
// TParticlesEmitter: keeps a particle emitter of the particle system running at its place
// (smoke, sparkles, waterfalls). Invisible in play by default; the editor shows its icon.

#include "entities/entity_list.hpp"
#include "entities/properties/emitter_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "props/icon_emitter.hpp"

#include <memory>

/// The particle emitter entity (element "ParticlesEmitter", object kind 16).
class TParticlesEmitter : public TIconEmitter {
  public:
    /// Name of the editor's preview emitter, which is never saved.
    static constexpr const char* kPreviewName = "Preview Emitter";

    T_Emitter emitter;
    T_Skin emitterSkin;

    TParticlesEmitter();
    ~TParticlesEmitter() override;

    /// The creation contract: from `element`, or at `position` (pixels). Null when refused.
    static std::shared_ptr<TParticlesEmitter> Create(xmlNode* element, const b2Vec2* position);
    /// Every particle emitter, in creation order.
    static EntityList<TParticlesEmitter>& particlesEmitterList();

    /// Builds the body; the running emitter takes this entity as its parent.
    int Init() override;
    void Remove() override;
    void Update() override;
    void cullingBatch() override;
    void draw() override;
    /// As every entity, except that the preview emitter is not written.
    void saveToXML(xmlNode* parent) override;
    void inspectObject() override;
};
