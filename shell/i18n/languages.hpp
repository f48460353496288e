#pragma once
// TLanguages: the embedded table of language names by ISO code ("languages.xml"), which the
// configuration panel uses to name the languages of the language file. Type functions only.

#include "shell/i18n/language.hpp"

#include <map>
#include <string>
#include <vector>

/// The table of language names.
class TLanguages {
public:
    TLanguages() = delete;

    /// Registers the embedded "languages.xml" (once) and reads it into a new table; an
    /// unreadable table gives an empty map.
    static std::map<std::string, TLanguage> loadLanguages();
    /// The name of a language: with native not 0 its own name (the English one when it has
    /// none), with native 0 its English name. A code missing from the table gives the code.
    static std::string GetLanguage(const std::string& code, int native);
    /// Every code of the table, in ascending order.
    static std::vector<std::string> getLocales();
};

/// Registers the embedded language table under the name "languages.xml"; a second call
/// registers nothing.
void registerLanguageTable();
