/*
 * Drives the main menu and the sub menu: loads their layouts, connects widget events to handlers
 * and fades the windows in and out. Init makes the sheet and the hidden windows, and buildPages
 * loads the four panels when they are first needed. Opening or closing sets up one of two tweens,
 * whose steps call a transition method by name and whose end calls a method that fixes the final
 * state. These functions share one MenuState. The level panel is a single window that moves
 * between the menu and the sub menu.
 */
#include "menus/menu.hpp"

#include "entities/assets/default_catalogues.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/tweens/easing.hpp"
#include "menus/menu_hooks.hpp"
#include "menus/menu_widgets.hpp"
#include "platform/reflect/type_builder.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/gui_system.hpp"
#include "shell/gui/layout_loading.hpp"
#include "shell/gui/translation.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/input/control.hpp"

#include <CEGUI/CEGUI.h>

using namespace menu_detail;

namespace menu_detail {

MenuState& state() {
    static MenuState s;
    return s;
}

CEGUI::Window* window(const std::string& name) {
    return WindowRegistry::find(name);
}

bool isSelected(const std::string& name) {
    auto* button = widget<CEGUI::ToggleButton>(name);
    return button && button->isSelected();
}

// Muting stops the button from raising events, so code can set its state without running the
// handlers bound to it. The earlier mute state is put back afterwards, so a button that was
// already muted stays muted.
void setSelected(const std::string& name, bool selected, bool mute) {
    auto* button = widget<CEGUI::ToggleButton>(name);
    if (!button) return;
    const bool wasMuted = button->isMuted();
    if (mute) button->setMutedState(true);
    button->setSelected(selected);
    button->setMutedState(wasMuted);
}

void setShownEnabled(const std::string& name, bool on) {
    CEGUI::Window* w = window(name);
    if (!w) return;
    w->setEnabled(on);
    w->setVisible(on);
}

void clearCombo(CEGUI::Combobox* box) {
    if (!box) return;
    box->resetList();
    box->setText("");
}

void addComboItem(CEGUI::Combobox* box, const std::string& itemText, unsigned id) {
    if (box) box->addItem(createListItem(itemText, id, nullptr, 0, 0));
}

// The old selection is cleared first, so it cannot survive a rejected index. With three items,
// index 2 selects the last one, while 3 or -1 leaves nothing selected and the text empty.
void selectComboIndex(CEGUI::Combobox* box, int index) {
    if (!box) return;
    box->clearAllSelections();
    // Indices come from config.xml and level files: one that names no item selects nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= box->getItemCount()) {
        box->setText("");
        return;
    }
    CEGUI::ListboxItem* item = box->getListboxItemFromIndex(static_cast<std::size_t>(index));
    box->setItemSelectState(item, true);
    box->setText(item->getText());
}

// The fallback covers both a missing box and a box with no selection. The result is the item's ID,
// the number given to addComboItem, which need not equal its position.
int selectedComboId(const CEGUI::Combobox* box, int fallback) {
    if (!box) return fallback;
    const CEGUI::ListboxItem* item = box->getSelectedItem();
    return item ? static_cast<int>(item->getID()) : fallback;
}

void play(UiSound sound) {
    T_Audio* audio = nullptr;
    switch (sound) {
    case UiSound::Validation:
        audio = validationSound.get();
        break;
    case UiSound::Invalidation:
        audio = invalidationSound.get();
        break;
    case UiSound::Clic:
        audio = clicSound.get();
        break;
    case UiSound::Ting:
        audio = tingSound.get();
        break;
    case UiSound::Tap:
        audio = tapSound.get();
        break;
    case UiSound::BlipWrite:
        audio = blipWriteSound.get();
        break;
    }
    if (audio) audio->PlayAudioGUI(0);
}

std::string text(const std::string& key) {
    return GetLocaleText(key, "");
}

std::string senderName(const CEGUI::EventArgs& args) {
    const auto* windowArgs = dynamic_cast<const CEGUI::WindowEventArgs*>(&args);
    return windowArgs && windowArgs->window ? fromCeguiString(windowArgs->window->getName()) : std::string();
}

