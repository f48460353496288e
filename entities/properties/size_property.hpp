#pragma once
// T_Size: a box size in level pixels, stored as the attributes "width" and "height" of the
// entity's own element (1 decimal), always written.

#include "entities/properties/toi.hpp"

#include <box2d/b2_math.h>

#include <optional>
#include <string>

/// Size property wrapper.
class T_Size : public TOI {
  public:
    b2Vec2 v{0.0f, 0.0f};            ///< current size, pixels
    b2Vec2 minValor{0.0f, 0.0f};     ///< lower limits
    b2Vec2 maxValor{0.0f, 0.0f};     ///< upper limits
    b2Vec2 defaultValor{0.0f, 0.0f}; ///< default size
    std::string inspectorTitleX;     ///< title of the width row
    std::string inspectorTitleY;     ///< title of the height row

    /// Missing arguments take: default (0, 0), minimum (0, 0), maximum the main layer size,
    /// titles the localised "xSize" and "ySize".
    T_Size(TB2Object* owner, std::optional<b2Vec2> defaultValue = {}, std::optional<b2Vec2> minimum = {},
           std::optional<b2Vec2> maximum = {}, const std::string& titleX = {},
           const std::string& titleY = {});

    /// Replaces the default, each limit given and each non-empty title; the value becomes the
    /// default.
    T_Size& Init(b2Vec2 defaultValue, std::optional<b2Vec2> minimum = {}, std::optional<b2Vec2> maximum = {},
                 const std::string& titleX = {}, const std::string& titleY = {});

    /// The size.
    const b2Vec2& Get() const { return v; }
    /// Stores the size clamped per axis.
    void Set(b2Vec2 value);
    /// `Set` with (the text as float, current height).
    void setInspectorValorX(const std::string& text);
    /// `Set` with (current width, the text as float).
    void setInspectorValorY(const std::string& text);
    /// `Set` with the entity element's attributes "width" and "height" (missing: 0).
    void setInspectorValor(xmlNode* entityElement);

    /// Shrinks the size so that a box of it centred on `centre` stays inside the main layer;
    /// then raises a width or height below `minimumSize` to it (without clamping).
    void fitInBoundaries(b2Vec2 centre, float minimumSize);

    /// Creation reads the size from the entity element: `setInspectorValor`.
    void readPlacement(xmlNode* entityElement) override;
    /// Always the attributes "width" and "height" (1 decimal) on the entity element.
    void saveToXML(xmlNode* entityElement) const override;
    /// Rows "setInspectorValorX" and "setInspectorValorY" with 1 decimal.
    std::vector<InspectorRow> inspectorRows() const override;
    /// Parent dropped, vectors zeroed, texts empty.
    void Remove() override;
};
