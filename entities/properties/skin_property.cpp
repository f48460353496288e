/*
 * Resolves a skin name to a shared skin, falls back to a default, and animates the frame shown
 * through a tween. Live properties are kept in one shared list: the constructor enters them, and
 * `Remove` or the destructor takes them out. `deleteAllT_Skin` and `resetSkin` walk that list to
 * reach the properties using a skin.
 */
#include "entities/properties/skin_property.hpp"

#include "entities/b2_object.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/properties/property_reflection.hpp"
#include "entities/properties/property_registry.hpp"
#include "entities/assets/skin_catalogue_link.hpp"
#include "entities/tweens/tween.hpp"
#include "shell/files/xml_tools.hpp"

#include <algorithm>

namespace {

PropertyRegistry<T_Skin>& listed() {
    static PropertyRegistry<T_Skin> list;
    return list;
}

std::shared_ptr<TSkin> findSkin(const std::string& name) {
    const SkinCatalogueLink& link = skinCatalogueLink();
    return link.find ? link.find(name) : nullptr;
}

// A missing skin or a missing count function gives 0.
int frameCountOf(const std::shared_ptr<TSkin>& skin) {
    const SkinCatalogueLink& link = skinCatalogueLink();
    return skin && link.frameCount ? link.frameCount(*skin) : 0;
}

} // namespace

T_Skin::T_Skin(TB2Object* owner, const std::string& skinName, std::string node, const std::string& title)
    : TOI(owner), defaultSkinName(skinName),
      inspectorTitle("[S] " + (title.empty() ? localisedText("skin") : title)), nodeName(std::move(node)) {
    resolve(skinName);
    listed().add(this);
    m_listed = true;
}

T_Skin::~T_Skin() {
    // The tween refers to this object to write `currentFrame`, so it is removed before the object
    // goes.
    if (animationTween) animationTween->Remove();
    leaveList();
}

T_Skin& T_Skin::Init(const std::string& skinName, const std::string& title) {
    defaultSkinName = skinName;
    if (!title.empty()) inspectorTitle = "[S] " + title;
    resolve(skinName);
    return *this;
}

// The flag is taken before the fallback. If "Lava" is missing and the default is "Stone", the
// stone skin is held while `skinName` still reports "Lava", which is what gets saved.
// `defaultSkinName` must therefore be current before this is called.
void T_Skin::resolve(const std::string& name) {
    m_name = name;
    skin = findSkin(name);
    m_resolvedFromName = skin != nullptr;
    if (!skin) skin = findSkin(defaultSkinName);
}

std::shared_ptr<TSkin> T_Skin::Get() {
    if (!skin) skin = findSkin("Default");
    return skin;
}

void T_Skin::Set(const std::string& name) {
    resolve(name);
}

void T_Skin::setInspectorValor(const std::string& text) {
    Set(text);
}

std::string T_Skin::skinName() const {
    const SkinCatalogueLink& link = skinCatalogueLink();
    if (skin && m_resolvedFromName && link.nameOf) return link.nameOf(*skin);
    return m_name;
}

void T_Skin::setAnimationTween(int durationMs, int firstFrame, int lastFrame, int tweenType, int ease,
                               int function, int autoStart, int delayMs) {
    // The tween finds "currentFrame" by name, so the type has to be registered first.
    registerPropertyTypes();
    if (animationTween) animationTween->Remove();
    animationTween = TTween::New();
    const int frames = frameCountOf(Get());
    // -1 stands for the skin's whole range, so (-1, -1) animates every frame rather than
    // showing one.
    if (firstFrame == -1) firstFrame = 0;
    // The end is the frame count, not the last index: four frames give a range of 0 to 4, and
    // `getCurrentFrame` brings a 4 back to 3.
    if (lastFrame == -1) lastFrame = frames;
    if (firstFrame == lastFrame) {
        currentFrame = firstFrame;
        return;
    }
    // A single-frame skin asked for its whole range gets 0 to 1 and stops here, with
    // `currentFrame` untouched.
    if (frames <= 1) return;
    animationTween->Initialize(platform::ObjectRef(this), {"currentFrame"}, static_cast<float>(firstFrame),
                               static_cast<float>(lastFrame), durationMs, tweenType, ease, function,
                               autoStart, delayMs);
}

int T_Skin::getCurrentFrame() {
    const int frames = frameCountOf(Get());
    // The inner `max` keeps the upper bound at 0 when there are no frames; `std::clamp` is
    // undefined if its upper bound lies below the lower one.
    currentFrame = std::clamp(currentFrame, 0, std::max(frames - 1, 0));
    return currentFrame;
}

void T_Skin::loadFromXml(xmlNode* element) {
    if (xmlNameIs(element, nodeName)) Set(xmlText(element));
}

void T_Skin::saveToXML(xmlNode* entityElement) const {
    const std::string name = skinName();
    if (name != defaultSkinName) addXmlChild(entityElement, nodeName, name);
}

std::vector<InspectorRow> T_Skin::inspectorRows() const {
    return {{"setInspectorValor", inspectorTitle, skinName()}};
}

void T_Skin::Remove() {
    skin.reset();
    TOI::Remove();
    m_name.clear();
    m_resolvedFromName = false;
    defaultSkinName.clear();
    inspectorTitle.clear();
    nodeName.clear();
    if (animationTween) animationTween->Remove();
    animationTween.reset();
    currentFrame = 0;
    leaveList();
}

void T_Skin::leaveList() {
    // Lets the destructor run after `Remove` without touching the list a second time.
    if (!m_listed) return;
    listed().remove(this);
    m_listed = false;
}

const std::vector<T_Skin*>& T_Skin::skinPropertyList() {
    return listed().items();
}

void T_Skin::deleteAllT_Skin() {
    const SkinCatalogueLink& link = skinCatalogueLink();
    std::vector<TSkin*> cleared;
    // Walks a copy, because each `Remove` takes its property out of the list.
    for (T_Skin* property : std::vector<T_Skin*>(listed().items())) {
        TSkin* used = property->skin.get();
        const bool levelSkin = used && link.isBuiltIn && !link.isBuiltIn(*used);
        // Several properties can share one skin; the pointers already handled keep it from being
        // cleared twice. Clearing comes before `Remove`, which gives up this property's hold on
        // the skin.
        if (levelSkin && link.clear && std::find(cleared.begin(), cleared.end(), used) == cleared.end()) {
            link.clear(*used);
            cleared.push_back(used);
        }
        property->Remove();
    }
}

void T_Skin::resetSkin(const TSkin* changed) {
    for (T_Skin* property : std::vector<T_Skin*>(listed().items())) {
        TB2Object* owner = property->GetParent();
        // Skins are matched by identity, not by name. An owner with two properties on the changed
        // skin is initialised once for each.
        if (!owner || property->skin.get() != changed || owner->unSelectable == 1) continue;
        owner->Init();
        if (entityContext().refreshInspector) entityContext().refreshInspector(*owner);
    }
}
