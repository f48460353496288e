#pragma once
// Helpers shared by the menu's source files: window look-ups that skip missing windows,
// combo box filling with checked indices, the interface sounds and the menu's module state.

#include "entities/tweens/tween.hpp"

#include <CEGUI/CEGUI.h>

#include <memory>
#include <string>
#include <vector>

namespace menu_detail {

/// The menu's module-level state.
struct MenuState {
    CEGUI::Window* sheet = nullptr;
    CEGUI::Window* subMenu = nullptr;
    CEGUI::Window* playerPanel = nullptr;
    CEGUI::Window* configPanel = nullptr;
    CEGUI::Window* levelPanel = nullptr;
    CEGUI::Window* aboutPanel = nullptr;
    std::shared_ptr<TTween> menuTween;
    std::shared_ptr<TTween> subMenuTween;
    int controllerPlayer = 0;
    /// The player, configuration, level and about panels exist (built on first need).
    bool pagesBuilt = false;
    /// Which of the menu's bindings are subscribed (those of the panels once they exist).
    std::vector<bool> subscribed;
    /// The master volume setting of the configuration, shown by the configuration panel's
    /// slider once it exists.
    float volumeSetting = 1.0f;
};
MenuState& state();

/// The window of that name, or null.
CEGUI::Window* window(const std::string& name);
/// The window of that name when it is a T, or null.
template <class T> T* widget(const std::string& name) {
    return dynamic_cast<T*>(window(name));
}

/// Whether the toggle button (check box or radio button) of that name is selected.
bool isSelected(const std::string& name);
/// Selects or deselects it; with mute, its change event does not fire.
void setSelected(const std::string& name, bool selected, bool mute = false);
/// Shows, hides, enables or disables the window of that name.
void setShownEnabled(const std::string& name, bool on);

/// Empties a combo box.
void clearCombo(CEGUI::Combobox* box);
/// Appends an item with that text and id.
void addComboItem(CEGUI::Combobox* box, const std::string& text, unsigned id);
/// Selects the item at index and shows its text; an index that is no item selects nothing.
void selectComboIndex(CEGUI::Combobox* box, int index);
/// The id of the selected item, or fallback when none is selected.
int selectedComboId(const CEGUI::Combobox* box, int fallback);

/// Plays one of the interface sounds (nothing while they do not exist).
enum class UiSound { Validation, Invalidation, Clic, Ting, Tap, BlipWrite };
void play(UiSound sound);

/// The localised text of key in the current language.
std::string text(const std::string& key);
/// The name of the window that raised a GUI event.
std::string senderName(const CEGUI::EventArgs& args);

/// Re-arms tween from begin to end over ms, calling step (with stepArgs) while it runs and end
/// at its end, on the menu instance.
void rearm(TTween& tween, float begin, float end, double ms, int ease, int function, const std::string& step,
           const std::string& stepArg, const std::string& endMethod);

// Start-up state of the players and the level parameters, which gameplay reads before the
// panels exist (run by TMenu::Init).
void defaultPlayerNames();
/// After a change of language from `oldLocale`: each player still named by that language's
/// default name takes the new language's one (in the state and in its name box); a name the
/// player typed stays.
void translateDefaultPlayerNames(const std::string& oldLocale);
void defaultLevelParameters();
void createUnlockingLevelMessage();
// Set-up of each panel, run by TMenu::buildPages after its layout is loaded: the widgets show
// the state in force.
void defaultPlayerSetup();
void defaultLevelSetup();
void setupAboutPanel();

// The event handlers of the panels (each returns true: the event is handled).
bool onClickBtn(const CEGUI::EventArgs& args);
bool onCloseMenuWnd(const CEGUI::EventArgs& args);
bool onQuit(const CEGUI::EventArgs& args);
bool onCloseSubMenuWnd(const CEGUI::EventArgs& args);
bool onStartSelectedLevel(const CEGUI::EventArgs& args);
bool onStartSubLevel(const CEGUI::EventArgs& args);
bool onLoadLevelSettings(const CEGUI::EventArgs& args);
bool onLevelParameterChange(const CEGUI::EventArgs& args);
bool onLevelValueChange(const CEGUI::EventArgs& args);
bool onChangeBlipWriteState(const CEGUI::EventArgs& args);
bool onRollPlayerList(const CEGUI::EventArgs& args);
bool onSetupController(const CEGUI::EventArgs& args);
bool onSetControllerType(const CEGUI::EventArgs& args);
bool onDirectionWaitKey(const CEGUI::EventArgs& args);
bool onButtonWaitKey(const CEGUI::EventArgs& args);
bool onAimAxis(const CEGUI::EventArgs& args);
bool onFixAnalogStick(const CEGUI::EventArgs& args);
bool onSwapMouseButtons(const CEGUI::EventArgs& args);
bool onChangeConfiguration(const CEGUI::EventArgs& args);
bool onSwitchAboutPanel(const CEGUI::EventArgs& args);
bool onLaunchWebSite(const CEGUI::EventArgs& args);
bool onLaunchEmail(const CEGUI::EventArgs& args);
bool onLaunchAdditionalContent(const CEGUI::EventArgs& args);

} // namespace menu_detail
