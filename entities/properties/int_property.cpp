/*
 * Holds an integer within two limits. The constructor, `Init`, inspector text and file text all
 * end in `Set`, so the limits have to be stored before it runs.
 */
#include "entities/properties/int_property.hpp"

#include "shell/files/xml_tools.hpp"
#include "platform/reflect/text_convert.hpp"

T_Int::T_Int(TB2Object* owner, int defaultValue, int minimum, int maximum, std::string node,
             std::string title)
    : TOI(owner), minValor(minimum), maxValor(maximum), defaultValor(defaultValue),
      inspectorTitle(std::move(title)), nodeName(std::move(node)) {
    Set(defaultValue);
}

T_Int& T_Int::Init(int defaultValue, int minimum, int maximum, const std::string& title) {
    defaultValor = defaultValue;
    // 0 means "keep": an entity type cannot move a limit to 0 through here.
    if (minimum != 0) minValor = minimum;
    if (maximum != 0) maxValor = maximum;
    if (!title.empty()) inspectorTitle = title;
    Set(defaultValue);
    return *this;
}

void T_Int::Set(int value) {
    v = value;
    // The upper limit is tested last and so decides when the limits cross: with minimum 10 and
    // maximum 0, a value of 5 becomes 10 and then 0.
    if (!(v > minValor)) v = minValor;
    if (!(v < maxValor)) v = maxValor;
}

void T_Int::setInspectorValor(const std::string& text) {
    Set(platform::textToInt(text));
}

void T_Int::loadFromXml(xmlNode* element) {
    if (xmlNameIs(element, nodeName)) setInspectorValor(xmlText(element));
}

void T_Int::saveToXML(xmlNode* entityElement) const {
    // The default is compared as it was given, unclamped: default 5 with limits 10 to 20 starts at
    // 10 and is written.
    if (v != defaultValor) addXmlChild(entityElement, nodeName, std::to_string(v));
}

std::vector<InspectorRow> T_Int::inspectorRows() const {
    return {{"setInspectorValor", inspectorTitle, std::to_string(v)}};
}

void T_Int::Remove() {
    TOI::Remove();
    v = minValor = maxValor = defaultValor = 0;
    inspectorTitle.clear();
    nodeName.clear();
}
