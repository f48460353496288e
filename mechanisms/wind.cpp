/*
 * Builds and runs a wind turbine: a round hub, a ring of blades hinged to its rim and, when
 * pinned, a second body at the hub's centre whose hinge carries the motor. Init creates the hub
 * first, then the blades and the pin, as each joint needs both of its bodies. Update applies
 * gravity, records positions for drawing and breaks overloaded joints, while trigger and unTrigger
 * act only on the pin hinge. A null joint pointer means broken or not built, and the methods test
 * for it. Turbines made by Create also stand in a shared list of plain pointers.
 */
#include "mechanisms/wind.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/trigger_type.hpp"
#include "mechanisms/inspector_groups.hpp"
#include "mechanisms/joint_units.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/physics/body_destructor.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/joint_destructor.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/layer.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
constexpr int POSITION_ROW = 7999990;
constexpr int SCALING_ROW = 7999993;
constexpr int ANGLE_ROW = 7999994;

std::string title(const char* key) {
    return localisedText(key);
}

// The list owns nothing. Create adds to it, and Remove and the destructor take entries out, so a
// pointer doesn't outlast its turbine. Being local to the function, the list is constructed on
// first use.
std::vector<TWind*>& turbines() {
    static std::vector<TWind*> list;
    return list;
}

float frameWidth(T_Skin& skin) {
    const std::shared_ptr<TSkin> picture = skin.Get();
    return picture ? static_cast<float>(picture->width) : 0.0f;
}

float frameHeight(T_Skin& skin) {
    const std::shared_ptr<TSkin> picture = skin.Get();
    return picture ? static_cast<float>(picture->Height) : 0.0f;
}

// Sleeping bodies are skipped and the force doesn't wake them. It acts at the centre of mass, so
// it adds no spin; a mass of 2 under gravity 10 gets a force of 20.
void applyLevelGravity(b2Body& body) {
    const TLayer* layer = entityContext().mainLayer;
    if (!layer || !body.IsAwake()) return;
    const float mass = body.GetMass();
    body.ApplyForce(b2Vec2(layer->GravityX * mass, layer->GravityY * mass), body.GetWorldCenter(), false);
}

void drawFrame(T_Skin& skin, float angleDeg, float scaleX, float scaleY, float x, float y) {
    const std::shared_ptr<TSkin> picture = skin.Get();
    if (!picture || !picture->image) return;
    platform::setTransform(angleDeg, scaleX, scaleY);
    platform::drawImage(*picture->image, x, y, skin.getCurrentFrame());
}

InterpolationInputs drawingInputs() {
    const EntityContext& context = entityContext();
    return InterpolationInputs{context.stepTween, context.physicsPaused, zoomScaleX, zoomScaleY};
}

} // namespace

std::unique_ptr<TWindBlade> TWindBlade::Create() {
    return std::make_unique<TWindBlade>();
}

// Joint and body are handed over rather than destroyed here, and the pointers are cleared at once,
// so later calls see a blade without physics.
void TWindBlade::remove() {
    if (revoluteJoint) TJointDestructor::Add(revoluteJoint);
    if (body) TBodyDestructor::Add(body);
    body = nullptr;
    shape = nullptr;
    revoluteJoint = nullptr;
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    revoluteJointDef = b2RevoluteJointDef();
    center = oldCenter = b2Vec2(0.0f, 0.0f);
    oldBodyAngle = bodyAngle = 0.0f;
    oldZoomFactor = currentZoomFactor = defaultZoomFactor = 0.0f;
}

// Old and current values start out equal, so the first interpolated drawing doesn't sweep in from
// the origin.
void TWindBlade::initSpacialCoordinates() {
    if (!body) return;
    center = oldCenter = body->GetPosition();
    bodyAngle = oldBodyAngle = -radiansToDegrees(body->GetAngle());
    oldZoomFactor = currentZoomFactor;
}

