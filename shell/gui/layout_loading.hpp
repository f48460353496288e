#pragma once
// Loading a GUI layout of the layouts folder: the one way the game (and its tests) load layouts.

#include <string>

namespace CEGUI {
class Window;
}

/// Loads layoutsFolder + file into the GUI and returns its root window. A layout that is not
/// in the layouts folder yet is logged as a warning on behalf of owner; one that exists but
/// is not well-formed or holds no window is reported with the localised "assertLoading" + "\n" +
/// its path as an error. Returns nullptr in both cases and when the GUI does not run.
CEGUI::Window* loadManagerLayout(const std::string& file, const std::string& owner);

/// Adds window as a child of parent; nothing when either is missing.
void attachWindow(CEGUI::Window* parent, CEGUI::Window* window);
