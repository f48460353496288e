/*
 * Runs a round field that pulls bodies towards its centre, with a core whose kind decides what
 * touching it does. Init builds two circles on one body: the core, solid except for the coreless
 * kind, and a larger-reaching sensor disc for the pull. ProcessContactPoint sends disc contacts to
 * attractObject and new core contacts to the action of the kind. The shared switchState gates the
 * pull, the field picture and the sound; it is changed by switchOn and switchOff, which are called
 * directly, through trigger and unTrigger, or by name from a tween. A single generalTween serves
 * both the timed switch and the bump animation.
 */
#include "mechanisms/magnetic_field.hpp"
#include "mechanisms/inspector_groups.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/reflect/type_builder.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/core/random.hpp"
#include "shell/draw/color.hpp"
#include "shell/draw/drawing_utils.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/tiles/layer.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <mutex>
#include <numbers>

namespace {

constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
// The attraction disc reaches everything but the terrain.
constexpr std::uint16_t DISC_MASK = 0xFF7F;
constexpr int POSITION_ROW = 7999990;
constexpr int SCALING_ROW = 7999993;
constexpr int ANGLE_ROW = 7999994;
constexpr float DEGREES_PER_RADIAN = 180.0f / std::numbers::pi_v<float>;
constexpr double BUMP_MS = 500.0;

std::string title(const char* key) {
    return localisedText(key);
}

// The list holds plain pointers and owns nothing, so a field has to take itself out before it
// dies. As a function-local static it is built on first use.
std::vector<TMagneticField*>& fields() {
    static std::vector<TMagneticField*> list;
    return list;
}

} // namespace

TMagneticField::TMagneticField()
    : fieldType(this, SOLIDE_CORE, SOLIDE_CORE, TRIGGER_SWITCH_CORE, "fieldType",
                "[GF] " + title("fieldType")),
      fieldRadius(this, 128.0f, 1.0f, 1024.0f, "fieldRadius", title("fieldRadius")),
      jumperForce(this, 30.0f, 0.0f, 1000.0f, "jumperForce", title("jumperForce")),
      force(this, 1.5f, -200.0f, 200.0f, "force", title("force")),
      uniformForce(this, 1, 0, 1, "uniformForce", title("uniformForce")),
      magneticFieldSkin(this, "Magnetic Field", "magneticFieldSkin", title("magneticFieldSkin")),
      deathCoreSkin(this, "Death Core", "deathCoreSkin", title("deathCoreSkin")),
      jumperCoreSkin(this, "Round Jumper", "jumperCoreSkin", title("jumperCoreSkin")),
      noCoreSkin(this, "Magnetic Field", "noCoreSkin", title("noCoreSkin")),
      solidCoreSkin(this, "Solid Core", "solidCoreSkin", title("solidCoreSkin")),
      switchCoreSkin(this, "Switch Core", "switchCoreSkin", title("switchCoreSkin")),
      color(this, 255, 255, 255, 1.0f, 3, "color"),
      switchDelay(this, 3000.0f, 1.0f, 60000.0f, "switchDelay", title("switchDelay")),
      initialState(this, 1, 0, 1, "initialState", title("initialState")),
      magneticFieldAudio(this, "Magnetic Field", 0.75f, SOUND_EFFECT, 1.0f, 1.0f, "magneticFieldAudio",
                         title("magneticFieldAudio")),
      roundBumperAudio(this, "Round Bumper", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "roundbumperaudio",
                       title("roundBumperAudio")),
      roundBumperLightAudio(this, "Round Bumper Light", 1.0f, SOUND_EFFECT, 1.0f, 1.0f,
                            "roundBumperLightAudio", title("roundBumperLightAudio")),
      roundBumperMediumAudio(this, "Round Bumper Medium", 1.0f, SOUND_EFFECT, 1.0f, 1.0f,
                             "roundBumperMediumAudio", title("roundBumperMediumAudio")) {
    shift.Init(b2Vec2(2.0f, 0.0f), {}, {}, title("shift"));
    // Inherited settings get their new defaults here because the initialiser list can only name
    // the class's own members.
    for (T_Float* zero :
         {&density, &friction, &restitution, &angularDamping, &shootFactor, &splashFactor, &buoyancyForce})
        zero->Init(0.0f, 0.0f, 0.0f);
}

