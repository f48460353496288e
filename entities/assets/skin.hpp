#pragma once
// TSkin: one named picture of the skin catalogue, cut into equal frames.

#include <memory>
#include <string>

namespace platform {
class Image;
}

/// A skin of the skin catalogue (`TSkinEditor`). The catalogue entry owns the skin and the skin
/// owns its image; skin properties of entities only refer to the skin, so removing one of them
/// never takes the picture away from the others.
class TSkin {
  public:
    std::string name;                       ///< catalogue name, compared ignoring case
    std::shared_ptr<platform::Image> image; ///< the loaded picture; null when loading failed
    std::string URL; ///< source as written in the skins file: "incbin::" + embedded name, or a path relative
                     ///< to the level folder
    std::string fullPath; ///< the path actually opened
    int width = 0;        ///< frame width asked for, pixels
    int Height = 0;       ///< frame height asked for, pixels
    int frames = 0;       ///< number of frames asked for, numbered from 0
    int filter = 0; ///< image flags: 1 masked, 3 masked and filtered, -1 the drawing layer's default flags
    int repeatSkin = 0; ///< wrap mode: 0 clamp, 1 both ways, 2 horizontally only, 3 vertically only
    int doNotSave = 0;  ///< 1 for a built-in skin (never written, kept across levels), 0 for a level skin

    /// Returns the skin to its empty state: texts empty, image released, every integer 0.
    void Remove();
};
