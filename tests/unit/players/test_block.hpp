#pragma once
// A static box entity for the ball tests: a crate (object kind 4) or, as a sensor of object kind
// 7 with its own "fieldType", a special field as the ball kinds ask it.

#include "entities/b2_object.hpp"
#include "entities/object_kind.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/polygon_def.hpp"

namespace players_test {

class TestBlock : public TB2Object {
  public:
    T_Int fieldType{this, 0, 0, 100, "fieldType", "fieldType"};
    PolygonDef def;
    b2Fixture* shape = nullptr;
    b2Vec2 half{16.0f, 16.0f}; ///< pixels
    int kind = OTYPE_CUBE;
    bool sensor = false;

    int Init() override {
        OType = kind;
        nodeName = "TestBlock";
        def.fixture.isSensor = sensor;
        createBoxShape(this, body, bodyDef, shape, def, Pos.Get(), 0.0f, half, 1, 0.0f, 0.3f, 0.0f, 0.0f,
                       0.0f, 0x08, 0, 0xFFFF);
        initSpacialCoordinates();
        return 1;
    }
    void Remove() override {
        removeFromLevel();
        shape = nullptr;
    }
    void Update() override {}
    void cullingBatch() override {}
    b2Fixture* GetShape() override { return shape; }

    /// A block at `centrePx` of half size `halfPx`.
    static std::shared_ptr<TestBlock> make(b2Vec2 centrePx, b2Vec2 halfPx, int kind = OTYPE_CUBE,
                                           bool sensor = false, int field = 0) {
        return createEntity<TestBlock>(nullptr, [&](TestBlock& b) {
            b.Pos.Set(centrePx);
            b.half = halfPx;
            b.kind = kind;
            b.sensor = sensor;
            b.fieldType.Set(field);
        });
    }
};

} // namespace players_test
