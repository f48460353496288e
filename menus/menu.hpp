#pragma once
// TMenu: the menu singleton. It owns the GUI sheet, the root window under which every window
// of the game's interface lives. The menu window, its panels and the about panel come with the
// menus themselves; until their layouts exist the sheet is an empty window.

#include "shell/core/singleton.hpp"

namespace CEGUI {
class Window;
}

/// The menu singleton; type-level state, instance methods only for calls by name.
class TMenu : public TSingleton<TMenu> {
public:
    TMenu() = default;
    /// Forgets the sheet and the menu windows.
    ~TMenu();

    /// The instance, created on first use.
    static TMenu* Create();

    /// Start-up, first of the managers, without log lines: loads "menu.layout" and makes its
    /// root the GUI sheet with the cursor "AquaLook/MouseTarget", hides "menuWnd"; without the
    /// layout an empty sheet stands in. Loads "subMenu.layout" hidden under the sheet when it
    /// exists. Nothing without a GUI.
    static void Init();

    /// The GUI sheet (null before Init or without a GUI).
    static CEGUI::Window* sheet();

    /// Whether the sub menu is shown.
    static bool isSubMenuVisible();

    /// The menu's master volume setting, the slider "sliderVolumeConfig" (0..1); 1.0 while the
    /// slider does not exist.
    static float masterVolumeSetting();

    /// End state of the menu's closing fade: hides and deactivates "menuWnd" at alpha 0, hides
    /// and deactivates "controllerSelectionWnd" and ends its modal state. Missing windows are
    /// skipped.
    void deactivateMenuWnd();
    /// End state of the sub menu's closing fade: hidden, deactivated, alpha 0, not modal.
    void deactivateSubMenuWnd();
};
