#pragma once
// TDebugger: the physics debug panel "debugPanel" ("debugger.layout"). Its options, the mouse
// joint and the debug drawing come with the panel itself; for now the manager loads the panel
// when its layout exists, shows and hides it.

#include "shell/core/singleton.hpp"

/// The debug panel singleton; type-level state.
class TDebugger : public TSingleton<TDebugger> {
public:
    TDebugger() = default;

    /// The instance, created on first use.
    static TDebugger* Create();

    /// Start-up: logs "Debugger"; loads "debugger.layout" and puts "debugPanel" hidden, with the
    /// cursor "AquaLook/MouseArrow", under the GUI sheet; its close button hides it.
    static void Init();

    /// Once a frame after the level: returns at once while the panel is hidden.
    static void draw();

    /// Whether the panel's window is shown.
    static bool isPanelVisible();
    /// Shows the panel when hidden, hides it when shown. Nothing without the panel.
    static void switchDebugger();
};
