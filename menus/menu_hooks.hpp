#pragma once
// What the menus ask of the parts of the game above them (the loader, the level editor, the
// debug panel, level boxes, the level's emitters). The application connects the entries at
// start-up; an entry left empty does nothing (an action) or answers nothing (a query), so the
// menus run on their own and in tests.

#include <functional>
#include <optional>
#include <string>

/// The level a level box offers through the sub menu.
struct SubMenuLevel {
    std::string levelName;                  ///< the box's level, as a maps/ folder name
    std::function<void()> playValidation;   ///< the box's validation sound
    std::function<void()> playInvalidation; ///< the box's invalidation sound
};

/// The table of hooks the menus call. Fill the entries of your part in `menuHooks()`.
struct MenuHooks {
    /// TLoader.fadeOutLevel: the fade that leaves the running level for another.
    std::function<void(const std::string& levelName)> fadeOutLevel;
    /// TLoader.fadeOutExit: the 1500 ms fade that ends the program.
    std::function<void()> fadeOutExit;
    /// TLoader.loadLevel: loads a level at once (no fade), closing the menu window.
    std::function<void(const std::string& levelName)> loadLevelNow;
    /// TLoader.transition (1 covers the screen with the loading screen, 0 uncovers it).
    std::function<void(int full)> loaderTransition;
    /// Activates (true) or deactivates (false) the debug panel's and the level editor's windows.
    std::function<void(bool active)> setToolWindowsActive;
    /// Takes the file requester's window out of the modal state and hides it.
    std::function<void()> closeFileRequester;
    /// The level box that opened the sub menu (the first of the level-box list); nothing when
    /// there is no level box.
    std::function<std::optional<SubMenuLevel>()> subMenuLevel;
    /// TAudioEmitter.playAllLevelMusic: restarts the level's music emitters.
    std::function<void()> playAllLevelMusic;
    /// TXMLManager.saveConfiguration: writes the configuration file (kept by the application).
    std::function<void(const std::string& path)> saveConfiguration;
};

/// The program's one menu hook table.
MenuHooks& menuHooks();
