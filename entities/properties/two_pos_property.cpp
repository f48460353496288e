/*
 * Holds two points under one pair of limits and moves them between the entity element's
 * attributes, the inspector and the owner. Edits and loading go through `SetStart` and `SetEnd`,
 * which clamp the point and mark it as set. Construction and `Init` assign the points directly and
 * leave them unmarked. Saving looks only at those marks, not at the defaults.
 */
#include "entities/properties/two_pos_property.hpp"

#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/properties/vec2_property.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/reflect/text_convert.hpp"

namespace {

// An empty text means "not given", so the title or attribute name already in place stays.
void replaceWhenGiven(std::string& target, const std::string& text) {
    if (!text.empty()) target = text;
}

float attributeFloat(xmlNode* element, const std::string& name) {
    return platform::textToFloat(attributeText(element, name.c_str()));
}

} // namespace

T_2Pos::T_2Pos(TB2Object* owner, std::optional<b2Vec2> defaultStart, std::optional<b2Vec2> defaultEnd,
               std::optional<b2Vec2> minimum, std::optional<b2Vec2> maximum, const Texts& texts)
    : TOI(owner), minValor(minimum.value_or(b2Vec2(0.0f, 0.0f))), maxValor(maximum.value_or(mainLayerSize())),
      inspectorTitleXE(localisedText("endingPointX")), inspectorTitleXS(localisedText("startingPointX")),
      inspectorTitleYE(localisedText("endingPointY")), inspectorTitleYS(localisedText("startingPointY")),
      nodeXSName("xs"), nodeYSName("ys"), nodeXEName("xe"), nodeYEName("ye") {
    applyTexts(texts);
    // The limits must be in place before this clamp. The points are then assigned without the
    // setters, so an entity left at its defaults writes no attributes.
    defaultValorS = clampVector(defaultStart.value_or(b2Vec2(0.0f, 0.0f)), minValor, maxValor);
    defaultValorE = clampVector(defaultEnd.value_or(b2Vec2(100.0f, 0.0f)), minValor, maxValor);
    vS = defaultValorS;
    vE = defaultValorE;
}

T_2Pos& T_2Pos::Init(std::optional<b2Vec2> defaultStart, std::optional<b2Vec2> defaultEnd,
                     std::optional<b2Vec2> minimum, std::optional<b2Vec2> maximum, const Texts& texts) {
    if (minimum) minValor = *minimum;
    if (maximum) maxValor = *maximum;
    applyTexts(texts);
    if (defaultStart) defaultValorS = *defaultStart;
    if (defaultEnd) defaultValorE = *defaultEnd;
    // Both defaults are clamped again even when only a limit was given: a kept default end of
    // (100, 0) under a new maximum of (80, 50) becomes (80, 0).
    defaultValorS = clampVector(defaultValorS, minValor, maxValor);
    defaultValorE = clampVector(defaultValorE, minValor, maxValor);
    vS = defaultValorS;
    vE = defaultValorE;
    // Forgets earlier edits, so nothing is saved until a point is set again.
    m_startSet = m_endSet = false;
    return *this;
}

void T_2Pos::applyTexts(const Texts& texts) {
    replaceWhenGiven(inspectorTitleXS, texts.titleXS);
    replaceWhenGiven(inspectorTitleXE, texts.titleXE);
    replaceWhenGiven(inspectorTitleYS, texts.titleYS);
    replaceWhenGiven(inspectorTitleYE, texts.titleYE);
    replaceWhenGiven(nodeXSName, texts.attributeXS);
    replaceWhenGiven(nodeYSName, texts.attributeYS);
    replaceWhenGiven(nodeXEName, texts.attributeXE);
    replaceWhenGiven(nodeYEName, texts.attributeYE);
}

void T_2Pos::SetStart(b2Vec2 value) {
    vS = clampVector(value, minValor, maxValor);
    // Marked even when the clamped value equals the old one or the default.
    m_startSet = true;
}

void T_2Pos::SetEnd(b2Vec2 value) {
    vE = clampVector(value, minValor, maxValor);
    m_endSet = true;
}

void T_2Pos::Set(b2Vec2 start, b2Vec2 end) {
    SetStart(start);
    SetEnd(end);
}

void T_2Pos::setInspectorValorXS(const std::string& text) {
    // The setters take whole points, so the other coordinate is passed back in unchanged; the end
    // point and its mark are not touched.
    SetStart(b2Vec2(platform::textToFloat(text), vS.y));
}

void T_2Pos::setInspectorValorYS(const std::string& text) {
    SetStart(b2Vec2(vS.x, platform::textToFloat(text)));
}

void T_2Pos::setInspectorValorXE(const std::string& text) {
    SetEnd(b2Vec2(platform::textToFloat(text), vE.y));
}

void T_2Pos::setInspectorValorYE(const std::string& text) {
    SetEnd(b2Vec2(vE.x, platform::textToFloat(text)));
}

void T_2Pos::setInspectorValor(xmlNode* entityElement) {
    // Marks both points as set, even where attributes are absent and read as 0, so an entity that
    // went through here writes all four attributes on its next save.
    Set(b2Vec2(attributeFloat(entityElement, nodeXSName), attributeFloat(entityElement, nodeYSName)),
        b2Vec2(attributeFloat(entityElement, nodeXEName), attributeFloat(entityElement, nodeYEName)));
}

void T_2Pos::readPlacement(xmlNode* entityElement) {
    setInspectorValor(entityElement);
}

void T_2Pos::saveToXML(xmlNode* entityElement) const {
    // A point moved away and back to its default is still written, because the mark decides. The
    // two points are independent: dragging only the end leaves "xs" and "ys" unwritten.
    if (m_startSet) {
        setXmlAttribute(entityElement, nodeXSName.c_str(), formatFloat(vS.x, 1));
        setXmlAttribute(entityElement, nodeYSName.c_str(), formatFloat(vS.y, 1));
    }
    if (m_endSet) {
        setXmlAttribute(entityElement, nodeXEName.c_str(), formatFloat(vE.x, 1));
        setXmlAttribute(entityElement, nodeYEName.c_str(), formatFloat(vE.y, 1));
    }
}

std::vector<InspectorRow> T_2Pos::inspectorRows() const {
    return {{"setInspectorValorXS", inspectorTitleXS, formatFloat(vS.x, 1)},
            {"setInspectorValorYS", inspectorTitleYS, formatFloat(vS.y, 1)},
            {"setInspectorValorXE", inspectorTitleXE, formatFloat(vE.x, 1)},
            {"setInspectorValorYE", inspectorTitleYE, formatFloat(vE.y, 1)}};
}

void T_2Pos::Remove() {
    TOI::Remove();
    // With both limits at zero, a later `SetStart` or `SetEnd` can only give (0, 0) until `Init`
    // supplies new limits.
    vS = vE = minValor = maxValor = defaultValorS = defaultValorE = b2Vec2(0.0f, 0.0f);
    // Clearing the marks also keeps a later save from using the attribute names emptied below.
    m_startSet = m_endSet = false;
    for (std::string* text : {&inspectorTitleXE, &inspectorTitleXS, &inspectorTitleYE, &inspectorTitleYS,
                              &nodeXSName, &nodeYSName, &nodeXEName, &nodeYEName})
        text->clear();
}
