#pragma once
// Connects the skin and audio panels' hook table to the entities' skin and sound properties.

/// Points the asset panel hooks at `T_Skin.resetSkin` and `T_Audio.resetAudio`. Called once at
/// start-up, after the managers are initialised.
void connectAssetPanelHooks();
