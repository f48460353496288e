#pragma once
// TLevelBox: a box in a hub level standing for another level folder. It shows whether that level
// is open or locked and opens it when a player touches it (or holds the first action button
// against it) or a trigger button fires: at once with the level's own parameters, or through
// the menu's level sub menu. Players coming back from that level can be placed beside it.

#include "entities/b2_object.hpp"
#include "entities/entity_list.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/polygon_def.hpp"

#include <memory>

class TTween;

/// The level box (element "LevelBox", object kind 41).
class TLevelBox : public TB2Object {
  public:
    T_Skin levelNumberSkin;
    T_Skin levelBoxOnSkin;
    T_Skin levelBoxOffSkin;
    T_Skin levelCadenaSkin;
    T_String levelName;               ///< the level folder below the maps folder
    T_Float waveHeight;               ///< pixels of the idle swing
    T_Float waveDuration;             ///< ms of one swing
    T_Int loadDefaultLevelParameters; ///< 1: opening loads at once with the level's settings
    T_Int startingPoint;              ///< 1: players coming back from the level start beside it
    T_Int openOnTouch;                ///< 1: a touch opens it; 0: the first action button too
    T_Audio openSubMenuAudio;
    T_Audio levelValidationAudio;
    T_Audio levelInvalidationAudio;
    PolygonDef shapeDef;
    b2Fixture* shape = nullptr;
    std::shared_ptr<TTween> wavyTween;
    int levelUnlock = 1;        ///< 1 while the box's level may be played
    int isTriggering = 0;       ///< opened and not reset since
    int isTouchedByPlayers = 0; ///< a player touched it during this step's contact delivery

    TLevelBox();
    ~TLevelBox() override;

    /// The creation contract: from `element`, or at `position` (pixels). Null when refused.
    static std::shared_ptr<TLevelBox> Create(xmlNode* element, const b2Vec2* position);
    /// Every level box of the loaded level; the last opened one first.
    static EntityList<TLevelBox>& levelBoxList();

    int Init() override;
    void Remove() override;
    void Update() override;
    b2Fixture* GetShape() override { return shape; }
    void cullingBatch() override;
    void drawBefore() override;
    void draw() override;
    void inspectObject() override;
    /// Opens the box once for a player's touch (state 0, or 1 with the first action button).
    int ProcessContactPoint(const ContactPoint& point) override;
    /// A trigger button: opens the box's level once until `unTrigger`.
    int trigger() override;
    int unTrigger() override;

    /// Loads the box's level with a fade when it may be played (validation sound, returns 1);
    /// otherwise the invalidation sound and 0. Nothing while a level load is pending.
    int loadDefinedLevel();
    /// Opens the level: at once with the level's parameters, or through the menu's sub menu.
    void popupSubMenu();
    /// Places returning players beside the box (`startingPoint` 1 and the level just left is
    /// the box's level).
    void movePlayer();
    /// Where player `number` stands beside the box when coming back from its level, metres:
    /// 80 pixels left of the box plus 32 per number, 8 pixels above its position.
    b2Vec2 besidePosition(int number) const;

    /// Every box whose level may now be played turns on.
    static void updateAllLevelBoxStatus();
    /// The first box of the level just left with `startingPoint` set, or null.
    static TLevelBox* searchAllLevelBox();

  private:
    /// Opens once: sets `isTriggering` and runs `popupSubMenu`, or clears it again once the
    /// box's sounds have ended.
    void openOnce();
};
