/*
 * Keeps a box size inside its limits and can shrink it to fit the level around a given centre.
 * Inspector edits and file attributes pass through `Set`, which clamps. There is no record of
 * whether the size was changed, so saving does not depend on it.
 */
#include "entities/properties/size_property.hpp"

#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/properties/vec2_property.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/reflect/text_convert.hpp"

T_Size::T_Size(TB2Object* owner, std::optional<b2Vec2> defaultValue, std::optional<b2Vec2> minimum,
               std::optional<b2Vec2> maximum, const std::string& titleX, const std::string& titleY)
    : TOI(owner), minValor(minimum.value_or(b2Vec2(0.0f, 0.0f))), maxValor(maximum.value_or(mainLayerSize())),
      inspectorTitleX(titleX.empty() ? localisedText("xSize") : titleX),
      inspectorTitleY(titleY.empty() ? localisedText("ySize") : titleY) {
    // Clamping the default first means that a freshly built property already respects its limits.
    defaultValor = clampVector(defaultValue.value_or(b2Vec2(0.0f, 0.0f)), minValor, maxValor);
    v = defaultValor;
}

T_Size& T_Size::Init(b2Vec2 defaultValue, std::optional<b2Vec2> minimum, std::optional<b2Vec2> maximum,
                     const std::string& titleX, const std::string& titleY) {
    initVectorProperty(*this, defaultValue, minimum, maximum, titleX, titleY);
    return *this;
}

void T_Size::Set(b2Vec2 value) {
    v = clampVector(value, minValor, maxValor);
}

void T_Size::setInspectorValorX(const std::string& text) {
    Set(b2Vec2(platform::textToFloat(text), v.y));
}

void T_Size::setInspectorValorY(const std::string& text) {
    Set(b2Vec2(v.x, platform::textToFloat(text)));
}

void T_Size::setInspectorValor(xmlNode* entityElement) {
    // Clamping follows the reading, so a missing width with a minimum of 16 ends at 16, not 0.
    Set(b2Vec2(platform::textToFloat(attributeText(entityElement, "width")),
               platform::textToFloat(attributeText(entityElement, "height"))));
}

// The near edges are handled first, then the far ones. On a level 100 wide with centre x 70 and
// width 200, the left edge cuts the width to 140 and the right edge then cuts it to 60. A centre
// outside the level gives a negative width, which `Set` raises to the lower limit.
void T_Size::fitInBoundaries(b2Vec2 centre, float minimumSize) {
    const b2Vec2 level = mainLayerSize();
    // Each step looks at the size the previous step left.
    if (!(centre.x - v.x / 2.0f > 0.0f)) Set(b2Vec2(2.0f * centre.x, v.y));
    if (!(centre.y - v.y / 2.0f > 0.0f)) Set(b2Vec2(v.x, 2.0f * centre.y));
    if (v.x / 2.0f + centre.x >= level.x) Set(b2Vec2(2.0f * (level.x - centre.x), v.y));
    if (v.y / 2.0f + centre.y >= level.y) Set(b2Vec2(v.x, 2.0f * (level.y - centre.y)));
    // Comes last, so the minimum wins over the level edge: centre x 3 first gives width 6, and a
    // minimum of 16 then makes the box span -5 to 11.
    if (v.x < minimumSize) v.x = minimumSize;
    if (v.y < minimumSize) v.y = minimumSize;
}

void T_Size::readPlacement(xmlNode* entityElement) {
    setInspectorValor(entityElement);
}

void T_Size::saveToXML(xmlNode* entityElement) const {
    // One decimal is kept, so a width of 12.34 is stored as 12.3 and comes back as that.
    setXmlAttribute(entityElement, "width", formatFloat(v.x, 1));
    setXmlAttribute(entityElement, "height", formatFloat(v.y, 1));
}

std::vector<InspectorRow> T_Size::inspectorRows() const {
    return {{"setInspectorValorX", inspectorTitleX, formatFloat(v.x, 1)},
            {"setInspectorValorY", inspectorTitleY, formatFloat(v.y, 1)}};
}

void T_Size::Remove() {
    TOI::Remove();
    v = minValor = maxValor = defaultValor = b2Vec2(0.0f, 0.0f);
    inspectorTitleX.clear();
    inspectorTitleY.clear();
}
