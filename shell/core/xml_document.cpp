/*
 * Writes libxml2 documents to disk, reads and sets attributes, and checks text sizes for the
 * game's XML code. Strings that libxml2 allocates are copied into `std::string` or written out,
 * then released here, so callers never own libxml2 memory. The limit check walks the whole tree
 * and stops at the first text that is too long, which it describes in a message.
 */
#include "shell/core/xml_document.hpp"

#include "platform/file_limits.hpp"

#include "platform/stream/atomic_save.hpp"

#include <cctype>

bool saveXmlDocument(xmlDoc* doc, const std::string& path, bool indent) {
    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &buffer, &size, "UTF-8", indent ? 1 : 0);
    // A failed dump leaves no buffer or no bytes; returning here keeps an empty file from
    // replacing the old one.
    if (!buffer || size <= 0) {
        if (buffer) xmlFree(buffer);
        return false;
    }
    bool ok = platform::saveFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(size)));
    xmlFree(buffer);
    return ok;
}

std::optional<std::string> xmlAttributeText(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    // An attribute that is present but empty passes this test and yields an empty string, not
    // nullopt.
    if (!value) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

void setXmlAttribute(xmlNode* node, const char* name, const std::string& value) {
    xmlSetProp(node, reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(value.c_str()));
}

std::string lowerCaseName(const xmlNode* node) {
    std::string name(reinterpret_cast<const char*>(node->name));
    // `tolower` is undefined for negative values, which a plain `char` holds for UTF-8 bytes above
    // 127; hence the cast to unsigned first.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

namespace {

// Bytes of the text nodes directly below `first` and its siblings.
std::size_t textBytes(const xmlNode* first) {
    std::size_t bytes = 0;
    for (const xmlNode* child = first; child; child = child->next)
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content)
            bytes += static_cast<std::size_t>(xmlStrlen(child->content));
    return bytes;
}

std::string breach(const char* what, const xmlNode* node, std::size_t bytes) {
    return std::string(what) + " of <" + reinterpret_cast<const char*>(node->name) + "> holds " +
           std::to_string(bytes) + " bytes, past its limit " + std::to_string(file_limits::kMaxTextBytes);
}

} // namespace

std::string xmlTextLimitBreach(const xmlDoc* doc) {
    const xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
    // Depth first without recursion: the depth of a document is the file's to choose.
    const xmlNode* node = root;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            if (const std::size_t bytes = textBytes(node->children); bytes > file_limits::kMaxTextBytes)
                return breach("Text", node, bytes);
            for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next)
                if (const std::size_t bytes = textBytes(attribute->children);
                    bytes > file_limits::kMaxTextBytes)
                    return breach("An attribute", node, bytes);
        }
        // Only elements are entered: the child of an entity reference is its declaration, which
        // lies outside this branch.
        if (node->children && node->type == XML_ELEMENT_NODE) {
            node = node->children;
            continue;
        }
        // Climbs until a node has a next sibling; in <r><a><b/></a><c/></r> it goes from b up to
        // a, then on to c.
        while (node && node != root && !node->next)
            node = node->parent;
        if (!node || node == root) break;
        node = node->next;
    }
    return {};
}
