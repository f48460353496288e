#pragma once
// The localisation functions the whole game calls: text lookup by key in the current language
// with its fallbacks, the locales, and the names of languages.

#include <string>
#include <vector>

/// Starts the localisation module once: registers the embedded "languages.xml", reads the
/// language-name table, and leaves an empty translation table with the locale set {"en"}.
void initLocaleModule();

/// Reads the language file at path (TLocale::LoadFromBLF); throws "blf file '" + path +
/// "' not found" when it does not exist. Returns 0.
int LoadLocaleFile(const std::string& path);
/// The text of key in lang ("" = the current locale), else in the default locale, else "@" + key.
std::string GetLocaleText(const std::string& key, const std::string& lang);
/// The value of the translation GetLocaleText uses, 0 when there is none.
int GetLocaleValue(const std::string& key, const std::string& lang);
/// Adds or replaces one translation (TLocale::addText with the value as decimal text).
void AddLocaleText(const std::string& tag, const std::string& text, const std::string& lang, int value);
/// The current locale's code; the setter takes any code unchecked.
void SetCurrentLocale(const std::string& code);
std::string GetCurrentLocale();
/// The default locale's code (the language file's "default").
void SetDefaultLocale(const std::string& code);
std::string GetDefaultLocale();
/// The language codes of the language file, always with "en", in ascending order.
std::vector<std::string> GetLocales();
/// Every code of the language-name table, in ascending order.
std::vector<std::string> GetLanguageLocales();
/// English (native 0) or own (native not 0) name of a language; an unknown code gives itself.
std::string GetLanguageName(const std::string& code, int native);
