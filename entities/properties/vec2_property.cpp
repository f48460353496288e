/*
 * Keeps a two-axis value within per-axis limits and exchanges it with a child element and the
 * inspector rows. Text and XML input is converted to floats and passed to `Set`, which clamps it;
 * construction and `Init` clamp the default first and copy it into the value. `clampVector` is the
 * common rule here and for the two-point wrapper.
 */
#include "entities/properties/vec2_property.hpp"

#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/properties/inspector_rows.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/reflect/text_convert.hpp"

// The negated comparisons also catch NaN, which compares false and so becomes the minimum. The
// maximum is applied last and wins when the limits cross: with minimum 10 and maximum 5, a value
// of 7 is raised to 10, then lowered to 5.
b2Vec2 clampVector(b2Vec2 value, const b2Vec2& minimum, const b2Vec2& maximum) {
    if (!(value.x > minimum.x)) value.x = minimum.x;
    if (!(value.y > minimum.y)) value.y = minimum.y;
    if (!(value.x < maximum.x)) value.x = maximum.x;
    if (!(value.y < maximum.y)) value.y = maximum.y;
    return value;
}

T_b2vec2::T_b2vec2(TB2Object* owner, std::optional<b2Vec2> defaultValue, std::optional<b2Vec2> minimum,
                   std::optional<b2Vec2> maximum, const std::string& node, const std::string& titleX,
                   const std::string& titleY)
    : TOI(owner), minValor(minimum.value_or(b2Vec2(0.0f, 0.0f))), maxValor(maximum.value_or(mainLayerSize())),
      defaultValor(defaultValue.value_or(b2Vec2(0.0f, 0.0f))),
      nodeName(lowerAscii(node.empty() ? "pos" : node)),
      inspectorTitleX(titleX.empty() ? localisedText("xPos") : titleX),
      inspectorTitleY(titleY.empty() ? localisedText("yPos") : titleY) {
    // The default is the first value: clamping the value clamps the default with it.
    defaultValor = clampVector(defaultValor, minValor, maxValor);
    v = defaultValor;
}

T_b2vec2& T_b2vec2::Init(b2Vec2 defaultValue, std::optional<b2Vec2> minimum, std::optional<b2Vec2> maximum,
                         const std::string& titleX, const std::string& titleY) {
    // A limit not given keeps its earlier value, and the new default is clamped by whichever
    // limits result.
    initVectorProperty(*this, defaultValue, minimum, maximum, titleX, titleY);
    return *this;
}

void T_b2vec2::Set(b2Vec2 value) {
    v = clampVector(value, minValor, maxValor);
}

void T_b2vec2::setInspectorValorX(const std::string& text) {
    Set(b2Vec2(platform::textToFloat(text), v.y));
}

void T_b2vec2::setInspectorValorY(const std::string& text) {
    Set(b2Vec2(v.x, platform::textToFloat(text)));
}

void T_b2vec2::setInspectorValor(xmlNode* element) {
    Set(b2Vec2(platform::textToFloat(attributeText(element, "x")),
               platform::textToFloat(attributeText(element, "y"))));
}

void T_b2vec2::loadFromXml(xmlNode* element) {
    if (xmlNameIs(element, nodeName)) setInspectorValor(element);
}

void T_b2vec2::saveToXML(xmlNode* entityElement) const {
    // Compares the unrounded floats, so a change too small to show in two decimals still creates
    // the child.
    if (v.x == defaultValor.x && v.y == defaultValor.y) return;
    xmlNode* child = addXmlChild(entityElement, nodeName);
    setXmlAttribute(child, "x", formatFloat(v.x, 2));
    setXmlAttribute(child, "y", formatFloat(v.y, 2));
}

std::vector<InspectorRow> T_b2vec2::inspectorRows() const {
    return inspectorRows(true);
}

std::vector<InspectorRow> T_b2vec2::inspectorRows(bool showY) const {
    std::vector<InspectorRow> rows{{"setInspectorValorX", inspectorTitleX, formatFloat(v.x, 2)}};
    if (showY) rows.push_back({"setInspectorValorY", inspectorTitleY, formatFloat(v.y, 2)});
    return rows;
}

void T_b2vec2::Add(int colourKind, int showY, int id) const {
    // Passes the chosen rows itself, since the base `Add` goes through the virtual
    // `inspectorRows()` and would always include y.
    addInspectorRows(*this, inspectorRows(showY != 0), colourKind, id);
}

void T_b2vec2::Remove() {
    TOI::Remove();
    // Zeroed limits pin later `Set` calls to (0, 0) until `Init` gives new ones.
    v = minValor = maxValor = defaultValor = b2Vec2(0.0f, 0.0f);
    nodeName.clear();
    inspectorTitleX.clear();
    inspectorTitleY.clear();
}
