#pragma once
// Connects what the level and the input module ask of players, balls, holes and targets to
// those types (the level's and the input module's hook tables).

/// Fills the player, ball, hole, target and team entries of the level's and the input module's
/// hook tables. Start-up calls it once the managers exist.
void connectPlayerHooks();
/// Registers the player and ball types whose methods tweens call by name.
void registerPlayerTypes();
