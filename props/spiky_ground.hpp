#pragma once
// TSpikyGround: a strip of spikes along a segment. A solid static box: a player, a creature or
// a golf ball that begins to touch it is sent back to its respawn state (`Reset`). It does not
// collide with terrain polygons nor with the other props, so it can be sunk into the ground.

#include "entities/b2_object.hpp"
#include "entities/properties/skin_property.hpp"
#include "props/segment_strip.hpp"

#include <memory>

/// Spiky ground (`OType` 31, element "SpikyGround").
class TSpikyGround : public TB2Object {
  public:
    /// Radii of the editor handles before shrinking, pixels.
    static constexpr float BLUE_ANCHOR_RADIUS = SegmentStrip::CENTRE_HANDLE_RADIUS;
    static constexpr float RED_ANCHOR_RADIUS = SegmentStrip::END_HANDLE_RADIUS;
    /// The strip's kind row.
    static const SegmentStripKind KIND;

    T_Skin spikeSkin;   ///< the spike texture; its frame sets height and end widths
    SegmentStrip strip; ///< mirror, the two points, forefront and the built strip

    TSpikyGround();

    /// The creation contract as for the fence.
    static std::shared_ptr<TSpikyGround> Create(xmlNode* element, const b2Vec2* start = nullptr,
                                                const b2Vec2* end = nullptr);
    /// Every live spiky ground in creation order.
    static EntityList<TSpikyGround>& stripList();

    void Remove() override;
    void Update() override {}
    int Init() override;
    void cullingBatch() override;
    void draw() override;
    void drawBefore() override { draw(); }
    void drawAfter() override { draw(); }
    b2Fixture* GetShape() override { return strip.shape; }
    void rotate(float) override {}
    void inspectObject() override;
    /// A player, creature or golf ball beginning to touch it is `Reset`. Returns 0.
    int ProcessContactPoint(const ContactPoint& point) override;
    /// The editor's handle drag with radii shrunk on short strips.
    void moveObject(b2Vec2 positionMetres) override;
};
