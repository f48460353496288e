#pragma once
// T_Emitter: an entity's running particle emitter, made from an emitter preset and a particle
// preset named by the property. Stored as an empty child element with the attributes "emitter"
// and "particle", written when either name differs from its default. The names are the
// property's own: they are kept and saved whether or not an emitter runs (particles switched
// off, pool empty), so saving a level loses nothing.

#include "entities/properties/toi.hpp"

#include <memory>
#include <string>

class TEmitter;

/// Emitter property wrapper.
class T_Emitter : public TOI {
  public:
    std::shared_ptr<TEmitter> emitter;  ///< the running emitter; null while none can run
    std::string emitterName;            ///< the emitter preset's name
    std::string particleName;           ///< the particle preset's name
    std::string defaultEmitterName;     ///< default emitter preset name
    std::string defaultParticleName;    ///< default particle preset name
    std::string inspectorTitleEmitter;  ///< "[E] " + the emitter title
    std::string inspectorTitleParticle; ///< " - [P] " + the particle title
    std::string nodeName;               ///< child element name, lower case

    /// Stores both default names (the current names too) and starts an emitter for the owner at
    /// once; the node name is stored lower-cased.
    T_Emitter(TB2Object* owner, const std::string& emitterPreset, const std::string& particlePreset,
              const std::string& node, const std::string& emitterTitle, const std::string& particleTitle);
    /// Ends a running emitter.
    ~T_Emitter() override;

    /// Replaces both default names (and the current ones) and each non-empty title, then
    /// restarts the emitter for `owner`, or for the parent when `owner` is null.
    T_Emitter& Init(TB2Object* owner, const std::string& emitterPreset, const std::string& particlePreset,
                    const std::string& emitterTitle = {}, const std::string& particleTitle = {});

    /// The running emitter; when none runs, starts one from the current names; may be null.
    std::shared_ptr<TEmitter> Get();
    /// Restarts the emitter for the parent from the current names.
    void Set();
    /// The emitter preset name := `text`, then `Set`.
    void setInspectorEmitter(const std::string& text);
    /// The particle preset name := `text`, then `Set`.
    void setInspectorParticle(const std::string& text);
    /// The names from the attributes "emitter" and "particle" (a missing one keeps its name),
    /// then `Set`.
    void setInspectorValor(xmlNode* element);

    /// Element named `nodeName` (any case): `setInspectorValor` with it.
    void loadFromXml(xmlNode* element) override;
    /// An empty child `nodeName` with "emitter" and "particle" when either name differs from its
    /// default, with or without a running emitter.
    void saveToXML(xmlNode* entityElement) const override;
    /// Rows "setInspectorEmitter" and "setInspectorParticle" with the names.
    std::vector<InspectorRow> inspectorRows() const override;
    /// Parent dropped, the emitter ended and dropped, names and titles emptied.
    void Remove() override;

  private:
    void restart(TB2Object* owner);
    void endEmitter();
};