TMagneticField::~TMagneticField() {
    // Erasing again after Remove is harmless, as std::erase ignores a value that is not there.
    // Without it, a field destroyed without Remove would leave a dangling pointer in the list.
    std::erase(fields(), this);
    if (generalTween) generalTween->Remove();
}

void TMagneticField::registerType() {
    static std::once_flag once;
    // Create calls this for each field, so call_once keeps the registration to a single run. The
    // base class is registered before the derived type refers to it.
    std::call_once(once, [] {
        TB2Object::registerType();
        platform::registerType<TMagneticField>("TMagneticField")
            .base<TB2Object>()
            .method("switchOff", &TMagneticField::switchOff)
            .method("switchOn", &TMagneticField::switchOn);
    });
}

std::shared_ptr<TMagneticField> TMagneticField::Create(xmlNode* element, const b2Vec2* position) {
    registerType();
    auto made = createEntity<TMagneticField>(element, [position](TMagneticField& field) {
        if (position) field.Pos.Set(*position);
    });
    // A field joins the list only after createEntity has returned it, so code that runs during
    // creation does not find it there yet.
    if (made) fields().push_back(made.get());
    return made;
}

const std::vector<TMagneticField*>& TMagneticField::magneticFieldList() {
    return fields();
}

void TMagneticField::Remove() {
    removeFromLevel();
    std::erase(fields(), this);
    // The state goes to 0 together with the sound because Update starts the sound again whenever
    // the state is 1 and nothing is playing.
    switchState = 0;
    magneticFieldAudio.StopAudio();
    // The tween was given a reference to this field and the names of its switch methods, so it is
    // removed before the properties those methods use.
    if (generalTween) generalTween->Remove();
    generalTween.reset();
    RemoveSuper();
    for (TOI* own : std::initializer_list<TOI*>{
             &fieldType, &fieldRadius, &jumperForce, &force, &uniformForce, &magneticFieldSkin,
             &deathCoreSkin, &jumperCoreSkin, &noCoreSkin, &solidCoreSkin, &switchCoreSkin, &color,
             &switchDelay, &initialState, &magneticFieldAudio, &roundBumperAudio, &roundBumperLightAudio,
             &roundBumperMediumAudio})
        own->Remove();
    shape = magneticFieldShape = nullptr;
    // coreSkin only points at one of the skin members, so there is nothing to release.
    coreSkin = nullptr;
}

int TMagneticField::Init() {
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    // A fresh fixture definition also clears isSensor, which the coreless kind sets. Otherwise a
    // field changed from that kind to another would keep a core that bodies pass through.
    shapeDef.fixture = b2FixtureDef();
    magneticFieldShapeDef.fixture = b2FixtureDef();
    shape = magneticFieldShape = nullptr;
    nodeName = "MagneticField";
    OType = OTYPE_MAGNETIC_FIELD;
    oldScaling = scaling.Get();

    switchState = initialState.Get();
    // The danger level is reset first, so a field that was a death core before loses its high
    // level when its kind changes.
    dangerLevel.Set(NO_DANGER);
    switch (fieldType.Get()) {
    case DEATH_CORE:
        coreSkin = &deathCoreSkin;
        dangerLevel.Set(HIGH_DANGER);
        break;
    case JUMPER_CORE:
        coreSkin = &jumperCoreSkin;
        break;
    case NO_CORE:
        coreSkin = &noCoreSkin;
        // A sensor core lets bodies pass through the middle, while the disc still pulls them.
        shapeDef.fixture.isSensor = true;
        break;
    case SWITCH_CORE:
    case TRIGGER_CORE:
    case TRIGGER_SWITCH_CORE:
        // These kinds can be switched off during play, and drawBefore shows solidCoreSkin while
        // the state is not 1, so both pictures get their animation set up.
        solidCoreSkin.setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);
        coreSkin = &switchCoreSkin;
        break;
    default:
        // The plain core shows the switch core's picture while on, like the switchable kinds.
        coreSkin = &switchCoreSkin;
        break;
    }
    coreSkin->setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);

    const std::shared_ptr<TSkin> core = coreSkin->Get();
    const float frameWidth = core ? static_cast<float>(core->width) : 0.0f;
    // A frame 34 pixels wide with shift.x 2 and scaling 1 gives a core radius of 16 pixels. Only
    // the horizontal shift counts, since the core is a circle.
    const float radius = (frameWidth - shift.Get().x) * scaling.Get() * 0.5f;
    createCircleShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), radius,
                      fixedRotation.Get(), density.Get(), friction.Get(), restitution.Get(),
                      angularDamping.Get(), linearDamping.Get(), OBJECT_CATEGORY, 0, 0xFFFF);
    if (body) {
        center = body->GetPosition();
        // The angle is kept in degrees with its sign turned, ready for setTransform in drawBefore.
        bodyAngle = -body->GetAngle() * DEGREES_PER_RADIAN;
    } else {
        center = pixelsToMetres(Pos.Get());
    }
    initSpacialCoordinates();

    magneticFieldSkin.setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);
    magneticFieldShapeDef.circle.m_p.SetZero();
    // Despite its name, fieldRadius is used as a diameter: 128 at scaling 1 gives a disc of radius
    // 64 pixels, then converted to metres. drawBefore uses the same product as its diameter, so
    // the picture and the disc match.
    magneticFieldShapeDef.circle.m_radius = fieldRadius.Get() * scaling.Get() * 0.5f / pixelsPerMetreX;
    magneticFieldShapeDef.fixture.filter.categoryBits = OBJECT_CATEGORY;
    magneticFieldShapeDef.fixture.filter.maskBits = DISC_MASK;
    magneticFieldShapeDef.fixture.filter.groupIndex = 0;
    // As a sensor the disc reports contacts without pushing bodies away, which lets them move on
    // towards the core.
    magneticFieldShapeDef.fixture.isSensor = true;
    // The owner has to be attached before the fixture is created, because createFixture works from
    // this definition.
    BodyOwner::entity(this).attachTo(magneticFieldShapeDef.fixture);
    if (body) magneticFieldShape = magneticFieldShapeDef.createFixture(body);
    if (switchState == 0) magneticFieldAudio.StopAudio();
    return 1;
}

