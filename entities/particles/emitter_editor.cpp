/*
 * Converts emitter presets between catalogue entries and the "emitter" elements of the particles
 * file, and finds and renames them by name. Loading starts from the default preset, overwrites
 * what the element's children give and then adds the result to the catalogue. Saving walks the
 * catalogue list and writes the presets whose `doNotSave` is 0. The reader and the writer each
 * hold their own list of child names, so a new stored field needs a line in both.
 */
#include "entities/particles/emitter_editor.hpp"

#include "entities/particles/emitter_settings.hpp"
#include "entities/particles/psev_xml.hpp"
#include "platform/reflect/text_convert.hpp"
#include "shell/core/format_float.hpp"
#include "shell/core/log.hpp"
#include "shell/files/xml_tools.hpp"

#include <string>

namespace {

void addInt(xmlNode* entry, const char* name, int value) {
    addXmlChild(entry, name, std::to_string(value));
}

// The reader takes these children back through `textToInt`, so a fraction would not survive a save
// and a load.
void addWhole(xmlNode* entry, const char* name, float value) {
    addXmlChild(entry, name, formatFloat(value, 0));
}

// The children of one "emitter" entry, always all of them, in the file's order.
void writeEmitter(xmlNode* entry, const TEmitterSettings& e) {
    // `autoStart` and `doNotSave` have no child here. A preset that is read back takes them from
    // `getDefault`, so it comes back with 1 and 0.
    addInt(entry, "LockArc", e.lockArc);
    addInt(entry, "Explosion", e.explosion);
    addInt(entry, "ParentAngle", e.parentAngle);
    addInt(entry, "LockXPosition", e.lockXPosition);
    addInt(entry, "LockYPosition", e.lockYPosition);
    addInt(entry, "LockAngle", e.lockAngle);
    addInt(entry, "Tween", e.tweenType);
    addInt(entry, "Ease", e.tweenEaseType);
    addInt(entry, "Function", e.tweenFunctionType);
    addWhole(entry, "lifeTime", e.lifeTime);
    addWhole(entry, "LifeTimeVariance", e.lifeTimeVariance);
    addWhole(entry, "Quantity", e.quantity);
    addWhole(entry, "QuantityVariance", e.quantityVariance);
    addInt(entry, "Cycle", e.cycle);
    // The random spread of a channel lives beside its `TPSEV`, not in it, so it is passed
    // separately. `loadPSEVAndRandomFromNode` hands it back as its return value.
    savePSEVToNode(addXmlChild(entry, "X"), &e.X, e.XRandom, 1);
    savePSEVToNode(addXmlChild(entry, "Y"), &e.Y, e.YRandom, 1);
    savePSEVToNode(addXmlChild(entry, "Angle"), &e.angle, e.angleRandom, 1);
    // The preset has no random field for the arc, so 0 goes into the shared format and the reader
    // loads the channel alone.
    savePSEVToNode(addXmlChild(entry, "Arc"), &e.Arc, 0.0f, 1);
}

// One child of an "emitter" entry read into the preset; other names are ignored.
void readEmitterChild(const xmlNode* child, TEmitterSettings& e) {
    // Lowering the name lets "LockArc" and "lifeTime" match whatever their case in the file; the
    // names compared below must therefore be lower case.
    const std::string name = lowerAscii(xmlName(child));
    // Each row ties a child name to a member of the preset, so a new integer field needs only a
    // row here and a line in `writeEmitter`.
    static const struct {
        const char* name;
        int TEmitterSettings::*field;
    } integers[] = {{"lockarc", &TEmitterSettings::lockArc},
                    {"explosion", &TEmitterSettings::explosion},
                    {"parentangle", &TEmitterSettings::parentAngle},
                    {"lockxposition", &TEmitterSettings::lockXPosition},
                    {"lockyposition", &TEmitterSettings::lockYPosition},
                    {"lockangle", &TEmitterSettings::lockAngle},
                    {"tween", &TEmitterSettings::tweenType},
                    {"ease", &TEmitterSettings::tweenEaseType},
                    {"function", &TEmitterSettings::tweenFunctionType},
                    {"cycle", &TEmitterSettings::cycle}};
    for (const auto& i : integers) {
        if (name == i.name) {
            e.*i.field = platform::textToInt(xmlText(child));
            return;
        }
    }
    // Durations and quantities are whole numbers: "1500.7" reads as 1500.
    static const struct {
        const char* name;
        float TEmitterSettings::*field;
    } wholes[] = {{"lifetime", &TEmitterSettings::lifeTime},
                  {"lifetimevariance", &TEmitterSettings::lifeTimeVariance},
                  {"quantity", &TEmitterSettings::quantity},
                  {"quantityvariance", &TEmitterSettings::quantityVariance}};
    for (const auto& w : wholes) {
        if (name == w.name) {
            e.*w.field = static_cast<float>(platform::textToInt(xmlText(child)));
            return;
        }
    }
    // Channels are filled in place in the preset, while the returned spread is stored next to
    // them.
    if (name == "x")
        e.XRandom = loadPSEVAndRandomFromNode(child, &e.X);
    else if (name == "y")
        e.YRandom = loadPSEVAndRandomFromNode(child, &e.Y);
    else if (name == "angle")
        e.angleRandom = loadPSEVAndRandomFromNode(child, &e.angle);
    else if (name == "arc")
        loadPSEVFromNode(child, &e.Arc);
}

} // namespace

