// The player panel: names and teams of the four players and the controller window, where each
// player chooses a controller and binds keys, joystick buttons and aim axes.

#include "menus/menu.hpp"

#include "menus/menu_rules.hpp"
#include "menus/menu_widgets.hpp"
#include "platform/events.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/input/input.hpp"
#include "platform/input/key_codes.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/files/xml_manager.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_system.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/input/key_names.hpp"

#include <CEGUI/CEGUI.h>

#include <array>

using namespace menu_detail;

namespace {

// The position is the player's index from 0, and the word is the ending of that player's window
// names, such as "editBoxNamePlayerTwo" for index 1.
constexpr std::array<const char*, 4> kNumbers{"One", "Two", "Three", "Four"};
// Used in two ways by updatePlayerSelection: by team number less one for a player in a team, and
// by player index for the greyed picture.
constexpr std::array<const char*, 4> kTeamWords{"Red", "Blue", "Green", "Purple"};
// The order must match the first four entries of controlTables(), because the position found here
// is used as the slot to bind.
constexpr std::array<const char*, 4> kDirectionButtons{"btnUpTouch", "btnDownTouch", "btnLeftTouch",
                                                       "btnRightTouch"};
constexpr std::array<const char*, 4> kDirectionPrompts{"upWaitKey", "downWaitKey", "leftWaitKey",
                                                       "rightWaitKey"};
// These follow the four directions in controlTables(), so button 0 is slot 4 and button 2 is slot
// 6. For joysticks the same position picks the entry of joyButtons().
constexpr std::array<const char*, 3> kActionButtons{"btnController1", "btnController2", "btnController3"};
constexpr std::array<const char*, 3> kActionPrompts{"oneWaitKey", "twoWaitKey", "threeWaitKey"};
// The order must match aimAxes(), as the box's position chooses the setting that is read or
// written.
constexpr std::array<const char*, 3> kAimBoxes{"cmboxAimVertical", "cmboxAimHorizontal", "cmboxAimSpecial"};
constexpr std::array<const char*, 3> kAimLabels{"labelAimVertical", "labelAimHorizontal", "labelAimSpecial"};
constexpr std::array<const char*, 4> kAxisTexts{" ^ Z \xC2\xA2", " ^ R \xC2\xA2", " ^ U \xC2\xA2",
                                                " ^ V \xC2\xA2"};

// Controller types are the ids of the type combo box: 0 and 5 are the two below, and 1 to 4 are
// the joysticks.
constexpr int kKeyboard = 0;
constexpr int kKeyboardAndMouse = 5;

// The player whose controls are being edited, as an array index. setupController only stores
// values from 0 to 3.
std::size_t playerSlot() {
    return static_cast<std::size_t>(state().controllerPlayer);
}

// Gives pointers to the settings themselves, not copies, so writing through them changes the
// configuration that saveControls then writes.
std::array<PlayerInts*, 3> joyButtons() {
    return {&joyButton0, &joyButton1, &joyButton2};
}
std::array<PlayerInts*, 3> aimAxes() {
    return {&joyAimVertical, &joyAimHorizontal, &joyTriggerAxis};
}

void info(const std::string& key) {
    if (CEGUI::Window* label = window("labelInfoController")) label->setText(toCeguiString(text(key)));
}

void setText(const std::string& name, const std::string& value) {
    if (CEGUI::Window* w = window(name)) w->setText(toCeguiString(value));
}

// The prompt is shown before the game waits for a key or button.
void showPrompt(const std::string& key) {
    info(key);
    // The frame is drawn here because the waits that follow block the normal loop; otherwise the
    // prompt would not be on screen when the player has to press something.
    renderGui();
    platform::flip(0);
}

void saveControls() {
    TXMLManager::saveControl(configFile);
}

// A name that is not in the array gives -1, which callers must check before using the result as an
// index.
int indexInArray(const std::string& name, const auto& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

// Gives -1 when no item is selected, since 0 already means the keyboard.
int selectedControllerType() {
    return selectedComboId(widget<CEGUI::Combobox>("cmboxControllerType"), -1);
}

// Waits for a joystick button of port: the highest held number, or -1 when Escape comes first.
int waitJoystickButton(int port) {
    // Drops earlier key presses, so an old Escape does not cancel the wait at once.
    platform::flushKeys();
    for (;;) {
        platform::pumpEvents();
        int found = -1;
        // The scan does not stop at the first match, so with buttons 2 and 7 held the result is 7.
        for (int button = 0; button < 32; ++button)
            if (platform::joyDown(port, button)) found = button;
        // Buttons are tested before Escape: if both come in the same pass, the button is taken.
        if (found >= 0) return found;
        if (platform::keyHit(platform::key::Escape)) return -1;
        renderGui();
        platform::flip(0);
    }
}

} // namespace

namespace menu_detail {

void defaultPlayerNames() {
    // Each player starts with the localised name keyed by its name box's window name.
    for (const char* number : kNumbers) {
        const std::string box = std::string("editBoxNamePlayer") + number;
        // Window names give an index from 0 while player names are numbered from 1, hence the
        // added 1.
        setPlayerName(playerIndexFromName(box) + 1, text(box));
    }
    TMenu::checkTeamTable();
}

// Call this once the new language is in force, because text() supplies the new name while the old
// one is looked up by oldLocale. A name that differs from the old default was chosen by the player
// and is kept.
void translateDefaultPlayerNames(const std::string& oldLocale) {
    for (const char* number : kNumbers) {
        const std::string box = std::string("editBoxNamePlayer") + number;
        const int player = playerIndexFromName(box) + 1;
        if (playerName(player) != GetLocaleText(box, oldLocale)) continue;
        setPlayerName(player, text(box));
        if (CEGUI::Window* w = window(box)) {
            // Not a name being typed: no typing sound.
            w->setMutedState(true);
            w->setText(toCeguiString(playerName(player)));
            w->setMutedState(false);
        }
    }
}

// Brings the panel to its starting state. The names and teams must already be set, since they are
// only copied to the windows here.
void defaultPlayerSetup() {
    if (CEGUI::Window* controllers = window("controllerSelectionWnd")) controllers->hide();
    for (const char* number : kNumbers) {
        const std::string bot = std::string("chkBotPlayer") + number;
        if (CEGUI::Window* w = window(bot)) {
            w->disable();
            w->hide();
        }
        const std::string box = std::string("editBoxNamePlayer") + number;
        if (CEGUI::Window* w = window(box)) w->setText(toCeguiString(playerName(playerIndexFromName(box) + 1)));
    }
    TMenu::updatePlayerSelection();
    auto* types = widget<CEGUI::Combobox>("cmboxControllerType");
    clearCombo(types);
    addComboItem(types, text("keyboard"), 0);
    // Items are added in id order, so position and id agree: 0 keyboard, 1 to 4 joysticks, 5
    // keyboard with mouse. setupController selects by position with the stored type and depends on
    // this.
    for (unsigned port = 1; port <= 4; ++port)
        addComboItem(types, text("joystick") + " " + std::to_string(port), port);
    addComboItem(types, text("keyboardAndMouse"), 5);
    selectComboIndex(types, 0);
    info("controllerType");
    for (const char* name : kAimBoxes) {
        auto* box = widget<CEGUI::Combobox>(name);
        clearCombo(box);
        // "None" takes id 0, so axes are numbered from 1 and kAxisTexts is read one place lower.
        addComboItem(box, text("none"), 0);
        for (unsigned axis = 1; axis <= 4; ++axis)
            addComboItem(box, kAxisTexts[axis - 1], axis);
        selectComboIndex(box, 0);
    }
}

// Stores the name at each change of the text, so there is no separate step to confirm it.
bool onChangeBlipWriteState(const CEGUI::EventArgs& args) {
    const std::string name = senderName(args);
    if (CEGUI::Window* box = window(name))
        setPlayerName(playerIndexFromName(name) + 1, fromCeguiString(box->getText()));
    play(UiSound::BlipWrite);
    return true;
}

// The sender's name tells stepTeam what to change; the new table is stored and the player pictures
// are refreshed in one call.
bool onRollPlayerList(const CEGUI::EventArgs& args) {
    TMenu::setTeamTable(stepTeam(teamTable(), senderName(args)));
    play(UiSound::Ting);
    return true;
}

bool onSetupController(const CEGUI::EventArgs& args) {
    TMenu::setupController(playerIndexFromName(senderName(args)));
    return true;
}

bool onSetControllerType(const CEGUI::EventArgs&) {
    const int type = selectedControllerType();
    // Without a selected item the stored type and the window stay as they are.
    if (type < 0) return true;
    TMenu::arrangeControllerWindow(type);
    controlType[playerSlot()] = type;
    saveControls();
    return true;
}

bool onDirectionWaitKey(const CEGUI::EventArgs& args) {
    const std::string button = senderName(args);
    const int slot = indexInArray(button, kDirectionButtons);
    if (slot < 0) return true;
    showPrompt(kDirectionPrompts[static_cast<std::size_t>(slot)]);
    // waitKey blocks until it returns a code. The slot and the button's name were taken
    // beforehand, and storeCapturedKey decides whether the key is accepted.
    TMenu::storeCapturedKey(slot, platform::waitKey(), button);
    return true;
}

bool onButtonWaitKey(const CEGUI::EventArgs& args) {
    const std::string button = senderName(args);
    const int action = indexInArray(button, kActionButtons);
    const int type = selectedControllerType();
    if (action < 0 || type < 0) return true;
    showPrompt(kActionPrompts[static_cast<std::size_t>(action)]);
    // Joystick types count from 1 and ports from 0, so type 3 waits on port 2.
    if (type >= 1 && type <= 4) {
        const int pressed = waitJoystickButton(type - 1);
        // Escape leaves the old binding and the button's caption unchanged, and nothing is saved.
        if (pressed < 0) {
            info("cancelKey");
            return true;
        }
        (*joyButtons()[static_cast<std::size_t>(action)])[playerSlot()] = pressed;
        setText(button, std::to_string(pressed));
        info("keySet");
        saveControls();
        play(UiSound::Tap);
        return true;
    }
    // Key slots 0 to 3 are the directions, so the actions start at 4: the second action button
    // binds slot 5.
    TMenu::storeCapturedKey(4 + action, platform::waitKey(), button);
    return true;
}

// Stores the item's id as the axis code for the current player, with 0 for "none".
bool onAimAxis(const CEGUI::EventArgs& args) {
    const int axis = indexInArray(senderName(args), kAimBoxes);
    if (axis < 0) return true;
    (*aimAxes()[static_cast<std::size_t>(axis)])[playerSlot()] =
        selectedComboId(widget<CEGUI::Combobox>(kAimBoxes[static_cast<std::size_t>(axis)]), 0);
    saveControls();
    play(UiSound::Tap);
    return true;
}

bool onFixAnalogStick(const CEGUI::EventArgs&) {
    // Kept for each player, unlike swapMouseButtons below, which is one value for the whole
    // program.
    joyFixedStick[playerSlot()] = isSelected("chkFixAnalogStick") ? 1 : 0;
    saveControls();
    play(UiSound::Tap);
    return true;
}

bool onSwapMouseButtons(const CEGUI::EventArgs&) {
    swapMouseButtons = isSelected("chkSwapMouseButtons") ? 1 : 0;
    saveControls();
    play(UiSound::Tap);
    return true;
}

} // namespace menu_detail

void TMenu::setTeamTable(const TeamTable& teams) {
    ::setTeamTable(teams);
    updatePlayerSelection();
}

// Stores the current table again through setTeamTable, which also refreshes the player pictures.
void TMenu::checkTeamTable() {
    setTeamTable(teamTable());
}

void TMenu::updatePlayerSelection() {
    const TeamTable& teams = teamTable();
    for (std::size_t p = 0; p < 4; ++p) {
        CEGUI::Window* image = window(std::string("imgPlayer") + kNumbers[p]);
        if (!image) continue;
        const int team = teams[p];
        // A team from 1 to 4 shows that team's colour; any other number shows the player's own
        // colour greyed. The second player gets "PlayerGreen" in team 3 and "PlayerBlueGreyed" in
        // team 0.
        const std::string word = team >= 1 && team <= 4
                                     ? std::string(kTeamWords[static_cast<std::size_t>(team - 1)])
                                     : std::string(kTeamWords[p]) + "Greyed";
        // CEGUI throws when the image is not defined. Catching it inside the loop lets the
        // remaining players still get their pictures.
        try {
            image->setProperty("Image", toCeguiString("MenuLook/Player" + word));
        } catch (const CEGUI::Exception&) {
            logMessage("Menu: no image MenuLook/Player" + word, 1);
        }
    }
}

int TMenu::controllerPlayer() {
    return state().controllerPlayer;
}

void TMenu::setupController(int player) {
    if (CEGUI::Window* controllers = window("controllerSelectionWnd")) {
        controllers->show();
        controllers->activate();
        // While modal, the window keeps input from the rest of the interface.
        controllers->setModalState(true);
    }
    info("controllerType");
    // This must come before the first use of playerSlot() below, or the window would show the
    // previous player's controls. An index outside 0 to 3 leaves the player unchanged.
    if (player >= 0 && player < 4) state().controllerPlayer = player;
    auto* types = widget<CEGUI::Combobox>("cmboxControllerType");
    // The type comes from config.xml: one that names no item selects nothing.
    selectComboIndex(types, controlType[playerSlot()]);
    if (CEGUI::Window* fix = window("chkFixAnalogStick"))
        fix->setText(toCeguiString(text("chkFixAnalogStick")));
    arrangeControllerWindow(controlType[playerSlot()]);
    play(UiSound::Clic);
}

// Shows the widgets that suit the given type and fills them from the current player's settings. It
// stores nothing in the player's bindings, so it can be called just to redraw the window.
void TMenu::arrangeControllerWindow(int type) {
    const std::size_t p = playerSlot();
    const bool keyboard = type == kKeyboard || type == kKeyboardAndMouse;
    if (keyboard) {
        // Entries 0 to 3 hold the directions and 4 to 6 the actions; each is read by player and
        // then by kKeyColumn.
        const std::array<ControlTable*, 7> tables = controlTables();
        for (std::size_t d = 0; d < kDirectionButtons.size(); ++d) {
            setShownEnabled(kDirectionButtons[d], true);
            setText(kDirectionButtons[d], keyCodeName((*tables[d])[p][kKeyColumn]));
        }
        for (std::size_t b = 0; b < kActionButtons.size(); ++b)
            setText(kActionButtons[b], keyCodeName((*tables[4 + b])[p][kKeyColumn]));
        const bool mouse = type == kKeyboardAndMouse;
        setShownEnabled("chkSwapMouseButtons", mouse);
        if (mouse) setSelected("chkSwapMouseButtons", swapMouseButtons != 0, true);
        // With the mouse, its button gives the third action.
        setShownEnabled("btnController3", !mouse);
        if (CEGUI::Window* label = window("labelControllerBtn3")) label->setVisible(!mouse);
        setShownEnabled("chkFixAnalogStick", false);
        for (std::size_t a = 0; a < kAimBoxes.size(); ++a) {
            setShownEnabled(kAimBoxes[a], false);
            setShownEnabled(kAimLabels[a], false);
        }
        return;
    }
    const std::array<PlayerInts*, 3> buttons = joyButtons();
    // On a joystick the captions are plain button numbers instead of key names.
    for (std::size_t b = 0; b < kActionButtons.size(); ++b)
        setText(kActionButtons[b], std::to_string((*buttons[b])[p]));
    setShownEnabled("btnController3", true);
    if (CEGUI::Window* label = window("labelControllerBtn3")) label->show();
    setSelected("chkFixAnalogStick", joyFixedStick[p] != 0, true);
    setShownEnabled("chkFixAnalogStick", true);
    setShownEnabled("chkSwapMouseButtons", false);
    const std::array<PlayerInts*, 3> axes = aimAxes();
    for (std::size_t a = 0; a < kAimBoxes.size(); ++a) {
        setShownEnabled(kAimBoxes[a], true);
        setShownEnabled(kAimLabels[a], true);
        // Axis codes come from config.xml: one that names no item selects nothing.
        auto* box = widget<CEGUI::Combobox>(kAimBoxes[a]);
        // Muted so that showing a stored axis does not run onAimAxis, which would save the file
        // and play a sound.
        if (box) box->setMutedState(true);
        selectComboIndex(box, (*axes[a])[p]);
        if (box) box->setMutedState(false);
    }
    // Direction keys can only be bound for the keyboard types, so a joystick hides these buttons.
    for (const char* name : kDirectionButtons)
        setShownEnabled(name, false);
}

// Binds a key to one of the seven slots of the current player. The result is true only if the key
// was stored; a refused key leaves the old binding, and the information label says so.
bool TMenu::storeCapturedKey(int slot, int code, const std::string& button) {
    if (slot < 0 || slot >= 7) return false;
    // A quit request while waiting gives no key (code 0): nothing is bound.
    if (code <= 0 || isRefusedCaptureKey(code)) {
        info("cancelKey");
        return false;
    }
    (*controlTables()[static_cast<std::size_t>(slot)])[playerSlot()][kKeyColumn] = code;
    // The caption changes only after the key has been stored, so it shows the binding that is
    // about to be saved.
    setText(button, keyCodeName(code));
    info("keySet");
    saveControls();
    play(UiSound::Tap);
    return true;
}
