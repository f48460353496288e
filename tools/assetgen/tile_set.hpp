#pragma once
// The built-in tile set "Kelvoran.png": 768 tiles of 32 x 32 in 32 columns and 24 rows, tile n
// (from 1) in column (n - 1) mod 32 and row (n - 1) div 32.

#include "image_spec.hpp"

namespace assetgen {

/// The tile set as a 768-frame image laid out 32 frames per row.
ImageSpec tileSetSpec();

} // namespace assetgen
