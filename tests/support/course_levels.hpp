#pragma once
// The course as a folder: its levels found in the maps folder (the hub, then every sub-folder
// holding an entities file, by name), and a level started as the menu starts it (its own
// settings file as the level parameters, the first `players` golfers in the table of teams).
// Shared by the course's tests and its benchmark.

#include "entities/level_parameters.hpp"
#include "entities/level_settings_file.hpp"
#include "entities/team_table.hpp"
#include "shell/level/level.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace course {

/// The course's folder below "maps/": the hub level, its holes in sub-folders.
inline constexpr const char* kFolder = "Kelvoran Course";

/// The holes of the course in `maps`, by folder name ("Kelvoran Course/<sub-folder>").
inline std::vector<std::string> holes(const std::filesystem::path& maps) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::error_code ec;
    const fs::path hub = maps / kFolder;
    if (!fs::is_directory(hub, ec)) return found;
    for (const fs::directory_entry& entry : fs::directory_iterator(hub, ec))
        if (entry.is_directory() && fs::is_regular_file(entry.path() / "entities.xml"))
            found.push_back(std::string(kFolder) + "/" + entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

/// The hub (when it has an entities file), then every hole.
inline std::vector<std::string> levels(const std::filesystem::path& maps) {
    std::vector<std::string> names;
    if (std::filesystem::is_regular_file(maps / kFolder / "entities.xml")) names.push_back(kFolder);
    for (std::string& hole : holes(maps)) names.push_back(std::move(hole));
    return names;
}

/// Loads `name` with its own settings and `players` golfers (1 to 4); true when it loaded.
inline bool loadAsTheMenuDoes(const std::string& name, int players) {
    menuLevelParameters() = LevelParameters{};
    LevelSettingsFile::loadSettings("maps/" + name + "/settings.xml", 0);
    TeamTable teams{0, 0, 0, 0};
    for (int n = 0; n < std::clamp(players, 1, 4); ++n) teams[static_cast<std::size_t>(n)] = n + 1;
    setTeamTable(teams);
    return TLevel::Load(name, 0) == 1;
}

} // namespace course
