/*
 * Converts particle presets to and from their XML entries and looks them up or renames them in the
 * catalogue. Loading starts from a default preset, overwrites what the entry's children name and
 * then adds the result to the catalogue. Saving walks the catalogue in order and writes each
 * preset whose doNotSave is 0. The writer and the reader each keep their own list of element
 * names, so a new setting needs a line in both or it is lost between saving and loading.
 */
#include "entities/particles/particle_editor.hpp"

#include "entities/particles/particle_settings.hpp"
#include "entities/particles/psev_xml.hpp"
#include "platform/reflect/text_convert.hpp"
#include "shell/core/format_float.hpp"
#include "shell/core/log.hpp"
#include "shell/files/xml_tools.hpp"

#include <string>

namespace {

// The number of decimals limits what survives a save: scales keep 2 and gravity 3, while colours
// and frames are written without any. A setting that needs finer steps needs a larger number here.
void addChannel(xmlNode* entry, const char* name, const TPSEV& channel, int decimals) {
    savePSEVToNode(addXmlChild(entry, name), &channel, 0.0f, decimals);
}

void addInt(xmlNode* entry, const char* name, int value) {
    addXmlChild(entry, name, std::to_string(value));
}

// For single values that have no start and end channel. Life times pass 0 decimals, so a fraction
// in them does not come back after a reload.
void addDecimal(xmlNode* entry, const char* name, float value, int decimals) {
    addXmlChild(entry, name, formatFloat(value, decimals));
}

// The children of one "particle" entry, always all of them, in the file's order.
void writeParticle(xmlNode* entry, const TParticleSettings& p) {
    addChannel(entry, "Alpha", p.alpha, 1);
    addChannel(entry, "Angle", p.angle, 1);
    addChannel(entry, "AngleRandom", p.angleRandom, 1);
    addDecimal(entry, "AngleSpawn", p.angleSpawn, 1);
    addInt(entry, "Layer", p.layer);
    addInt(entry, "Blend", p.blend);
    addChannel(entry, "RedColor", p.redColor, 0);
    addChannel(entry, "GreenColor", p.greenColor, 0);
    addChannel(entry, "BlueColor", p.blueColor, 0);
    addChannel(entry, "Frame", p.Frame, 0);
    addChannel(entry, "Gravity", p.gravity, 3);
    // Only the skin's name is stored; on loading, setSkin receives that name again.
    addXmlChild(entry, "Skin", p.skinName);
    addDecimal(entry, "LifeTime", p.lifeTime, 0);
    addDecimal(entry, "LifeTimeVariance", p.lifeTimeVariance, 0);
    addInt(entry, "LockColor", p.lockColor);
    addInt(entry, "LockSize", p.lockSize);
    addInt(entry, "LockAngle", p.lockAngle);
    addInt(entry, "LockCamera", p.lockCamera);
    addInt(entry, "LockFrame", p.lockFrame);
    addInt(entry, "LockSpeed", p.lockSpeed);
    addInt(entry, "SelfOriented", p.selfOriented);
    addInt(entry, "LockAlpha", p.lockAlpha);
    addInt(entry, "LockGravity", p.lockGravity);
    addChannel(entry, "Speed", p.speed, 1);
    addChannel(entry, "XScale", p.xScale, 2);
    addDecimal(entry, "XSpawn", p.XSpawn, 1);
    addChannel(entry, "YScale", p.yScale, 2);
    addDecimal(entry, "YSpawn", p.YSpawn, 1);
}

// One child of a "particle" entry read into the preset; other names are ignored.
void readParticleChild(const xmlNode* child, TParticleSettings& p) {
    // The name is lowered before comparing, so "AngleRandom" from the file matches "anglerandom".
    // Names in the tables and comparisons below must therefore be lower case, or they would never
    // match.
    const std::string name = lowerAscii(xmlName(child));
    // Each row pairs an element name with a pointer to the member it fills, so one loop serves all
    // the channels. The table is static and is built on the first call only.
    static const struct {
        const char* name;
        TPSEV TParticleSettings::*channel;
    } channels[] = {{"alpha", &TParticleSettings::alpha},
                    {"angle", &TParticleSettings::angle},
                    {"anglerandom", &TParticleSettings::angleRandom},
                    {"redcolor", &TParticleSettings::redColor},
                    {"greencolor", &TParticleSettings::greenColor},
                    {"bluecolor", &TParticleSettings::blueColor},
                    {"frame", &TParticleSettings::Frame},
                    {"gravity", &TParticleSettings::gravity},
                    {"speed", &TParticleSettings::speed},
                    {"xscale", &TParticleSettings::xScale},
                    {"yscale", &TParticleSettings::yScale}};
    for (const auto& c : channels) {
        if (name == c.name) {
            loadPSEVFromNode(child, &(p.*c.channel));
            return;
        }
    }
    // The same scheme for whole numbers. The values are stored as read, without a range check, so
    // code that uses one as an index has to check it, as the layer drawing does.
    static const struct {
        const char* name;
        int TParticleSettings::*field;
    } integers[] = {{"layer", &TParticleSettings::layer},
                    {"blend", &TParticleSettings::blend},
                    {"lockangle", &TParticleSettings::lockAngle},
                    {"lockcamera", &TParticleSettings::lockCamera},
                    {"lockcolor", &TParticleSettings::lockColor},
                    {"locksize", &TParticleSettings::lockSize},
                    {"lockframe", &TParticleSettings::lockFrame},
                    {"lockspeed", &TParticleSettings::lockSpeed},
                    {"lockalpha", &TParticleSettings::lockAlpha},
                    {"lockgravity", &TParticleSettings::lockGravity},
                    {"selforiented", &TParticleSettings::selfOriented}};
    for (const auto& i : integers) {
        if (name == i.name) {
            p.*i.field = platform::textToInt(xmlText(child));
            return;
        }
    }
    // The remaining settings are plain floats or need a call. The spawn offsets are accepted under
    // two names each, though writeParticle writes only the short one, so an entry using the long
    // name changes to the short one when saved.
    if (name == "anglespawn")
        p.angleSpawn = platform::textToFloat(xmlText(child));
    else if (name == "lifetime")
        p.lifeTime = platform::textToFloat(xmlText(child));
    else if (name == "lifetimevariance")
        p.lifeTimeVariance = platform::textToFloat(xmlText(child));
    else if (name == "skin")
        p.setSkin(xmlText(child));
    else if (name == "xspawn" || name == "xspawnposition")
        p.XSpawn = platform::textToFloat(xmlText(child));
    else if (name == "yspawn" || name == "yspawnposition")
        p.YSpawn = platform::textToFloat(xmlText(child));
}

} // namespace

