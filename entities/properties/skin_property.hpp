#pragma once
// T_Skin: an entity's reference to a skin of the skin catalogue, with its frame animation. It is
// stored as a child element holding the skin name, written when the name differs from the
// default. The property keeps the name it was given even while the catalogue cannot resolve it
// (a skin file that failed to load, a skin not yet registered), so saving a level loses nothing.

#include "entities/properties/toi.hpp"

#include <memory>
#include <string>
#include <vector>

class TSkin;
class TTween;

/// Skin property wrapper. Every one is listed in `skinPropertyList` from creation to `Remove`.
class T_Skin : public TOI {
  public:
    std::shared_ptr<TSkin> skin;            ///< the catalogue skin drawn; may be null
    std::string defaultSkinName;            ///< default name
    std::string inspectorTitle;             ///< row title, with "[S] "
    std::string nodeName;                   ///< child element name
    std::shared_ptr<TTween> animationTween; ///< the frame animation; null until armed
    int currentFrame = 0;                   ///< frame to draw, written by the animation by name

    /// `defaultSkinName` := `skinName` and the skin of that name; an empty title takes the
    /// localised "skin"; the title gets "[S] "; the property joins `skinPropertyList`.
    T_Skin(TB2Object* owner, const std::string& skinName, std::string node, const std::string& title = {});
    ~T_Skin() override;

    /// Re-defaults to `skinName` (the skin of that name); a non-empty title replaces the title.
    T_Skin& Init(const std::string& skinName, const std::string& title = {});

    /// The skin; when none, the catalogue skin "Default" is looked up, kept and returned.
    std::shared_ptr<TSkin> Get();
    /// Takes the skin named `skinName`, or, when the catalogue lacks it, the default-named one
    /// (may be none); the given name is kept for saving either way.
    void Set(const std::string& skinName);
    /// `Set`.
    void setInspectorValor(const std::string& text);
    /// The name saved and shown: the resolved skin's own name when the given name found it,
    /// otherwise the name given.
    std::string skinName() const;

    /// Frame animation over the skin's frames (times in ms): replaces the previous animation;
    /// first = last shows that frame without animating; a skin with one frame or none is not
    /// animated; a first of -1 means 0, a last of -1 the frame count (replaced before the
    /// comparison, so (-1, -1) animates the whole skin). The tween writes
    /// `currentFrame` by name.
    void setAnimationTween(int durationMs, int firstFrame, int lastFrame, int tweenType, int ease,
                           int function, int autoStart, int delayMs);
    /// `currentFrame` clamped to 0 .. frames − 1 (0 without frames); stored and returned.
    int getCurrentFrame();

    /// Element named `nodeName` (any case): `Set` with its text.
    void loadFromXml(xmlNode* element) override;
    /// A child `nodeName` with the skin name when it differs from `defaultSkinName`.
    void saveToXML(xmlNode* entityElement) const override;
    /// One row "setInspectorValor": title, skin name.
    std::vector<InspectorRow> inspectorRows() const override;
    /// Skin, parent and texts dropped, animation removed, frame 0; leaves `skinPropertyList`.
    /// The catalogue skin itself is left alone: other entities may still draw it.
    void Remove() override;

    /// Every skin property, in creation order.
    static const std::vector<T_Skin*>& skinPropertyList();
    /// Level loading, before a level is built: clears each level skin (not built-in) that a
    /// listed property references, then `Remove`s every listed property.
    static void deleteAllT_Skin();
    /// After the skin editor changed `changed`: every listed property that has an owner, uses
    /// that skin and whose owner is selectable makes its owner run `Init` again and refreshes
    /// the level editor's inspector for it.
    static void resetSkin(const TSkin* changed);

  private:
    void resolve(const std::string& name);
    void leaveList();

    std::string m_name;              // the name given last
    bool m_resolvedFromName = false; // `skin` was found under `m_name`
    bool m_listed = false;
};
