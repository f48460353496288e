/*
 * Holds a number between a minimum and a maximum, and converts it to and from text for the
 * inspector and XML. Construction, Init and text input all reach Set, which applies the limits.
 */
#include "entities/properties/float_property.hpp"

#include "entities/entity_text.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/reflect/text_convert.hpp"

T_Float::T_Float(TB2Object* owner, float defaultValue, float minimum, float maximum, std::string node,
                 std::string title)
    : TOI(owner), minValor(minimum), maxValor(maximum), defaultValor(defaultValue),
      inspectorTitle(std::move(title)), nodeName(std::move(node)) {
    Set(defaultValue);
}

T_Float& T_Float::Init(float defaultValue, float minimum, float maximum, const std::string& title) {
    defaultValor = defaultValue;
    // A limit of 0 means keep the present one: on a range of 1 to 20, Init(5, 0, 10) gives 1 to
    // 10. Limits change before Set because it clamps against them.
    if (minimum != 0.0f) minValor = minimum;
    if (maximum != 0.0f) maxValor = maximum;
    if (!title.empty()) inspectorTitle = title;
    Set(defaultValue);
    return *this;
}

void T_Float::Set(float value) {
    // Written as negated comparisons so that a NaN fails the first test and takes the minimum.
    v = value;
    if (!(v > minValor)) v = minValor;
    // Tested last, so the maximum wins if the limits cross: with 5 and 2, a value of 3 becomes 5,
    // then 2.
    if (!(v < maxValor)) v = maxValor;
}

void T_Float::setInspectorValor(const std::string& text) {
    Set(platform::textToFloat(text));
}

void T_Float::loadFromXml(xmlNode* element) {
    if (xmlNameIs(element, nodeName)) setInspectorValor(xmlText(element));
}

void T_Float::saveToXML(xmlNode* entityElement) const {
    if (v != defaultValor) addXmlChild(entityElement, nodeName, formatFloat(v, 3));
}

std::vector<InspectorRow> T_Float::inspectorRows() const {
    return {{"setInspectorValor", inspectorTitle, formatFloat(v, 3)}};
}

void T_Float::Remove() {
    TOI::Remove();
    // With both limits at 0, a later Set of any value yields 0.
    v = minValor = maxValor = defaultValor = 0.0f;
    inspectorTitle.clear();
    nodeName.clear();
}
