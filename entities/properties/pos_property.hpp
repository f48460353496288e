#pragma once
// T_Pos: an entity's position in level pixels, stored as two attributes of the entity's own
// element (1 decimal). It is written once the value has been replaced since creation (by a
// file, a click, a drag or the inspector), even when it equals the default.

#include "entities/properties/toi.hpp"

#include <box2d/b2_math.h>

#include <optional>
#include <string>

/// Position property wrapper.
class T_Pos : public TOI {
  public:
    b2Vec2 v{0.0f, 0.0f};            ///< current position, pixels
    b2Vec2 minValor{0.0f, 0.0f};     ///< lower limits
    b2Vec2 maxValor{0.0f, 0.0f};     ///< upper limits
    b2Vec2 defaultValor{0.0f, 0.0f}; ///< default position
    std::string inspectorTitleX;     ///< title of the x row
    std::string inspectorTitleY;     ///< title of the y row
    std::string nodeXName;           ///< attribute of x
    std::string nodeYName;           ///< attribute of y

    /// Missing arguments take: default (0, 0), minimum (0, 0), maximum the main layer size,
    /// titles the localised "xPos", "yPos", attributes "x", "y". The value is the default (not
    /// counted as set).
    T_Pos(TB2Object* owner, std::optional<b2Vec2> defaultValue = {}, std::optional<b2Vec2> minimum = {},
          std::optional<b2Vec2> maximum = {}, const std::string& titleX = {}, const std::string& titleY = {},
          const std::string& attributeX = {}, const std::string& attributeY = {});

    /// Replaces the default, each limit given, each non-empty title and attribute name; the value
    /// becomes the default again (no longer counted as set).
    T_Pos& Init(b2Vec2 defaultValue, std::optional<b2Vec2> minimum = {}, std::optional<b2Vec2> maximum = {},
                const std::string& titleX = {}, const std::string& titleY = {},
                const std::string& attributeX = {}, const std::string& attributeY = {});

    /// The position.
    const b2Vec2& Get() const { return v; }
    /// Replaces the position, clamped per axis; from now on it counts as set.
    void Set(b2Vec2 value);
    /// `Set` with (the text as float, current y).
    void setInspectorValorX(const std::string& text);
    /// `Set` with (current x, the text as float).
    void setInspectorValorY(const std::string& text);
    /// `Set` with the entity element's attributes `nodeXName` and `nodeYName` (missing: 0).
    void setInspectorValor(xmlNode* entityElement);
    /// True once the value has been replaced since creation or the last `Init`.
    bool isSet() const { return m_set; }

    /// Creation reads the position from the entity element: `setInspectorValor`.
    void readPlacement(xmlNode* entityElement) override;
    /// The two attributes (1 decimal) on the entity element, unless the value was never replaced.
    void saveToXML(xmlNode* entityElement) const override;
    /// Rows "setInspectorValorX" and "setInspectorValorY" with 1 decimal.
    std::vector<InspectorRow> inspectorRows() const override;
    /// Parent dropped, vectors zeroed, texts empty.
    void Remove() override;

  private:
    bool m_set = false;
};
