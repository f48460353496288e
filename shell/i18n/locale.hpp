#pragma once
// TLocale: the translation table read from the language file, the default and current
// locales and the set of language codes the file offers. Type functions only.

#include <map>
#include <string>
#include <vector>

/// The localisation state of the program, one for the whole run.
class TLocale {
public:
    TLocale() = delete;

    /// Reads a language file (a path on disk or an "incbin::" URL) into the table. Throws
    /// std::runtime_error "blf file '" + path + "' not found" when a disk path is not an
    /// existing file; a file that cannot be parsed, or has no root element, loads nothing.
    /// The root's "default" attribute, when not empty, becomes the default and current locale.
    /// Returns 0.
    static int LoadFromBLF(const std::string& path);
    /// Adds or replaces the translation of tag in lang (the default locale when lang is empty);
    /// valueText is read as an integer, 0 when empty. A non-empty lang joins the locale set.
    static void addText(const std::string& tag, const std::string& text, const std::string& lang,
                        const std::string& valueText);
    /// The text of tag in lang (the current locale when lang is empty); when that language has
    /// no translation, the default locale's; "@" + tag when neither has one. An empty
    /// translation is returned as it is.
    static std::string getText(const std::string& tag, const std::string& lang);
    /// The value of the translation getText would use, 0 where getText gives "@" + tag.
    static int getValue(const std::string& tag, const std::string& lang);
    /// Setters and getters of the two locales; the setters take any code unchecked.
    static void SetDefaultLocale(const std::string& code);
    static std::string GetDefaultLocale();
    static void SetCurrentLocale(const std::string& code);
    static std::string GetCurrentLocale();
    /// A new locale set holding only the default locale.
    static std::map<std::string, std::string> initLanguages();
    /// Adds code to the locale set when it is not there.
    static void addLanguage(const std::string& code);
    /// Every code of the locale set, in ascending order.
    static std::vector<std::string> getLocales();
    /// Empties the table and returns to the module's start: default and current locale "en",
    /// locale set {"en"}.
    static void reset();
};
