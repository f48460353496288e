/*
 * Converts between text and numbers without depending on the process locale. Parsing is lenient:
 * it skips leading blanks, stops at the first character that does not fit and yields 0 when no
 * digits are found. Integers out of range are clamped, not wrapped.
 */
#include "shell/map_text.hpp"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace map_text {
namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Larger than any base in use, so it ends the number.
    return 99;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// strtod follows the process locale; the files always use a decimal point.
locale_t cLocale() {
    static locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

} // namespace

int parseInt(std::string_view text) {
    std::size_t i = 0;
    // The cast keeps bytes above 127 from counting as blanks where char is signed.
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32)
        ++i;
    bool negative = false;
    // The sign precedes the base mark: "-$1F" gives -31, while "$-5" gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    } else if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    // Accumulate the magnitude with a cap just beyond the int range, so saturation is exact.
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        int d = digitValue(text[i]);
        if (d >= base) break;
        magnitude = magnitude * base + d;
        // The cap of 2147483648 still lets the lowest int through exactly, and keeps the next
        // multiplication far inside 64 bits.
        if (magnitude > kIntMax + 1) magnitude = kIntMax + 1;
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    if (value < kIntMin) value = kIntMin;
    if (value > kIntMax) value = kIntMax;
    return static_cast<int>(value);
}

double parseFloat(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        // An exponent counts only with digits: "2e+5" is 200000, "2e" is 2.
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            end = j;
        }
    }
    // The copy supplies the terminating null that a string_view lacks, and hides from strtod forms
    // such as hex or "inf".
    const std::string prefix(text.substr(start, end - start));
    return strtod_l(prefix.c_str(), nullptr, cLocale());
}

std::string formatFloat(float value, int decimals) {
    if (decimals < 0) decimals = 0;
    std::int64_t m = 1;
    for (int i = 0; i < decimals && m < 1'000'000'000'000'000LL; ++i)
        m *= 10;
    // Halves round upwards: to one decimal, 1.25 gives 1.3 and -1.25 gives -1.2.
    const double scaled = std::floor(static_cast<double>(value) * static_cast<double>(m) + 0.5);
    std::int64_t k = 0;
    if (std::isfinite(scaled)) {
        constexpr double kLimit = 9.0e18;
        // Clamped first, since converting an out-of-range double is undefined. NaN and infinities
        // keep k at 0.
        k = static_cast<std::int64_t>(std::fmax(-kLimit, std::fmin(kLimit, scaled)));
    }
    std::string digits = std::to_string(k < 0 ? -k : k);
    const std::size_t places = static_cast<std::size_t>(decimals);
    // Ensures a digit before the point: 0.05 with two places has k = 5, padded to "005" and split
    // into "0.05".
    if (digits.size() <= places) digits = std::string(places + 1 - digits.size(), '0') + digits;
    std::string text = k < 0 ? "-" : "";
    text += digits.substr(0, digits.size() - places);
    if (places > 0) text += "." + digits.substr(digits.size() - places);
    return text;
}

int truncateToInt(double value) {
    // NaN fails both comparisons below, so it needs its own test before the cast.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(kIntMin)) return static_cast<int>(kIntMin);
    if (value >= static_cast<double>(kIntMax)) return static_cast<int>(kIntMax);
    return static_cast<int>(value);
}

} // namespace map_text
