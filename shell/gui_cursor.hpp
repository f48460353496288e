#pragma once
// The GUI library's mouse cursor as the game drives it: shown or hidden around loading, and its
// image chosen by the level (the aiming target while players play, the move arrows otherwise).
// Without a running GUI system every call does nothing and the image name is remembered only.

#include <string>

/// The GUI mouse cursor; type functions only.
class GuiCursor {
  public:
    GuiCursor() = delete;

    /// Shows the GUI mouse cursor.
    static void show();
    /// Hides the GUI mouse cursor.
    static void hide();
    /// Makes "imageset/image" the cursor's image and the default cursor of the GUI's root window.
    static void setImage(const std::string& imageset, const std::string& image);
    /// The image last set through `setImage` as "imageset/image" ("" before the first call).
    static std::string imageName();
};
