/*
 * Maintains a circular goal sensor that can be limited to levels without gravity. Init derives the
 * circle from the skin's width, creates the body and starts the endless tween whose value
 * drawBefore uses as the drawing angle. Contacts pass through isActive, then goalContact, and
 * finally applyGoalContact, which carries out the goal rule. The gravity setting is read anew at
 * each use, so neither contacts nor culling depend on its value at Init.
 */
#include "players/round_target.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/level_parameters.hpp"
#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "players/goal_rule.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/layer.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

namespace {

bool noGravity() {
    return menuLevelParameters().noGravity != 0;
}

} // namespace

TRoundTarget::TRoundTarget()
    : roundTargetSkin(this, "Round Target", "roundTargetSkin", localisedText("roundTarget")),
      roundTargetDecoSkin(this, "Round Target Deco", "roundTargetDecoSkin", localisedText("roundTargetDeco")),
      targetCompassSkin(this, "Target Compass", "targetCompassSkin", localisedText("targetCompassSkin")),
      speed(this, 4000.0f, -20000.0f, 20000.0f, "speed", localisedText("speed")),
      zeroGravityOnly(this, 0, 0, 1, "zeroGravityOnly", localisedText("zeroGravityOnly")),
      putterAudio(this, "Stick", 1.0f, SOUND_INTERFACE, 1.0f, 1.0f, "putterAudio",
                  localisedText("putterAudio")),
      rotationTween(TTween::New()) {
    name.Init("");
    life.Init(100, 0, 0);
    angle.Init(0.0f, 0.0f, 0.0f);
    opacity.Init(1.0f, 0.0f, 0.0f);
    scaling.Init(1.0f, 0.0f, 0.0f);
    // The x part is trimmed from the frame width in Init: a 66 pixel frame at scaling 1 gives a
    // radius of (66 - 2) / 2 = 32 pixels.
    shift.Init(b2Vec2(2.0f, 0.0f), {}, {}, localisedText("shift"));
    animationSpeed.Init(500, 0, 0);
    density.Init(0.0f, 0.0f, 0.0f);
    friction.Init(1.0f, 0.0f, 0.0f);
    restitution.Init(0.0f, 0.0f, 0.0f);
    linearDamping.Init(0.0f, 0.0f, 0.0f);
    angularDamping.Init(0.0f, 0.0f, 0.0f);
    shootFactor.Init(0.0f, 0.0f, 0.0f);
    splashFactor.Init(0.8f, 0.0f, 0.0f);
    buoyancyForce.Init(4.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(4, 0, 0);
    YBuoyancyAtom.Init(4, 0, 0);
}

TRoundTarget::~TRoundTarget() {
    // The tween was given a reference to this object, so it must not outlive it. Remove leaves the
    // pointer set, so this call may be the tween's second removal.
    if (rotationTween) rotationTween->Remove();
}

std::shared_ptr<TRoundTarget> TRoundTarget::Create(xmlNode* element, const b2Vec2* position) {
    if (!element && !position) return nullptr;
    auto target = createEntity<TRoundTarget>(element, [position](TRoundTarget& t) { t.Pos.Set(*position); });
    if (target) roundTargetList().append(target);
    return target;
}

EntityList<TRoundTarget>& TRoundTarget::roundTargetList() {
    static EntityList<TRoundTarget> list;
    return list;
}

bool TRoundTarget::isActive() const {
    // With zeroGravityOnly at 0 the target works in every level; at 1 it needs noGravity.
    return zeroGravityOnly.Get() != 1 || noGravity();
}

int TRoundTarget::Init() {
    if (body) {
        // Box2D forbids destroying bodies while the world is stepping, contact callbacks included,
        // so the old body is queued. The pointer is dropped at once to make room for the new one.
        if (PhysicsWorld* world = PhysicsWorld::main()) world->destructionQueue().addBody(body);
        body = nullptr;
    }
    shape = nullptr;
    nodeName = "RoundTarget";
    OType = OTYPE_ROUND_TARGET;
    oldScaling = scaling.Get();
    roundTargetSkin.setAnimationTween(animationSpeed.Get(), 0, -1, TWEEN_LOOP, 0, 0, 1, 0);
    targetCompassSkin.setAnimationTween(animationSpeed.Get(), 0, -1, TWEEN_LOOP, 0, 0, 1, 0);

    const std::shared_ptr<TSkin> skin = roundTargetSkin.Get();
    const float width = skin ? static_cast<float>(skin->width) : 0.0f;
    const float radius = (width - shift.Get().x) * scaling.Get() / 2.0f;
    // Category 0x40 is what the boulder recognises as a goal. Mask 0xFF23 contains 0x20, the
    // boulder's body, but not 0x04, its shot sensor.
    createCircleShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), radius,
                      fixedRotation.Get(), density.Get(), friction.Get(), restitution.Get(),
                      angularDamping.Get(), linearDamping.Get(), 0x40, 0, 0xFF23);
    // The fixture already exists, so it is switched directly; the definition follows so that a
    // fixture made from it later is a sensor too.
    if (shape) shape->SetSensor(true);
    shapeDef.fixture.isSensor = true;
    // Update returns early for static bodies, so they depend on this for the centre used in
    // culling and drawing.
    if (body) center = body->GetPosition();
    initSpacialCoordinates();
    // A speed of 0 would turn in no time: the drawing then stands still.
    const float turn = speed.Get();
    // speed is the duration of one full turn, so 8000 turns half as fast as 4000, and fabs makes
    // -4000 equal to 4000. The zero case also initialises the tween, otherwise a target edited to
    // 0 would keep its earlier turn after Init runs again.
    if (turn != 0.0f)
        rotationTween->Initialize(platform::ObjectRef(this), {}, 0.0f, 360.0f, std::fabs(turn), TWEEN_LOOP, 0,
                                  0, 1, 0.0);
    else
        rotationTween->Initialize(platform::ObjectRef(this), {}, 0.0f, 0.0f, 0.0, TWEEN_LOOP, 0, 0, 0, 0.0);
    return 1;
}

