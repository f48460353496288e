#pragma once
// Small helpers over libxml2 shared by the game's XML readers and writers.

#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <string>

/// Frees a libxml2 document.
struct XmlDocumentFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

/// An owned libxml2 document; empty when a file could not be read.
using XmlDocument = std::unique_ptr<xmlDoc, XmlDocumentFree>;

/// What reading an XML file found.
enum class XmlReadStatus { Read, Missing, Unreadable, Refused };

/// A file read ahead of its use, with what reading it found.
struct XmlFile {
    XmlReadStatus status = XmlReadStatus::Missing;
    XmlDocument doc; ///< the document when `status` is Read
};

/// Serialises doc (UTF-8, with indentation when indent is true) and writes it to path
/// atomically. Returns false when nothing was written; the old file then stays as it was.
bool saveXmlDocument(xmlDoc* doc, const std::string& path, bool indent);

/// Describes the first text of `doc` past its limit: an element's own text or an attribute
/// value longer than file_limits::kMaxTextBytes. Empty when every text is within it.
std::string xmlTextLimitBreach(const xmlDoc* doc);

/// The value of attribute `name` of node, or nothing when the attribute is absent.
std::optional<std::string> xmlAttributeText(const xmlNode* node, const char* name);

/// Sets (replaces or adds) attribute `name` of node.
void setXmlAttribute(xmlNode* node, const char* name, const std::string& value);

/// The element name of node in lower case (ASCII), as the readers compare names.
std::string lowerCaseName(const xmlNode* node);
