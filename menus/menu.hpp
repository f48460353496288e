#pragma once
// TMenu: the game's front end. One menu window over the running level with three panels chosen
// by radio buttons (players and controllers, configuration, level selection), the about panel
// and the level sub menu that level boxes open. Its root "menu.layout" is the GUI sheet, the
// parent of every window of the interface. The panels keep the plain state gameplay reads
// (level parameters, team table, player names, controls, configuration) in step with their
// widgets. Fades run on two tweens that call the menu's instance methods by name.

#include "entities/level_parameters.hpp"
#include "entities/team_table.hpp"
#include "shell/core/singleton.hpp"

#include <string>
#include <vector>

namespace CEGUI {
class EventArgs;
class String;
class Window;
} // namespace CEGUI

/// One event subscription of the menu: window name and CEGUI event name.
struct MenuEventBinding {
    std::string window;
    std::string event;
};

/// The menu singleton; type-level state, instance methods for the calls by name of its tweens.
class TMenu : public TSingleton<TMenu> {
  public:
    /// Product name and version shown in the about panel.
    static constexpr const char* kProductVersion = "Kelvoran 0.7.450";
    /// Base name of the thumbnail files and of the image set that shows the current one.
    static constexpr const char* defaultThumbnail = "thumbnail";
    /// The game's web site (a setting: the address where the game is published); the about
    /// panel's links open it and two pages below it.
    static constexpr const char* kWebSite = "https://kelvoran.example/";

    /// Registers the instance and the methods tweens call by name; makes the two tweens.
    TMenu();
    /// Removes both tweens and forgets the sheet and the menu windows.
    ~TMenu();

    /// The instance, created on first use.
    static TMenu* Create();

    /// Start-up, first of the managers, without log lines: loads "menu.layout" (its root
    /// becomes the GUI sheet, cursor "AquaLook/MouseTarget") and "subMenu.layout", sets what
    /// gameplay reads of the panels (the players' default names, the level parameters' defaults,
    /// the master volume setting) and subscribes the events of `eventBindings` whose windows
    /// exist. Without "menu.layout" an empty sheet stands in. Nothing without a GUI.
    static void Init();
    /// The player, configuration and level panels and "about.layout", built on the first call
    /// (opening the menu, a page or the sub menu, or the about panel builds them): each shows
    /// the state in force (names, configuration, level parameters, volume), in the language in
    /// force, and the rest of `eventBindings` is subscribed. A missing panel layout is reported
    /// and its windows are left out.
    static void buildPages();
    /// Whether `buildPages` has run.
    static bool arePagesBuilt();
    /// The menu's subscriptions, in the order Init makes them (for the GUI tests).
    static const std::vector<MenuEventBinding>& eventBindings();

    /// The GUI sheet (null before Init or without a GUI).
    static CEGUI::Window* sheet();
    /// Whether the sub menu is shown.
    static bool isSubMenuVisible();
    /// Whether "menuWnd" is shown.
    static bool isMenuVisible();
    /// The menu's master volume setting, the slider "sliderVolumeConfig" (0..1); while the
    /// slider does not exist, the master volume the configuration gave at start-up.
    static float masterVolumeSetting();

    // Menu window and panels.
    /// Fades the menu window in (500 ms), gives the level panel back from the sub menu, rebuilds
    /// the level list and shows the panel of the selected radio button.
    static void openMenuWnd();
    /// Fades the menu window out (500 ms); the closing click does not reach the game.
    static void closeMenuWnd();
    /// The three panels match their radio buttons at once.
    static void updateMenuSelection();
    /// The z-order of the win box and the menu: the menu window shows over the win box while it
    /// is shown, the win box stays over everything else. Run whenever either is shown or hidden.
    static void layerWinBoxUnderMenu();
    /// F5 to F7: selects the radio button of that name (which shows its panel).
    static void selectMenuPage(const std::string& radioButton);
    /// Escape: closes modal windows, then the sub menu, or the menu window; else opens it.
    static void switchMenu();
    /// Takes every modal window of the game out of the modal state.
    static void closeModalWindow();
    /// Fades the level sub menu in (250 ms), borrowing the level panel.
    static void openSubMenuWnd();
    /// Fades the level sub menu out (250 ms).
    static void closeSubMenuWnd();

