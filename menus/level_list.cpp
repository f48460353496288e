/*
 * Scans the maps folder and builds one entry for each level folder, with its colours and flags.
 * The folder is opened with an error code, so an absent one gives an empty list instead of an
 * exception.
 */
#include "menus/level_list.hpp"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char* kTitleLevel = "Kelvoran";

void colour(LevelListEntry& entry, ListColour text, ListColour selection) {
    entry.coloured = true;
    entry.text = text;
    entry.selection = selection;
}

} // namespace

int isCampaignFolder(const std::string& mapsFolder, const std::string& name) {
    // An empty name would make the path the maps folder itself, which would count as a campaign as
    // soon as it holds one level folder.
    if (name.empty()) return 0;
    std::error_code ec;
    const fs::path folder = fs::path(mapsFolder) / name;
    if (!fs::is_directory(folder, ec)) return 0;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_directory(ec)) return 1;
    return 0;
}

std::vector<LevelListEntry> listLevels(const std::string& mapsFolder, const std::string& currentLevel,
                                       bool (*isPlayable)(const std::string& name)) {
    std::vector<LevelListEntry> levels;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(mapsFolder, ec)) {
        const std::string name = item.path().filename().string();
        if (name == kTitleLevel || !item.is_directory(ec)) continue;
        if (!fs::is_regular_file(item.path() / "entities.xml", ec)) continue;
        LevelListEntry entry;
        entry.name = name;
        // The colour calls overwrite each other, so their order sets the priority: a campaign
        // folder named "Multiplayer Cup" turns green, then orange, and ends red if it may not be
        // played.
        if (isCampaignFolder(mapsFolder, name)) colour(entry, {0, 0.6f, 0, 1}, {0.5f, 1, 0.5f, 1});
        if (name.find("Multiplayer") != std::string::npos)
            colour(entry, {0.85f, 0.3f, 0, 1}, {1, 0.75f, 0.5f, 1});
        if (name == "Level Editor" || name == "AI Test" || name == "Labotory")
            colour(entry, {0.6f, 0, 0.6f, 1}, {1, 0.5f, 1, 1});
        entry.playable = isPlayable ? isPlayable(name) : true;
        if (!entry.playable) colour(entry, {0.6f, 0, 0, 1}, {1, 0.5f, 0.5f, 1});
        entry.selected = name == currentLevel;
        levels.push_back(std::move(entry));
    }
    return levels;
}
