/*
 * Turns XML text into nodes and nodes, entities or properties back into text, using a throwaway
 * document for each save so that results can be compared as strings.
 */
#include "xml_helpers.hpp"

#include "entities/b2_object.hpp"

#include <libxml/parser.h>

XmlDoc parseXml(const std::string& text) {
    return XmlDoc(
        xmlReadMemory(text.data(), static_cast<int>(text.size()), "test.xml", nullptr, XML_PARSE_NONET));
}

xmlNode* rootOf(const XmlDoc& doc) {
    // Text that cannot be parsed gives an empty document, which becomes a null root here.
    return doc ? xmlDocGetRootElement(doc.get()) : nullptr;
}

std::string xmlToText(xmlNode* node) {
    xmlBuffer* buffer = xmlBufferCreate();
    xmlNodeDump(buffer, node->doc, node, 0, 0);
    // Copies the characters out before the buffer that owns them is freed.
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)));
    xmlBufferFree(buffer);
    return text;
}

std::string savedText(TB2Object& entity) {
    XmlDoc doc = newXmlDocument("Entities");
    entity.saveToXML(rootOf(doc));
    // The entity adds its own element below the root, so the first child is dumped; a property
    // writes into the root itself.
    return xmlToText(rootOf(doc)->children);
}

std::string savedText(const TOI& property) {
    XmlDoc doc = newXmlDocument("E");
    property.saveToXML(rootOf(doc));
    return xmlToText(rootOf(doc));
}

std::vector<std::string> childNames(xmlNode* node) {
    std::vector<std::string> names;
    forEachXmlElement(node, [&names](xmlNode* child) { names.push_back(xmlName(child)); });
    return names;
}
