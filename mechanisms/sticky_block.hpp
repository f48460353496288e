#pragma once
// TStickyBlock: a rectangular block drawn as a nine-slice picture that makes things stick: a
// body that hits it is put to sleep at once, and one that keeps touching it is put to sleep
// again whenever it moves slower than 30 m/s. Static unless a level gives it a density.

#include "entities/properties/audio_property.hpp"
#include "entities/properties/size_property.hpp"
#include "mechanisms/nine_slice_block.hpp"
#include "shell/physics/polygon_def.hpp"

#include <memory>

/// Sticky block (`OType` 19, element "StickyBlock").
class TStickyBlock final : public TNineSliceBlock {
  public:
    /// Touching bodies slower than this (m/s) are put to sleep again.
    static constexpr float STICK_SPEED = 30.0f;

    T_Int forefront;            ///< 1 drawn over the other entities, 0 behind them
    T_Size size;                ///< width and height of the picture, pixels
    b2Vec2 oldSize{0.0f, 0.0f}; ///< `size` at the last `Init`
    T_Audio stickAudio;         ///< played when a body begins to touch
    PolygonDef shapeDef;        ///< the box, a little smaller than the picture
    b2Fixture* shape = nullptr;

    TStickyBlock();
    /// The creation contract: from `element` (position and size from its attributes), or at
    /// `position` with `size` (pixels) without one.
    static std::shared_ptr<TStickyBlock> Create(xmlNode* element, const b2Vec2* position = nullptr,
                                                const b2Vec2* sizePx = nullptr);

    void Remove() override;
    /// The level gravity while the body is dynamic and awake.
    void Update() override;
    /// Composes the picture and builds the box (7.8 pixels narrower and 8 lower); returns 1.
    int Init() override;
    void cullingBatch() override;
    void draw() override;
    void drawBefore() override { draw(); }
    void drawAfter() override { draw(); }
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    void moveObject(b2Vec2 positionMetres) override;
    void Resize(b2Vec2 deltaMetres) override;
    /// A solid shape beginning to touch plays the sound and sticks; one still touching sticks
    /// when slower than `STICK_SPEED`. Sensors and shapes without an entity are ignored.
    int ProcessContactPoint(const ContactPoint& point) override;
    /// Puts the entity's body to sleep (nothing without a body).
    void stickObject(TB2Object& entity);
};