// The current values become the old ones before the body is read; the other order would lose the
// previous step. Without a body both ends become equal and the blade stands still.
void TWindBlade::storeSpacialCoordinates() {
    oldCenter = center;
    oldBodyAngle = bodyAngle;
    oldZoomFactor = currentZoomFactor;
    if (!body) return;
    center = body->GetPosition();
    bodyAngle = -radiansToDegrees(body->GetAngle());
}

void TWindBlade::interpolateSpacialCoordinates(float& angleOut, float& x, float& y) const {
    interpolateSpacialValues(oldCenter, center, oldBodyAngle, bodyAngle, drawingInputs(), angleOut, x, y);
}

// Breaking forces of 0 mean unbreakable in Update, so a new turbine has blades that can break off
// but a pin that holds. The equal blade limits of 0 and 0, with the limit on, keep the blades
// stiff.
TWind::TWind()
    : windAxeSkin(this, "Wind Axe", "windAxeSkin", title("windAxe")),
      windBladeSkin(this, "Wind Blade", "windBladeSkin", title("windBlade")),
      windNaveSkin(this, "Wind Nave", "windNaveSkin", title("windNave")),
      nBlade(this, 3, 0, 16, "nBlade", title("nBlade")), pinned(this, 1, 0, 1, "pinned", title("pinned")),
      bladeBreakingForce(this, 120.0f, 0.0f, 10000.0f, "bladeBreakingForce", title("bladeBreakingForce")),
      pinBreakingForce(this, 0.0f, 0.0f, 10000.0f, "pinBreakingForce", title("pinBreakingForce")),
      bladeDensity(this, 0.75f, 0.0f, 10.0f, "bladeDensity", title("bladeDensity")),
      bladeFriction(this, 0.25f, 0.0f, 10.0f, "bladeFriction", title("bladeFriction")),
      bladeRestitution(this, 0.25f, 0.0f, 10.0f, "bladeRestitution", title("bladeRestitution")),
      bladeAngleLimit(this, 1, 0, 1, "bladeAngleLimit", title("bladeAngleLimit")),
      bladeLowerAngle(this, 0.0f, -1080.0f, 1080.0f, "bladeLowerAngle", title("bladeLowerAngle")),
      bladeUpperAngle(this, 0.0f, -1080.0f, 1080.0f, "bladeUpperAngle", title("bladeUpperAngle")),
      triggerType(this, TRIGGER_NORMAL, TRIGGER_NONE, TRIGGER_REVERSE_SWITCH, "triggerType",
                  "[TS] " + title("triggerType")),
      motorEnabled(this, 1, 0, 1, "motorEnabled", title("motorEnabled")),
      motorSpeed(this, 90.0f, -2000.0f, 2000.0f, "motorSpeed", title("motorSpeed")),
      motorTorque(this, 3000.0f, -20000.0f, 20000.0f, "motorTorque", title("motorTorque")),
      motorAngleLimit(this, 0, 0, 1, "motorAngleLimit", title("motorAngleLimit")),
      motorLowerAngle(this, 0.0f, -1080.0f, 1080.0f, "motorLowerAngle", title("motorLowerAngle")),
      motorUpperAngle(this, 0.0f, -1080.0f, 1080.0f, "motorUpperAngle", title("motorUpperAngle")),
      bladeBreakAudio(this, "Blade Break", 0.8f, SOUND_EFFECT, 1.0f, 1.0f, "bladeBreak", title("bladeBreak")),
      pinBreakAudio(this, "Pin Break", 0.8f, SOUND_EFFECT, 1.0f, 1.0f, "pinBreak", title("pinBreak")) {
    // These properties belong to the base class, so they can't stand in the initialiser list and
    // get their turbine values here.
    shift.Init(b2Vec2(0.0f, 0.0f), {}, {}, title("shift"));
    density.Init(3000.0f, 0.0f, 10000.0f);
    friction.Init(0.1f, 0.0f, 0.0f);
    restitution.Init(0.1f, 0.0f, 0.0f);
    shootFactor.Init(1.5f, 0.0f, 0.0f);
    splashFactor.Init(2.0f, 0.0f, 0.0f);
    buoyancyForce.Init(20.0f, 0.0f, 0.0f);
}

