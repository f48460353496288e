#pragma once
// TLocalizedText: every translation of one text key, by language code.

#include "shell/i18n/locale_part.hpp"

#include <map>
#include <string>

/// The translations of one key of the language file.
struct TLocalizedText {
    /// The key.
    std::string tag;
    /// Language code -> translation.
    std::map<std::string, TLocalePart> locales;

    /// A key with a single translation lang -> (text, value).
    static TLocalizedText Create(const std::string& tag, const std::string& text, const std::string& lang,
                                 int value);
    /// Adds the translation for lang, replacing one of the same language.
    void addLocale(const std::string& text, const std::string& lang, int value);
    /// The translation for lang, or nullptr when the key has none in that language.
    const TLocalePart* find(const std::string& lang) const;
};
