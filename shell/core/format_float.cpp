#include "shell/core/format_float.hpp"

#include <cmath>
#include <cstdint>

std::string formatFloat(float value, int decimals) {
    // m is 10^n truncated to an integer, so a negative count gives m = 0 and the text "0".
    std::int64_t m = 0;
    if (decimals >= 0) {
        m = 1;
        for (int i = 0; i < decimals && m < (std::int64_t(1) << 58); ++i) m *= 10;
    }
    double scaled = std::isfinite(value) ? static_cast<double>(value) * static_cast<double>(m) : 0.0;
    double rounded = std::floor(scaled + 0.5);
    // Keep the integer inside 64 bits; such values have no meaningful decimals anyway.
    const double limit = 9.0e18;
    if (rounded > limit) rounded = limit;
    if (rounded < -limit) rounded = -limit;
    std::int64_t k = static_cast<std::int64_t>(rounded);

    std::string digits = std::to_string(k < 0 ? -k : k);
    const std::size_t n = decimals > 0 ? static_cast<std::size_t>(decimals) : 0;
    if (digits.size() <= n) digits = std::string(n + 1 - digits.size(), '0') + digits;
    std::string text = k < 0 ? "-" : "";
    text += digits.substr(0, digits.size() - n);
    if (n > 0) text += "." + digits.substr(digits.size() - n);
    return text;
}