// Repeats the erase from Remove for a turbine destroyed without it; erasing an absent pointer does
// nothing.
TWind::~TWind() {
    std::erase(turbines(), this);
}

std::shared_ptr<TWind> TWind::Create(xmlNode* element, const b2Vec2* position) {
    auto made = createEntity<TWind>(element, [position](TWind& wind) {
        if (position) wind.Pos.Set(*position);
    });
    // Registered only when creation succeeded, so the list gets no null entries.
    if (made) turbines().push_back(made.get());
    return made;
}

const std::vector<TWind*>& TWind::windList() {
    return turbines();
}

// Angle between neighbouring blades: 3 blades give 120 degrees. Zero blades give 0 instead of a
// division by zero.
float TWind::bladeStepDeg(int blades) {
    return blades > 0 ? 360.0f / static_cast<float>(blades) : 0.0f;
}

// The cast is valid because Init assigns this pointer only from a revolute joint definition. A
// null joint stays null.
b2RevoluteJoint* TWind::pinHinge() const {
    return static_cast<b2RevoluteJoint*>(pinRevoluteJoint);
}

// Takes down blades and pin but leaves the hub body to the caller. Each blade is told to remove
// its joint and body before clear() frees the blade objects. Calling it with nothing built is
// harmless, so Init can use it on the first run too.
void TWind::removeRotor() {
    for (auto& blade : bladeList)
        blade->remove();
    bladeList.clear();
    if (pinRevoluteJoint) TJointDestructor::Add(pinRevoluteJoint);
    pinRevoluteJoint = nullptr;
    if (pinBody) TBodyDestructor::Add(pinBody);
    pinBody = nullptr;
    pinShape = nullptr;
}

void TWind::Remove() {
    removeRotor();
    removeFromLevel();
    // Done here as well as in the destructor, since shared pointers can keep the object alive
    // after it has left the level.
    std::erase(turbines(), this);
    RemoveSuper();
    for (TOI* own : std::initializer_list<TOI*>{
             &windAxeSkin,        &windBladeSkin,    &windNaveSkin,    &nBlade,          &pinned,
             &bladeBreakingForce, &pinBreakingForce, &bladeDensity,    &bladeFriction,   &bladeRestitution,
             &bladeAngleLimit,    &bladeLowerAngle,  &bladeUpperAngle, &triggerType,     &motorEnabled,
             &motorSpeed,         &motorTorque,      &motorAngleLimit, &motorLowerAngle, &motorUpperAngle,
             &bladeBreakAudio,    &pinBreakAudio})
        own->Remove();
    shape = nullptr;
}