// Sets the tween up to run from begin to end over ms milliseconds with the TMenu instance as its
// target. step and endMethod are method names that must be registered in the TMenu constructor;
// the first slot of the method list stays empty. An empty stepArg adds no argument, whereas "2" is
// handed to the step method.
void rearm(TTween& tween, float begin, float end, double ms, int ease, int function, const std::string& step,
           const std::string& stepArg, const std::string& endMethod) {
    TTween::Arguments stepArgs;
    if (!stepArg.empty()) stepArgs.push_back(stepArg);
    tween.Initialize(TMenu::GetInstance(), {}, begin, end, ms, TWEEN_PROGRESSIVE, ease, function, 1, 0.0,
                     {"", step, endMethod}, {}, stepArgs, {});
}

} // namespace menu_detail

namespace {

using Handler = bool (*)(const CEGUI::EventArgs&);

struct Binding {
    const char* window;
    // A reference, so each row must name one of CEGUI's static event constants. A string literal
    // would bind to a temporary and leave the reference dangling.
    const CEGUI::String& event;
    Handler handler;
};

bool onSwitchMenuPage(const CEGUI::EventArgs& args) {
    return onClickBtn(args);
}

// Every subscription of the menu. The event names are CEGUI's constants, so a name the widget
// does not raise cannot slip in.
const std::vector<Binding>& bindings() {
    using CEGUI::Combobox;
    using CEGUI::Editbox;
    using CEGUI::FrameWindow;
    using CEGUI::Listbox;
    using CEGUI::PushButton;
    using CEGUI::Slider;
    using CEGUI::ToggleButton;
    using CEGUI::Spinner;
    using CEGUI::Window;
    // Rows may name windows that do not exist yet; subscribeBindings passes over them until they
    // do. One window can have several rows: the volume slider has one for the end of a drag and
    // one for a plain click.
    static const std::vector<Binding> table = {
        {"AboutPanel", FrameWindow::EventCloseClicked, onSwitchAboutPanel},
        {"btnAboutClose", PushButton::EventClicked, onSwitchAboutPanel},
        {"labelAboutWebsiteLink", Window::EventMouseClick, onLaunchWebSite},
        {"labelAboutEmailLink", Window::EventMouseClick, onLaunchEmail},
        {"btnAdditionalContent", PushButton::EventClicked, onLaunchAdditionalContent},
        {"btnCancelMenu", PushButton::EventClicked, onCloseMenuWnd},
        {"btnConfigMenu", ToggleButton::EventSelectStateChanged, onSwitchMenuPage},
        {"btnPlayerMenu", ToggleButton::EventSelectStateChanged, onSwitchMenuPage},
        {"btnLevelMenu", ToggleButton::EventSelectStateChanged, onSwitchMenuPage},
        {"btnAboutMenu", PushButton::EventClicked, onSwitchAboutPanel},
        {"btnQuitMenu", PushButton::EventClicked, onQuit},
        {"btnStartMenu", PushButton::EventClicked, onStartSelectedLevel},
        {"btnStartSubMenu", PushButton::EventClicked, onStartSubLevel},
        {"btnCancelSubMenu", PushButton::EventClicked, onCloseSubMenuWnd},
        {"cmboxResolutionConfig", Combobox::EventListSelectionAccepted, onChangeConfiguration},
        {"cmboxLanguageConfig", Combobox::EventListSelectionAccepted, onChangeConfiguration},
        {"chkFullscreenConfig", ToggleButton::EventSelectStateChanged, onChangeConfiguration},
        {"chkVSyncConfig", ToggleButton::EventSelectStateChanged, onChangeConfiguration},
        {"chkQualityRenderingConfig", ToggleButton::EventSelectStateChanged, onChangeConfiguration},
        {"chkSmoothConfig", ToggleButton::EventSelectStateChanged, onChangeConfiguration},
        {"chkWaterCausticConfig", ToggleButton::EventSelectStateChanged, onChangeConfiguration},
        {"chkDrawPlayerNameConfig", ToggleButton::EventSelectStateChanged, onChangeConfiguration},
        {"chkGolfBallCameraConfig", ToggleButton::EventSelectStateChanged, onChangeConfiguration},
        {"chkGolfBallCompassConfig", ToggleButton::EventSelectStateChanged, onChangeConfiguration},
        {"chkParInterfaceConfig", ToggleButton::EventSelectStateChanged, onChangeConfiguration},
        {"chkMusicConfig", ToggleButton::EventSelectStateChanged, onChangeConfiguration},
        {"sliderVolumeConfig", Slider::EventThumbTrackEnded, onChangeConfiguration},
        {"sliderVolumeConfig", Window::EventMouseClick, onChangeConfiguration},
        {"listboxLevelSelection", Listbox::EventSelectionChanged, onLoadLevelSettings},
        {"listboxLevelSelection", Window::EventMouseDoubleClick, onStartSelectedLevel},
        {"chkAutoShootMenu", ToggleButton::EventSelectStateChanged, onLevelParameterChange},
        {"chkCreaturesMenu", ToggleButton::EventSelectStateChanged, onLevelParameterChange},
        {"chkNoGravityMenu", ToggleButton::EventSelectStateChanged, onLevelParameterChange},
        {"chkBigHoleMenu", ToggleButton::EventSelectStateChanged, onLevelParameterChange},
        {"chkParMenu", ToggleButton::EventSelectStateChanged, onLevelParameterChange},
        {"chkGolfBallContactMenu", ToggleButton::EventSelectStateChanged, onLevelParameterChange},
        {"cmboxGolfBallTypeSelection", Combobox::EventListSelectionAccepted, onLevelParameterChange},
        {"cmboxGameTypeSelection", Combobox::EventListSelectionAccepted, onLevelParameterChange},
        {"radTimeUnlimitedMenu", ToggleButton::EventSelectStateChanged, onLevelParameterChange},
        {"radTimeAttackMenu", ToggleButton::EventSelectStateChanged, onLevelParameterChange},
        {"radTimeLimitMenu", ToggleButton::EventSelectStateChanged, onLevelParameterChange},
        // The spinners show no message, but gameplay reads their values.
        {"spnParMenu", Spinner::EventValueChanged, onLevelValueChange},
        {"spnMinuteMenu", Spinner::EventValueChanged, onLevelValueChange},
        {"spnSecondMenu", Spinner::EventValueChanged, onLevelValueChange},
        {"editBoxNamePlayerOne", Window::EventTextChanged, onChangeBlipWriteState},
        {"editBoxNamePlayerTwo", Window::EventTextChanged, onChangeBlipWriteState},
        {"editBoxNamePlayerThree", Window::EventTextChanged, onChangeBlipWriteState},
        {"editBoxNamePlayerFour", Window::EventTextChanged, onChangeBlipWriteState},
        {"btnUpPadPlayerOne", PushButton::EventClicked, onRollPlayerList},
        {"btnUpPadPlayerTwo", PushButton::EventClicked, onRollPlayerList},
        {"btnUpPadPlayerThree", PushButton::EventClicked, onRollPlayerList},
        {"btnUpPadPlayerFour", PushButton::EventClicked, onRollPlayerList},
        {"btnDownPadPlayerOne", PushButton::EventClicked, onRollPlayerList},
        {"btnDownPadPlayerTwo", PushButton::EventClicked, onRollPlayerList},
        {"btnDownPadPlayerThree", PushButton::EventClicked, onRollPlayerList},
        {"btnDownPadPlayerFour", PushButton::EventClicked, onRollPlayerList},
        {"controllerSelectionWnd", FrameWindow::EventCloseClicked, closeEventWindow},
        {"btnOkController", PushButton::EventClicked, closeEventWindow},
        {"btnKeysPlayerOne", PushButton::EventClicked, onSetupController},
        {"btnKeysPlayerTwo", PushButton::EventClicked, onSetupController},
        {"btnKeysPlayerThree", PushButton::EventClicked, onSetupController},
        {"btnKeysPlayerFour", PushButton::EventClicked, onSetupController},
        {"btnUpTouch", PushButton::EventClicked, onDirectionWaitKey},
        {"btnDownTouch", PushButton::EventClicked, onDirectionWaitKey},
        {"btnLeftTouch", PushButton::EventClicked, onDirectionWaitKey},
        {"btnRightTouch", PushButton::EventClicked, onDirectionWaitKey},
        {"btnController1", PushButton::EventClicked, onButtonWaitKey},
        {"btnController2", PushButton::EventClicked, onButtonWaitKey},
        {"btnController3", PushButton::EventClicked, onButtonWaitKey},
        {"chkFixAnalogStick", ToggleButton::EventSelectStateChanged, onFixAnalogStick},
        {"chkSwapMouseButtons", ToggleButton::EventSelectStateChanged, onSwapMouseButtons},
        {"cmboxAimVertical", Combobox::EventListSelectionAccepted, onAimAxis},
        {"cmboxAimHorizontal", Combobox::EventListSelectionAccepted, onAimAxis},
        {"cmboxAimSpecial", Combobox::EventListSelectionAccepted, onAimAxis},
        {"cmboxControllerType", Combobox::EventListSelectionAccepted, onSetControllerType},
    };
    return table;
}

// The modal state is cleared too, because CEGUI directs input to the modal window and a hidden one
// would block the rest of the interface. Null is accepted.
void hideInactive(CEGUI::Window* w) {
    if (!w) return;
    w->hide();
    w->deactivate();
    w->setAlpha(0.0f);
    w->setModalState(false);
}

bool isChildOf(CEGUI::Window* child, CEGUI::Window* parent) {
    return child && parent && child->getParent() == parent;
}

void setCaptionHeight(const std::string& name, float height) {
    if (CEGUI::Window* caption = window(name)) caption->setHeight(CEGUI::UDim(0, height));
}

// Ties a page's radio button and caption to its panel. panel points to a MenuState member, not to
// a window, so it is read from the live state at each use and finds panels that were built later.
// kind is the argument for transitionMenuWnd and must match the case there that fades the same
// panel.
struct PanelOfButton {
    const char* radio;
    const char* caption;
    CEGUI::Window* MenuState::*panel;
    const char* kind;
};
// In the order the buttons are tested: configuration, players, levels.
constexpr PanelOfButton kPanels[] = {
    {"btnConfigMenu", "labelConfigMenu", &MenuState::configPanel, "1"},
    {"btnPlayerMenu", "labelPlayerMenu", &MenuState::playerPanel, "2"},
    {"btnLevelMenu", "labelLevelMenu", &MenuState::levelPanel, "3"},
};

// A panel layout under parent, or its absence reported.
CEGUI::Window* loadPanel(const std::string& file, CEGUI::Window* parent) {
    CEGUI::Window* panel = loadManagerLayout(file, "Menu");
    attachWindow(parent, panel);
    return panel;
}

// Subscribes every binding whose window exists and is not subscribed yet: the menu's own at
// start-up, the panels' when they are built.
void subscribeBindings() {
    // The marks in subscribed run parallel to the binding table, one for each row. They keep the
    // second pass from attaching a handler again, which would make it run twice for one event.
    // Init and buildPages both call this, and resize keeps the marks already set.
    MenuState& s = state();
    const std::vector<Binding>& table = bindings();
    s.subscribed.resize(table.size(), false);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (s.subscribed[i] || !WindowRegistry::find(table[i].window)) continue;
        subscribeWindowEvent(table[i].window, table[i].event, CEGUI::Event::Subscriber(table[i].handler));
        s.subscribed[i] = true;
    }
}

