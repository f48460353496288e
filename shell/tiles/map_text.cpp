/*
 * Clamps a double to the int limits before casting, since casting an out-of-range value is
 * undefined behaviour.
 */
#include "shell/tiles/map_text.hpp"

#include <cmath>
#include <limits>

namespace map_text {

int truncateToInt(double value) {
    // NaN fails both range comparisons below, so it has to leave here.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

} // namespace map_text
