#pragma once
// TUIManager: the in-game HUD (stroke pads, level timer label). Its windows are built with the
// HUD itself; for now the manager starts, logs and holds no window.

#include "shell/core/singleton.hpp"

/// The ui manager singleton; type-level state.
class TUIManager : public TSingleton<TUIManager> {
public:
    TUIManager() = default;

    /// The instance, created on first use.
    static TUIManager* Create();

    /// Start-up: logs "UI Manager".
    static void Init();
};