// The level panel goes back to the menu window when the sub menu has borrowed it.
void giveLevelPanelBack() {
    // Called on each opening of the menu; returns at once when the panel is already under menuWnd.
    // CEGUI's addChild takes the panel away from its old parent. The preview goes from 100..260
    // back to 12..172 across, 160 pixels wide in both places, and the list that openSubMenuWnd hid
    // is shown again.
    MenuState& s = state();
    CEGUI::Window* menuWnd = window("menuWnd");
    if (!s.levelPanel || !menuWnd || isChildOf(s.levelPanel, menuWnd)) return;
    menuWnd->addChild(s.levelPanel);
    translateWindow("labelLevelSelection");
    if (CEGUI::Window* preview = window("imgPreviewLevelSelection"))
        preview->setProperty("Area", "{{0,12},{0,42},{0,172},{0,162}}");
    if (CEGUI::Window* list = window("listboxLevelSelection")) list->show();
    TMenu::loadLevelSettingsFromName("", 0);
}

} // namespace

// Goes by the menu window's visibility at the moment of the call, so openMenuWnd calls it after
// show() and deactivateMenuWnd after hide().
void TMenu::layerWinBoxUnderMenu() {
    CEGUI::Window* menuWnd = window("menuWnd");
    CEGUI::Window* winBox = window("winBoxWnd");
    if (!winBox) return;
    // Out of the always-on-top windows while the menu shows, so the menu's clicks and Escape
    // reach the menu; back over the level once the menu window is hidden.
    const bool menuShown = menuWnd && menuWnd->isVisible();
    winBox->setAlwaysOnTop(!menuShown);
    if (menuShown) menuWnd->moveToFront();
}

