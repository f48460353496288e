#pragma once
// One level skin as the skins file ("skins.xml") stores it.

#include <string>

/// A skin entry: an empty element "skin" with these attributes.
struct SkinFileEntry {
    std::string name;  ///< "name", required
    std::string image; ///< "image": the image file, relative to the level folder, required
    int width = 0;     ///< "width": frame width in pixels, required (not 0)
    int height = 0;    ///< "height": frame height in pixels, required (not 0)
    int frames = 0;    ///< "frames": frame count, required (not 0)
    int filter = 1;    ///< "filter": image flags; written when not 1, missing or 0 read as 1
    int repeat = 0;    ///< "repeat": texture wrap; written when not 0, missing reads 0

    bool operator==(const SkinFileEntry&) const = default;
};