TEmitterEditor& TEmitterEditor::getInstance() {
    return *GetInstance();
}

// A preset that is found shares ownership with the catalogue, so a change to it changes the entry.
// The fallback is a fresh object per call, and changes to it reach no entry.
std::shared_ptr<TEmitterSettings> TEmitterEditor::FindEmitterSettingsFromName(std::string_view name) {
    if (std::shared_ptr<void> found = getInstance().FindObjectFromName(name))
        return std::static_pointer_cast<TEmitterSettings>(found);
    return TEmitterSettings::getDefault();
}

int TEmitterEditor::renameEmitterSettings(TEmitterSettings& preset, const std::string& name) {
    // An entry without a name would neither be listed nor read back from the particles file.
    if (name.empty()) return 0;
    // The entry is renamed first because this step can refuse. The preset's own name changes only
    // after it succeeds, which keeps the two names equal.
    if (!getInstance().setNameFromObject(&preset, name)) return 0;
    preset.name = name;
    return 1;
}

void TEmitterEditor::LoadEmitter(const xmlNode* element) {
    if (!element) return;
    const std::string name = attributeText(element, "Name");
    if (name.empty()) return;
    // Children absent from the element keep their default: an entry with only a "Quantity" of 25
    // still gets `lifeTime` 1000 and the loop tween.
    std::shared_ptr<TEmitterSettings> preset = TEmitterSettings::getDefault();
    preset->name = name;
    for (const xmlNode* child = element->children; child; child = child->next)
        if (isXmlElement(child)) readEmitterChild(child, *preset);
    logObjectCreation(name);
    // The flag 0 matches the `doNotSave` 0 of the new preset, so the entry counts as a level
    // preset and is saved again.
    getInstance().addNewNamedObject(preset, name, 0);
}

int TEmitterEditor::SaveAllToXML(xmlNode* parent) {
    TEmitterEditor& editor = getInstance();
    if (!parent || !editor.List) return 0;
    int written = 0;
    for (const TListObj& entry : *editor.List) {
        if (!entry.obj) continue;
        const auto& preset = *static_cast<const TEmitterSettings*>(entry.obj.get());
        // Built-in presets are registered at start-up, so writing them would make every level
        // carry its own copies.
        if (preset.doNotSave != 0) continue;
        xmlNode* element = addXmlChild(parent, "emitter");
        // A listed entry always has a name; the preset's own is written when it has one.
        setXmlAttribute(element, "Name", preset.name.empty() ? entry.name : preset.name);
        writeEmitter(element, preset);
        written = 1;
    }
    return written;
}
