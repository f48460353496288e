#pragma once
// The GUI's key codes for the game's virtual key codes.

#include <CEGUI/InputEvent.h>

/// CEGUI's scan code for a virtual key code (37-40 arrows, 65-90 letters, 112-123 F1-F12, ...);
/// CEGUI::Key::Unknown for a key the GUI does not know.
CEGUI::Key::Scan guiScanCode(int virtualKey);
