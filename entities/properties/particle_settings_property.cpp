/*
 * Ties a preset name to a shared preset looked up through the installed catalogue link. `Set`
 * stores the name, the preset and whether the two belong together. `particleName` reads that state
 * to pick the text that saving and the inspector both use, so a name survives a failed lookup.
 */
#include "entities/properties/particle_settings_property.hpp"

#include "entities/properties/particle_catalogue_link.hpp"
#include "shell/files/xml_tools.hpp"

namespace {

// Gives null while no lookup function is installed; callers then carry on with the name alone.
std::shared_ptr<TParticleSettings> findPreset(const std::string& name) {
    const ParticleCatalogueLink& link = particleCatalogueLink();
    return link.findParticleSettings ? link.findParticleSettings(name) : nullptr;
}

std::string presetName(const TParticleSettings& preset) {
    const ParticleCatalogueLink& link = particleCatalogueLink();
    return link.particleSettingsName ? link.particleSettingsName(preset) : std::string();
}

} // namespace

T_ParticleSettings::T_ParticleSettings(TB2Object* owner, const std::string& name, std::string node,
                                       const std::string& title)
    : TOI(owner), defaultParticleName(name), inspectorTitle("[P] " + title), nodeName(std::move(node)) {
    Set(name);
}

T_ParticleSettings& T_ParticleSettings::Init(const std::string& name, const std::string& title) {
    defaultParticleName = name;
    if (!title.empty()) inspectorTitle = "[P] " + title;
    Set(name);
    return *this;
}

std::shared_ptr<TParticleSettings> T_ParticleSettings::Get() {
    // Only the held preset is filled in here. The given name and the resolved flag stay as they
    // were, so calling this does not change what is saved.
    if (!particleSettings) particleSettings = findPreset(defaultParticleName);
    return particleSettings;
}

void T_ParticleSettings::Set(const std::string& name) {
    m_name = name;
    particleSettings = findPreset(name);
    // A name the catalogue lacks comes back as its default preset under another name.
    m_resolvedFromName = particleSettings && equalsIgnoringCase(presetName(*particleSettings), name);
}

void T_ParticleSettings::setInspectorValor(const std::string& text) {
    Set(text);
}

std::string T_ParticleSettings::particleName() const {
    // Given "fire" and a preset called "Fire", this reports "Fire". Given a missing "smoke2" that
    // came back as "default", the flag is false and "smoke2" is reported.
    if (particleSettings && m_resolvedFromName) return presetName(*particleSettings);
    return m_name;
}

void T_ParticleSettings::loadFromXml(xmlNode* element) {
    if (xmlNameIs(element, nodeName)) Set(xmlText(element));
}

void T_ParticleSettings::saveToXML(xmlNode* entityElement) const {
    const std::string name = particleName();
    // This comparison is case-sensitive, unlike the lookup check in `Set`: a default of "fire"
    // whose preset calls itself "Fire" is written.
    if (name != defaultParticleName) addXmlChild(entityElement, nodeName, name);
}

std::vector<InspectorRow> T_ParticleSettings::inspectorRows() const {
    return {{"setInspectorValor", inspectorTitle, particleName()}};
}

void T_ParticleSettings::Remove() {
    TOI::Remove();
    particleSettings.reset();
    m_name.clear();
    m_resolvedFromName = false;
    defaultParticleName.clear();
    inspectorTitle.clear();
    nodeName.clear();
}
