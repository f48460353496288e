#pragma once
// TAudioEditor: the sound catalogue and its panel "audioPanel" in the level editor's layout. The
// catalogue itself comes with the sounds; for now the manager starts, logs and hides its panel.

#include "shell/singleton.hpp"

/// The audio editor singleton; type-level state.
class TAudioEditor : public TSingleton<TAudioEditor> {
public:
    TAudioEditor() = default;

    /// The instance, created on first use.
    static TAudioEditor* Create();

    /// Start-up, after the level editor: logs "Audio Editor" and hides "audioPanel" when it exists.
    static void Init();
};
