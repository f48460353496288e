#pragma once
// What the input module asks of the rest of the game: the actions its hot keys trigger and
// the state it reads from the level, the menus, the editors, the debug panel and the GUI.
// Each part connects its own entries when it starts; an entry left empty does nothing (an
// action) or answers false, 0 or nothing (a query), so the input module runs on its own.

#include <functional>
#include <string>
#include <utility>
#include <vector>

/// The table of hooks TControl calls. Fill the entries of your part in `controlHooks()`.
struct ControlHooks {
    /// The GUI mouse cursor's current image.
    struct CursorImage {
        std::string imageset; ///< name of its image set, e.g. "AquaLook", "ToolBarLook"
        std::string name;     ///< name of the image inside the set, e.g. "MouseTarget"
    };

    /// What lies under a click on the level, as `triggerMouseSelection` needs it.
    struct ClickTarget {
        /// A level box, a dialog box, or anything else (or nothing).
        enum class Kind { None, LevelBox, DialogBox, Other };
        Kind kind = Kind::None;
        /// The box's `openOnTouch` property: not 0 means it opens on touch, not on a click.
        int openOnTouch = 0;
        /// Opens the box: `popupSubMenu` of a level box, `popupDialogBox` of a dialog box.
        std::function<void()> popup;
    };

    // Hot-key actions.
    std::function<void()> switchMenu;            ///< Escape: TMenu.switchMenu
    std::function<void()> switchPause;           ///< Pause: TLevel.switchPause
    std::function<void()> switchDebugger;        ///< quote: TDebugger.switchDebugger
    std::function<int()> respawnGolfBall;        ///< F1: TLevel.respawnGolfBall; 0 = no ball respawned
    std::function<void(int count)> switchPlayer; ///< F1 to F4: TLevel.switchPlayer (1 to 4)
    std::function<void()> switchEditor;          ///< F8: TLevelEditor.switchEditor
    std::function<void()> switchAboutPanel;      ///< F9: TMenu.switchAboutPanel
    std::function<void()> switchHelpPanel;       ///< F12: TLevelEditor.switchHelpPanel
    /// F5 to F7: selects the menu's page radio button of that name ("btnConfigMenu",
    /// "btnPlayerMenu", "btnLevelMenu").
    std::function<void(const std::string& radioButton)> selectMenuPage;
    std::function<void()> activeMenuWnd;     ///< F5 to F7: TMenu.activeMenuWnd
    std::function<void()> deactivateMenuWnd; ///< F5 to F7: TMenu.deactivateMenuWnd
    std::function<void()> openMenuWnd;       ///< F5 to F7: TMenu.openMenuWnd
    /// Zoom keys: TLevel.changeGlobalZoomFactor (+1 in, -1 out, 0 reset).
    std::function<void(float step)> changeGlobalZoomFactor;
    std::function<void()> reLoad;         ///< F10, from the main loop: TLevel.reLoad
    std::function<void()> saveScreenshot; ///< F11, from the main loop: numbered screenshot

    // State read by the hot keys and the input reading.
    std::function<bool()> levelEditorActive; ///< the level editor's active flag is 1
    std::function<bool()> debugPanelVisible; ///< the physics debug panel's window is visible
    std::function<bool()> menuWindowVisible; ///< the window "menuWnd" is visible
    /// One of "dialogBoxWnd", "menuWnd" or the sub-menu window is visible: the game does not
    /// read the mouse buttons then.
    std::function<bool()> mouseWindowsOpen;
    /// The GUI cursor's image at the pointer by the GUI's hit test there: the level's image
    /// over the level, the GUI's arrow ("AquaLook", "MouseArrow") over any GUI window.
    std::function<CursorImage()> cursorImage;
    std::function<bool()> physicsPaused;      ///< the level's physics settings are paused
    std::function<int()> activePlayerCount;   ///< players with a body (TPlayerType.activePlayer)
    std::function<bool()> noGravity;          ///< the menu's no-gravity level parameter is on

    // Clicks on the level.
    /// TDialogBoxManager.instantPopOut: hides the dialog bubble at once; true when one was open.
    std::function<bool()> instantPopOut;
    /// The mouse position in virtual pixels; unset, the window position is used.
    std::function<std::pair<float, float>()> virtualMouse;
    /// TLevel.selectScreenObject (x, y, 1): the entity under virtual pixel (x, y).
    std::function<ClickTarget(int x, int y)> selectScreenObject;
};

/// The program's one hook table, read by TControl on every call.
ControlHooks& controlHooks();

/// Names of the entries of the control hook table that nobody has connected, in table order.
std::vector<std::string> unconnectedControlHooks();

/// True while the menu window lies over the running level (also while it fades in and out);
/// false while `menuWindowVisible` is not connected.
bool menuWindowOpen();
