#include "shell/core/xml_document.hpp"

#include "platform/stream/atomic_save.hpp"

#include <cctype>

bool saveXmlDocument(xmlDoc* doc, const std::string& path, bool indent) {
    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &buffer, &size, "UTF-8", indent ? 1 : 0);
    if (!buffer || size <= 0) {
        if (buffer) xmlFree(buffer);
        return false;
    }
    bool ok = platform::saveFileAtomically(path, std::string_view(reinterpret_cast<const char*>(buffer),
                                                         static_cast<std::size_t>(size)));
    xmlFree(buffer);
    return ok;
}

std::optional<std::string> xmlAttributeText(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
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
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
