#pragma once
// A review picture of many images: every frame of every image on a checkerboard, labelled.

#include "image_spec.hpp"
#include "pixels.hpp"

#include <string>
#include <vector>

namespace assetgen {

/// One image to show on the sheet, already rendered.
struct SheetEntry {
    std::string label;   ///< the image name
    Pixels pixels;       ///< the whole image
    int frameW = 0, frameH = 0, frames = 1, columns = 1;
};

/// Lays the entries out frame by frame (small frames enlarged, large ones reduced, all times
/// `zoom`) with labels.
Pixels makeContactSheet(const std::vector<SheetEntry>& entries, double zoom = 1.0);

} // namespace assetgen
