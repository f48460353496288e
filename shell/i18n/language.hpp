#pragma once
// TLanguage: one entry of the embedded table of language names.

#include <string>
#include <utility>

/// A language by its code, with its English name and its own name for itself.
struct TLanguage {
    /// ISO code ("en", "de", "hsb" ...).
    std::string iso;
    /// English name ("German").
    std::string language;
    /// The language's name for itself in its own script ("Deutsch"); may be empty.
    std::string native;

    static TLanguage Create(std::string iso, std::string language, std::string native) {
        return TLanguage{std::move(iso), std::move(language), std::move(native)};
    }
    /// The native name, or the English name when the native name is empty.
    const std::string& getNative() const { return native.empty() ? language : native; }
};
