#pragma once
// The entries of the menu's level list: the level folders of maps/ with the colours that tell
// campaigns, multiplayer levels, test levels and locked levels apart.

#include <string>
#include <vector>

/// A colour as red, green, blue, alpha in 0..1.
struct ListColour {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const ListColour&) const = default;
};

/// One listed level.
struct LevelListEntry {
    std::string name;      ///< the folder name under maps/
    bool coloured = false; ///< false: the list's plain colours (colour kind 0)
    ListColour text;       ///< text colour when coloured
    ListColour selection;  ///< selection colour when coloured
    bool playable = true;  ///< the level may be played (not locked, or unlocked)
    bool selected = false; ///< the level now running
};

/// 1 when mapsFolder + "/" + name is a folder holding at least one folder (a campaign).
int isCampaignFolder(const std::string& mapsFolder, const std::string& name);

/// The level folders of mapsFolder in the folder listing's order: entries that are folders
/// holding "entities.xml", without the title level "Kelvoran". Colours by these rules, a later
/// one replacing an earlier one: campaign green, a name containing "Multiplayer" orange, the
/// test levels "Level Editor", "AI Test" and "Labotory" violet, a level that may not be played
/// red. `playable` is asked of isPlayable; the entry named currentLevel is selected.
std::vector<LevelListEntry> listLevels(const std::string& mapsFolder, const std::string& currentLevel,
                                       bool (*isPlayable)(const std::string& name));