namespace menu_detail {

// A button that loses its selection raises SelectStateChanged as well, so the sender only has to
// be a radio button, and the page is found by asking which button is selected now. All panels are
// hidden first; then the first selected one fades in over 500 ms.
bool onClickBtn(const CEGUI::EventArgs& args) {
    const auto* windowArgs = dynamic_cast<const CEGUI::WindowEventArgs*>(&args);
    if (!windowArgs || !dynamic_cast<CEGUI::RadioButton*>(windowArgs->window)) return true;
    MenuState& s = state();
    for (const PanelOfButton& p : kPanels) {
        if (CEGUI::Window* panel = s.*(p.panel)) {
            panel->deactivate();
            panel->hide();
        }
        setCaptionHeight(p.caption, 23);
    }
    for (const PanelOfButton& p : kPanels) {
        if (!isSelected(p.radio)) continue;
        // The page fade uses the same tween as the fade of the whole menu and so takes the place
        // of one in progress. activeMenuWnd sets the menu's alpha to 1 at the end, so the menu
        // does not stay half transparent.
        if (s.menuTween)
            rearm(*s.menuTween, 0, 1, 500, EASE_IN, EASE_LINEAR, "transitionMenuWnd", p.kind,
                  "activeMenuWnd");
        if (CEGUI::Window* panel = s.*(p.panel)) {
            // Alpha goes to 0 before show(), so the panel does not flash at full strength before
            // the tween's first step.
            panel->setAlpha(0);
            panel->setAlwaysOnTop(true);
            panel->show();
        }
        setCaptionHeight(p.caption, 28);
        break;
    }
    play(UiSound::Clic);
    return true;
}

bool onCloseMenuWnd(const CEGUI::EventArgs&) {
    TMenu::closeMenuWnd();
    return true;
}

bool onQuit(const CEGUI::EventArgs&) {
    if (menuHooks().fadeOutExit) menuHooks().fadeOutExit();
    return true;
}

bool onCloseSubMenuWnd(const CEGUI::EventArgs&) {
    TMenu::closeSubMenuWnd();
    return true;
}

} // namespace menu_detail

