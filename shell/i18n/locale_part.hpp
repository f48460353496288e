#pragma once
// TLocalePart: one translation of a text key in one language.

#include <string>
#include <utility>

/// A translated text and the integer value the language file attaches to it.
struct TLocalePart {
    std::string text;
    int value = 0;

    /// A translation with that text and value.
    static TLocalePart Create(std::string text, int value) { return TLocalePart{std::move(text), value}; }
};
