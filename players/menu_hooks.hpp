#pragma once
// What players, level settings and level boxes ask of the parts above them: the HUD's stroke
// pads, the loader's fades and the menu's level sub menu. Start-up connects the entries; an
// empty entry does nothing (an action) or answers false (a query), so the entities run on their
// own and in tests.

#include <functional>
#include <string>

/// The hooks of the players and the progression entities.
struct PlayerMenuHooks {
    /// TUIManager.refreshParGUI (player number 1-4, stroke count): the player's pad text and
    /// the par rules that may end the game.
    std::function<void(int player, int strokes)> refreshParGUI;
    /// TLoader.loadParametricLevel (level name, flag): with flag 1 the level's settings file
    /// first becomes the menu's level parameters; then the fade towards the level starts.
    std::function<void(const std::string& levelName, int flag)> loadParametricLevel;
    /// True while a fade towards a level is running and that level has not loaded yet.
    std::function<bool()> loadPending;
    /// Opens the menu's level sub menu for `levelName`: the selection label shows its last
    /// "/"-separated part, the menu selects the level (TMenu.loadLevelSettingsFromName, flag 1)
    /// and opens the sub menu window (TMenu.openSubMenuWnd).
    std::function<void(const std::string& levelName)> openLevelSubMenu;
    /// TMenu.closeSubMenuWnd.
    std::function<void()> closeSubMenu;
    /// The menu's sub menu window is visible.
    std::function<bool()> subMenuVisible;
};

/// The program's one table of these hooks.
PlayerMenuHooks& playerMenuHooks();
