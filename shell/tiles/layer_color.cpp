/*
 * Stores a tile layer's colour with its components clamped to their ranges, and fills it from the
 * attribute texts of a colour element. Each text setter converts one text and passes it to `Set`
 * with the four current values, so the text setters share one set of clamping rules.
 */
#include "shell/tiles/layer_color.hpp"

#include "platform/reflect/text_convert.hpp"
#include "shell/core/format_float.hpp"
#include "shell/tiles/map_text.hpp"

#include <algorithm>
#include <cmath>

void LayerColor::Set(int r, int g, int b, float a, int blendMode) {
    red = std::clamp(r, 0, 255);
    green = std::clamp(g, 0, 255);
    blue = std::clamp(b, 0, 255);
    // "Not at least 0" catches NaN as well as negative values.
    alpha = !(a >= 0.0f) ? 0.0f : std::min(a, 1.0f);
    // A missing blend attribute reads as 0 and is therefore stored as 1, not as the default 3.
    blend = std::clamp(blendMode, 1, 6);
}

void LayerColor::setInspectorRed(const std::string& text) {
    Set(platform::textToInt(text), green, blue, alpha, blend);
}

void LayerColor::setInspectorGreen(const std::string& text) {
    Set(red, platform::textToInt(text), blue, alpha, blend);
}

void LayerColor::setInspectorBlue(const std::string& text) {
    Set(red, green, platform::textToInt(text), alpha, blend);
}

void LayerColor::setInspectorAlpha(const std::string& text) {
    Set(red, green, blue, platform::textToFloat(text), blend);
}

void LayerColor::setInspectorBlend(const std::string& text) {
    Set(red, green, blue, alpha, platform::textToInt(text));
}

void LayerColor::setInspectorValor(const std::string& r, const std::string& g, const std::string& b,
                                   const std::string& a, const std::string& blendMode) {
    setInspectorRed(r);
    setInspectorGreen(g);
    setInspectorBlue(b);
    setInspectorAlpha(a);
    setInspectorBlend(blendMode);
}

bool LayerColor::isDefault() const {
    // The comparison is exact, alpha included: alpha 0.999 already makes the colour count as
    // changed.
    return *this == LayerColor{};
}

std::string LayerColor::alphaText() const {
    return formatFloat(alpha, 2);
}
