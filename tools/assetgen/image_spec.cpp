/*
 * Picks the frames per row; 40 frames of 100 pixels give 10 columns.
 */
#include "image_spec.hpp"

#include <algorithm>

namespace assetgen {

int columnsFor(const ImageSpec& spec) {
    if (spec.columns > 0) return spec.columns;
    const int fit = std::max(1, 1024 / std::max(1, spec.frameW));
    return std::max(1, std::min(spec.frames, fit));
}

} // namespace assetgen
