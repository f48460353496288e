/*
 * Turns XML files into owned libxml2 trees and back, and hands out names, texts and attributes as
 * plain strings. Reading runs in layers: readXmlFileWithin calls readXmlFile, which looks for the
 * file and leaves the parsing to TXMLManager::getdoc, and the outcome travels back as an
 * XmlReadStatus. A document is returned only together with the status Read. Node pointers are
 * borrowed from their document, which must outlive them. xmlNameIs ignores ASCII case, but
 * attributes are looked up by their exact name.
 */
#include "shell/files/xml_tools.hpp"

#include "shell/i18n/localisation.hpp"

#include "platform/stream/files.hpp"
#include "shell/core/log.hpp"
#include "shell/files/xml_manager.hpp"

namespace {

const xmlChar* asXml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// A std::string must not be built from a null pointer, which libxml2 returns for a missing value.
std::string fromXml(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Independent of the locale: bytes outside A to Z, including those of multi-byte UTF-8 letters,
// pass unchanged.
char lowerChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

XmlDoc readXmlFile(const std::string& path, XmlReadStatus* status) {
    XmlReadStatus found = XmlReadStatus::Missing;
    XmlDoc doc;
    if (platform::isFile(path)) {
        bool refused = false;
        doc = TXMLManager::getdoc(path, &refused);
        // Without a document, the flag separates a file past a limit from one that is unparsable
        // or has no root.
        found = doc ? XmlReadStatus::Read : refused ? XmlReadStatus::Refused : XmlReadStatus::Unreadable;
    }
    if (status) *status = found;
    return doc;
}

XmlFile readXmlFileWithin(const std::string& path, int maxEntries) {
    XmlFile file;
    file.doc = readXmlFile(path, &file.status);
    if (!file.doc) return file;
    // Only direct children of the root count. With a limit of 2, two entries pass and a third
    // refuses the file, however deep each entry is.
    const int entries = countXmlElements(xmlDocGetRootElement(file.doc.get()));
    if (entries <= maxEntries) return file;
    logMessage("Entries " + std::to_string(entries) + " are past their limit " + std::to_string(maxEntries) +
                   ": " + path,
               1);
    logMessage(GetLocaleText("assertLoading", "") + "\n" + path, 0);
    // The tree is dropped along with the status change, so Refused never comes with a document.
    file.doc.reset();
    file.status = XmlReadStatus::Refused;
    return file;
}

XmlDoc newXmlDocument(const char* rootName) {
    XmlDoc doc(xmlNewDoc(asXml("1.0")));
    xmlDocSetRootElement(doc.get(), xmlNewNode(nullptr, asXml(rootName)));
    return doc;
}

bool writeXmlFile(xmlDoc* doc, const std::string& path) {
    if (saveXmlDocument(doc, path, true)) return true;
    logMessage("Cannot save " + path, 0);
    return false;
}

std::string xmlName(const xmlNode* node) {
    return node ? fromXml(node->name) : "";
}

bool xmlNameIs(const xmlNode* node, std::string_view name) {
    return node && node->name && equalsIgnoringCase(reinterpret_cast<const char*>(node->name), name);
}

std::string xmlText(const xmlNode* node) {
    // libxml2 returns a newly allocated copy, so it is copied into the string first and then
    // released with xmlFree.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = fromXml(content);
    xmlFree(content);
    return text;
}

std::string attributeText(const xmlNode* node, const char* name) {
    // Also an allocated copy. A missing attribute and an empty one both end as ""; xmlHasAttribute
    // tells them apart.
    xmlChar* value = xmlGetProp(node, asXml(name));
    std::string text = fromXml(value);
    xmlFree(value);
    return text;
}

bool xmlHasAttribute(const xmlNode* node, const char* name) {
    return xmlHasProp(node, asXml(name)) != nullptr;
}

xmlNode* addXmlChild(xmlNode* parent, const std::string& name, const std::string& text) {
    xmlNode* child = xmlNewChild(parent, nullptr, asXml(name.c_str()), nullptr);
    // Added as a text node so that "&" and "<" in names are escaped, never parsed.
    if (!text.empty()) xmlAddChild(child, xmlNewText(asXml(text.c_str())));
    return child;
}

int countXmlElements(const xmlNode* parent) {
    int count = 0;
    // The child list also holds white space and comments as nodes, hence the element test.
    for (const xmlNode* child = parent ? parent->children : nullptr; child; child = child->next)
        if (isXmlElement(child)) ++count;
    return count;
}

std::string lowerAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = lowerChar(c);
    return result;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Equal sizes also keep b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerChar(a[i]) != lowerChar(b[i])) return false;
    return true;
}