// Rebuilds everything from the current property values, so changes made by unTrigger in the switch
// modes carry over into a new build. Returns 1 even when there is no hub body or no world, in
// which case no rotor is made.
int TWind::Init() {
    handBodyToDestruction();
    removeRotor();
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    nodeName = "Wind";
    OType = OTYPE_WIND;
    oldScaling = scaling.Get();
    for (T_Skin* skin : {&windAxeSkin, &windBladeSkin, &windNaveSkin})
        skin->setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);

    // Hub radius: an axe picture 64 wide with shift 4 and scaling 1 gives 30.
    const float r = (frameWidth(windAxeSkin) - shift.Get().x) * scaling.Get() / 2.0f;
    createCircleShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), r, fixedRotation.Get(),
                      density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                      linearDamping.Get(), OBJECT_CATEGORY, 0, 0xFFFF);
    initSpacialCoordinates();
    PhysicsWorld* world = PhysicsWorld::main();
    if (!body || !world) return 1;

    const float bw = frameWidth(windBladeSkin) * scaling.Get() / 2.0f;
    const float bh = frameHeight(windBladeSkin) * scaling.Get() / 2.0f;
    // Without blades there is no step between them.
    const float step = bladeStepDeg(nBlade.Get());
    float a = 0.0f;
    for (int i = 0; i < nBlade.Get(); ++i) {
        // The turbine's own angle is added to each blade's, so the whole ring turns with it.
        const float theta = a + angle.Get();
        const float s = std::sin(degreesToRadians(theta));
        const float c = std::cos(degreesToRadians(theta));
        auto blade = TWindBlade::Create();
        // Centre of the blade, one hub radius plus half a blade length from the hub's centre, so
        // its inner edge lies on the rim. With r = 30 and bh = 50, theta 0 gives an offset of (0,
        // -80) and theta 90 gives (-80, 0).
        const b2Vec2 centrePx(Pos.Get().x - s * (bh + r), Pos.Get().y - c * (bh + r));
        b2Vec2 half(bw, bh);
        createBoxShape(this, blade->body, blade->bodyDef, blade->shape, blade->shapeDef, centrePx, theta,
                       half, fixedRotation.Get(), bladeDensity.Get(), bladeFriction.Get(),
                       bladeRestitution.Get(), angularDamping.Get(), linearDamping.Get(), OBJECT_CATEGORY, 0,
                       0xFFFF);
        if (blade->body) {
            const b2Vec2 rimPx(Pos.Get().x - s * r, Pos.Get().y - c * r);
            b2RevoluteJointDef& hinge = blade->revoluteJointDef;
            // The hinge sits on the rim where the blade begins, at offset (0, -30) in the same
            // example. Initialize takes the present pose as angle zero, so the limits count from
            // the blade's built position.
            hinge.Initialize(body, blade->body, pixelsToMetres(rimPx));
            hinge.enableMotor = false;
            // The two angles are independent properties and may be entered in either order, while
            // Box2D expects the lower limit not to exceed the upper.
            setSortedLimits(hinge, bladeLowerAngle.Get(), bladeUpperAngle.Get());
            hinge.enableLimit = bladeAngleLimit.Get() == 1;
            blade->revoluteJoint = world->world().CreateJoint(&hinge);
            BodyOwner::entity(this).attachTo(blade->revoluteJoint);
        }
        // Needs the finished body. A blade whose body couldn't be made is still added to the list,
        // which is why Update and remove test its pointers.
        blade->initSpacialCoordinates();
        bladeList.push_back(std::move(blade));
        a += step;
    }

    if (pinned.Get() == 1) {
        pinBodyDef = b2BodyDef();
        pinShapeDef.fixture = b2FixtureDef();
        // A sensor with mask 0 collides with nothing; the pin serves only as the other end of the
        // hub's hinge. Unpinned turbines skip this block and so have no motor.
        pinShapeDef.fixture.isSensor = true;
        createCircleShape(this, pinBody, pinBodyDef, pinShape, pinShapeDef, Pos.Get(), angle.Get(), r,
                          fixedRotation.Get(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, OBJECT_CATEGORY, 0, 0);
        if (pinBody) {
            pinRevoluteJointDef = b2RevoluteJointDef();
            pinRevoluteJointDef.Initialize(pinBody, body, body->GetPosition());
            pinRevoluteJointDef.enableMotor = motorEnabled.Get() == 1;
            // The property is in degrees per second and Box2D wants radians: 90 becomes about
            // 1.57.
            pinRevoluteJointDef.motorSpeed = degreesToRadians(motorSpeed.Get());
            // The property's range includes negative values, but this is a limit on strength; the
            // direction of turning comes from the sign of the speed.
            pinRevoluteJointDef.maxMotorTorque = absoluteMaximum(motorTorque.Get());
            pinRevoluteJointDef.enableLimit = motorAngleLimit.Get() == 1;
            setSortedLimits(pinRevoluteJointDef, motorLowerAngle.Get(), motorUpperAngle.Get());
            pinRevoluteJoint = world->world().CreateJoint(&pinRevoluteJointDef);
            BodyOwner::entity(this).attachTo(pinRevoluteJoint);
        }
    }
    return 1;
}

