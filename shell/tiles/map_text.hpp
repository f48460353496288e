#pragma once
// Number conversions of the tile-layer code that the shared text rules do not cover.

namespace map_text {

/// Truncates toward zero into the 32-bit range; NaN gives 0.
int truncateToInt(double value);

} // namespace map_text
