#pragma once
// Entities the prop and water tests put beside the real types: a stand-in of a higher room's
// kind (player, creature, golf ball) that counts its kills, and a free-moving sensor probe.

#include "entities/b2_object.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/polygon_def.hpp"

#include <box2d/b2_body.h>

#include <memory>

namespace prop_test {

/// A box body of a chosen object kind that counts `Reset` calls.
class KindStandIn : public TB2Object {
  public:
    int resets = 0;
    int kindNumber = 0;
    float halfSizePx = 8.0f;
    bool sensor = false;
    float bodyDensity = 1.0f;
    PolygonDef shapeDef;
    b2Fixture* shape = nullptr;

    static std::shared_ptr<KindStandIn> Create(int kind, b2Vec2 positionPx, float halfPx = 8.0f,
                                               bool isSensor = false, float densityValue = 1.0f) {
        return createEntity<KindStandIn>(nullptr, [&](KindStandIn& e) {
            e.kindNumber = kind;
            e.halfSizePx = halfPx;
            e.sensor = isSensor;
            e.bodyDensity = densityValue;
            e.Pos.Set(positionPx);
        });
    }

    void Reset() override { ++resets; }
    void Remove() override { removeFromLevel(); }
    void Update() override {}
    int Init() override {
        nodeName = "StandIn";
        OType = kindNumber;
        shapeDef.fixture.isSensor = sensor;
        b2Vec2 half(halfSizePx, halfSizePx);
        createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), 0.0f, half, 0, bodyDensity, 0.5f,
                       0.0f, 0.0f, 0.0f, 0x02, 0, 0xFFFF);
        initSpacialCoordinates();
        return 1;
    }
    void cullingBatch() override {}
    b2Fixture* GetShape() override { return shape; }
};

} // namespace prop_test
