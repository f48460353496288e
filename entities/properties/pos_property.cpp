/*
 * Keeps a position inside its limits together with a flag that says whether it was ever replaced.
 * File loading and inspector edits go through `Set`, which raises the flag. The constructor and
 * `Init` put the default in place with the flag down, and `saveToXML` writes nothing in that
 * state.
 */
#include "entities/properties/pos_property.hpp"

#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/properties/vec2_property.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/reflect/text_convert.hpp"

// The layer size is read once, here, when no maximum is given; a later change of the layer does
// not move `maxValor`.
T_Pos::T_Pos(TB2Object* owner, std::optional<b2Vec2> defaultValue, std::optional<b2Vec2> minimum,
             std::optional<b2Vec2> maximum, const std::string& titleX, const std::string& titleY,
             const std::string& attributeX, const std::string& attributeY)
    : TOI(owner), minValor(minimum.value_or(b2Vec2(0.0f, 0.0f))), maxValor(maximum.value_or(mainLayerSize())),
      inspectorTitleX(titleX.empty() ? localisedText("xPos") : titleX),
      inspectorTitleY(titleY.empty() ? localisedText("yPos") : titleY),
      nodeXName(attributeX.empty() ? "x" : attributeX), nodeYName(attributeY.empty() ? "y" : attributeY) {
    // The limits are already initialised at this point. A default of (-5, 20) with limits (0, 0)
    // to (100, 100) becomes (0, 20).
    defaultValor = clampVector(defaultValue.value_or(b2Vec2(0.0f, 0.0f)), minValor, maxValor);
    v = defaultValor;
}

T_Pos& T_Pos::Init(b2Vec2 defaultValue, std::optional<b2Vec2> minimum, std::optional<b2Vec2> maximum,
                   const std::string& titleX, const std::string& titleY, const std::string& attributeX,
                   const std::string& attributeY) {
    if (!attributeX.empty()) nodeXName = attributeX;
    if (!attributeY.empty()) nodeYName = attributeY;
    initVectorProperty(*this, defaultValue, minimum, maximum, titleX, titleY);
    // Lowered after the helper has run, so the re-applied default does not count as set however
    // the helper assigns it.
    m_set = false;
    return *this;
}

void T_Pos::Set(b2Vec2 value) {
    v = clampVector(value, minValor, maxValor);
    m_set = true;
}

void T_Pos::setInspectorValorX(const std::string& text) {
    // The other axis is passed along unchanged, but it is clamped again and the whole position
    // counts as set.
    Set(b2Vec2(platform::textToFloat(text), v.y));
}

void T_Pos::setInspectorValorY(const std::string& text) {
    Set(b2Vec2(v.x, platform::textToFloat(text)));
}

void T_Pos::setInspectorValor(xmlNode* entityElement) {
    Set(b2Vec2(platform::textToFloat(attributeText(entityElement, nodeXName.c_str())),
               platform::textToFloat(attributeText(entityElement, nodeYName.c_str()))));
}

void T_Pos::readPlacement(xmlNode* entityElement) {
    setInspectorValor(entityElement);
}

void T_Pos::saveToXML(xmlNode* entityElement) const {
    if (!m_set) return;
    setXmlAttribute(entityElement, nodeXName.c_str(), formatFloat(v.x, 1));
    setXmlAttribute(entityElement, nodeYName.c_str(), formatFloat(v.y, 1));
}

std::vector<InspectorRow> T_Pos::inspectorRows() const {
    return {{"setInspectorValorX", inspectorTitleX, formatFloat(v.x, 1)},
            {"setInspectorValorY", inspectorTitleY, formatFloat(v.y, 1)}};
}

void T_Pos::Remove() {
    TOI::Remove();
    v = minValor = maxValor = defaultValor = b2Vec2(0.0f, 0.0f);
    // With the flag down, a later `saveToXML` returns before it would use the attribute names
    // emptied below.
    m_set = false;
    inspectorTitleX.clear();
    inspectorTitleY.clear();
    nodeXName.clear();
    nodeYName.clear();
}