void TWind::Update() {
    if (body && body->GetType() != b2_staticBody) {
        storeSpacialCoordinates();
        applyLevelGravity(*body);
    }
    // A force of 0 switches breaking off. Once the joint is gone the hub is free and pinHinge
    // returns null, so trigger and unTrigger do nothing until Init builds a new pin.
    if (pinBody && pinBreakingForce.Get() > 0.0f && pinRevoluteJoint &&
        breakingLoad(*pinRevoluteJoint) > pinBreakingForce.Get()) {
        pinBreakAudio.PlayAudio(0);
        TJointDestructor::Add(pinRevoluteJoint);
        pinRevoluteJoint = nullptr;
    }
    for (auto& blade : bladeList) {
        blade->storeSpacialCoordinates();
        // Only the joint is given up: the blade keeps its body and place in the list, so it goes
        // on being drawn and gets gravity as a loose piece. With the force at 120, a load of 130
        // breaks it.
        if (blade->revoluteJoint && bladeBreakingForce.Get() > 0.0f &&
            breakingLoad(*blade->revoluteJoint) > bladeBreakingForce.Get()) {
            TJointDestructor::Add(blade->revoluteJoint);
            blade->revoluteJoint = nullptr;
            bladeBreakAudio.PlayAudio(0);
            // One blade at most breaks per step.
            return;
        }
        if (blade->body) applyLevelGravity(*blade->body);
    }
}

// Puts the motor into the state opposite to the properties. It compares with the properties rather
// than flipping the present state, so a button that calls it in each step changes the motor only
// once.
int TWind::trigger() {
    b2RevoluteJoint* hinge = pinHinge();
    if (!hinge) return 0;
    const bool running = hinge->IsMotorEnabled();
    const float speed = hinge->GetMotorSpeed();
    switch (triggerType.Get()) {
    case TRIGGER_NORMAL:
    case TRIGGER_SWITCH:
        if (motorEnabled.Get() == 0 && !running)
            hinge->EnableMotor(true);
        else if (motorEnabled.Get() == 1 && running)
            hinge->EnableMotor(false);
        break;
    case TRIGGER_REVERSE:
    case TRIGGER_REVERSE_SWITCH:
        // Only the signs are compared, as speed is in radians and the property in degrees. With
        // motorSpeed 90 the first call sets -90 degrees per second; on the next one the signs
        // differ and nothing happens.
        if ((speed >= 0.0f && motorSpeed.Get() >= 0.0f) || (speed < 0.0f && motorSpeed.Get() < 0.0f))
            hinge->SetMotorSpeed(degreesToRadians(-motorSpeed.Get()));
        break;
    default:
        break;
    }
    return 0;
}

// Ends what trigger began. The plain modes put the hinge back to the properties; the switch modes
// write the hinge's state into the properties, so the next trigger goes the other way.
int TWind::unTrigger() {
    b2RevoluteJoint* hinge = pinHinge();
    if (!hinge) return 0;
    const bool running = hinge->IsMotorEnabled();
    const float speed = hinge->GetMotorSpeed();
    switch (triggerType.Get()) {
    case TRIGGER_NORMAL:
        if (motorEnabled.Get() == 1 && !running)
            hinge->EnableMotor(true);
        else if (motorEnabled.Get() != 1 && running)
            hinge->EnableMotor(false);
        break;
    case TRIGGER_SWITCH:
        // Property 1 with a stopped motor means trigger has acted, so the stop becomes the new
        // resting state. If trigger never ran, both agree and neither branch is taken.
        if (motorEnabled.Get() == 1 && !running)
            motorEnabled.Set(0);
        else if (motorEnabled.Get() == 0 && running)
            motorEnabled.Set(1);
        break;
    case TRIGGER_REVERSE:
        hinge->SetMotorSpeed(degreesToRadians(motorSpeed.Get()));
        break;
    case TRIGGER_REVERSE_SWITCH:
        // Differing signs show that the hinge was reversed: with motorSpeed 90 and the hinge
        // running backwards, the property becomes -90 and the motor keeps its direction.
        if ((speed >= 0.0f && motorSpeed.Get() < 0.0f) || (speed < 0.0f && motorSpeed.Get() >= 0.0f))
            motorSpeed.Set(-motorSpeed.Get());
        break;
    default:
        break;
    }
    return 0;
}

