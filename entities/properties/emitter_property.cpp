/*
 * Runs one particle emitter for an entity from two preset names, using the functions in the
 * particle catalogue link to start and end it. Construction, Init, inspector edits and XML loading
 * all lead to restart, which ends the old emitter before asking for a new one. The names are held
 * apart from the emitter, so saving and the inspector rows work even when none is running.
 */
#include "entities/properties/emitter_property.hpp"

#include "entities/properties/particle_catalogue_link.hpp"
#include "shell/files/xml_tools.hpp"

T_Emitter::T_Emitter(TB2Object* owner, const std::string& emitterPreset, const std::string& particlePreset,
                     const std::string& node, const std::string& emitterTitle,
                     const std::string& particleTitle)
    : TOI(owner), emitterName(emitterPreset), particleName(particlePreset), defaultEmitterName(emitterPreset),
      defaultParticleName(particlePreset), inspectorTitleEmitter("[E] " + emitterTitle),
      inspectorTitleParticle(" - [P] " + particleTitle), nodeName(lowerAscii(node)) {
    restart(owner);
}

T_Emitter::~T_Emitter() {
    endEmitter();
}

T_Emitter& T_Emitter::Init(TB2Object* owner, const std::string& emitterPreset,
                           const std::string& particlePreset, const std::string& emitterTitle,
                           const std::string& particleTitle) {
    defaultEmitterName = emitterName = emitterPreset;
    defaultParticleName = particleName = particlePreset;
    if (!emitterTitle.empty()) inspectorTitleEmitter = "[E] " + emitterTitle;
    if (!particleTitle.empty()) inspectorTitleParticle = " - [P] " + particleTitle;
    // The owner given here serves this start alone; parent is left as it was, and later restarts
    // through Set or Get use parent.
    restart(owner ? owner : parent);
    return *this;
}

void T_Emitter::restart(TB2Object* owner) {
    endEmitter();
    const ParticleCatalogueLink& link = particleCatalogueLink();
    // Without a start function the pointer stays null after endEmitter, and the names remain for a
    // later try.
    if (link.startEmitter) emitter = link.startEmitter(owner, emitterName, particleName);
}

void T_Emitter::endEmitter() {
    // Lets Remove and the destructor both call this: the second finds no emitter and ends nothing.
    if (!emitter) return;
    const ParticleCatalogueLink& link = particleCatalogueLink();
    if (link.endEmitter) link.endEmitter(*emitter);
    emitter.reset();
}

std::shared_ptr<TEmitter> T_Emitter::Get() {
    // While no emitter runs, each call tries again to start one, so reading the property can have
    // that side effect.
    if (!emitter) restart(parent);
    return emitter;
}

void T_Emitter::Set() {
    restart(parent);
}

void T_Emitter::setInspectorEmitter(const std::string& text) {
    emitterName = text;
    Set();
}

void T_Emitter::setInspectorParticle(const std::string& text) {
    particleName = text;
    Set();
}

void T_Emitter::setInspectorValor(xmlNode* element) {
    // Both names are read before the one Set, so the emitter restarts once with the final pair.
    // Testing for presence lets an attribute that is there but empty clear the name.
    if (xmlHasAttribute(element, "emitter")) emitterName = attributeText(element, "emitter");
    if (xmlHasAttribute(element, "particle")) particleName = attributeText(element, "particle");
    Set();
}

void T_Emitter::loadFromXml(xmlNode* element) {
    if (xmlNameIs(element, nodeName)) setInspectorValor(element);
}

void T_Emitter::saveToXML(xmlNode* entityElement) const {
    if (emitterName == defaultEmitterName && particleName == defaultParticleName) return;
    xmlNode* child = addXmlChild(entityElement, nodeName);
    setXmlAttribute(child, "emitter", emitterName);
    setXmlAttribute(child, "particle", particleName);
}

std::vector<InspectorRow> T_Emitter::inspectorRows() const {
    return {{"setInspectorEmitter", inspectorTitleEmitter, emitterName},
            {"setInspectorParticle", inspectorTitleParticle, particleName}};
}

void T_Emitter::Remove() {
    TOI::Remove();
    endEmitter();
    for (std::string* text : {&emitterName, &particleName, &defaultEmitterName, &defaultParticleName,
                              &inspectorTitleEmitter, &inspectorTitleParticle, &nodeName})
        text->clear();
}
