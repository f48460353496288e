#pragma once
// Connects the entity properties that name particle presets and run emitters (`T_ParticleSettings`,
// `T_Emitter`) to the particle catalogues and the emitter pool.

/// Installs the link: presets found by name in the particle catalogue, emitters started with
/// `TEmitter::setupEmitter`. The emitter pointer a property receives stands for its own run of
/// the pooled emitter: letting go of it ends that run, and never another owner's run once the
/// emitter has been reused. Called by `TParticleEditor::Init`; calling it again changes nothing.
void installParticleLink();