MenuHooks& menuHooks() {
    static MenuHooks hooks;
    return hooks;
}

// The tweens call these methods by name, so a name passed to rearm must be registered here with
// the same spelling.
TMenu::TMenu() {
    platform::registerType<TMenu>("TMenu")
        .method("transitionMenuWnd", &TMenu::transitionMenuWnd)
        .method("activeMenuWnd", &TMenu::activeMenuWnd)
        .method("deactivateMenuWnd", &TMenu::deactivateMenuWnd)
        .method("transitionSubMenuWnd", &TMenu::transitionSubMenuWnd)
        .method("activeSubMenuWnd", &TMenu::activeSubMenuWnd)
        .method("deactivateSubMenuWnd", &TMenu::deactivateSubMenuWnd)
        .method("activateAboutPanel", &TMenu::activateAboutPanel)
        .method("deactivateAboutPanel", &TMenu::deactivateAboutPanel);
    state().menuTween = TTween::New();
    state().subMenuTween = TTween::New();
}

// Both tweens are ended before they are dropped, so no step is left to run on a destroyed menu.
// The parameter listener and the translation hook are emptied for the same reason. The fresh state
// also discards the window pointers and the subscription marks.
TMenu::~TMenu() {
    MenuState& s = state();
    for (auto* tween : {s.menuTween.get(), s.subMenuTween.get()})
        if (tween) tween->Remove();
    setMenuLevelParametersListener({});
    interfaceTranslationHooks().renewFeaturesList = {};
    s = MenuState{};
}

