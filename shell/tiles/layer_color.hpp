#pragma once
// The colour of a tile layer: red, green, blue, alpha and blend mode, read from and written to
// the "color" element of a tile-layer file as the attributes "red", "green", "blue", "alpha" and
// "blend".

#include <string>

/// A layer's colour value, clamped like every colour record of the game.
struct LayerColor {
    /// Node name of the colour element in a tile-layer file.
    static constexpr const char* kNodeName = "color";

    int red = 255;      ///< 0..255
    int green = 255;    ///< 0..255
    int blue = 255;     ///< 0..255
    float alpha = 1.0f; ///< 0..1
    int blend = 3;      ///< blend mode code 1..6 (3 = alpha blending)

    /// Stores the five values clamped: channels to 0..255, alpha to 0..1 (NaN gives 0), blend
    /// to 1..6.
    void Set(int r, int g, int b, float a, int blendMode);

    /// Sets one component from text (integer rule; alpha by the float rule), keeping the others.
    void setInspectorRed(const std::string& text);
    void setInspectorGreen(const std::string& text);
    void setInspectorBlue(const std::string& text);
    void setInspectorAlpha(const std::string& text);
    void setInspectorBlend(const std::string& text);

    /// Sets all five components from the attribute texts of a colour element, in the order red,
    /// green, blue, alpha, blend; a missing attribute is passed as "" and reads as 0.
    void setInspectorValor(const std::string& r, const std::string& g, const std::string& b,
                           const std::string& a, const std::string& blendMode);

    /// True while every component equals the default (255, 255, 255, alpha 1.0, blend 3); the
    /// colour element is written only when this is false.
    bool isDefault() const;

    /// Attribute texts as the file stores them: channels and blend as integers, alpha with two
    /// decimals.
    std::string alphaText() const;

    bool operator==(const LayerColor&) const = default;
};
