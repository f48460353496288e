/*
 * Turns the embedded "languages.xml" into a map from language code to names and answers lookups
 * from it. The lookups share one map that is parsed on first use and then kept, while each direct
 * call of `loadLanguages` parses a fresh one.
 */
#include "shell/i18n/languages.hpp"

#include "platform/embedded_files.hpp"
#include "platform/file_bytes.hpp"
#include "shell/core/xml_document.hpp"

#include <libxml/parser.h>

namespace {
const std::map<std::string, TLanguage>& table() {
    // Built once, at the first lookup. If that load fails, the empty map stays for the rest of the
    // run: names then come back as plain codes and the code list is empty.
    static const std::map<std::string, TLanguage> languages = TLanguages::loadLanguages();
    return languages;
}
} // namespace

std::map<std::string, TLanguage> TLanguages::loadLanguages() {
    // Registration has to come before the load below, which asks for the table by its registered
    // name.
    registerLanguageTable();
    std::map<std::string, TLanguage> languages;
    auto bytes = platform::loadBytes(std::string(platform::kIncbinPrefix) + "languages.xml");
    if (!bytes) return languages;
    xmlDoc* doc = xmlReadMemory(reinterpret_cast<const char*>(bytes->data()), static_cast<int>(bytes->size()),
                                "languages.xml", "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return languages;
    if (xmlNode* root = xmlDocGetRootElement(doc)) {
        for (xmlNode* node = root->children; node; node = node->next) {
            // The whitespace between elements arrives as text nodes, which are skipped here along
            // with any other element.
            if (node->type != XML_ELEMENT_NODE || xmlStrcmp(node->name, BAD_CAST "lang") != 0) continue;
            std::string iso = xmlAttributeText(node, "iso").value_or("");
            // Assignment through the key means that a code listed twice keeps its last row. A
            // missing attribute is stored as an empty string.
            languages[iso] = TLanguage::Create(iso, xmlAttributeText(node, "language").value_or(""), xmlAttributeText(node, "native").value_or(""));
        }
    }
    xmlFreeDoc(doc);
    return languages;
}

std::string TLanguages::GetLanguage(const std::string& code, int native) {
    auto it = table().find(code);
    if (it == table().end()) return code;
    // With native 1, "de" gives "Deutsch", while "ae" has no native name and gives "Avestan"; with
    // native 0, "de" gives "German".
    return native != 0 ? it->second.getNative() : it->second.language;
}

std::vector<std::string> TLanguages::getLocales() {
    std::vector<std::string> codes;
    for (const auto& entry : table()) codes.push_back(entry.first);
    return codes;
}
