#pragma once
// Small libxml2 helpers shared by the entity files' readers and writers and by the property
// wrappers, which read and write their own elements and attributes.

#include "shell/core/xml_document.hpp"

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

/// An owned libxml2 document; empty when none could be read.
using XmlDoc = XmlDocument;

/// Frees a free-standing element (one not attached to any document).
struct XmlNodeFree {
    void operator()(xmlNode* node) const { xmlFreeNode(node); }
};
/// An owned free-standing element (cloning builds one).
using XmlElement = std::unique_ptr<xmlNode, XmlNodeFree>;

/// Reads the file at `path` into a document with a root element (`TXMLManager::getdoc`, which
/// reports an unreadable file). `status` (when given) tells a missing file from one that exists
/// but holds no readable document with a root, and from one refused by a limit.
XmlDoc readXmlFile(const std::string& path, XmlReadStatus* status = nullptr);

/// Reads the file at `path` as `readXmlFile` does (file size and texts within their limits) and
/// refuses it when its root holds more than `maxEntries` element children: a warning naming the
/// limit, the usual "assertLoading" error, status Refused and no document.
XmlFile readXmlFileWithin(const std::string& path, int maxEntries);

/// A new document, version "1.0", whose root element is `rootName`.
XmlDoc newXmlDocument(const char* rootName);

/// Writes `doc` to `path` with indentation, atomically: on failure returns false and the old
/// file stays as it was. The failure is logged.
bool writeXmlFile(xmlDoc* doc, const std::string& path);

/// True for an element node.
inline bool isXmlElement(const xmlNode* node) {
    return node && node->type == XML_ELEMENT_NODE;
}

/// The node's name as written.
std::string xmlName(const xmlNode* node);
/// True when the node's name equals `name` ignoring ASCII case.
bool xmlNameIs(const xmlNode* node, std::string_view name);
/// All text inside the node (libxml2's content); "" for none.
std::string xmlText(const xmlNode* node);
/// The attribute's text; "" when it is missing.
std::string attributeText(const xmlNode* node, const char* name);
/// True when the node has the attribute.
bool xmlHasAttribute(const xmlNode* node, const char* name);
/// Appends a child element `name` holding `text` (escaped); an empty text adds an empty element.
xmlNode* addXmlChild(xmlNode* parent, const std::string& name, const std::string& text = {});

/// Calls `fn` for every element child of `parent`, in document order.
template <typename F> void forEachXmlElement(xmlNode* parent, F&& fn) {
    for (xmlNode* child = parent ? parent->children : nullptr; child; child = child->next)
        if (isXmlElement(child)) fn(child);
}

/// Number of element children of `parent`.
int countXmlElements(const xmlNode* parent);

/// `text` in lower case (ASCII letters only).
std::string lowerAscii(std::string_view text);
/// True when both texts are equal ignoring ASCII case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
