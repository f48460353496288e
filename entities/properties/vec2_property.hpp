#pragma once
// T_b2vec2: a general vector property (a drawing offset, a force direction), stored as an empty
// child element with the attributes "x" and "y" (2 decimals), written when x or y differs from
// the default's.

#include "entities/properties/toi.hpp"

#include <box2d/b2_math.h>

#include <optional>
#include <string>

/// Vector property wrapper; its unit is the owning entity's choice.
class T_b2vec2 : public TOI {
  public:
    b2Vec2 v{0.0f, 0.0f};            ///< current value
    b2Vec2 minValor{0.0f, 0.0f};     ///< lower limits per axis
    b2Vec2 maxValor{0.0f, 0.0f};     ///< upper limits per axis
    b2Vec2 defaultValor{0.0f, 0.0f}; ///< default
    std::string nodeName;            ///< child element name, lower case
    std::string inspectorTitleX;     ///< title of the x row
    std::string inspectorTitleY;     ///< title of the y row

    /// Missing arguments take: default (0, 0), minimum (0, 0), maximum the main layer size,
    /// node "pos", titles the localised "xPos" and "yPos". The node name is stored lower-cased.
    /// The default is clamped by the limits and becomes the value.
    T_b2vec2(TB2Object* owner, std::optional<b2Vec2> defaultValue = {}, std::optional<b2Vec2> minimum = {},
             std::optional<b2Vec2> maximum = {}, const std::string& node = {}, const std::string& titleX = {},
             const std::string& titleY = {});

    /// Replaces the default, each limit given and each title not empty, then `Set` (default).
    T_b2vec2& Init(b2Vec2 defaultValue, std::optional<b2Vec2> minimum = {},
                   std::optional<b2Vec2> maximum = {}, const std::string& titleX = {},
                   const std::string& titleY = {});

    /// The value.
    const b2Vec2& Get() const { return v; }
    /// Stores `value` clamped per axis (minimum first, then maximum).
    void Set(b2Vec2 value);
    /// `Set` with (the text as float, current y).
    void setInspectorValorX(const std::string& text);
    /// `Set` with (current x, the text as float).
    void setInspectorValorY(const std::string& text);
    /// `Set` with the element's attributes "x" and "y" as floats (missing ones read 0).
    void setInspectorValor(xmlNode* element);

    /// Element named `nodeName` (any case): `setInspectorValor` with it.
    void loadFromXml(xmlNode* element) override;
    /// An empty child `nodeName` with "x" and "y" (2 decimals) when x or y differs from the
    /// default's.
    void saveToXML(xmlNode* entityElement) const override;
    /// Rows "setInspectorValorX" and "setInspectorValorY" with 2 decimals.
    std::vector<InspectorRow> inspectorRows() const override;
    /// The x row, and the y row only when `showY`.
    std::vector<InspectorRow> inspectorRows(bool showY) const;
    /// `Add` with the y row only when `showY` is not 0.
    void Add(int colourKind, int showY, int id) const;
    /// Parent dropped, vectors zeroed, texts empty.
    void Remove() override;
};

/// `value` clamped per axis: not above the minimum gives the minimum, then not below the
/// maximum gives the maximum.
b2Vec2 clampVector(b2Vec2 value, const b2Vec2& minimum, const b2Vec2& maximum);

/// The shared part of the vector wrappers' `Init` (`T_b2vec2`, `T_Pos`, `T_Size`): replaces
/// each limit given and each non-empty title, then the default (clamped) becomes the value.
template <class Property>
void initVectorProperty(Property& p, b2Vec2 defaultValue, const std::optional<b2Vec2>& minimum,
                        const std::optional<b2Vec2>& maximum, const std::string& titleX,
                        const std::string& titleY) {
    if (minimum) p.minValor = *minimum;
    if (maximum) p.maxValor = *maximum;
    if (!titleX.empty()) p.inspectorTitleX = titleX;
    if (!titleY.empty()) p.inspectorTitleY = titleY;
    p.defaultValor = clampVector(defaultValue, p.minValor, p.maxValor);
    p.v = p.defaultValor;
}
