/*
 * Replaces the golf ball's circle with a box while the inherited code keeps running the ball's
 * life, claiming and drawing. The overrides supply the box's skins, shape, culling test and scaled
 * physics values, and the fixture is made from boxDef.
 */
#include "players/cubic_ball.hpp"

#include "entities/entity_text.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"

TCubicBall::TCubicBall() {
    golfBallSkin.Init("Neutral Cubic Ball", localisedText("golfBall"));
}

std::shared_ptr<TCubicBall> TCubicBall::Create(xmlNode* element, const b2Vec2* position) {
    return createKind<TCubicBall>(element, position);
}

std::array<T_Skin*, 5> TCubicBall::kindSkins() {
    return {&neutralCubicBallSkin, &redCubicBallSkin, &blueCubicBallSkin, &greenCubicBallSkin,
            &purpleCubicBallSkin};
}

float TCubicBall::GetBuoyancyForce() {
    return buoyancyForce.Get() * BUOYANCY_FACTOR;
}

void TCubicBall::buildBody() {
    b2Vec2 half(widthRadius(), heightRadius());
    // With the golf ball's initial density 1.0 and friction 0.1, the box gets 0.8 and 0.4.
    createBoxShape(this, body, bodyDef, shape, boxDef, Pos.Get(), angle.Get(), half, fixedRotation.Get(),
                   density.Get() / DENSITY_DIVISOR, friction.Get() * FRICTION_FACTOR, restitution.Get(),
                   angularDamping.Get(), linearDamping.Get(), 0x02, 0, 0xFFFF);
}

void TCubicBall::createShapes() {
    shape = boxDef.createFixture(body);
}

int TCubicBall::inView() {
    return shape && TCS::frustrumCullingPolygon(center, shape, 1) != 0 ? 1 : 0;
}