TMenu* TMenu::Create() {
    return GetInstance();
}

const std::vector<MenuEventBinding>& TMenu::eventBindings() {
    static const std::vector<MenuEventBinding> names = [] {
        std::vector<MenuEventBinding> out;
        for (const Binding& b : bindings())
            out.push_back({b.window, fromCeguiString(b.event)});
        return out;
    }();
    return names;
}

// Has to run before buildPages can do anything, since that needs the sheet set here. If neither
// the layout nor the plain replacement sheet can be made, it returns with the sheet still null,
// sets no defaults and subscribes nothing.
void TMenu::Init() {
    if (!guiRunning()) return;
    MenuState& s = state();
    CEGUI::GUIContext& gui = CEGUI::System::getSingleton().getDefaultGUIContext();
    s.sheet = loadManagerLayout("menu.layout", "Menu");
    if (!s.sheet) {
        // An empty sheet over the whole screen that lets the mouse through to the game.
        s.sheet = WindowRegistry::createWindow("DefaultWindow", "menuSheet");
        if (!s.sheet) return;
        s.sheet->setArea(
            CEGUI::URect(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
        s.sheet->setMousePassThroughEnabled(true);
    }
    gui.setRootWindow(s.sheet);
    try {
        s.sheet->setMouseCursor("AquaLook/MouseTarget");
    } catch (const CEGUI::Exception&) {
        logMessage("Menu: no cursor AquaLook/MouseTarget", 1);
    }
    CEGUI::Window* menuWnd = window("menuWnd");
    if (menuWnd) {
        menuWnd->setRiseOnClickEnabled(false);
        menuWnd->hide();
    }
    s.subMenu = loadManagerLayout("subMenu.layout", "Menu");
    if (s.subMenu) {
        s.subMenu->hide();
        s.sheet->addChild(s.subMenu);
    }

    createUnlockingLevelMessage();
    // What gameplay reads of the panels is set now; the panels themselves are built when the
    // menu first needs them (`buildPages`).
    defaultPlayerNames();
    defaultLevelParameters();
    // Kept for the time before the volume slider exists: masterVolumeSetting returns this value
    // until it finds the slider.
    s.volumeSetting = T_Audio::GetMasterVolume();
    subscribeBindings();
}

void TMenu::buildPages() {
    MenuState& s = state();
    if (s.pagesBuilt || !s.sheet || !guiRunning()) return;
    // Set before the loading, so a call that arrives meanwhile returns at once instead of loading
    // the panels again. A layout that fails to load leaves its panel null and is not tried again,
    // which is why code that uses the panels tests the pointers.
    s.pagesBuilt = true;
    CEGUI::Window* menuWnd = window("menuWnd");
    s.playerPanel = loadPanel("playerSelection.layout", menuWnd);
    defaultPlayerSetup();
    s.configPanel = loadPanel("configSelection.layout", menuWnd);
    if (s.configPanel) s.configPanel->hide();
    defaultConfigurationSetup();
    s.levelPanel = loadPanel("levelSelection.layout", menuWnd);
    if (s.levelPanel) s.levelPanel->hide();
    defaultLevelSetup();
    s.aboutPanel = loadPanel("about.layout", s.sheet);
    setupAboutPanel();
    translateMenuPages();
    // This pass comes after the defaults are set, so changes the set-up functions make to widgets
    // of the new panels do not yet reach the table's handlers.
    subscribeBindings();
}

bool TMenu::arePagesBuilt() {
    return state().pagesBuilt;
}

CEGUI::Window* TMenu::sheet() {
    return state().sheet;
}

bool TMenu::isSubMenuVisible() {
    return state().subMenu && state().subMenu->isVisible();
}

bool TMenu::isMenuVisible() {
    CEGUI::Window* menuWnd = window("menuWnd");
    return menuWnd && menuWnd->isVisible();
}

float TMenu::masterVolumeSetting() {
    if (auto* slider = widget<CEGUI::Slider>("sliderVolumeConfig")) return slider->getCurrentValue();
    return state().volumeSetting;
}

// Shows the menu at alpha 0 and lets the tween raise it over 500 ms. buildPages has to come first
// because the later steps work on the panels, and the level panel must be back under the menu
// window before updateMenuSelection shows or hides it as a page.
void TMenu::openMenuWnd() {
    buildPages();
    MenuState& s = state();
    if (s.menuTween)
        rearm(*s.menuTween, 0, 1, 500, EASE_IN, EASE_LINEAR, "transitionMenuWnd", "", "activeMenuWnd");
    if (CEGUI::Window* menuWnd = window("menuWnd")) {
        menuWnd->deactivate();
        menuWnd->setAlpha(0);
        menuWnd->show();
    }
    giveLevelPanelBack();
    setupLevelList();
    updatePlayerSelection();
    updateMenuSelection();
    layerWinBoxUnderMenu();
}

// The window stays visible through the fade from 1 to 0 and is hidden when the tween calls
// deactivateMenuWnd, so isMenuVisible still returns true in the meantime.
void TMenu::closeMenuWnd() {
    MenuState& s = state();
    if (s.menuTween)
        rearm(*s.menuTween, 1, 0, 500, EASE_IN, EASE_LINEAR, "transitionMenuWnd", "", "deactivateMenuWnd");
    if (CEGUI::Window* menuWnd = window("menuWnd")) {
        menuWnd->deactivate();
        menuWnd->show();
        menuWnd->setAlpha(1);
    }
    play(UiSound::Clic);
    TControl::resetMouseBtn();
}

// Brings panels and captions in line with the radio buttons at once, without a fade: a selected
// page gets alpha 1 and the others are hidden at 0. activeMenuWnd relies on this to settle panels
// that a replaced fade left part-way.
void TMenu::updateMenuSelection() {
    MenuState& s = state();
    for (const PanelOfButton& p : kPanels) {
        CEGUI::Window* panel = s.*(p.panel);
        const bool selected = isSelected(p.radio);
        if (panel) {
            if (selected) {
                panel->activate();
                panel->show();
            } else {
                panel->deactivate();
                panel->hide();
            }
            panel->setAlpha(selected ? 1.0f : 0.0f);
            panel->setAlwaysOnTop(selected);
        }
        setCaptionHeight(p.caption, selected ? 28 : 23);
    }
}

// buildPages comes first so that the panels exist when the button's change is handled by
// onClickBtn.
void TMenu::selectMenuPage(const std::string& radioButton) {
    buildPages();
    setSelected(radioButton, true);
}

// A toggle with a fixed order: a visible sub menu is closed and nothing more happens; otherwise a
// visible menu is closed; otherwise the menu opens. The tool windows are switched off when the
// menu opens and on again when it closes, while the sub menu branch leaves them as they are.
void TMenu::switchMenu() {
    closeModalWindow();
    if (isSubMenuVisible()) {
        closeSubMenuWnd();
        return;
    }
    if (isMenuVisible()) {
        closeMenuWnd();
        if (menuHooks().setToolWindowsActive) menuHooks().setToolWindowsActive(true);
        return;
    }
    openMenuWnd();
    if (menuHooks().setToolWindowsActive) menuHooks().setToolWindowsActive(false);
    if (TMenu* menu = ExistingInstance()) menu->deactivateSubMenuWnd();
}

// The two named panels are hidden, but the sub menu and the menu only lose their modal state and
// stay visible, so switchMenu can still tell afterwards which of them is open.
void TMenu::closeModalWindow() {
    for (const char* name : {"fileMapPanel", "layerPropertiesPanel"})
        if (CEGUI::Window* w = window(name)) {
            w->setModalState(false);
            w->hide();
        }
    if (menuHooks().closeFileRequester) menuHooks().closeFileRequester();
    if (state().subMenu) state().subMenu->setModalState(false);
    if (CEGUI::Window* menuWnd = window("menuWnd")) menuWnd->setModalState(false);
}

// Borrows the level panel from the menu window and makes room by hiding its list and shifting the
// preview 88 pixels to the right. Closing the sub menu does not return the panel; it stays here
// until the next openMenuWnd gives it back.
void TMenu::openSubMenuWnd() {
    buildPages();
    MenuState& s = state();
    if (s.subMenuTween)
        rearm(*s.subMenuTween, 0, 1, 250, EASE_IN, EASE_LINEAR, "transitionSubMenuWnd", "",
              "activeSubMenuWnd");
    if (s.levelPanel && s.subMenu && !isChildOf(s.levelPanel, s.subMenu)) {
        if (CEGUI::Window* list = window("listboxLevelSelection")) list->hide();
        s.subMenu->addChild(s.levelPanel);
        if (CEGUI::Window* preview = window("imgPreviewLevelSelection"))
            preview->setProperty("Area", "{{0,100},{0,42},{0,260},{0,162}}");
    }
    // Needed on each opening, because updateMenuSelection leaves the panel hidden at alpha 0 when
    // the level page is not the selected one.
    if (s.levelPanel) {
        s.levelPanel->show();
        s.levelPanel->setAlpha(1);
    }
    if (s.subMenu) {
        s.subMenu->deactivate();
        s.subMenu->setAlpha(0);
        s.subMenu->show();
    }
    HideUnlockingLevelMessage();
}

// The window is hidden by deactivateSubMenuWnd once the 250 ms fade ends. Until then it keeps the
// modal state from activeSubMenuWnd, unless closeModalWindow has cleared it, as switchMenu does.
void TMenu::closeSubMenuWnd() {
    MenuState& s = state();
    if (s.subMenuTween)
        rearm(*s.subMenuTween, 1, 0, 250, EASE_IN, EASE_LINEAR, "transitionSubMenuWnd", "",
              "deactivateSubMenuWnd");
    if (s.subMenu) {
        s.subMenu->deactivate();
        s.subMenu->show();
        s.subMenu->setAlpha(1);
    }
    play(UiSound::Clic);
    TControl::resetMouseBtn();
}

// Runs at the steps of menuTween. Kinds 0 to 3 take the tween's value as an alpha between 0 and 1,
// for the whole menu or one page; kind 4 takes it as the about panel's height in pixels. Other
// kinds change nothing.
void TMenu::transitionMenuWnd(int kind) {
    MenuState& s = state();
    const float v = s.menuTween ? s.menuTween->getCurrentValue() : 0.0f;
    switch (kind) {
    case 0:
        if (CEGUI::Window* menuWnd = window("menuWnd")) menuWnd->setAlpha(v);
        break;
    case 1:
        if (s.configPanel) s.configPanel->setAlpha(v);
        break;
    case 2:
        if (s.playerPanel) s.playerPanel->setAlpha(v);
        break;
    case 3:
        if (s.levelPanel) s.levelPanel->setAlpha(v);
        break;
    case 4:
        if (s.aboutPanel) s.aboutPanel->setHeight(CEGUI::UDim(0, v));
        break;
    default:
        break;
    }
}

void TMenu::activeMenuWnd() {
    if (CEGUI::Window* menuWnd = window("menuWnd")) {
        menuWnd->show();
        menuWnd->activate();
        menuWnd->setAlpha(1);
    }
    updateMenuSelection();
}

void TMenu::deactivateMenuWnd() {
    if (CEGUI::Window* menuWnd = window("menuWnd")) {
        menuWnd->hide();
        menuWnd->deactivate();
        menuWnd->setAlpha(0.0f);
    }
    layerWinBoxUnderMenu();
    // The controller window may still be open when the menu closes. Its modal state is cleared as
    // well, since a hidden modal window would go on taking the input.
    if (CEGUI::Window* controllers = window("controllerSelectionWnd")) {
        controllers->hide();
        controllers->deactivate();
        controllers->setModalState(false);
    }
}

void TMenu::transitionSubMenuWnd() {
    MenuState& s = state();
    if (s.subMenuTween && s.subMenu) s.subMenu->setAlpha(s.subMenuTween->getCurrentValue());
}

// The modal state comes at the end of the fade in, so the sub menu starts to hold back other
// windows once it is fully shown.
void TMenu::activeSubMenuWnd() {
    CEGUI::Window* subMenu = state().subMenu;
    if (!subMenu) return;
    subMenu->show();
    subMenu->activate();
    subMenu->setAlpha(1);
    subMenu->setModalState(true);
}

void TMenu::deactivateSubMenuWnd() {
    hideInactive(state().subMenu);
}
