/*
 * Acts as a round bumper that throws off whatever touches it. Init builds a circle sized from the
 * skin; a new contact reaches impulseObject through ProcessContactPoint, which stops the other
 * body, kicks it away from the centre, starts a short bump animation and plays one of three
 * sounds. The bump lives in a tween whose current value draw subtracts from the scale, so it
 * changes the picture and not the physics shape. Update keeps the pose used for drawing in step
 * with a moving body.
 */
#include "mechanisms/round_jumper.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "mechanisms/body_gravity.hpp"
#include "mechanisms/inspector_groups.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/core/random.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"

#include <box2d/b2_fixture.h>

#include <numbers>

namespace {

constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
constexpr float DEGREES_PER_RADIAN = 180.0f / std::numbers::pi_v<float>;
constexpr int POSITION_ROW = 7999990;
constexpr int SCALING_ROW = 7999993;
constexpr int ANGLE_ROW = 7999994;

} // namespace

TRoundJumper::TRoundJumper()
    : roundJumperSkin(this, "Round Jumper", "roundJumperSkin", localisedText("roundJumper")),
      force(this, 30.0f, 0.0f, 1000.0f, "force", localisedText("force")),
      uniformForce(this, 1, 0, 1, "uniformForce", localisedText("uniformForce")),
      animationBumpTween(TTween::New()),
      roundBumperAudio(this, "Round Bumper", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "roundBumperAudio",
                       localisedText("roundBumperAudio")),
      roundBumperLightAudio(this, "Round Bumper Light", 1.0f, SOUND_EFFECT, 1.0f, 1.0f,
                            "roundBumperLightAudio", localisedText("roundBumperLightAudio")),
      roundBumperMediumAudio(this, "Round Bumper Medium", 1.0f, SOUND_EFFECT, 1.0f, 1.0f,
                             "roundBumperMediumAudio", localisedText("roundBumperMediumAudio")) {
    // The x part is taken off the frame width when Init works out the radius, so the physics
    // circle is slightly smaller than the picture.
    shift.Init(b2Vec2(2.0f, 0.0f), {}, {}, localisedText("shift"));
    animationSpeed.Init(500, 0, 0);
    density.Init(0.0f, 0.0f, 0.0f);
    friction.Init(0.1f, 0.0f, 0.0f);
    restitution.Init(0.0f, 0.0f, 0.0f);
    linearDamping.Init(0.0f, 0.0f, 0.0f);
    angularDamping.Init(0.5f, 0.0f, 0.0f);
    shootFactor.Init(1.0f, 0.0f, 0.0f);
    splashFactor.Init(0.25f, 0.0f, 0.0f);
    buoyancyForce.Init(5.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(3, 0, 0);
    YBuoyancyAtom.Init(3, 0, 0);
}

// There is no size argument: the circle follows from skin, shift and scaling.
std::shared_ptr<TRoundJumper> TRoundJumper::Create(xmlNode* element, const b2Vec2* position) {
    return createEntity<TRoundJumper>(element, [position](TRoundJumper& jumper) {
        if (position) jumper.Pos.Set(*position);
    });
}

void TRoundJumper::Remove() {
    removeFromLevel();
    RemoveSuper();
    // The tween is held by pointer and is not among the properties listed below, so it is ended
    // separately.
    if (animationBumpTween) animationBumpTween->Remove();
    for (TOI* own : std::initializer_list<TOI*>{&roundJumperSkin, &force, &uniformForce, &roundBumperAudio,
                                                &roundBumperLightAudio, &roundBumperMediumAudio})
        own->Remove();
    // The fixture goes with its Box2D body, so the pointer is dropped as well.
    shape = nullptr;
}

int TRoundJumper::Init() {
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    nodeName = "RoundJumper";
    OType = OTYPE_ROUND_JUMPER;
    oldScaling = scaling.Get();

    roundJumperSkin.setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);
    if (animationBumpTween) {
        // Ends a bump still under way and zeroes its value; otherwise draw would go on subtracting
        // the leftover and show the rebuilt jumper too small.
        animationBumpTween->Remove();
        animationBumpTween->setCurrentValue(0.0f);
    }
    const std::shared_ptr<TSkin> picture = roundJumperSkin.Get();
    const float frameWidth = picture ? static_cast<float>(picture->width) : 0.0f;
    // The frame width less shift.x is the unscaled diameter. A 66 pixel frame with shift 2 has
    // radius 32 at scaling 1 and 64 at scaling 2.
    createCircleShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(),
                      (frameWidth - shift.Get().x) * scaling.Get() / 2.0f, fixedRotation.Get(), density.Get(),
                      friction.Get(), restitution.Get(), angularDamping.Get(), linearDamping.Get(),
                      OBJECT_CATEGORY, 0, 0xFFFF);
    initSpacialCoordinates();
    return 1;
}

