#pragma once
// T_Color: a colour with alpha and blend mode, stored as an empty child element with the
// attributes "red", "green", "blue" (integers), "alpha" (2 decimals) and "blend" (integer), all
// five written together when any one differs from its default.

#include "entities/properties/toi.hpp"
#include "shell/draw/color.hpp"

#include <string>

/// Colour property wrapper.
class T_Color : public TOI {
  public:
    TColor v;             ///< the colour record
    int defaultRed = 255; ///< defaults of the five components
    int defaultGreen = 255;
    int defaultBlue = 255;
    float defaultAlpha = 1.0f;
    int defaultBlend = 3;
    std::string inspectorTitleRed; ///< row titles; the blend title carries "[B] "
    std::string inspectorTitleGreen;
    std::string inspectorTitleBlue;
    std::string inspectorTitleAlpha;
    std::string inspectorTitleBlend;
    std::string nodeName; ///< child element name

    /// Row titles of a colour; empty ones keep (or, on creation, take the localised "red",
    /// "green", "blue", "alpha", "blend").
    struct Titles {
        std::string red, green, blue, alpha, blend;
    };

    /// Stores the five defaults and the titles ("[B] " before the blend title), then the value
    /// := a record of the five values (channels 0..255, alpha 0..1, a blend of 0 or less 1).
    T_Color(TB2Object* owner, int red, int green, int blue, float alpha, int blend, std::string node,
            const Titles& titles = {});

    /// Replaces the five defaults and each non-empty title, and sets the record to the values.
    T_Color& Init(int red, int green, int blue, float alpha, int blend, const Titles& titles = {});

    /// The colour record.
    const TColor& Get() const { return v; }
    /// Stores `color` clamped: channels 0..255, alpha 0..1, blend 0..6.
    void Set(const TColor& color);
    /// One component from text (integer rule; alpha by the float rule), the others kept.
    void setInspectorRed(const std::string& text);
    void setInspectorGreen(const std::string& text);
    void setInspectorBlue(const std::string& text);
    void setInspectorAlpha(const std::string& text);
    void setInspectorBlend(const std::string& text);
    /// The five attributes of `element`, in the order red, green, blue, alpha, blend; a missing
    /// one reads as 0 (a blend of 0 then becomes 1).
    void setInspectorValor(xmlNode* element);
    /// True while every component equals its default.
    bool isDefault() const;

    /// Element named `nodeName` (any case): `setInspectorValor` with it.
    void loadFromXml(xmlNode* element) override;
    /// All five attributes in an empty child `nodeName` when any component differs.
    void saveToXML(xmlNode* entityElement) const override;
    /// Rows red, green, blue, alpha (2 decimals), blend.
    std::vector<InspectorRow> inspectorRows() const override;
    /// Parent dropped, numbers 0, texts empty.
    void Remove() override;

  private:
    void applyTitles(const Titles& titles);
};
