#pragma once
// TEmitterEditor: the emitter preset catalogue and its half of "particlePanel" in the level
// editor's layout. The presets come with the emitters; for now the manager starts, logs and hides
// the panel.

#include "shell/singleton.hpp"

/// The particles emitter editor singleton; type-level state.
class TEmitterEditor : public TSingleton<TEmitterEditor> {
public:
    TEmitterEditor() = default;

    /// The instance, created on first use.
    static TEmitterEditor* Create();

    /// Start-up, after the particle editor: logs "Particles Emitter Editor" and hides
    /// "particlePanel" when it exists.
    static void Init();
};
