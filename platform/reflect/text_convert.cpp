#include "platform/reflect/text_convert.hpp"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace platform {
namespace {

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The longest prefix of `text` that reads as a decimal number (after white space), or empty.
std::string decimalPrefix(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    std::size_t begin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0) return {};
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9')
            ++j, ++expDigits;
        if (expDigits > 0) end = j;
    }
    return std::string(text.substr(begin, end - begin));
}

// The "C" locale, so that the decimal point is "." whatever the process locale says.
locale_t cLocale() {
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

int textToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32)
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '%')
        base = 2, ++i;
    else if (i < text.size() && text[i] == '$')
        base = 16, ++i;
    // Accumulate with a cap above the int range so that long texts saturate instead of wrapping.
    constexpr std::int64_t cap = std::int64_t{1} << 40;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        int d = digitValue(text[i]);
        if (d >= base) break;
        value = value * base + d;
        if (value > cap) value = cap;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A number beyond the type's range would read as an infinity, which no reader of the game's
// files can use (gravity, positions and sizes would poison the physics): it reads as no number.
double textToDouble(std::string_view text) {
    std::string prefix = decimalPrefix(text);
    if (prefix.empty()) return 0.0;
    const double value = strtod_l(prefix.c_str(), nullptr, cLocale());
    return std::isfinite(value) ? value : 0.0;
}

float textToFloat(std::string_view text) {
    std::string prefix = decimalPrefix(text);
    if (prefix.empty()) return 0.0f;
    const float value = strtof_l(prefix.c_str(), nullptr, cLocale());
    return std::isfinite(value) ? value : 0.0f;
}

bool textToBool(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32)
        --e;
    std::string word;
    for (char c : text.substr(b, e - b))
        word += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (word == "true") return true;
    if (word == "false") return false;
    return textToInt(text) != 0;
}

} // namespace platform
