#pragma once
// T_2Pos: the start and end points of a two-handle entity (fences, treadmills, chains), stored
// as four attributes of the entity's own element (1 decimal). Each point is written once it has
// been replaced since creation.

#include "entities/properties/toi.hpp"

#include <box2d/b2_math.h>

#include <optional>
#include <string>

/// Two-point property wrapper; both points share one pair of limits.
class T_2Pos : public TOI {
  public:
    b2Vec2 vS{0.0f, 0.0f};            ///< start point, pixels
    b2Vec2 vE{0.0f, 0.0f};            ///< end point, pixels
    b2Vec2 minValor{0.0f, 0.0f};      ///< lower limits of both points
    b2Vec2 maxValor{0.0f, 0.0f};      ///< upper limits of both points
    b2Vec2 defaultValorS{0.0f, 0.0f}; ///< default start point
    b2Vec2 defaultValorE{0.0f, 0.0f}; ///< default end point
    std::string inspectorTitleXE;     ///< title of the end x row
    std::string inspectorTitleXS;     ///< title of the start x row
    std::string inspectorTitleYE;     ///< title of the end y row
    std::string inspectorTitleYS;     ///< title of the start y row
    std::string nodeXSName;           ///< attribute of the start x
    std::string nodeYSName;           ///< attribute of the start y
    std::string nodeXEName;           ///< attribute of the end x
    std::string nodeYEName;           ///< attribute of the end y

    /// Texts of a two-point wrapper; empty ones take the defaults (titles: localised
    /// "startingPointX", "endingPointX", "startingPointY", "endingPointY"; attributes "xs",
    /// "ys", "xe", "ye").
    struct Texts {
        std::string titleXS, titleXE, titleYS, titleYE;
        std::string attributeXS, attributeYS, attributeXE, attributeYE;
    };

    /// Missing points and limits take: start (0, 0), end (100, 0), minimum (0, 0), maximum the
    /// main layer size. Both points are their defaults (not counted as set).
    T_2Pos(TB2Object* owner, std::optional<b2Vec2> defaultStart = {}, std::optional<b2Vec2> defaultEnd = {},
           std::optional<b2Vec2> minimum = {}, std::optional<b2Vec2> maximum = {}, const Texts& texts = {});

    /// Replaces what is given (points, limits, non-empty texts); both points become their
    /// defaults again.
    T_2Pos& Init(std::optional<b2Vec2> defaultStart, std::optional<b2Vec2> defaultEnd,
                 std::optional<b2Vec2> minimum = {}, std::optional<b2Vec2> maximum = {},
                 const Texts& texts = {});

    /// The start point.
    const b2Vec2& GetStart() const { return vS; }
    /// The end point.
    const b2Vec2& GetEnd() const { return vE; }
    /// Replaces the start point, clamped; it counts as set from now on.
    void SetStart(b2Vec2 value);
    /// Replaces the end point, clamped; it counts as set from now on.
    void SetEnd(b2Vec2 value);
    /// `SetStart` then `SetEnd`.
    void Set(b2Vec2 start, b2Vec2 end);
    /// Text setters of one coordinate of one point (float rule).
    void setInspectorValorXS(const std::string& text);
    void setInspectorValorYS(const std::string& text);
    void setInspectorValorXE(const std::string& text);
    void setInspectorValorYE(const std::string& text);
    /// `Set` with the four attributes of the entity element as floats (missing ones read 0).
    void setInspectorValor(xmlNode* entityElement);
    /// True once the start (end) point has been replaced since creation or the last `Init`.
    bool isStartSet() const { return m_startSet; }
    bool isEndSet() const { return m_endSet; }

    /// Creation reads both points from the entity element: `setInspectorValor`.
    void readPlacement(xmlNode* entityElement) override;
    /// The attributes of each point that was replaced (1 decimal).
    void saveToXML(xmlNode* entityElement) const override;
    /// Rows start x, start y, end x, end y with 1 decimal.
    std::vector<InspectorRow> inspectorRows() const override;
    /// Parent dropped, vectors zeroed, texts empty.
    void Remove() override;

  private:
    void applyTexts(const Texts& texts);
    bool m_startSet = false;
    bool m_endSet = false;
};
