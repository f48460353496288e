#pragma once
// The world the mechanism tests run in (the players' fixture: a real world stepped as the level
// steps it, with tweens on an injected clock and deferred joint and body destruction) and a probe
// body of a chosen collision category and object kind that counts its kills.

#include "entities/object_kind.hpp"
#include "shell/physics/circle_def.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/polygon_def.hpp"
#include "unit/players/players_fixture.hpp"

#include <box2d/b2_body.h>

#include <cstdint>
#include <memory>
#include <string>

namespace mechanisms_test {

/// Collision categories of the game's bodies.
inline constexpr std::uint16_t BALL = 0x02;
inline constexpr std::uint16_t OBJECT = 0x08;
inline constexpr std::uint16_t CREATURE = 0x10;
inline constexpr std::uint16_t PLAYER = 0x20;

/// A box (or, `round`, a disc like a ball's) of `category` and object kind `kind` that counts
/// `Reset` calls; it falls under the level's gravity when `falls`.
class Probe : public TB2Object {
  public:
    int resets = 0;
    int kindNumber = 0;
    std::uint16_t category = OBJECT;
    float halfPx = 8.0f;
    float densityValue = 1.0f;
    bool falls = true;
    bool round = false;
    PolygonDef shapeDef;
    CircleDef circleDef;
    b2Fixture* shape = nullptr;

    static std::shared_ptr<Probe> Create(int kind, std::uint16_t categoryBits, b2Vec2 positionPx,
                                         bool falling = true, float half = 8.0f, float densityOf = 1.0f,
                                         const std::string& probeName = "", bool roundShape = false) {
        return createEntity<Probe>(nullptr, [&](Probe& p) {
            p.kindNumber = kind;
            p.category = categoryBits;
            p.falls = falling;
            p.halfPx = half;
            p.densityValue = densityOf;
            p.name.Set(probeName);
            p.round = roundShape;
            p.Pos.Set(positionPx);
        });
    }

    void Reset() override { ++resets; }
    void Remove() override { removeFromLevel(); }
    void Update() override {
        storeSpacialCoordinates();
        const TLayer* layer = entityContext().mainLayer;
        if (!falls || !body || !layer || body->GetType() != b2_dynamicBody) return;
        const float mass = body->GetMass();
        body->ApplyForce(b2Vec2(layer->GravityX * mass, layer->GravityY * mass), body->GetWorldCenter(),
                         true);
    }
    int Init() override {
        handBodyToDestruction();
        bodyDef = b2BodyDef();
        shapeDef.fixture = b2FixtureDef();
        nodeName = "Probe";
        OType = kindNumber;
        circleDef.fixture = b2FixtureDef();
        b2Vec2 half(halfPx, halfPx);
        if (round)
            createCircleShape(this, body, bodyDef, shape, circleDef, Pos.Get(), 0.0f, halfPx, 1, densityValue,
                              0.5f, 0.0f, 0.0f, 0.0f, category, 0, 0xFFFF);
        else
            createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), 0.0f, half, 1, densityValue, 0.5f,
                           0.0f, 0.0f, 0.0f, category, 0, 0xFFFF);
        initSpacialCoordinates();
        return 1;
    }
    void cullingBatch() override {}
    b2Fixture* GetShape() override { return shape; }

    /// Position in level pixels (y down).
    b2Vec2 pixels() const {
        return body ? b2Vec2(body->GetPosition().x * 12.0f, -body->GetPosition().y * 12.0f)
                    : b2Vec2(0.0f, 0.0f);
    }
};

/// The players' world for mechanisms.
class MechanismsTest : public players_test::PlayersTest {
  protected:
    /// A floor over the whole level at `yPx` (its top face).
    b2Body* floorAt(float yPx) { return ground(b2Vec2(2000.0f, yPx + 20.0f), b2Vec2(2000.0f, 20.0f)); }
};

} // namespace mechanisms_test
