#pragma once
// Test helpers: XML text to elements and elements to text.

#include "shell/files/xml_tools.hpp"

#include <string>
#include <vector>

class TB2Object;
class TOI;

/// A document parsed from `text` (must have a root element).
XmlDoc parseXml(const std::string& text);
/// The root element of `doc`.
xmlNode* rootOf(const XmlDoc& doc);
/// `node` written as text, without indentation.
std::string xmlToText(xmlNode* node);
/// The element `entity.saveToXML` writes, as text.
std::string savedText(TB2Object& entity);
/// What `property.saveToXML` writes into an empty element "E", as text.
std::string savedText(const TOI& property);
/// Names of the element children of `node`, in order.
std::vector<std::string> childNames(xmlNode* node);