void TMagneticField::Update() {
    // This starts the sound after Init, which never plays it, and repeats it each time it ends. It
    // stands before the body test so that static fields are heard too.
    if (switchState == 1 && magneticFieldAudio.isPlaying() == 0) switchOn();
    if (!body || body->GetType() == b2_staticBody) return;
    center = body->GetPosition();
    bodyAngle = -body->GetAngle() * DEGREES_PER_RADIAN;
    const TLayer* layer = entityContext().mainLayer;
    // Gravity is applied as a force, so it is multiplied by the mass to give bodies of different
    // weight the same acceleration. The awake test and the final false let a resting field stay
    // asleep.
    if (body->IsAwake() && layer) {
        const float mass = body->GetMass();
        body->ApplyForce(b2Vec2(layer->GravityX * mass, layer->GravityY * mass), center, false);
    }
}

int TMagneticField::switchOff() {
    magneticFieldAudio.StopAudio();
    switchState = 0;
    return 0;
}

int TMagneticField::switchOn() {
    magneticFieldAudio.PlayAudio(0);
    switchState = 1;
    return 0;
}

b2Vec2 TMagneticField::scaled(b2Vec2 impulse, const b2Body& touched) const {
    // An impulse of 3 on a body of mass 2 becomes 6, which changes its speed by 3 m/s. With
    // uniformForce at 0 the same impulse changes it by 1.5 m/s, so heavy bodies react less.
    if (uniformForce.Get() != 0) impulse *= touched.GetMass();
    return impulse;
}

int TMagneticField::ProcessContactPoint(const ContactPoint& point) {
    // Sensor shapes are ignored, so the discs of two overlapping fields do not act on each other.
    if (!point.shape2 || point.shape2->IsSensor()) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    if (!other) return 0;
    const bool onDisc = point.shape1 == magneticFieldShape || point.shape2 == magneticFieldShape;
    // The pull is handled before the state tests below, so it acts on lasting contacts as well as
    // new ones. A force of 0 skips the call.
    if (onDisc && force.Get() != 0.0f) attractObject(other, point);
    if (point.shape1 != shape || point.State == e_contactRemoved) return 0;
    // The core acts once when a contact begins; a body resting on it does not set off the action
    // again until it touches anew.
    if (point.State != e_contactAdded) return 0;
    switch (fieldType.Get()) {
    case DEATH_CORE:
        // Balls and players die on the core; creatures only learn of the danger.
        if (other->OType == OTYPE_GOLF_BALL || isPlayerKind(other->OType)) other->Reset();
        break;
    case JUMPER_CORE:
        impulseObject(other, point);
        break;
    // A touch hands the tween the names switchOff and switchOn, which must agree with the names in
    // registerType. The delay is in milliseconds, so the default of 3000 is three seconds.
    case SWITCH_CORE:
        if (!generalTween) generalTween = TTween::New();
        generalTween->Initialize(platform::ObjectRef(this), {}, 0.0f, 0.0f, switchDelay.Get(), 0, 0, 0, 1,
                                 0.0, {"switchOff", "", "switchOn"});
        break;
    // The other kinds do nothing when their core is touched; the two trigger kinds are switched
    // through trigger and unTrigger instead.
    default:
        break;
    }
    return 0;
}

