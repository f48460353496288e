#pragma once
// Turns an image spec into pixels: every frame painted into its own clipped cell.

#include "image_spec.hpp"
#include "pixels.hpp"

namespace assetgen {

/// Width and height in pixels of the whole image of a spec (frame size times its grid).
std::pair<int, int> imageSize(const ImageSpec& spec);

/// Paints every frame of the image description into one RGBA image, frame i in column i mod columns and
/// row i div columns.
Pixels renderImage(const ImageSpec& spec);

} // namespace assetgen
