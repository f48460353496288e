#pragma once
// The built-in particle presets: 16 emitter presets and 29 particle presets that every level can
// use by name.

/// Registers the built-in emitter and particle presets in their catalogues, flagged internal
/// (`doNotSave` 1), in their fixed order; the loading bar advances as they are registered and
/// ends at 100. Called once at start-up, after the skins, whose images the presets take.
void createDefaultParticles();