void TRoundJumper::Update() {
    // For a static body `center` and `bodyAngle` keep the values they already have.
    if (!body || body->GetType() == b2_staticBody) return;
    center = body->GetPosition();
    bodyAngle = -body->GetAngle() * DEGREES_PER_RADIAN;
    applyLevelGravity(*this);
}

int TRoundJumper::ProcessContactPoint(const ContactPoint& point) {
    // Acts when a contact begins, so a body resting on the jumper is not kicked again until it has
    // left and touched it anew. Sensor shapes are passed over.
    if (point.State != e_contactAdded || !point.shape2 || point.shape2->IsSensor()) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    // Any TB2Object is kicked, not just players.
    if (other) impulseObject(*other, point);
    return 0;
}

b2Vec2 TRoundJumper::kickImpulse(b2Vec2 contactMetres, float mass) const {
    // The body's own position is preferred, because `center` is refreshed in Update and can lag
    // behind it.
    const b2Vec2 centre = body ? body->GetPosition() : center;
    // The impulse points from the centre to the contact and grows with that distance, so a larger
    // jumper kicks harder at the same `force`.
    b2Vec2 impulse = force.Get() * (contactMetres - centre);
    // Scaling by mass gives light and heavy bodies the same speed. With force 30, a contact 1 m
    // from the centre and a mass of 2, the impulse is 60 and the speed 30; without it the impulse
    // stays 30 and the speed is 15.
    if (uniformForce.Get() != 0) impulse *= mass;
    return impulse;
}

int TRoundJumper::impulseObject(TB2Object& object, const ContactPoint& point) {
    b2Body* kicked = object.GetBody();
    if (!kicked) return 0;
    // Clearing the velocity first makes the new speed depend on the kick alone, not on how fast
    // the body arrived. Its spin is left as it was.
    kicked->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    // The kick acts at the body's position, not at the contact point, and wakes a sleeping body.
    // Box2D ignores it for bodies that are not dynamic, yet the bump and the sound still follow.
    kicked->ApplyLinearImpulse(kickImpulse(point.position, kicked->GetMass()), kicked->GetPosition(), true);
    if (!animationBumpTween) animationBumpTween = TTween::New();
    // The amount is a share of the scaling, so large and small jumpers shrink in the same
    // proportion.
    animationBumpTween->Initialize(platform::ObjectRef(this), {}, scaling.Get() * BUMP_SHRINK, 0.0f, BUMP_MS,
                                   0, 1, 2, 1, 0.0);
    // The default branch takes whatever is not 0 or 1, so one sound is played per kick.
    switch (randomInt(0, 2)) {
    case 0:
        roundBumperAudio.PlayAudio(0);
        break;
    case 1:
        roundBumperMediumAudio.PlayAudio(0);
        break;
    default:
        roundBumperLightAudio.PlayAudio(0);
        break;
    }
    return 0;
}

void TRoundJumper::cullingBatch() {
    if (!(opacity.Get() > 0.0f || entityContext().levelEditorActive)) return;
    if (TCS::frustrumCullingCircle(center, shape)) addToDrawList(DrawPass::Normal);
}

void TRoundJumper::draw() {
    setOpacity(opacity.Get(), 3, 1);
    const EntityContext& context = entityContext();
    const float bump = animationBumpTween ? animationBumpTween->getCurrentValue() : 0.0f;
    // With no bump running the value is 0 and the picture has its plain scaling.
    const float s = scaling.Get() - bump;
    platform::setTransform(bodyAngle, s * context.zoomScaleX, s * context.zoomScaleY);
    const std::shared_ptr<TSkin> picture = roundJumperSkin.Get();
    if (picture && picture->image)
        platform::drawImage(*picture->image, center.x * worldScaleX, center.y * worldScaleY,
                            roundJumperSkin.getCurrentFrame());
}

void TRoundJumper::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    angle.Add(4, ANGLE_ROW);
    // Scaling is offered where box-shaped objects offer a size, as it is what sets the circle's
    // radius for a given skin.
    scaling.Add(4, SCALING_ROW);
    force.Add(8, 0);
    uniformForce.Add(8, 0);
    opacity.Add(3, 0);
    animationSpeed.Add(3, 0);
    roundJumperSkin.Add(3, 0);
    addMaterialRows(*this);
    addWaterRows(*this);
    roundBumperAudio.Add(5, 0);
    roundBumperLightAudio.Add(5, 0);
    roundBumperMediumAudio.Add(5, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
    fixedRotation.Add(7, 0);
    shift.Add(7, 0, 0);
}
