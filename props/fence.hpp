#pragma once
// TFence: a decorative strip along a segment: a repeated centre texture between two end caps (a
// bush by default). Its body is a static sensor box, so bodies pass through it; a body entering
// it plays the hit sound.

#include "entities/b2_object.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "props/segment_strip.hpp"

#include <memory>

/// Fence (`OType` 14, element "Fence").
class TFence : public TB2Object {
  public:
    /// The strip's kind row.
    static const SegmentStripKind KIND;

    T_Skin centerSkin;  ///< the strip texture, repeated along the segment
    T_Skin leftSkin;    ///< cap at the start point
    T_Skin rightSkin;   ///< cap at the end point
    T_Audio hitAudio;   ///< played when a body enters
    SegmentStrip strip; ///< mirror, the two points, forefront and the built strip

    TFence();

    /// The creation contract: from `element`, or between `start` and `end` (level pixels);
    /// none without an element and both points.
    static std::shared_ptr<TFence> Create(xmlNode* element, const b2Vec2* start = nullptr,
                                          const b2Vec2* end = nullptr);
    /// Every live fence in creation order.
    static EntityList<TFence>& stripList();

    void Remove() override;
    void Update() override {}
    /// Builds the sensor box and the strip quad; returns 1.
    int Init() override;
    void cullingBatch() override;
    void draw() override;
    void drawBefore() override { draw(); }
    void drawAfter() override { draw(); }
    b2Fixture* GetShape() override { return strip.shape; }
    /// The orientation comes from the two points.
    void rotate(float) override {}
    void inspectObject() override;
    /// The hit sound when a solid body other than a water begins to touch. Returns 0.
    int ProcessContactPoint(const ContactPoint& point) override;
    /// The editor's handle drag.
    void moveObject(b2Vec2 positionMetres) override;
};
