#pragma once
// The image of the GUI library's mouse cursor, chosen by the level: the aiming target while
// players play, the move arrows otherwise. Without a running GUI system the image name is only
// remembered.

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
};
