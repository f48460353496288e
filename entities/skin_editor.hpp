#pragma once
// TSkinEditor: the skin catalogue and its panel "skinPanel" in the level editor's layout. The
// catalogue itself comes with the skins; for now the manager starts, logs and hides its panel.

#include "shell/singleton.hpp"

/// The skin editor singleton; type-level state.
class TSkinEditor : public TSingleton<TSkinEditor> {
public:
    TSkinEditor() = default;

    /// The instance, created on first use.
    static TSkinEditor* Create();

    /// Start-up, after the level editor: logs "Skin Editor" and hides "skinPanel" when it exists.
    static void Init();
};
