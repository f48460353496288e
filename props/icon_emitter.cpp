/*
 * Gives icon-based entities their common behaviour: a circle body sized from the icon, gravity and
 * position tracking, a visibility test and the drawing. `buildIconBody` has to run first, because
 * the other steps rely on the body, the shape and the icon animation it sets up. After that
 * `followBody` copies the moving body into `center` and `bodyAngle`, which culling and drawing
 * then read.
 */
#include "props/icon_emitter.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/properties/skin_property.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/layer.hpp"

#include <box2d/b2_body.h>

TIconEmitter::TIconEmitter() {
    name.Init("");
    life.Init(100, 0, 0);
    angle.Init(0.0f, 0.0f, 0.0f);
    opacity.Init(0.0f, 0.0f, 0.0f);
    scaling.Init(1.0f, 0.0f, 0.0f);
    animationSpeed.Init(500, 0, 0);
    density.Init(0.0f, 0.0f, 0.0f);
    friction.Init(0.1f, 0.0f, 0.0f);
    restitution.Init(0.5f, 0.0f, 0.0f);
    linearDamping.Init(0.0f, 0.0f, 0.0f);
    angularDamping.Init(0.8f, 0.0f, 0.0f);
    shootFactor.Init(0.0f, 0.0f, 0.0f);
    splashFactor.Init(0.95f, 0.0f, 0.0f);
    buoyancyForce.Init(20.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(4, 0, 0);
    YBuoyancyAtom.Init(4, 0, 0);
}

// The old body is only queued for destruction, so both pointers are cleared before a new circle is
// made. It can be called again whenever a setting changes.
void TIconEmitter::buildIconBody(T_Skin& icon, int rotationFixed) {
    if (body) {
        if (PhysicsWorld* world = PhysicsWorld::main()) world->destructionQueue().addBody(body);
        body = nullptr;
    }
    shape = nullptr;
    oldScaling = scaling.Get();
    icon.setAnimationTween(animationSpeed.Get(), 0, -1, TWEEN_LOOP, 0, 0, 1, 0);
    const bool solid = density.Get() != 0.0f;
    const std::shared_ptr<TSkin> skin = icon.Get();
    const float width = skin ? static_cast<float>(skin->width) : 0.0f;
    // An icon 64 wide with shift x 4 and scaling 0.5 gives (64 - 4) x 0.5 / 2 = 15. A missing skin
    // counts as width 0.
    const float radius = (width - shift.Get().x) * scaling.Get() / 2.0f;
    createCircleShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), radius, rotationFixed,
                      density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                      linearDamping.Get(), 0x08, 0, solid ? 0xFFFF : 0);
    // The live fixture is switched after creation and the definition is brought into line, so both
    // agree.
    if (shape) shape->SetSensor(!solid);
    shapeDef.fixture.isSensor = !solid;
    initSpacialCoordinates();
}

void TIconEmitter::followBody() {
    // A sleeping body has not moved, and the force below would wake it.
    if (!body || body->GetType() == b2_staticBody || !body->IsAwake()) return;
    center = body->GetPosition();
    // Angles are negated because the screen's y axis points down: a quarter turn in physics
    // becomes -90 degrees.
    bodyAngle = -body->GetAngle() * 180.0f / b2_pi;
    if (const TLayer* layer = entityContext().mainLayer)
        body->ApplyForce(b2Vec2(layer->GravityX * body->GetMass(), layer->GravityY * body->GetMass()), center,
                         true);
}

void TIconEmitter::cullIcon(DrawPass pass) {
    if (!(opacity.Get() > 0.0f || entityContext().levelEditorActive) || !shape) return;
    if (TCS::frustrumCullingCircle(center, shape) != 0) addToDrawList(pass);
}

void TIconEmitter::drawIcon(T_Skin& icon, const char* defaultIcon) {
    setOpacity(opacity.Get(), 3, 1);
    const EntityContext& context = entityContext();
    // Must follow `setOpacity`, or the default opacity of 0 would keep the icon hidden in the
    // editor.
    if (context.levelEditorActive && icon.Get() && icon.Get()->name == defaultIcon) platform::setAlpha(1.0f);
    const float s = scaling.Get();
    platform::setTransform(bodyAngle, context.zoomScaleX * s, context.zoomScaleY * s);
    if (const std::shared_ptr<TSkin> image = icon.Get(); image && image->image)
        platform::drawImage(*image->image, center.x * 12.0f, -center.y * 12.0f, icon.getCurrentFrame());
}