void TWind::cullingBatch() {
    // No view test here: the hub's shape alone would miss blades that still reach into view.
    if (opacity.Get() > 0.0f || entityContext().levelEditorActive) addToDrawList(DrawPass::Normal);
}

// Drawn from back to front: axe, blades, then the nave over the blades' inner ends. Positions and
// angles are interpolated between the last two stored steps, for the hub and for each blade
// separately, so loose blades are drawn where they fall.
void TWind::draw() {
    float hubAngle = 0.0f, x = 0.0f, y = 0.0f;
    interpolateSpacialCoordinates(hubAngle, x, y);
    setOpacity(opacity.Get(), 3, 1);
    const EntityContext& context = entityContext();
    const float scaleX = scaling.Get() * context.zoomScaleX;
    const float scaleY = scaling.Get() * context.zoomScaleY;
    drawFrame(windAxeSkin, hubAngle, scaleX, scaleY, x, y);
    for (const auto& blade : bladeList) {
        float bladeAngle = 0.0f, bx = 0.0f, by = 0.0f;
        blade->interpolateSpacialCoordinates(bladeAngle, bx, by);
        drawFrame(windBladeSkin, bladeAngle, scaleX, scaleY, bx, by);
    }
    drawFrame(windNaveSkin, hubAngle, scaleX, scaleY, x, y);
}

void TWind::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    angle.Add(4, ANGLE_ROW);
    scaling.Add(4, SCALING_ROW);
    // The casts bring the different property types to one pointer type, so a single loop can add
    // the rows that share a first argument.
    for (const TOI* row : {static_cast<const TOI*>(&opacity), static_cast<const TOI*>(&animationSpeed),
                           static_cast<const TOI*>(&windAxeSkin), static_cast<const TOI*>(&windBladeSkin),
                           static_cast<const TOI*>(&windNaveSkin)})
        row->Add(3, 0);
    for (const TOI* row :
         {static_cast<const TOI*>(&nBlade), static_cast<const TOI*>(&pinned),
          static_cast<const TOI*>(&bladeBreakingForce), static_cast<const TOI*>(&pinBreakingForce)})
        row->Add(8, 0);
    for (const TOI* row : {static_cast<const TOI*>(&bladeDensity), static_cast<const TOI*>(&bladeFriction),
                           static_cast<const TOI*>(&bladeRestitution)})
        row->Add(2, 0);
    for (const TOI* row :
         {static_cast<const TOI*>(&bladeAngleLimit), static_cast<const TOI*>(&bladeLowerAngle),
          static_cast<const TOI*>(&bladeUpperAngle), static_cast<const TOI*>(&triggerType),
          static_cast<const TOI*>(&motorEnabled), static_cast<const TOI*>(&motorSpeed),
          static_cast<const TOI*>(&motorTorque), static_cast<const TOI*>(&motorAngleLimit),
          static_cast<const TOI*>(&motorLowerAngle), static_cast<const TOI*>(&motorUpperAngle)})
        row->Add(8, 0);
    addMaterialRows(*this);
    addWaterRows(*this);
    bladeBreakAudio.Add(5, 0);
    pinBreakAudio.Add(5, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
    fixedRotation.Add(7, 0);
    shift.Add(7, 0, 0);
}
