#pragma once
// TOneSidePlatform: a thin solid box that bodies pass through from below and from the sides but
// land on from above; a player standing on it drops through by pressing down twice when the
// platform allows it. The platform only builds its box, raises `oneSide` and answers
// `allowsPassDown`: the contact listener decides each contact by the one-sided rule. Invisible
// in play by default; the editor shows a tinted rectangle with an arrow.

#include "entities/b2_object.hpp"
#include "entities/properties/color_property.hpp"
#include "entities/properties/size_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/polygon_def.hpp"

#include <memory>

/// One-sided platform (`OType` 39, element "OneSidePlatform").
class TOneSidePlatform final : public TB2Object {
  public:
    T_Skin skin;                ///< the arrow picture
    T_Size size;                ///< width and height, pixels
    b2Vec2 oldSize{0.0f, 0.0f}; ///< `size` at the last `Init`
    T_Color color;              ///< tint of the rectangle
    T_Int allowPassDown;        ///< 1: players may drop through it
    PolygonDef shapeDef;        ///< the box
    b2Fixture* shape = nullptr;

    TOneSidePlatform();
    /// The creation contract: from `element` (position and size from its attributes), or at
    /// `position` with `size` (pixels) without one.
    static std::shared_ptr<TOneSidePlatform> Create(xmlNode* element, const b2Vec2* position = nullptr,
                                                    const b2Vec2* sizePx = nullptr);

    void Remove() override;
    /// `center` and `bodyAngle` follow a dynamic body, which gets the level gravity while awake.
    void Update() override;
    /// Builds the box, raises `oneSide`, no danger; returns 1.
    int Init() override;
    /// Into the list drawn last while visible (or in the editor) and in view.
    void cullingBatch() override;
    void drawAfter() override;
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    void moveObject(b2Vec2 positionMetres) override;
    void Resize(b2Vec2 deltaMetres) override;
    /// True while `allowPassDown` is 1.
    bool allowsPassDown() const override;
};
