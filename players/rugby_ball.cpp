/*
 * Builds a ball from three circle fixtures on one body: a middle circle and, centred on its rim at
 * either end of the x axis, a circle of half the radius. buildBody fills the two end definitions
 * and keeps them, so createShapes can make the fixtures again from the same data. The tinyShape
 * pointers refer to fixtures owned by the Box2D body, so buildBody and Remove clear them.
 */
#include "players/rugby_ball.hpp"

#include "entities/entity_text.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

namespace {

// The end circles' definition: a quarter of the density, the ball's friction and restitution.
void setEndCircle(CircleDef& def, TB2Object* owner, float radiusPx, float offsetMetres, float density,
                  float friction, float restitution) {
    // A radius from raw frame, shift and scaling may be zero or negative: the builders' minimum.
    const float r = std::isfinite(radiusPx) && radiusPx >= 2.0f ? radiusPx : 2.0f;
    // Twelve pixels make one metre, so the 2 pixel minimum becomes a radius of about 0.17 m.
    def.circle.m_radius = r / 12.0f;
    def.circle.m_p.Set(offsetMetres, 0.0f);
    def.fixture.density = density;
    def.fixture.friction = friction;
    def.fixture.restitution = restitution;
    def.fixture.isSensor = false;
    def.fixture.filter.categoryBits = 0x02;
    def.fixture.filter.maskBits = 0xFFFF;
    def.fixture.filter.groupIndex = 0;
    BodyOwner::entity(static_cast<PhysicsEntity*>(owner)).attachTo(def.fixture);
}

} // namespace

TRugbyBall::TRugbyBall() {
    golfBallSkin.Init("Neutral Rugby Ball", localisedText("golfBall"));
}

std::shared_ptr<TRugbyBall> TRugbyBall::Create(xmlNode* element, const b2Vec2* position) {
    return createKind<TRugbyBall>(element, position);
}

std::array<T_Skin*, 5> TRugbyBall::kindSkins() {
    return {&neutralRugbyBallSkin, &redRugbyBallSkin, &blueRugbyBallSkin, &greenRugbyBallSkin,
            &purpleRugbyBallSkin};
}

float TRugbyBall::GetBuoyancyForce() {
    return buoyancyForce.Get() * BUOYANCY_FACTOR;
}

// The cap keeps a bounce below full speed: 0.6 gives 0.75, while 0.8 would give 1.0 and is held at
// 0.9.
float TRugbyBall::bodyRestitution() {
    return std::min(RESTITUTION_FACTOR * restitution.Get(), MAX_RESTITUTION);
}

void TRugbyBall::buildBody() {
    tinyShapeA = tinyShapeB = nullptr;
    float r = bodyRadius();
    const float e = bodyRestitution();
    createCircleShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), 0.0f, r, fixedRotation.Get(),
                      density.Get(), friction.Get(), e, angularDamping.Get(), linearDamping.Get(), 0x02, 0,
                      0xFFFF);
    if (!body) return;
    center = body->GetPosition();
    // With r = 24 the middle circle is 2 m in radius and the end circles 1 m, centred 2 m out, so
    // the ball reaches 3 m each way.
    const float endRadius = r / 2.0f;
    if (!(r >= 2.0f)) r = 2.0f;
    setEndCircle(tinyShapeADef, this, endRadius, -r / 12.0f, density.Get() / 4.0f, friction.Get(), e);
    setEndCircle(tinyShapeBDef, this, endRadius, r / 12.0f, density.Get() / 4.0f, friction.Get(), e);
    // Box2D adds every fixture's mass; until the next `enable` the ball weighs its middle circle.
    b2MassData middle;
    body->GetMassData(&middle);
    tinyShapeA = tinyShapeADef.createFixture(body);
    tinyShapeB = tinyShapeBDef.createFixture(body);
    // Creating a fixture with density makes Box2D recompute the body's mass, so the saved mass can
    // be put back only after both end circles exist.
    if (body->GetType() == b2_dynamicBody) body->SetMassData(&middle);
    const float a = angle.Get();
    // The body was built level with angle 0; the stored angle is in degrees, and a non-finite one
    // leaves it level.
    body->SetTransform(center, std::isfinite(a) ? a * b2_pi / 180.0f : 0.0f);
    frustrumCullingRadius = 2.0f * r;
}

void TRugbyBall::createShapes() {
    TGolfBall::createShapes();
    tinyShapeA = tinyShapeADef.createFixture(body);
    tinyShapeB = tinyShapeBDef.createFixture(body);
}

int TRugbyBall::inView() {
    return TCS::frustrumCullingRadius(center, frustrumCullingRadius);
}

void TRugbyBall::Remove() {
    TGolfBall::Remove();
    tinyShapeA = tinyShapeB = nullptr;
}
