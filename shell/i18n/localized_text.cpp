/*
 * Builds and searches the translations of one key, held in a map with one entry per language code.
 */
#include "shell/i18n/localized_text.hpp"

TLocalizedText TLocalizedText::Create(const std::string& tag, const std::string& text, const std::string& lang,
                                      int value) {
    TLocalizedText entry;
    entry.tag = tag;
    entry.addLocale(text, lang, value);
    return entry;
}

void TLocalizedText::addLocale(const std::string& text, const std::string& lang, int value) {
    locales[lang] = TLocalePart::Create(text, value);
}

// The pointer leads into the map itself: a later addLocale for the same language changes what it
// shows, and it dies with this object.
const TLocalePart* TLocalizedText::find(const std::string& lang) const {
    auto it = locales.find(lang);
    return it == locales.end() ? nullptr : &it->second;
}