TParticleEditor& TParticleEditor::getInstance() {
    return *GetInstance();
}

// Catalogue entries are untyped, so the cast holds only while nothing but TParticleSettings is
// added to this list. A found preset is shared with the catalogue: changing it changes the entry,
// whereas changes to the fallback preset reach no entry.
std::shared_ptr<TParticleSettings> TParticleEditor::FindParticleSettingsFromName(std::string_view name) {
    if (std::shared_ptr<void> found = getInstance().FindObjectFromName(name))
        return std::static_pointer_cast<TParticleSettings>(found);
    return TParticleSettings::getDefault();
}

int TParticleEditor::renameParticleSettings(TParticleSettings& preset, const std::string& name) {
    // An entry without a name would neither be listed nor read back from the particles file.
    if (name.empty()) return 0;
    // The entry is renamed first and the preset follows only on success, so a refused rename
    // leaves both names as they were.
    if (!getInstance().setNameFromObject(&preset, name)) return 0;
    preset.name = name;
    return 1;
}

void TParticleEditor::LoadParticle(const xmlNode* element) {
    if (!element) return;
    const std::string name = attributeText(element, "Name");
    if (name.empty()) return;
    // Settings that the entry does not mention keep their default values, so a shortened entry
    // still gives a complete preset.
    std::shared_ptr<TParticleSettings> preset = TParticleSettings::getDefault();
    preset->name = name;
    for (const xmlNode* child = element->children; child; child = child->next)
        if (isXmlElement(child)) readParticleChild(child, *preset);
    logObjectCreation(name);
    // Added only after all children are read, so a lookup by name never meets a half-filled
    // preset.
    getInstance().addNewNamedObject(preset, name, 0);
}

int TParticleEditor::SaveAllToXML(xmlNode* parent) {
    TParticleEditor& editor = getInstance();
    // Without a parent or a list there is nothing to write, which counts as nothing written.
    if (!parent || !editor.List) return 0;
    int written = 0;
    for (const TListObj& entry : *editor.List) {
        if (!entry.obj) continue;
        const auto& preset = *static_cast<const TParticleSettings*>(entry.obj.get());
        // Built-in presets are registered again at every start, so writing them would put second
        // copies into the level's file.
        if (preset.doNotSave != 0) continue;
        xmlNode* element = addXmlChild(parent, "particle");
        // A listed entry always has a name; the preset's own is written when it has one.
        setXmlAttribute(element, "Name", preset.name.empty() ? entry.name : preset.name);
        writeParticle(element, preset);
        // A flag and not a count: three saved presets also give 1.
        written = 1;
    }
    return written;
}
