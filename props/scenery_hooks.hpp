#pragma once
// Connects the level's scenery hooks: the decoration sprites' batching and draw groups and the
// camera points' view shift.

/// Fills the sprite and view-shift entries of the level hook table.
void connectSceneryHooks();
