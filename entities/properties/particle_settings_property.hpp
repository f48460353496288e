#pragma once
// T_ParticleSettings: an entity's reference to a particle preset, stored as a child element
// holding the preset name, written when the name differs from the default. The name given is
// kept even while the catalogue cannot resolve it, so saving a level loses nothing.

#include "entities/properties/toi.hpp"

#include <memory>
#include <string>

class TParticleSettings;

/// Particle preset property wrapper.
class T_ParticleSettings : public TOI {
  public:
    std::shared_ptr<TParticleSettings> particleSettings; ///< the resolved preset; may be null
    std::string defaultParticleName;                     ///< default name
    std::string inspectorTitle;                          ///< row title, with "[P] "
    std::string nodeName;                                ///< child element name

    /// `defaultParticleName` := `presetName` and its preset; the title is "[P] " + `title`.
    T_ParticleSettings(TB2Object* owner, const std::string& presetName, std::string node,
                       const std::string& title);

    /// Re-defaults to `presetName`; a non-empty title replaces the title (with "[P] ").
    T_ParticleSettings& Init(const std::string& presetName, const std::string& title = {});

    /// The preset, or the preset of the default name when none is held.
    std::shared_ptr<TParticleSettings> Get();
    /// Resolves the preset of `presetName` (the catalogue's default preset for a name it lacks);
    /// the name is kept for saving.
    void Set(const std::string& presetName);
    /// `Set`.
    void setInspectorValor(const std::string& text);
    /// The name saved and shown: the preset's own name when the given name found it, otherwise
    /// the name given.
    std::string particleName() const;

    /// Element named `nodeName` (any case): `Set` with its text.
    void loadFromXml(xmlNode* element) override;
    /// A child `nodeName` with the preset name when it differs from the default.
    void saveToXML(xmlNode* entityElement) const override;
    /// One row "setInspectorValor": title, preset name.
    std::vector<InspectorRow> inspectorRows() const override;
    /// Parent and preset dropped, texts emptied.
    void Remove() override;

  private:
    std::string m_name;
    bool m_resolvedFromName = false;
};
