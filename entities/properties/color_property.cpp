/*
 * Keeps a colour with alpha and blend mode that can be edited as text and is written to XML only
 * when it differs from its defaults. Inspector text and XML attributes both pass through the
 * single-component setters, each of which rebuilds the whole record and hands it to Set, where the
 * ranges are enforced. The defaults sit beside the value and decide whether saving writes
 * anything.
 */
#include "entities/properties/color_property.hpp"

#include "entities/entity_text.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/reflect/text_convert.hpp"

#include <algorithm>

T_Color::T_Color(TB2Object* owner, int red, int green, int blue, float alpha, int blend, std::string node,
                 const Titles& titles)
    : TOI(owner), defaultRed(red), defaultGreen(green), defaultBlue(blue), defaultAlpha(alpha),
      defaultBlend(blend), inspectorTitleRed(localisedText("red")),
      inspectorTitleGreen(localisedText("green")), inspectorTitleBlue(localisedText("blue")),
      inspectorTitleAlpha(localisedText("alpha")), inspectorTitleBlend("[B] " + localisedText("blend")),
      nodeName(std::move(node)) {
    // The initialisers have already put localised titles in place, so this replaces just the ones
    // the caller supplied.
    applyTitles(titles);
    Set(TColor::Create(red, green, blue, alpha, blend));
}

T_Color& T_Color::Init(int red, int green, int blue, float alpha, int blend, const Titles& titles) {
    defaultRed = red;
    defaultGreen = green;
    defaultBlue = blue;
    defaultAlpha = alpha;
    defaultBlend = blend;
    applyTitles(titles);
    v.Set(red, green, blue, alpha, blend);
    return *this;
}

void T_Color::applyTitles(const Titles& titles) {
    if (!titles.red.empty()) inspectorTitleRed = titles.red;
    if (!titles.green.empty()) inspectorTitleGreen = titles.green;
    if (!titles.blue.empty()) inspectorTitleBlue = titles.blue;
    if (!titles.alpha.empty()) inspectorTitleAlpha = titles.alpha;
    // Callers pass the blend title bare, as the marker is added here; an empty title keeps the
    // present text, marker included.
    if (!titles.blend.empty()) inspectorTitleBlend = "[B] " + titles.blend;
}

void T_Color::Set(const TColor& color) {
    v = color;
    v.red = std::clamp(v.red, 0, 255);
    v.green = std::clamp(v.green, 0, 255);
    v.blue = std::clamp(v.blue, 0, 255);
    // Ordered so that NaN, failing both comparisons, ends at 0; 1.5 becomes 1 and -0.2 becomes 0.
    v.alpha = v.alpha > 1.0f ? 1.0f : (v.alpha >= 0.0f ? v.alpha : 0.0f);
    v.blend = std::clamp(v.blend, 0, 6);
}

void T_Color::setInspectorRed(const std::string& text) {
    TColor color = v;
    // Works on a copy, so v still supplies the other four components until Set stores the result;
    // a red of 300 ends as 255.
    Set(color.Set(platform::textToInt(text), v.green, v.blue, v.alpha, v.blend));
}

void T_Color::setInspectorGreen(const std::string& text) {
    TColor color = v;
    Set(color.Set(v.red, platform::textToInt(text), v.blue, v.alpha, v.blend));
}

void T_Color::setInspectorBlue(const std::string& text) {
    TColor color = v;
    Set(color.Set(v.red, v.green, platform::textToInt(text), v.alpha, v.blend));
}

void T_Color::setInspectorAlpha(const std::string& text) {
    TColor color = v;
    Set(color.Set(v.red, v.green, v.blue, platform::textToFloat(text), v.blend));
}

void T_Color::setInspectorBlend(const std::string& text) {
    TColor color = v;
    Set(color.Set(v.red, v.green, v.blue, v.alpha, platform::textToInt(text)));
}

// Each call builds on the record stored by the one before. Presence is not checked, so an element
// lacking an attribute loses that component's present value instead of keeping it; saveToXML
// matches this by writing all five together.
void T_Color::setInspectorValor(xmlNode* element) {
    setInspectorRed(attributeText(element, "red"));
    setInspectorGreen(attributeText(element, "green"));
    setInspectorBlue(attributeText(element, "blue"));
    setInspectorAlpha(attributeText(element, "alpha"));
    setInspectorBlend(attributeText(element, "blend"));
}

bool T_Color::isDefault() const {
    // The comparison is exact, alpha included: with a default of 1, an alpha of 0.996 counts as
    // changed although saving keeps just two decimals.
    return v.red == defaultRed && v.green == defaultGreen && v.blue == defaultBlue &&
           v.alpha == defaultAlpha && v.blend == defaultBlend;
}

void T_Color::loadFromXml(xmlNode* element) {
    if (xmlNameIs(element, nodeName)) setInspectorValor(element);
}

void T_Color::saveToXML(xmlNode* entityElement) const {
    if (isDefault()) return;
    xmlNode* child = addXmlChild(entityElement, nodeName);
    setXmlAttribute(child, "red", std::to_string(v.red));
    setXmlAttribute(child, "green", std::to_string(v.green));
    setXmlAttribute(child, "blue", std::to_string(v.blue));
    setXmlAttribute(child, "alpha", formatFloat(v.alpha, 2));
    setXmlAttribute(child, "blend", std::to_string(v.blend));
}

std::vector<InspectorRow> T_Color::inspectorRows() const {
    return {{"setInspectorRed", inspectorTitleRed, std::to_string(v.red)},
            {"setInspectorGreen", inspectorTitleGreen, std::to_string(v.green)},
            {"setInspectorBlue", inspectorTitleBlue, std::to_string(v.blue)},
            {"setInspectorAlpha", inspectorTitleAlpha, formatFloat(v.alpha, 2)},
            {"setInspectorBlend", inspectorTitleBlend, std::to_string(v.blend)}};
}

void T_Color::Remove() {
    TOI::Remove();
    v = TColor();
    // Value and defaults all end at 0, so isDefault holds and a later saveToXML adds no element
    // under the emptied nodeName.
    v.red = v.green = v.blue = v.blend = 0;
    v.alpha = 0.0f;
    defaultRed = defaultGreen = defaultBlue = defaultBlend = 0;
    defaultAlpha = 0.0f;
    for (std::string* text : {&inspectorTitleRed, &inspectorTitleGreen, &inspectorTitleBlue,
                              &inspectorTitleAlpha, &inspectorTitleBlend, &nodeName})
        text->clear();
}
