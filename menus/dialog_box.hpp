#pragma once
// TDialogBox: a message placed in a level. A bobbing icon in the world that, when a player
// touches it (or touches it holding the action button, clicks it, a trigger fires it or a timer
// runs out), opens the game's one speech bubble with a text in the current language and an
// optional picture. The bubble belongs to TDialogBoxManager; the box fills it with its own
// settings when it opens and is remembered as its owner.

#include "entities/b2_object.hpp"
#include "entities/entity_list.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "menus/dialog_bubble_user.hpp"
#include "shell/physics/polygon_def.hpp"

#include <cstdint>
#include <memory>
#include <string>

class TTween;

/// An area in pixels from the bubble's centre.
struct BubbleRect {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

/// Where text and picture go in a bubble.
struct BubbleLayout {
    bool showText = false;
    bool showPicture = false;
    BubbleRect text;
    BubbleRect picture;
};

/// In-level dialog box (`OType` 20, element "DialogBox").
class TDialogBox : public TB2Object, public DialogBubbleUser {
  public:
    /// Prefix of the GUI image sets made from dialog skins: they never take an interface name.
    static constexpr const char* IMAGESET_PREFIX = "DialogBox_";

    PolygonDef shapeDef;
    b2Fixture* shape = nullptr;
    T_Skin dialogBoxSkin;      ///< the world icon
    T_Skin dialogBoxPanelSkin; ///< the bubble background
    T_Skin imageSkin;          ///< the picture; "Default" for none
    T_Float dialogBoxPanelAlpha;
    T_String labelDialogBoxEN;
    T_String labelDialogBoxFR;
    T_String labelDialogBoxDE;
    T_String labelDialogBoxES;
    T_Float waveHeight;     ///< bobbing, screen pixels
    T_Float waveDuration;   ///< ms
    T_b2vec2 dialogBoxSize; ///< −1: the panel frame's
    T_b2vec2 dialogBoxPos;  ///< bubble centre on the screen; −1: centred
    T_Int openOnTouch;
    T_Int horzFormatting;
    T_Int vertFormatting;
    T_Int fontSize;
    T_Float marginSize;
    T_Int layoutStyle;
    T_Int autoPopupAtStart; ///< ms after the start; 0 off
    T_Audio openingAudio;
    T_Audio closingAudio;
    std::shared_ptr<TTween> wavyTween;
    std::shared_ptr<TTween> autoPopupAtStartTween;
    std::uint8_t isTriggering = 0; ///< open requests: 0 closed, 1 requested, 2 to close

    TDialogBox();
    ~TDialogBox() override;

    /// The creation contract: from `element`, or at `position` (level pixels).
    static std::shared_ptr<TDialogBox> Create(xmlNode* element, const b2Vec2* position = nullptr);
    /// Every live dialog box in creation order.
    static EntityList<TDialogBox>& dialogBoxList();
    /// Registers the type's fields and methods by name (tweens call them). Later calls do nothing.
    static void registerType();

    void Remove() override;
    void Update() override;
    int Init() override;
    void cullingBatch() override;
    void draw() override;
    void drawBefore() override { draw(); }
    int trigger() override;
    int unTrigger() override;
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    int ProcessContactPoint(const ContactPoint& point) override;

    /// Opens the bubble with this box's settings (one active player, no win box).
    int popupDialogBox();
    /// Shrinks and hides the bubble when this box owns it and its growth has ended.
    int popoutDialogBox() override;
    /// Fills the bubble's windows with this box's settings and takes the bubble.
    int setupDialogBox();
    /// Hides the bubble at once.
    int hideDialogBox();
    /// Sizes and places the bubble from the manager's size tweens.
    int placeDialogBox();

    /// The text for `locale`: the first non-empty of the language's order, trimmed.
    static std::string languageText(const std::string& locale, const std::string& en, const std::string& fr,
                                    const std::string& de, const std::string& es);
    /// The areas of text and picture in a bubble `w` × `h` with margin `margin`.
    static BubbleLayout layout(float w, float h, float margin, bool hasPicture, bool hasText, int style);
    /// The "Area" property text of a rectangle from the bubble's centre.
    static std::string areaText(const BubbleRect& rect);
    /// The image set name of a skin: the prefix and the skin name without spaces.
    static std::string imagesetName(const std::string& skinName);

  private:
    b2Vec2 bubbleSize();
    void requestOpen();
};

/// Lets a click on the level open a dialog box that does not open on touch (chained before the
/// click handling already connected).
void connectDialogBoxHooks();
