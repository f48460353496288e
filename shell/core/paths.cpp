/*
 * Cleans two kinds of text by building new strings: paths get trimmed and uniform slashes, and
 * names lose accents and punctuation. The two functions are independent and keep no state; the
 * name function reads whole UTF-8 sequences, so that multi-byte characters are matched against the
 * tables as units.
 */
#include "shell/core/paths.hpp"

#include <array>
#include <string_view>

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

struct Replacement {
    std::string_view from;
    std::string_view to;
};

// Accented lower-case letters (UTF-8) and their plain letter.
constexpr std::array<Replacement, 11> kAccents{{
    {"\u00e2", "a"}, {"\u00e0", "a"}, {"\u00ea", "e"}, {"\u00e9", "e"}, {"\u00e8", "e"}, {"\u00fb", "u"},
    {"\u00f9", "u"}, {"\u00b5", "u"}, {"\u00ee", "i"}, {"\u00f4", "o"}, {"\u00e7", "c"},
}};

// Characters that cannot stand in a file name of the asset editors (UTF-8).
constexpr std::array<std::string_view, 34> kRemoved{
    "&", "'", "(", ")", "\u00a7", "!", "-", "|", "@", "#", "{", "}", "[", "^", "\u00b0", "`", "\u00a3",
    "\u20ac", "<", ">", "\\", "/", ".", ",", "?", ";", ":", "+", "=", "\u00b4", "$", "*", "\u00a8", "%",
};

// Length of the UTF-8 sequence that starts with byte c (1 for stray continuation bytes).
std::size_t sequenceLength(unsigned char c) {
    if (c >= 0xF0 && c <= 0xF7) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}
} // namespace

std::string normalizePath(const std::string& path) {
    std::size_t first = 0;
    std::size_t last = path.size();
    while (first < last && isBlank(path[first])) ++first;
    while (last > first && isBlank(path[last - 1])) --last;
    // For a path of blanks only, both indexes meet at the end and the result is empty.
    std::string slashed = path.substr(first, last - first);
    // Backslashes must be turned before pairs are merged, so that a mixed pair of both slashes
    // also becomes one.
    for (char& c : slashed)
        if (c == '\\') c = '/';
    std::string result;
    result.reserve(slashed.size());
    for (std::size_t i = 0; i < slashed.size(); ++i) {
        if (slashed[i] == '/' && i + 1 < slashed.size() && slashed[i + 1] == '/') {
            result += '/';
            ++i; // the pair is consumed: a third slash starts a new match
            continue;
        }
        result += slashed[i];
    }
    return result;
}

// With removeBlanks set to 1, "Trou n°1 (été)" becomes "Troun1ete": both spaces, the degree sign
// and the parentheses go, and each é turns into e.
std::string stripAccents(const std::string& name, int removeBlanks) {
    std::string result;
    result.reserve(name.size());
    std::size_t i = 0;
    while (i < name.size()) {
        std::size_t len = sequenceLength(static_cast<unsigned char>(name[i]));
        // A sequence cut off at the end of the name is shortened to the bytes left, which keeps
        // the view inside the string.
        if (i + len > name.size()) len = name.size() - i;
        std::string_view ch(name.data() + i, len);
        i += len;
        // Only the space character is dropped here; a tab matches neither table and is kept.
        if (removeBlanks != 0 && ch == " ") continue;
        bool replaced = false;
        for (const auto& r : kAccents) {
            if (ch == r.from) {
                result += r.to;
                replaced = true;
                break;
            }
        }
        if (replaced) continue;
        bool removed = false;
        for (auto r : kRemoved) {
            if (ch == r) {
                removed = true;
                break;
            }
        }
        if (!removed) result += ch;
    }
    return result;
}