void TRoundTarget::Remove() {
    TTween::removeTarget(this);
    if (rotationTween) rotationTween->Remove();
    removeFromLevel();
    // The fixture goes with its body, so the pointer must not survive removeFromLevel;
    // cullingQuery relies on null here.
    shape = nullptr;
    roundTargetList().remove(this);
    roundTargetList().releaseRemoved();
}

void TRoundTarget::Update() {
    // Targets limited to zero gravity are skipped too, so the layer's gravity never pulls them.
    // For the rest the centre is refreshed even while the body sleeps; only the force needs it
    // awake.
    if (!body || body->GetType() == b2_staticBody || zeroGravityOnly.Get() == 1) return;
    center = body->GetPosition();
    if (body->IsAwake()) {
        if (const TLayer* layer = entityContext().mainLayer)
            body->ApplyForce(b2Vec2(layer->GravityX * body->GetMass(), layer->GravityY * body->GetMass()),
                             center, true);
    }
}

void TRoundTarget::playPutter() {
    putterAudio.PlayAudioGUI(0);
}

int TRoundTarget::ProcessContactPoint(const ContactPoint& point) {
    if (!isActive()) return 0;
    // A contact without a ball ends here. The putter flag only adds the sound; the goal rule is
    // applied with or without it.
    const GoalContact contact = goalContact(point);
    if (!contact.ball) return 0;
    if (contact.putter) playPutter();
    applyGoalContact(contact);
    return 0;
}

bool TRoundTarget::cullingQuery() {
    // The pointers are tested first because the circle test works on the fixture; between Remove
    // and the next Init the answer is false.
    return body && shape && TCS::frustrumCullingCircle(center, shape) != 0;
}

void TRoundTarget::cullingBatch() {
    const bool editor = entityContext().levelEditorActive;
    // The editor overrides both tests, so a target that is inactive or fully transparent in play
    // can still be found and edited.
    if (!(zeroGravityOnly.Get() != 1 || editor || noGravity())) return;
    if (!(opacity.Get() > 0.0f) && !editor) return;
    if (cullingQuery()) addToDrawList(DrawPass::Before);
}

void TRoundTarget::drawBefore() {
    setOpacity(opacity.Get(), 3, 1);
    const float s = scaling.Get();
    // One transform serves both images, so they turn together: halfway through a turn the angle is
    // 180.
    platform::setTransform(rotationTween ? rotationTween->getCurrentValue() : 0.0f, s, s);
    const float x = center.x * 12.0f;
    const float y = -center.y * 12.0f;
    // Order matters: the decoration is drawn first and the target lands on top of it. A skin that
    // has no image is skipped without stopping the other.
    for (T_Skin* skin : {&roundTargetDecoSkin, &roundTargetSkin})
        if (const std::shared_ptr<TSkin> image = skin->Get(); image && image->image)
            platform::drawImage(*image->image, x, y, skin->getCurrentFrame());
}

void TRoundTarget::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, 7999990);
    angle.Add(4, 7999994);
    scaling.Add(4, 7999993);
    speed.Add(8, 0);
    // The list type is spelled out because these members have different property types, from which
    // a braced list could not deduce a common pointer type.
    for (const TOI* p : std::initializer_list<const TOI*>{&opacity, &animationSpeed, &roundTargetSkin,
                                                          &roundTargetDecoSkin, &targetCompassSkin})
        p->Add(3, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&density, &friction, &restitution, &linearDamping,
                                                          &angularDamping})
        p->Add(2, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&shootFactor, &splashFactor, &buoyancyForce,
                                                          &XBuoyancyAtom, &YBuoyancyAtom})
        p->Add(6, 0);
    putterAudio.Add(5, 0);
    for (const TOI* p :
         std::initializer_list<const TOI*>{&ungrippable, &preventJump, &shift, &zeroGravityOnly})
        p->Add(7, 0);
}
