#pragma once
// Connects the menus' hook table and the input module's menu keys to the managers above the
// menus.

/// Points the menu hooks at the loader, the level editor, the debug panel and the file
/// requester, and the hot keys Escape, F5 to F7 and F9 at the menu. Called once at start-up,
/// after the managers are initialised.
void connectMenuHooks();
