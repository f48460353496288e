#pragma once
// Connects the level's hook table to the managers above the level.

/// Points the level's manager hooks at the loader, the win box, the level editor and the debug
/// panel, and the loader's timer hook at the level timer. Called once, right after `TLevel::Init`;
/// entries stay replaceable (tests).
void connectLevelToManagers();
