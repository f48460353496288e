#pragma once
// CEGUI on its Null renderer, started once for the whole GUI test executable, with CEGUI's
// installed TaharezLook skin, the game's own looks (data/looknfeel) and the game's
// "AquaLook/<Widget>" window types mapped onto them.

#include <string>

namespace CEGUI {
class Window;
}

/// The root window of the default GUI context; tests add their windows below it.
CEGUI::Window& guiRoot();

/// Creates a window through the game's window registry and adds it to parent (the root when
/// none is given). Fails the test when CEGUI refuses.
CEGUI::Window* addTestWindow(const std::string& type, const std::string& name, CEGUI::Window* parent = nullptr);

/// Types `text` at the end of an edit box's text, one character at a time as the keyboard
/// does (shown, activated, the caret at the end first), so that its validation string applies.
void typeInto(CEGUI::Window& editbox, const std::string& text);

/// Destroys every window below the root and forgets them in the registry.
void clearTestWindows();

/// Points the "layouts" resource group and the game's layouts folder at the source tree's
/// data/layouts and loads the game's language file with English as the current language.
void useGameLayoutsAndLanguage();

/// The file of the GUI tests' log.
const std::string& guiTestLogFile();
