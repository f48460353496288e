#pragma once
// The image of the GUI library's mouse cursor, chosen by the level: the aiming target while
// players play, the move arrows otherwise. Without a running GUI system the image name is only
// remembered. Also the one answer to "is the mouse over a GUI window or over the level?" that
// every code taking clicks on the level asks.

#include <string>

/// The GUI mouse cursor; type functions only.
class GuiCursor {
  public:
    GuiCursor() = delete;

    /// Makes "imageset/image" the cursor's image and the default cursor of the GUI's root window.
    static void setImage(const std::string& imageset, const std::string& image);
    /// The cursor's current image as "imageset/image"; without a GUI the one last set through
    /// `setImage` ("" before the first call).
    static std::string imageName();
    /// The image the GUI shows over the level (its root window's cursor) as "imageset/image":
    /// the mode of the mouse, "AquaLook/MouseTarget" in play, a "ToolBarLook" tool in the
    /// editor; without a GUI the one last set through `setImage`.
    static std::string levelImageName();

    /// Whether a GUI window takes a click at (x, y) in window pixels, by the GUI's own hit test
    /// of its windows as they stand now: any visible window that does not let the mouse through
    /// (disabled ones too), and every point while a modal window is up or a window holds the
    /// mouse captured. False over the level (the root window and the windows that let the
    /// mouse through) and without a GUI.
    static bool windowTakesMouseAt(float x, float y);
    /// `windowTakesMouseAt` at the pointer's present position. Unlike the cursor image, which
    /// follows only the motions the GUI has processed, it holds for a click that arrives in
    /// the same batch of events as the motion that brought the pointer there.
    static bool mouseOverGui();
    /// The image the cursor stands for at the pointer, by that hit test: `levelImageName` over
    /// the level, "AquaLook/MouseArrow" (the GUI's own arrow, which no level action answers)
    /// over a GUI window. What the code that takes clicks on the level reads.
    static std::string imageAtMouse();
};
