#pragma once
// TLevelSettings: a level's progression data as an entity: the level that winning this one
// unlocks, where the win box's next and home buttons lead, whether this level starts locked,
// and two camera options. It has a small body only so the level editor can place and pick it.

#include "entities/b2_object.hpp"
#include "entities/entity_list.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/circle_def.hpp"

#include <memory>
#include <optional>
#include <string>

/// The level settings entity (element "LevelSettings", object kind 40).
class TLevelSettings : public TB2Object {
  public:
    T_Skin levelSettingsSkin;
    T_String unlockLevel; ///< recorded in the save game when this level is won
    T_String nextLevel;   ///< the win box's next-level button
    T_Int nextLevelDefaultLevelParameters;
    T_String homeLevel; ///< the win box's home button
    T_Int homeLevelDefaultLevelParameters;
    T_Int lockThisLevel;      ///< 1: locked until the save game records it
    T_Int splitScreen;        ///< 0: no split-screen cameras in this level
    T_Int golfBallCameraMode; ///< 0: no inset ball camera in this level
    CircleDef shapeDef;
    b2Fixture* shape = nullptr;

    TLevelSettings();
    ~TLevelSettings() override;

    /// The creation contract: from `element`, or at `position` (pixels). Null when refused.
    static std::shared_ptr<TLevelSettings> Create(xmlNode* element, const b2Vec2* position);
    /// Every settings entity of the loaded level, in creation order.
    static EntityList<TLevelSettings>& levelSettingsList();

    int Init() override;
    void Remove() override;
    void Update() override {}
    void draw() override {}
    b2Fixture* GetShape() override { return shape; }
    /// Only while the level editor is active: into the "after" list when in view.
    void cullingBatch() override;
    void drawAfter() override;
    void inspectObject() override;

    /// Records `unlockLevel` in the save game (nothing for an empty name, a name that is no
    /// level folder inside the maps folder, or a level already recorded).
    void unlockMap();

    // Type functions.

    /// The progression rule, run by the win box for a winner: unless the level parameters were
    /// changed from the level's settings file, every settings entity records its unlocked level;
    /// then every level box refreshes its look. Returns the number of levels newly recorded.
    static int unlockAllMap();
    /// 1 when the menu's level parameters differ, value by value, from the running level's
    /// settings file (its defaults when the file is missing); 0 when they are the same or the
    /// running level has no folder.
    static int isLevelSettingsBeenChanged();
    /// 1 when some settings entity names a next (home) level that may be played.
    static int isNextLevelAvailable();
    static int isHomeLevelAvailable();
    /// Starts the load of each named next level whose folder exists (its lock is not asked).
    static void loadNextLevel();
    /// Starts the load of each named home level that may be played.
    static void loadHomeLevel();

    /// The folder of level `name` inside the maps folder when it exists; nothing for an empty
    /// name, a name that leaves the maps folder or a missing folder.
    static std::optional<std::string> existingLevelFolder(const std::string& name);
};
