/*
 * Reads, builds and saves XML documents through libxml2 and hands out std::string values, with an
 * empty string for what is absent. Strings that libxml2 allocates are copied and freed here, so no
 * caller has to free one. Nodes belong to their document: a node pointer is good only while the
 * XmlDoc it came from lives.
 */
#include "entities/xml_tools.hpp"

#include "platform/file_bytes.hpp"
#include "platform/log.hpp"
#include "platform/stream/atomic_save.hpp"
#include "platform/stream/files.hpp"

#include <libxml/parser.h>

#include <climits>

namespace {

const xmlChar* asXml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

std::string fromXml(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

// ASCII letters only, whatever the locale; the bytes of multi-byte UTF-8 characters pass
// unchanged.
char lowerChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

XmlDoc readXmlFile(const std::string& path, XmlReadStatus* status) {
    auto report = [status](XmlReadStatus s) {
        if (status) *status = s;
    };
    if (!platform::isFile(path)) {
        // An absent file is reported but not logged, unlike one that fails to load or parse.
        report(XmlReadStatus::Missing);
        return nullptr;
    }
    const auto bytes = platform::loadBytes(path);
    // xmlReadMemory takes its size as an int, so a larger file is refused before the cast could
    // cut the number.
    if (!bytes || bytes->size() > static_cast<std::size_t>(INT_MAX)) {
        platform::logLine(platform::LogLevel::Error, "Cannot read " + path);
        report(XmlReadStatus::Unreadable);
        return nullptr;
    }
    // No network access and no entity expansion: the game's files hold plain elements only.
    XmlDoc doc(xmlReadMemory(reinterpret_cast<const char*>(bytes->data()), static_cast<int>(bytes->size()),
                             path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // A document without a root element counts as unreadable, so a returned document has one.
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        platform::logLine(platform::LogLevel::Error, "Not a readable XML document: " + path);
        report(XmlReadStatus::Unreadable);
        return nullptr;
    }
    report(XmlReadStatus::Read);
    return doc;
}

XmlDoc newXmlDocument(const char* rootName) {
    XmlDoc doc(xmlNewDoc(asXml("1.0")));
    xmlDocSetRootElement(doc.get(), xmlNewNode(nullptr, asXml(rootName)));
    return doc;
}

bool writeXmlFile(xmlDoc* doc, const std::string& path) {
    xmlChar* buffer = nullptr;
    int size = 0;
    // On failure the buffer stays null, and the save is skipped with the preset message.
    xmlDocDumpFormatMemoryEnc(doc, &buffer, &size, "UTF-8", 1);
    std::string error = "nothing to write";
    const bool saved =
        buffer && size > 0 &&
        platform::saveFileAtomically(
            path, std::string_view(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(size)), &error);
    xmlFree(buffer);
    if (!saved) platform::logLine(platform::LogLevel::Error, "Cannot save " + path + ": " + error);
    return saved;
}

std::string xmlName(const xmlNode* node) {
    return node ? fromXml(node->name) : "";
}

bool xmlNameIs(const xmlNode* node, std::string_view name) {
    return node && node->name && equalsIgnoringCase(reinterpret_cast<const char*>(node->name), name);
}

// Joins the text of the node and its descendants; a null node gives an empty string.
std::string xmlText(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = fromXml(content);
    xmlFree(content);
    return text;
}

// An absent attribute and an empty one both read as an empty string; xmlHasAttribute tells them
// apart.
std::string xmlAttribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, asXml(name));
    std::string text = fromXml(value);
    xmlFree(value);
    return text;
}

bool xmlHasAttribute(const xmlNode* node, const char* name) {
    return xmlHasProp(node, asXml(name)) != nullptr;
}

void setXmlAttribute(xmlNode* node, const char* name, const std::string& value) {
    xmlSetProp(node, asXml(name), asXml(value.c_str()));
}

xmlNode* addXmlChild(xmlNode* parent, const std::string& name, const std::string& text) {
    xmlNode* child = xmlNewChild(parent, nullptr, asXml(name.c_str()), nullptr);
    // Added as a text node so that "&" and "<" in names are escaped, never parsed.
    if (!text.empty()) xmlAddChild(child, xmlNewText(asXml(text.c_str())));
    return child;
}

// Counts direct children only; text nodes, such as the line breaks of an indented file, are passed
// over.
int countXmlElements(const xmlNode* parent) {
    int count = 0;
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
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerChar(a[i]) != lowerChar(b[i])) return false;
    return true;
}
