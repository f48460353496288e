#include "shell/input/control.hpp"

#include "shell/input/control_hooks.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/files/xml_manager.hpp"

#include "platform/input/input.hpp"

#include <cmath>

namespace {

namespace key = platform::key;

// Hook helpers: an unset action does nothing, an unset query answers false.
void call(const std::function<void()>& action) {
    if (action) action();
}
bool ask(const std::function<bool()>& query) {
    return query && query();
}

bool editorActive() {
    return ask(controlHooks().levelEditorActive);
}

ControlHooks::CursorImage cursorImage() {
    const ControlHooks& hooks = controlHooks();
    return hooks.cursorImage ? hooks.cursorImage() : ControlHooks::CursorImage{};
}

void zoom(float step) {
    if (controlHooks().changeGlobalZoomFactor) controlHooks().changeGlobalZoomFactor(step);
}

// F5 to F7: show one page of the menu. The pair of menu calls hides the menu window first, so
// the window is then reopened with its opening tween.
void showMenuPage(const char* radioButton) {
    ControlHooks& hooks = controlHooks();
    if (hooks.selectMenuPage) hooks.selectMenuPage(radioButton);
    call(hooks.activeMenuWnd);
    call(hooks.deactivateMenuWnd);
    if (!ask(hooks.menuWindowVisible)) call(hooks.openMenuWnd);
}

void handleSwitchKeys() {
    ControlHooks& hooks = controlHooks();
    if (platform::keyHit(key::Escape)) call(hooks.switchMenu);
    if (platform::keyHit(key::Pause)) call(hooks.switchPause);
    if (platform::keyHit(key::Quote)) call(hooks.switchDebugger);

    // The player-count keys are taken even inside the level editor, where they do nothing: a
    // press made there must not act later, once the editor is left.
    const bool editor = editorActive();
    if (platform::keyHit(key::F1) && !editor) {
        const int respawned = hooks.respawnGolfBall ? hooks.respawnGolfBall() : 0;
        if (respawned == 0 && hooks.switchPlayer) hooks.switchPlayer(1);
    }
    const int playerKeys[] = {key::F2, key::F3, key::F4};
    for (int i = 0; i < 3; ++i) {
        if (platform::keyHit(playerKeys[i]) && !editor && hooks.switchPlayer) hooks.switchPlayer(i + 2);
    }

    if (platform::keyHit(key::F8)) call(hooks.switchEditor);
    if (platform::keyHit(key::F9)) call(hooks.switchAboutPanel);
    if (platform::keyHit(key::F12)) call(hooks.switchHelpPanel);

    if (platform::keyHit(key::F5)) showMenuPage("btnConfigMenu");
    if (platform::keyHit(key::F6)) showMenuPage("btnPlayerMenu");
    if (platform::keyHit(key::F7)) showMenuPage("btnLevelMenu");
}

// The zoom keys act on the editor's view while its tool bar cursor shows, and on the level
// while the debug panel is open outside the editor; in normal play they do nothing.
void handleZoomKeys() {
    const bool editor = editorActive();
    const ControlHooks::CursorImage cursor = cursorImage();
    const bool allowed =
        (cursor.imageset == "ToolBarLook" && editor) || (ask(controlHooks().debugPanelVisible) && !editor);
    if (allowed) {
        if (platform::keyDown(key::KeypadAdd)) zoom(1.0f);
        if (platform::keyDown(key::KeypadSubtract)) zoom(-1.0f);
        if (platform::keyHit(key::KeypadMultiply)) zoom(0.0f);
        if (platform::keyHit(key::Home) || platform::keyHit(key::End)) zoom(0.0f);
        if (platform::keyDown(key::PageUp)) zoom(1.0f);
        if (platform::keyDown(key::PageDown)) zoom(-1.0f);
    } else if (cursor.imageset == "AquaLook" && editor) {
        // Over the editor's panels the keypad keys were typed into the GUI: drop their hits so
        // they do not zoom once the cursor is back over the view.
        platform::keyHit(key::KeypadAdd);
        platform::keyHit(key::KeypadSubtract);
        platform::keyHit(key::KeypadMultiply);
    }
}

} // namespace

TControl::~TControl() {
    clearInputTables();
}

void TControl::Init() {
    logInitAttempt("Controller");
    joystickCount = platform::joyCount();
    for (PlayerInts* capability : {&joyHasHat, &joyHasZ, &joyHasR, &joyHasU, &joyHasV})
        *capability = PlayerInts{};
    if (joystickCount > 0) {
        joyDeadZone.fill(0.5f);
        for (int port = 0; port < kInputPlayers; ++port) {
            using platform::JoyAxis;
            joyHasHat[port] = platform::joyHasHat(port) ? 1 : 0;
            joyHasZ[port] = platform::joyHasAxis(port, JoyAxis::Z) ? 1 : 0;
            joyHasR[port] = platform::joyHasAxis(port, JoyAxis::R) ? 1 : 0;
            joyHasU[port] = platform::joyHasAxis(port, JoyAxis::U) ? 1 : 0;
            joyHasV[port] = platform::joyHasAxis(port, JoyAxis::V) ? 1 : 0;
        }
    } else {
        logMessage("No joystick found!", 2);
    }
    TXMLManager::loadControl(configFile);
    logInitSuccess("Controller");
}

void TControl::Update() {
    handleSwitchKeys();
    handleZoomKeys();
    // While paused the tables keep the values of the last unpaused step.
    if (!ask(controlHooks().physicsPaused)) retrieveInput();
}

void TControl::triggerMouse() {
    if (mouseHit1 != 0 && cursorImage().name == "MouseTarget") triggerMouseSelection(0.0f, 0.0f);
}

void TControl::resetMouseBtn() {
    mouseHit1 = mouseHit2 = mouseHit3 = 0;
    mousePrimaryDown = mouseSecondaryDown = mouseMiddleDown = 0;
    // Asking for a button's hits takes them. The wheel and the motion are left alone: the GUI
    // is fed from them every frame.
    for (int button = 1; button <= 3; ++button) platform::mouseHit(button);
}

void TControl::triggerMouseSelection(float dx, float dy) {
    ControlHooks& hooks = controlHooks();
    if (ask(hooks.instantPopOut)) {
        // The click only closed the bubble.
        resetMouseBtn();
        return;
    }
    if (mouseSecondaryDown != 0) return;

    float x = static_cast<float>(platform::mouseX());
    float y = static_cast<float>(platform::mouseY());
    if (hooks.virtualMouse) {
        const auto position = hooks.virtualMouse();
        x = position.first;
        y = position.second;
    }
    if (!hooks.selectScreenObject) return;
    const ControlHooks::ClickTarget target =
        hooks.selectScreenObject(static_cast<int>(std::trunc(x + dx)), static_cast<int>(std::trunc(y + dy)));
    using Kind = ControlHooks::ClickTarget::Kind;
    if ((target.kind == Kind::LevelBox || target.kind == Kind::DialogBox) && target.openOnTouch == 0) {
        if (target.popup) target.popup();
        resetMouseBtn();
    }
}

void TControl::handleReloadKey() {
    if (platform::keyHit(key::F10)) call(controlHooks().reLoad);
}

void TControl::handleScreenshotKey() {
    if (platform::keyHit(key::F11)) call(controlHooks().saveScreenshot);
}