    // Called by name by the menu's tweens.
    /// Applies the menu tween's value: kind 0 alpha of "menuWnd", 1 configuration panel, 2
    /// player panel, 3 level panel, 4 height of the about panel in pixels.
    void transitionMenuWnd(int kind);
    /// End of the opening fade: "menuWnd" shown, active, opaque; panels as their buttons.
    void activeMenuWnd();
    /// End of the closing fade: "menuWnd" and "controllerSelectionWnd" hidden and inactive.
    void deactivateMenuWnd();
    /// Applies the sub menu tween's value to the sub menu's alpha.
    void transitionSubMenuWnd();
    /// End of the sub menu's opening fade: shown, active, opaque, modal.
    void activeSubMenuWnd();
    /// End state of the sub menu's closing fade: hidden, deactivated, alpha 0, not modal.
    void deactivateSubMenuWnd();
    /// End of the about panel's opening: full height, shown, active, modal, on top.
    void activateAboutPanel();
    /// End of the about panel's closing: hidden, not modal, not on top, inactive.
    void deactivateAboutPanel();

    // Level selection and level parameters.
    /// Rebuilds the level list from maps/ and scrolls to the running level.
    static void setupLevelList();
    /// Check boxes and time mode to their defaults.
    static void setupLevelParameters();
    /// Refills the ball-type (0-6) and game-type (0-2) lists with the localised names and
    /// selects item 0 of each.
    static void renewFeaturesList();
    /// Shows a level: its thumbnail and whether it may be played; with flag 1 its
    /// "settings.xml" becomes the level parameters. An empty name takes the list's selection.
    static int loadLevelSettingsFromName(const std::string& name, int flag);
    /// Shows the image file at path in "imgPreviewLevelSelection"; the previous thumbnail is
    /// taken off the window before it goes. A missing or broken file leaves the preview empty.
    static void loadThumbnail(const std::string& path);
    /// Starts the selected level (or the first of the list) when it may be played.
    static void startSelectedLevel();
    /// Starts the level of the level box that opened the sub menu when it may be played.
    static void startSubLevel();
    /// Copies the selected game type into the level's game mode; at every level load.
    static void setGameType();
    /// The level parameters the widgets show.
    static LevelParameters widgetLevelParameters();
    /// Shows parameters in the widgets (events muted), applies the no-gravity switch to the
    /// level, and makes them the menu's level parameters. Combo items out of range select
    /// nothing.
    static void showLevelParameters(const LevelParameters& parameters);
    /// Shows or hides "labelUnlockingLevelMessage" when not already in that state.
    static void ShowUnlockingLevelMessage();
    static void HideUnlockingLevelMessage();

    // Players and controllers.
    /// Stores the four teams, normalised, and shows them.
    static void setTeamTable(const TeamTable& teams);
    /// Normalises the team table and refreshes the team images.
    static void checkTeamTable();
    /// Team images of the four players.
    static void updatePlayerSelection();
    /// Opens the controller window for player 0-3 (another value keeps the previous player).
    static void setupController(int player);
    /// The player the controller window edits (0-3).
    static int controllerPlayer();
    /// Shows the controller window's widgets for controller type (0 keyboard, 1-4 joystick,
    /// 5 keyboard and mouse).
    static void arrangeControllerWindow(int type);
    /// Stores a captured key for control slot 0-6 (up, down, left, right, btn0, btn1, btn2) of
    /// the controller player: a refused key shows "cancelKey" and stores nothing; otherwise
    /// the key is stored, shown on button and written to the configuration. True when stored.
    static bool storeCapturedKey(int slot, int code, const std::string& button);

    // Configuration and about panels.
    /// Fills the configuration panel from the configuration: the size that opened (first when
    /// it is not offered), then the offered sizes; full screen ticked only when it opened so.
    static void defaultConfigurationSetup();
    /// The window sizes the panel offers ("W x H", largest first): those that open as chosen,
    /// as windows, on a desktop of that size; all of them when the desktop is unknown (0).
    static std::vector<std::string> offeredResolutions(int desktopWidth, int desktopHeight);
    /// The change of the configuration widget of that name, then "Clic" and the configuration
    /// written to "config.xml".
    static void changeConfiguration(const std::string& windowName);
    /// Applies a new texture filtering at once: every skin loaded again, the level reloaded
    /// (from a working copy of the running level while the editor is active).
    static void instantFiltering();
    /// Opens or closes the about panel.
    static void switchAboutPanel();
    /// Opens https address in the desktop's browser when it lies on the game's web site.
    static bool launchAddress(const std::string& address);
};
