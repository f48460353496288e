#pragma once
// What playing the levels shipped in maps/ headless needs: the built-in files and skins (made
// once per test program), the entity factory filled from the game's table, and a copy of a
// shipped level folder with the built-in tile sheet in a test's program folder.

#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/entity_factory.hpp"
#include "entities/team_table.hpp"
#include "platform/embedded_files.hpp"
#include "players/player_hooks.hpp"
#include "shell/app/entity_types.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/level/level_hooks.hpp"
#include "support/builtin_assets.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace level_test {

/// The built-in files and skins (once) and every entity type in the factory.
inline void prepareShippedLevels() {
    prepareBuiltinAssets();
    registerEntityTypes(EntityFactory::instance());
}

/// Players as a match starts them: player 1 alone in the table of teams, no control held, no
/// analogue aim, the players' hooks connected, and every win the level reports (the winner's
/// number) appended to `winners` instead of opening the win box.
inline void prepareShippedLevelPlay(std::vector<int>& winners) {
    resetTeamTable();
    clearInputTables();
    analogAim.fill(kNoAnalogAim);
    connectPlayerHooks();
    levelHooks().showWinBox = [&winners](int winner) {
        winners.push_back(winner);
        return 1;
    };
}

/// Copies the shipped level folder `name` (the source's maps/) and the built-in tile sheet into
/// the maps folder of `programFolder`.
inline void copyShippedLevel(const std::filesystem::path& programFolder, const std::string& name) {
    namespace fs = std::filesystem;
    fs::copy(fs::path(KELVORAN_SOURCE_DIR) / "maps" / name, programFolder / "maps" / name,
             fs::copy_options::recursive);
    if (!fs::exists(programFolder / "maps" / "Kelvoran.png"))
        fs::copy_file(fs::path(KELVORAN_GAME_DIR) / "maps" / "Kelvoran.png", programFolder / "maps" / "Kelvoran.png");
}

} // namespace level_test
