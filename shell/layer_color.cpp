/*
 * Keeps a layer's colour, alpha and blend mode in range by sending each change through Set, which
 * clamps a value instead of rejecting it. The single-value text setters parse their own value and
 * pass the other four fields back unchanged.
 */
#include "shell/layer_color.hpp"

#include "shell/map_text.hpp"

#include <algorithm>
#include <cmath>

void LayerColor::Set(int r, int g, int b, float a, int blendMode) {
    red = std::clamp(r, 0, 255);
    green = std::clamp(g, 0, 255);
    blue = std::clamp(b, 0, 255);
    // "Not at least 0" catches NaN as well as negative values.
    alpha = !(a >= 0.0f) ? 0.0f : std::min(a, 1.0f);
    // Blend modes run from 1 to 6, so 0 becomes 1 and 9 becomes 6.
    blend = std::clamp(blendMode, 1, 6);
}

void LayerColor::setInspectorRed(const std::string& text) {
    Set(map_text::parseInt(text), green, blue, alpha, blend);
}

void LayerColor::setInspectorGreen(const std::string& text) {
    Set(red, map_text::parseInt(text), blue, alpha, blend);
}

void LayerColor::setInspectorBlue(const std::string& text) {
    Set(red, green, map_text::parseInt(text), alpha, blend);
}

void LayerColor::setInspectorAlpha(const std::string& text) {
    Set(red, green, blue, static_cast<float>(map_text::parseFloat(text)), blend);
}

void LayerColor::setInspectorBlend(const std::string& text) {
    Set(red, green, blue, alpha, map_text::parseInt(text));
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
    // Compares against a newly constructed LayerColor, so the type's own initial values decide
    // what counts as default.
    return *this == LayerColor{};
}

std::string LayerColor::alphaText() const {
    return map_text::formatFloat(alpha, 2);
}