int TMagneticField::attractObject(TB2Object* object, const ContactPoint& point) {
    if (!object || !object->GetBody() || switchState == 0 || !body) return 0;
    b2Body& touched = *object->GetBody();
    // The vector runs from the contact point to the field's centre, so the pull grows with the
    // distance: force 1.5 at 2 m gives an impulse of 3 before scaling. A negative force turns it
    // into a push outwards.
    const b2Vec2 impulse = force.Get() * (body->GetPosition() - point.position);
    touched.ApplyLinearImpulse(scaled(impulse, touched), touched.GetPosition(), true);
    return 0;
}

int TMagneticField::impulseObject(TB2Object* object, const ContactPoint& point) {
    // Unlike attractObject, this does not look at switchState, so a jumper core throws bodies off
    // while its field is off as well.
    if (!object || !object->GetBody() || !body) return 0;
    b2Body& touched = *object->GetBody();
    // The direction is outwards and the size grows with the distance from the centre to the
    // contact: jumperForce 30 at 0.5 m gives 15. With uniformForce on, the body leaves at 15 m/s,
    // since its old velocity is cleared first.
    const b2Vec2 impulse = jumperForce.Get() * (point.position - body->GetPosition());
    touched.SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    touched.ApplyLinearImpulse(scaled(impulse, touched), touched.GetPosition(), true);
    if (!generalTween) generalTween = TTween::New();
    // The tween works with 0.3 of the scaling and 0. drawBefore subtracts its current value, so a
    // value of 0.3 at scaling 1 draws the core at 0.7 of its size.
    generalTween->Initialize(platform::ObjectRef(this), {}, scaling.Get() * 0.3f, 0.0f, BUMP_MS, 0, 1, 2, 1,
                             0.0);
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

int TMagneticField::trigger() {
    const int kind = fieldType.Get();
    if (kind != TRIGGER_CORE && kind != TRIGGER_SWITCH_CORE) return 0;
    // The switch happens only while the field is still in its initial state, so triggering it
    // repeatedly without a release changes nothing further.
    if (initialState.Get() == 0 && switchState == 0)
        switchOn();
    else if (initialState.Get() == 1 && switchState == 1)
        switchOff();
    return 0;
}

int TMagneticField::unTrigger() {
    const int kind = fieldType.Get();
    if (kind == TRIGGER_CORE) {
        // This kind returns to its initial state on release, so the change lasts only as long as
        // the trigger is held.
        if (initialState.Get() == 1 && switchState == 0)
            switchOn();
        else if (initialState.Get() != 1 && switchState == 1)
            switchOff();
    } else if (kind == TRIGGER_SWITCH_CORE) {
        // Here release keeps the new state and records it as the initial one, which arms the next
        // trigger. Starting at 1, a trigger switches off and release sets initialState to 0; the
        // next trigger then switches on and its release sets it back to 1.
        if (initialState.Get() == 1 && switchState == 0)
            initialState.Set(0);
        else if (initialState.Get() == 0 && switchState == 1)
            initialState.Set(1);
    }
    return 0;
}

void TMagneticField::cullingBatch() {
    const EntityContext& context = entityContext();
    // Opacity governs the core and the colour's alpha the field, yet either one at 0 hides the
    // whole entity outside the editor.
    if (!((opacity.Get() > 0.0f && color.Get().alpha > 0.0f) || context.levelEditorActive)) return;
    // The test uses the disc, so a field whose core is off screen is still drawn when its disc
    // reaches the view.
    if (TCS::frustrumCullingCircle(center, magneticFieldShape)) addToDrawList(DrawPass::Before);
}

void TMagneticField::drawBefore() {
    const EntityContext& context = entityContext();
    TColor tint = color.Get();
    tint.applyBackup();
    const float x = center.x * worldScaleX;
    const float y = center.y * worldScaleY;
    const float diameter = fieldRadius.Get() * scaling.Get();
    if (context.levelEditorActive && context.selectedEntity == this) {
        platform::setTransform(0.0f, context.zoomScaleX, context.zoomScaleY);
        float handleX = 0.0f, handleY = 0.0f;
        // The handle is shared drawing state. It is saved, moved to half the diameter so that the
        // ellipses are centred on the field, and put back before the pictures are drawn.
        platform::getHandle(handleX, handleY);
        platform::setHandle(diameter / 2.0f, diameter / 2.0f);
        TColor::applyBARGB(3, 0.2f, 120, 255, 120);
        drawEllipse(x, y, diameter * context.zoomScaleX, diameter * context.zoomScaleY, 1);
        TColor::applyBARGB(4, 0.3f, 200, 255, 200);
        drawEllipse(x, y, diameter * context.zoomScaleX, diameter * context.zoomScaleY, 0);
        platform::setHandle(handleX, handleY);
        // The ellipses changed the current colour, so the field's own tint is applied again.
        tint.applyBackup();
    }
    if (switchState == 1) {
        setOpacity(tint.alpha, tint.blend, 0);
        const std::shared_ptr<TSkin> picture = magneticFieldSkin.Get();
        // The size tests prevent a division by zero in the scale below. A picture 256 pixels wide
        // with a diameter of 128 is drawn at half size.
        if (picture && picture->image && picture->width > 0 && picture->Height > 0) {
            platform::setTransform(bodyAngle,
                                   diameter / static_cast<float>(picture->width) * context.zoomScaleX,
                                   diameter / static_cast<float>(picture->Height) * context.zoomScaleY);
            platform::drawImage(*picture->image, x, y, magneticFieldSkin.getCurrentFrame());
        }
    }
    setOpacity(opacity.Get(), 3, 1);
    // The switch core uses the same tween for timing, so its value counts as a bump only on a
    // jumper core.
    const float bump =
        fieldType.Get() == JUMPER_CORE && generalTween ? generalTween->getCurrentValue() : 0.0f;
    platform::setTransform(bodyAngle, (scaling.Get() - bump) * context.zoomScaleX,
                           (scaling.Get() - bump) * context.zoomScaleY);
    // The null test covers a field whose coreSkin has not been chosen by Init or was cleared by
    // Remove; it falls back to the solid picture.
    T_Skin& core = switchState == 1 && coreSkin ? *coreSkin : solidCoreSkin;
    const std::shared_ptr<TSkin> picture = core.Get();
    if (picture && picture->image) platform::drawImage(*picture->image, x, y, core.getCurrentFrame());
}

void TMagneticField::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    angle.Add(4, ANGLE_ROW);
    scaling.Add(4, SCALING_ROW);
    // The casts to the common base let properties of different classes share one list and one
    // group number.
    for (const TOI* row : {static_cast<const TOI*>(&fieldRadius), static_cast<const TOI*>(&fieldType),
                           static_cast<const TOI*>(&force), static_cast<const TOI*>(&jumperForce),
                           static_cast<const TOI*>(&uniformForce), static_cast<const TOI*>(&switchDelay),
                           static_cast<const TOI*>(&initialState)})
        row->Add(8, 0);
    for (const TOI* row : {static_cast<const TOI*>(&opacity), static_cast<const TOI*>(&animationSpeed),
                           static_cast<const TOI*>(&magneticFieldSkin),
                           static_cast<const TOI*>(&deathCoreSkin), static_cast<const TOI*>(&jumperCoreSkin),
                           static_cast<const TOI*>(&noCoreSkin), static_cast<const TOI*>(&solidCoreSkin),
                           static_cast<const TOI*>(&switchCoreSkin), static_cast<const TOI*>(&color)})
        row->Add(3, 0);
    addMaterialRows(*this);
    addWaterRows(*this);
    for (const TOI* row :
         {static_cast<const TOI*>(&magneticFieldAudio), static_cast<const TOI*>(&roundBumperAudio),
          static_cast<const TOI*>(&roundBumperLightAudio), static_cast<const TOI*>(&roundBumperMediumAudio)})
        row->Add(5, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
    fixedRotation.Add(7, 0);
    shift.Add(7, 0, 0);
}
