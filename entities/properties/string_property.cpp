/*
 * Keeps an entity's text setting trimmed: construction, `Init`, inspector edits and loading all
 * pass through `Set`, and saving compares the trimmed result with the default.
 */
#include "entities/properties/string_property.hpp"

#include "shell/files/xml_tools.hpp"

namespace {

bool isTrimmed(char c) {
    // The cast keeps bytes of 128 and above, such as those of UTF-8 letters, from counting as
    // negative and being trimmed.
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

T_String::T_String(TB2Object* owner, std::string defaultValue, std::string node, std::string title)
    : TOI(owner), defaultValor(std::move(defaultValue)), inspectorTitle(std::move(title)),
      nodeName(std::move(node)) {
    // Reads the member because `defaultValue` has already been moved from.
    Set(defaultValor);
}

T_String& T_String::Init(const std::string& defaultValue, const std::string& title) {
    defaultValor = defaultValue;
    if (!title.empty()) inspectorTitle = title;
    Set(defaultValue);
    return *this;
}

void T_String::Set(const std::string& value) {
    std::size_t first = 0;
    std::size_t last = value.size();
    while (first < last && isTrimmed(value[first]))
        ++first;
    // Stopping at `first` leaves an empty range when the whole text is trimmed, so `v` becomes
    // empty.
    while (last > first && isTrimmed(value[last - 1]))
        --last;
    v = value.substr(first, last - first);
}

void T_String::setInspectorValor(const std::string& text) {
    Set(text);
}

void T_String::loadFromXml(xmlNode* element) {
    if (xmlNameIs(element, nodeName)) setInspectorValor(xmlText(element));
}

void T_String::saveToXML(xmlNode* entityElement) const {
    if (v != defaultValor) addXmlChild(entityElement, nodeName, v);
}

std::vector<InspectorRow> T_String::inspectorRows() const {
    return {{"setInspectorValor", inspectorTitle, v}};
}

void T_String::Remove() {
    TOI::Remove();
    v.clear();
    defaultValor.clear();
    inspectorTitle.clear();
    nodeName.clear();
}
