#include "shell/text_number.hpp"

#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {
bool isSkippable(char c) { return static_cast<unsigned char>(c) <= ' '; }

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}
} // namespace

int textToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSkippable(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    } else if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    // Unsigned arithmetic: an overlong number wraps instead of overflowing.
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        int d = digitValue(text[i]);
        if (d >= base) break;
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
    }
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

double textToDouble(std::string_view text) {
    // The C library's conversion, pinned to the "C" locale so that a process locale with a
    // decimal comma never changes what a file means.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::string copy(text);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}
