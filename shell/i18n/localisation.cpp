/*
 * Thin front of free functions over two static classes: TLocale holds the translations and the
 * current and default locale, TLanguages the language names. Each call forwards its arguments and
 * hands back the result, so nothing is stored here and the fallback rules live in those classes.
 */
#include "shell/i18n/localisation.hpp"

#include "shell/i18n/languages.hpp"
#include "shell/i18n/locale.hpp"

void initLocaleModule() {
    // The name table is read on first use; asking for it here does the reading at start-up.
    TLanguages::getLocales();
}

int LoadLocaleFile(const std::string& path) { return TLocale::LoadFromBLF(path); }

std::string GetLocaleText(const std::string& key, const std::string& lang) { return TLocale::getText(key, lang); }

int GetLocaleValue(const std::string& key, const std::string& lang) { return TLocale::getValue(key, lang); }

void AddLocaleText(const std::string& tag, const std::string& text, const std::string& lang, int value) {
    // addText takes the value as text and parses it back to an integer, so 7 travels as "7" and 0
    // as "0", not as an empty string.
    TLocale::addText(tag, text, lang, std::to_string(value));
}

void SetCurrentLocale(const std::string& code) { TLocale::SetCurrentLocale(code); }

std::string GetCurrentLocale() { return TLocale::GetCurrentLocale(); }

void SetDefaultLocale(const std::string& code) { TLocale::SetDefaultLocale(code); }

std::string GetDefaultLocale() { return TLocale::GetDefaultLocale(); }

std::vector<std::string> GetLocales() { return TLocale::getLocales(); }

std::vector<std::string> GetLanguageLocales() { return TLanguages::getLocales(); }

std::string GetLanguageName(const std::string& code, int native) { return TLanguages::GetLanguage(code, native); }
