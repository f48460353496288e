#pragma once
// TParticleEditor: the particle preset catalogue and its half of "particlePanel" in the level
// editor's layout. The presets come with the particles; for now the manager starts, logs and hides
// the panel.

#include "shell/singleton.hpp"

/// The particles editor singleton; type-level state.
class TParticleEditor : public TSingleton<TParticleEditor> {
public:
    TParticleEditor() = default;

    /// The instance, created on first use.
    static TParticleEditor* Create();

    /// Start-up, after the level editor: logs "Particles Editor" and hides "particlePanel" when it
    /// exists.
    static void Init();
};
