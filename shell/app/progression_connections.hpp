#pragma once
// Connects the HUD, the win box and the progression entities to the level and the loader.

/// Points the level's win box, timer label and stroke pad hooks at the HUD and the win box, the
/// players' menu hooks at the HUD, the loader and the menu, and the loader's settings hook at
/// the level settings file. Called once at start-up after the managers are initialised.
void connectProgression();

/// True while the loader's fade towards a level runs and that level has not been loaded yet.
bool levelLoadPending();
