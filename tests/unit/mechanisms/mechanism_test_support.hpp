#pragma once
// What the mechanism tests put beside the real types: a falling probe (a box or a ball of a
// chosen object kind that feels the level gravity and counts its kills), and helpers to place
// and read bodies in level pixels.

#include "entities/b2_object.hpp"
#include "mechanisms/body_gravity.hpp"
#include "shell/physics/circle_def.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/polygon_def.hpp"

#include <box2d/b2_body.h>

#include <memory>

namespace mechanism_test {

/// A dynamic box or ball of object kind `kind` that falls under the level gravity.
class Probe : public TB2Object {
  public:
    struct Settings {
        int kind = 0;
        b2Vec2 positionPx{0.0f, 0.0f};
        float halfPx = 8.0f; ///< half side, or radius for a ball
        bool ball = false;
        bool sensor = false;
        float bodyDensity = 1.0f;
        bool falls = true; ///< feels the level gravity
    };

    int resets = 0;
    Settings settings;
    PolygonDef boxDef;
    CircleDef ballDef;
    b2Fixture* shape = nullptr;

    static std::shared_ptr<Probe> Create(const Settings& wanted) {
        return createEntity<Probe>(nullptr, [&](Probe& p) {
            p.settings = wanted;
            p.Pos.Set(wanted.positionPx);
        });
    }

    void Reset() override { ++resets; }
    void Remove() override { removeFromLevel(); }
    void Update() override {
        if (!body) return;
        center = body->GetPosition();
        if (settings.falls) applyLevelGravity(*this);
    }
    int Init() override {
        nodeName = "Probe";
        OType = settings.kind;
        if (settings.ball) {
            ballDef.fixture.isSensor = settings.sensor;
            createCircleShape(this, body, bodyDef, shape, ballDef, Pos.Get(), 0.0f, settings.halfPx, 0,
                              settings.bodyDensity, 0.5f, 0.0f, 0.0f, 0.0f, 0x02, 0, 0xFFFF);
        } else {
            boxDef.fixture.isSensor = settings.sensor;
            b2Vec2 half(settings.halfPx, settings.halfPx);
            createBoxShape(this, body, bodyDef, shape, boxDef, Pos.Get(), 0.0f, half, 0, settings.bodyDensity,
                           0.5f, 0.0f, 0.0f, 0.0f, 0x02, 0, 0xFFFF);
        }
        initSpacialCoordinates();
        return 1;
    }
    void cullingBatch() override {}
    b2Fixture* GetShape() override { return shape; }

    /// The body's position in level pixels (y down).
    b2Vec2 positionPx() const {
        const b2Vec2 p = body->GetPosition();
        return b2Vec2(p.x * 12.0f, -p.y * 12.0f);
    }
    /// Moves the body to `px` (level pixels) at rest and awake.
    void place(b2Vec2 px, b2Vec2 velocity = b2Vec2(0.0f, 0.0f)) {
        body->SetTransform(b2Vec2(px.x / 12.0f, -px.y / 12.0f), 0.0f);
        body->SetLinearVelocity(velocity);
        body->SetAwake(true);
    }
};

/// A ball probe of kind `kind` at `px`.
inline std::shared_ptr<Probe> ballAt(b2Vec2 px, int kind = 0, float radiusPx = 6.0f, float density = 1.0f) {
    Probe::Settings s;
    s.kind = kind;
    s.positionPx = px;
    s.halfPx = radiusPx;
    s.ball = true;
    s.bodyDensity = density;
    return Probe::Create(s);
}

/// A box probe of kind `kind` at `px`.
inline std::shared_ptr<Probe> boxAt(b2Vec2 px, int kind = 0, float halfPx = 8.0f, bool sensor = false,
                                    bool falls = true) {
    Probe::Settings s;
    s.kind = kind;
    s.positionPx = px;
    s.halfPx = halfPx;
    s.sensor = sensor;
    s.falls = falls;
    return Probe::Create(s);
}

} // namespace mechanism_test
