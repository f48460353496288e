/*
 * Holds the single table of callbacks through which the input module reaches the rest of the game,
 * and reports which of them are still empty. Other parts assign their entries through the
 * reference from controlHooks(), and readers look the entry up at call time, so a hook may be
 * connected late or replaced.
 */
#include "shell/input/control_hooks.hpp"

// Every entry of the table is listed below; a new entry that is not fails to compile here.
static_assert(sizeof(ControlHooks) == 26 * sizeof(std::function<void()>),
              "every control hook must be listed in unconnectedControlHooks");

// The table is built on the first call, so start-up code in another source file can connect hooks
// without depending on initialisation order.
ControlHooks& controlHooks() {
    static ControlHooks hooks;
    return hooks;
}

std::vector<std::string> unconnectedControlHooks() {
    const ControlHooks& h = controlHooks();
    std::vector<std::string> missing;
    // Generic because the hooks have different signatures; it only tests for emptiness and runs
    // none of them. Adding a hook needs a check line here as well as a higher count in the
    // assertion.
    const auto check = [&missing](const char* name, const auto& hook) {
        if (!hook) missing.emplace_back(name);
    };
    check("switchMenu", h.switchMenu);
    check("switchPause", h.switchPause);
    check("switchDebugger", h.switchDebugger);
    check("respawnGolfBall", h.respawnGolfBall);
    check("switchPlayer", h.switchPlayer);
    check("switchEditor", h.switchEditor);
    check("switchAboutPanel", h.switchAboutPanel);
    check("switchHelpPanel", h.switchHelpPanel);
    check("selectMenuPage", h.selectMenuPage);
    check("activeMenuWnd", h.activeMenuWnd);
    check("deactivateMenuWnd", h.deactivateMenuWnd);
    check("openMenuWnd", h.openMenuWnd);
    check("changeGlobalZoomFactor", h.changeGlobalZoomFactor);
    check("reLoad", h.reLoad);
    check("saveScreenshot", h.saveScreenshot);
    check("levelEditorActive", h.levelEditorActive);
    check("debugPanelVisible", h.debugPanelVisible);
    check("menuWindowVisible", h.menuWindowVisible);
    check("mouseWindowsOpen", h.mouseWindowsOpen);
    check("cursorImage", h.cursorImage);
    check("physicsPaused", h.physicsPaused);
    check("activePlayerCount", h.activePlayerCount);
    check("noGravity", h.noGravity);
    check("instantPopOut", h.instantPopOut);
    check("virtualMouse", h.virtualMouse);
    check("selectScreenObject", h.selectScreenObject);
    return missing;
}

bool menuWindowOpen() {
    const ControlHooks& hooks = controlHooks();
    // The emptiness test must come first: calling an empty std::function throws
    // std::bad_function_call.
    return hooks.menuWindowVisible && hooks.menuWindowVisible();
}
