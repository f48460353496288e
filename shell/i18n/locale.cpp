/*
 * Keeps the game's translated texts and picks one by tag and language. `LoadFromBLF` reads an XML
 * file and passes each translation to `addText`, which files it under its tag and language code;
 * `getText` and `getValue` share one lookup with a fallback to the default language. The table,
 * the default and current codes and the set of known languages sit in a single static state, so a
 * load adds to what is already there until `reset` empties it.
 */
#include "shell/i18n/locale.hpp"

#include "platform/file_bytes.hpp"
#include "shell/core/xml_document.hpp"
#include "shell/i18n/localized_text.hpp"
#include "shell/core/text_number.hpp"

#include <libxml/parser.h>

#include <filesystem>
#include <stdexcept>

namespace {
struct LocaleState {
    std::map<std::string, TLocalizedText> table;
    std::string defaultLocale = "en";
    std::string currentLocale = "en";
    // Maps each code to itself; only the keys are read, by `getLocales`.
    std::map<std::string, std::string> localeSet{{"en", "en"}};
};

LocaleState& state() {
    static LocaleState s;
    return s;
}

// Copies the text before freeing it, because libxml2 hands the caller an allocated string to
// release.
std::string content(xmlNode* node) {
    xmlChar* value = xmlNodeGetContent(node);
    if (!value) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool named(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The translation getText and getValue use, or nullptr where the text is "@" + tag.
const TLocalePart* lookUp(const std::string& tag, const std::string& lang) {
    const LocaleState& s = state();
    auto entry = s.table.find(tag);
    if (entry == s.table.end()) return nullptr;
    // An empty lang means the current locale.
    const std::string& code = lang.empty() ? s.currentLocale : lang;
    if (const TLocalePart* part = entry->second.find(code)) return part;
    // The default language has just been tried, so a second search would find nothing new.
    if (code == s.defaultLocale) return nullptr;
    // The fallback is the default language, never the current one. With default "en" and current
    // "de", asking for "fr" on a tag that has only "de" finds nothing, and `getText` returns "@"
    // and the tag.
    return entry->second.find(s.defaultLocale);
}
} // namespace

int TLocale::LoadFromBLF(const std::string& path) {
    // Paths starting with "incbin" name embedded data, which is not on disk, so the file check is
    // skipped for them.
    if (path.rfind("incbin", 0) != 0) {
        std::error_code ec;
        // The error-code overload does not throw, so a failed status query also ends in this one
        // exception.
        if (!std::filesystem::is_regular_file(path, ec)) throw std::runtime_error("blf file '" + path + "' not found");
    }
    auto bytes = platform::loadBytes(path);
    if (!bytes) return 0;
    xmlDoc* doc = xmlReadMemory(reinterpret_cast<const char*>(bytes->data()), static_cast<int>(bytes->size()),
                                path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return 0;
    xmlNode* root = xmlDocGetRootElement(doc);
    if (root) {
        std::string defaultCode = xmlAttributeText(root, "default").value_or("");
        if (!defaultCode.empty()) {
            // Set before any tag is read, because `addText` files a translation without a lang
            // attribute under the default language.
            SetDefaultLocale(defaultCode);
            SetCurrentLocale(defaultCode);
        }
        for (xmlNode* tag = root->children; tag; tag = tag->next) {
            if (!named(tag, "tag")) continue;
            std::string key = xmlAttributeText(tag, "name").value_or("");
            for (xmlNode* trans = tag->children; trans; trans = trans->next) {
                if (!named(trans, "trans")) continue;
                addText(key, content(trans), xmlAttributeText(trans, "lang").value_or(""), xmlAttributeText(trans, "value").value_or(""));
            }
        }
    }
    xmlFreeDoc(doc);
    return 0;
}

void TLocale::addText(const std::string& tag, const std::string& text, const std::string& lang,
                      const std::string& valueText) {
    LocaleState& s = state();
    int value = valueText.empty() ? 0 : textToInt(valueText);
    const std::string code = lang.empty() ? s.defaultLocale : lang;
    auto entry = s.table.find(tag);
    if (entry == s.table.end())
        s.table.emplace(tag, TLocalizedText::Create(tag, text, code, value));
    else
        entry->second.addLocale(text, code, value);
    // Only a language that is named explicitly joins the known set; text filed under the default
    // by omission does not add it.
    if (!lang.empty()) addLanguage(lang);
}

std::string TLocale::getText(const std::string& tag, const std::string& lang) {
    const TLocalePart* part = lookUp(tag, lang);
    return part ? part->text : "@" + tag;
}

int TLocale::getValue(const std::string& tag, const std::string& lang) {
    const TLocalePart* part = lookUp(tag, lang);
    return part ? part->value : 0;
}

void TLocale::SetDefaultLocale(const std::string& code) { state().defaultLocale = code; }

std::string TLocale::GetDefaultLocale() { return state().defaultLocale; }

// The code is not checked: one without texts makes lookups fall back to the default language.
void TLocale::SetCurrentLocale(const std::string& code) { state().currentLocale = code; }

std::string TLocale::GetCurrentLocale() { return state().currentLocale; }

std::map<std::string, std::string> TLocale::initLanguages() {
    const std::string& code = state().defaultLocale;
    return {{code, code}};
}

void TLocale::addLanguage(const std::string& code) { state().localeSet.emplace(code, code); }

std::vector<std::string> TLocale::getLocales() {
    std::vector<std::string> codes;
    for (const auto& entry : state().localeSet) codes.push_back(entry.first);
    return codes;
}

void TLocale::reset() {
    LocaleState& s = state();
    s.table.clear();
    s.defaultLocale = "en";
    s.currentLocale = "en";
    // Comes after the default is back to "en", since `initLanguages` builds the set from the
    // default code.
    s.localeSet = initLanguages();
}
