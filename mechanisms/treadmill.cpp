/*
 * Lays a conveyor belt between two handle points, moves the bodies that touch it, draws it and
 * lets the editor drag it. `Init` turns the handles into a Box2D box and a textured quad, so the
 * other methods rely on it having run. `switchState` links the rest: the trigger methods change it
 * through `switchOn` and `switchOff`, while `runSurface` and `ProcessContactPoint` read it. Bodies
 * are moved in two ways that share one limit on steep contacts: a surface speed set on the belt's
 * contacts, and an impulse that `displaceObject` works out from `pushFor`. Handles are in pixels
 * with y down and the body in metres with y up, so y and angles change sign between them.
 */
#include "mechanisms/treadmill.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "mechanisms/body_gravity.hpp"
#include "mechanisms/inspector_groups.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/input/input.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/draw/color.hpp"
#include "shell/draw/drawing_utils.hpp"
#include "shell/draw/extended2d_driver.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/geometry.hpp"
#include "shell/physics/physics_builders.hpp"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
constexpr float DEGREES_PER_RADIAN = 180.0f / std::numbers::pi_v<float>;
// Contacts whose normal leans this far sideways (|x|) or more are not pushed.
constexpr float STEEP_NORMAL_X = 0.5f;
// The fixed step the push acts over, seconds.
constexpr float PUSH_STEP_SECONDS = 1.0f / 60.0f;
// Smallest `scaling` the belt's texture extent is divided by.
constexpr float MIN_SCALING = 0.01f;
constexpr int TWO_POINT_ROW = 7999991;
constexpr int SCALING_ROW = 7999993;

// Gives 1, 0 or -1. Zero is a result of its own, so in `pushFor` a body with no horizontal speed
// matches neither direction of a non-zero force.
float sign(float value) {
    return static_cast<float>((value > 0.0f) - (value < 0.0f));
}

// Keeps the divisions in `Init` finite: NaN or infinity becomes 1, and zero or a negative value
// becomes 0.01.
float safeScaling(float value) {
    if (!std::isfinite(value)) return 1.0f;
    return std::max(value, MIN_SCALING);
}

// Unscaled size of the skin's picture. Without a picture it is zero, and `Init` then adds no
// overhang beyond the handles.
b2Vec2 frameSize(T_Skin& skin) {
    const std::shared_ptr<TSkin> picture = skin.Get();
    return picture ? b2Vec2(static_cast<float>(picture->width), static_cast<float>(picture->Height))
                   : b2Vec2(0.0f, 0.0f);
}

} // namespace

TTreadMill::TTreadMill()
    : railSkin(this, "Rail", "railskin", localisedText("rail")),
      railPinSkin(this, "Rail Pin", "railpinskin", localisedText("railPin")), Pos(this),
      force(this, 120.0f, -2048.0f, 2048.0f, "force", localisedText("force")),
      speed(this, 2.92f, 0.0f, 64.0f, "speed", localisedText("speed")),
      initialState(this, 1, 0, 1, "initialState", localisedText("initialState")),
      triggerType(this, TRIGGER_NONE, 0, 2, "triggerType", "[TT] " + localisedText("triggerType")),
      treadmillAudio(this, "Treadmill", 0.65f, SOUND_EFFECT, 1.0f, 1.0f, "treadmillAudio",
                     localisedText("treadmillAudio")) {
    // These properties are inherited, so they cannot stand in the initialiser list above and get
    // their treadmill values here.
    animationSpeed.Init(400, 0, 0);
    density.Init(0.0f, 0.0f, 0.0f);
    friction.Init(0.75f, 0.0f, 0.0f);
    restitution.Init(0.1f, 0.0f, 0.0f);
    linearDamping.Init(0.0f, 0.0f, 0.0f);
    angularDamping.Init(0.5f, 0.0f, 0.0f);
    shootFactor.Init(4.0f, 0.0f, 0.0f);
    splashFactor.Init(0.25f, 0.0f, 0.0f);
    buoyancyForce.Init(10.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(2, 0, 0);
    YBuoyancyAtom.Init(2, 0, 0);
    ungrippable.Init(1, 0, 0);
}

std::shared_ptr<TTreadMill> TTreadMill::Create(xmlNode* element, const b2Vec2* start, const b2Vec2* end) {
    return createEntity<TTreadMill>(element, [start, end](TTreadMill& treadmill) {
        if (start && end) treadmill.Pos.Set(*start, *end);
    });
}

// The sound is stopped while its property is still in use, before the properties themselves are
// removed. Clearing `switchState` makes a late `ProcessContactPoint` return at once, and clearing
// `shape` leaves no pointer to a fixture of the removed body.
void TTreadMill::Remove() {
    treadmillAudio.StopAudio();
    removeFromLevel();
    RemoveSuper();
    // The eight properties this class adds to its base; a new one has to join this list.
    for (TOI* own : std::initializer_list<TOI*>{&railSkin, &railPinSkin, &Pos, &force, &speed, &initialState,
                                                &triggerType, &treadmillAudio})
        own->Remove();
    shape = nullptr;
    switchState = 0;
}

// Belt and rollers get tweens with the same arguments, so that they run in step.
void TTreadMill::startAnimations() {
    railSkin.setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);
    railPinSkin.setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);
}

int TTreadMill::Init() {
    // `Init` can run again on a live treadmill: the old body goes first, then both definitions
    // return to Box2D's defaults so that no setting of the earlier build carries over.
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    nodeName = "Treadmill";
    OType = OTYPE_TREADMILL;
    unRotable = 1;
    oldScaling = scaling.Get();

    // The tweens must exist before the `switchOff` below, which stops them; in the other order a
    // belt that starts switched off would be animated. The state is set directly and not by
    // `switchOn`, so no sound starts here.
    startAnimations();
    switchState = initialState.Get();
    if ((triggerType.Get() == TRIGGER_NORMAL || triggerType.Get() == TRIGGER_SWITCH) &&
        initialState.Get() == 0)
        switchOff();
    // A rebuild while mouse button 1 is held keeps the dragged handle; otherwise the drag ends
    // here.
    if (!platform::mouseDown(1)) selectedHandle = 0;

    const b2Vec2 rail = scaling.Get() * frameSize(railSkin);
    const b2Vec2 start = Pos.GetStart();
    b2Vec2 d = Pos.GetEnd() - start;
    // Handles closer than half a scaled rail picture are spread by moving the end to the right.
    // With a 64 pixel picture at scaling 1 and handles 10 pixels apart, 10 < 32, so the end moves
    // 32 pixels and the distance becomes 42.
    if (d.Length() < rail.x / 2.0f) {
        Pos.SetEnd(Pos.GetEnd() + b2Vec2(rail.x / 2.0f, 0.0f));
        d = Pos.GetEnd() - start;
    }
    const float length = d.Length();
    const b2Vec2 middle = start + 0.5f * d;
    // Negated because the handles' y points down and the body's up: an end 100 pixels right of and
    // 100 below the start gives -45 degrees.
    const float bodyAngleDeg = -std::atan2(d.y, d.x) * DEGREES_PER_RADIAN;
    // The box reaches half a picture past each handle. Handles 200 pixels apart with a 64 x 32
    // picture give half extents of 132 x 16, a box 264 pixels long.
    Length = b2Vec2(length / 2.0f + rail.x / 2.0f, rail.y / 2.0f);
    b2Vec2 half = Length;
    createBoxShape(this, body, bodyDef, shape, shapeDef, middle, bodyAngleDeg, half, fixedRotation.Get(),
                   density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                   linearDamping.Get(), OBJECT_CATEGORY, 0, 0xFFFF);

    // The belt quad: the box's corners with the texture along the belt, mirrored for a
    // negative force so the belt's animation runs the other way.
    const float s = safeScaling(scaling.Get());
    // In pixels of the unscaled picture: for a length of 200, a 64 pixel picture and scaling 0.5,
    // `rail.x` is 32 and the extent is (200 - 32) / 0.5 = 336.
    const float uMax = (length - rail.x) / s;
    const float vMax = frameSize(railSkin).y;
    poly.fill(0.0f);
    if (shape && shape->GetType() == b2Shape::e_polygon) {
        const auto* box = static_cast<const b2PolygonShape*>(shape->GetShape());
        // Reversing the corner order swaps v and leaves u alone: corner 0 gets (uMax, 0) for a
        // force of zero or more and (uMax, vMax) for a negative one. `draw` flips the rollers in
        // the same way.
        const std::array<int, 4> order =
            force.Get() >= 0.0f ? std::array<int, 4>{3, 2, 1, 0} : std::array<int, 4>{0, 1, 2, 3};
        const std::array<b2Vec2, 4> uv{b2Vec2(uMax, vMax), b2Vec2(0.0f, vMax), b2Vec2(0.0f, 0.0f),
                                       b2Vec2(uMax, 0.0f)};
        for (std::size_t i = 0; i < 4 && static_cast<int>(i) < box->m_count; ++i) {
            // The corners are stored in world position, which is why `draw` gives the belt no
            // rotation. Dividing by `s` cancels the scale that `draw` sets.
            const b2Vec2 corner = body->GetWorldPoint(box->m_vertices[order[i]]);
            poly[i * 4 + 0] = corner.x * pixelsPerMetreX / s;
            poly[i * 4 + 1] = -corner.y * pixelsPerMetreY / s;
            poly[i * 4 + 2] = uv[i].x;
            poly[i * 4 + 3] = uv[i].y;
        }
    }
    center = body ? body->GetPosition() : pixelsToMetres(middle);
    bodyAngle = body ? -body->GetAngle() * DEGREES_PER_RADIAN : -bodyAngleDeg;
    initSpacialCoordinates();
    return 1;
}

// Also used by `Update` to restart a finished animation, so it must bear being called while the
// belt already runs.
void TTreadMill::switchOn() {
    startAnimations();
    treadmillAudio.PlayAudio(0);
    switchState = 1;
    if (body) body->SetAwake(true);
}

void TTreadMill::switchOff() {
    // A skin may have no tween, so each is tested before it is stopped.
    for (T_Skin* skin : {&railSkin, &railPinSkin})
        if (skin->animationTween) skin->animationTween->Stop();
    treadmillAudio.StopAudio();
    switchState = 0;
}

bool TTreadMill::railAnimationStopped() const {
    // A one-frame rail has no animation to restart.
    return railSkin.animationTween && !railSkin.animationTween->isPlaying();
}

// Moves the belt away from its reference state. A repeated call finds the state already changed
// and does nothing.
int TTreadMill::trigger() {
    const int type = triggerType.Get();
    if (type != TRIGGER_NORMAL && type != TRIGGER_SWITCH) return 0;
    if (initialState.Get() == 1 && switchState == 1)
        switchOff();
    else if (initialState.Get() == 0 && switchState == 0)
        switchOn();
    return 0;
}

// Type 1 brings the belt back to its reference state; type 2 leaves it as it is.
int TTreadMill::unTrigger() {
    const int type = triggerType.Get();
    if (type == TRIGGER_NORMAL) {
        if (initialState.Get() == 1 && switchState == 0)
            switchOn();
        else if (initialState.Get() == 0 && switchState == 1)
            switchOff();
    } else if (type == TRIGGER_SWITCH) {
        // The current state becomes the new reference, so the next `trigger` reverses it. From 0,
        // `trigger` starts the belt and this sets 1; the next `trigger` then stops it and this
        // sets 0 again. A later `Init` starts from the changed value.
        if (initialState.Get() == 1 && switchState == 0)
            initialState.Set(0);
        else if (initialState.Get() == 0 && switchState == 1)
            initialState.Set(1);
    }
    return 0;
}

void TTreadMill::Update() {
    if (switchState == 1 && railAnimationStopped()) switchOn();
    // Called for a stopped belt too, since that is what sets its contacts back to zero speed, and
    // before the return below so that static belts are served.
    runSurface();
    if (!body || body->GetType() == b2_staticBody) return;
    center = body->GetPosition();
    bodyAngle = -body->GetAngle() * DEGREES_PER_RADIAN;
    applyLevelGravity(*this);
}

int TTreadMill::ProcessContactPoint(const ContactPoint& point) {
    if (switchState != 1 || !point.shape2 || point.shape2->IsSensor()) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    if (!other || other->OType == OTYPE_WATER) return 0;
    // A limit of 0.5 means a normal less than 30 degrees from the vertical: on a belt sloping 20
    // degrees |x| is about 0.34 and bodies are pushed, at 40 degrees it is about 0.64 and they are
    // not.
    if (std::fabs(point.normal.x) < STEEP_NORMAL_X) displaceObject(*other, point.normal);
    return 0;
}

// With force 120 and speed 2.92, a resting body of mass 2 on top gets 120 x 2 = 240 along the
// belt. At 5.84 m/s the factor halves to 60: moving left the body gets 120, moving right nothing.
b2Vec2 TTreadMill::pushFor(float mass, b2Vec2 velocity, float normalY, float angleDeg) const {
    const float v = velocity.Length();
    if (!std::isfinite(v) || !std::isfinite(mass)) return b2Vec2(0.0f, 0.0f);
    const float side = normalY > 0.0f ? 1.0f : -1.0f;
    float f = force.Get();
    if (!(v < speed.Get())) {
        // At or above the speed the push shrinks with the speed, and only brakes or turns a body
        // moving against it; a body at rest here (speed 0) gets nothing.
        if (!(v > 0.0f)) return b2Vec2(0.0f, 0.0f);
        f = force.Get() * speed.Get() / v;
        if (!(f < force.Get()) || sign(f) == sign(velocity.x)) return b2Vec2(0.0f, 0.0f);
    }
    return vectorFromAngle(angleDeg, side * f * mass);
}

void TTreadMill::runSurface() {
    if (!body) return;
    // The sign of `force` gives the direction: speed 2.92 with force -120 gives -2.92.
    const float surface = switchState == 1 && force.Get() != 0.0f ? std::copysign(speed.Get(), force.Get()) : 0.0f;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        float tangentSpeed = 0.0f;
        // The manifold is filled only for a touching contact of two solid shapes. A sensor contact
        // can report touching without manifold points, and its normal would then be unset.
        if (surface != 0.0f && contact->IsTouching() && !contact->GetFixtureA()->IsSensor() &&
            !contact->GetFixtureB()->IsSensor()) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            // The tangent turns with the normal, so one sign serves bodies on top and underneath
            // whichever shape the contact names first; steep contacts are not pushed.
            if (std::fabs(manifold.normal.x) < STEEP_NORMAL_X) tangentSpeed = surface;
        }
        // Written even when zero, because Box2D keeps a contact's tangent speed until it is set
        // again.
        contact->SetTangentSpeed(tangentSpeed);
    }
}

void TTreadMill::displaceObject(TB2Object& entity, b2Vec2 normal) {
    b2Body* pushed = entity.GetBody();
    if (!pushed || !body) return;
    const b2Vec2 velocity = pushed->GetLinearVelocity();
    // Takes the body's own angle and not `bodyAngle`, which has the opposite sign for drawing.
    const b2Vec2 push = pushFor(pushed->GetMass(), velocity, normal.y, body->GetAngle() * DEGREES_PER_RADIAN);
    // Also keeps the division by `length` below from meeting a zero push.
    if (push.x == 0.0f && push.y == 0.0f) return;
    // The push of one step, given at once: a body's second contact point of the step sees the
    // speed the first gave it, and a push never carries a body past the belt's speed along it.
    b2Vec2 impulse = PUSH_STEP_SECONDS * push;
    const float length = impulse.Length();
    const b2Vec2 along = (1.0f / length) * push;
    // The impulse that would bring the body just up to `speed` along the push. For mass 2 at rest
    // and force 120, the first contact point gives 240 / 60 = 4, or 2 m/s; at the second only
    // (2.92 - 2) x 2 = 1.84 is left, so the body ends at 2.92 and not at 4.
    const float room = (speed.Get() - b2Dot(velocity, along)) * pushed->GetMass();
    if (length > room) impulse = std::max(room, 0.0f) * along;
    // A zero impulse is left out because the call would wake a sleeping body for nothing.
    if (impulse.x != 0.0f || impulse.y != 0.0f) pushed->ApplyLinearImpulse(impulse, pushed->GetPosition(), true);
}

// A fully transparent belt is still listed in the editor, and one with a selected handle stays
// listed even when it is out of view.
void TTreadMill::cullingBatch() {
    if (!(opacity.Get() > 0.0f || entityContext().levelEditorActive)) return;
    if (TCS::frustrumCullingPolygon(center, shape, 1) || selectedHandle != 0) addToDrawList(DrawPass::Normal);
}

void TTreadMill::draw() {
    const EntityContext& context = entityContext();
    const float s = scaling.Get();
    setOpacity(opacity.Get(), 3, 1);
    platform::setTransform(0.0f, context.zoomScaleX * s, context.zoomScaleY * s);
    const std::shared_ptr<TSkin> belt = railSkin.Get();
    if (belt && belt->image) drawImagePolygon(poly, belt->image.get(), railSkin.getCurrentFrame());
    const std::shared_ptr<TSkin> roller = railPinSkin.Get();
    if (roller && roller->image) {
        const float mirror = force.Get() < 0.0f ? -1.0f : 1.0f;
        const b2Vec2 end = Pos.GetEnd();
        const b2Vec2 start = Pos.GetStart();
        const int frame = railPinSkin.getCurrentFrame();
        // The end roller is the start roller turned by half a turn, since both scales are negated.
        platform::setTransform(bodyAngle, -context.zoomScaleX * s, -context.zoomScaleY * s * mirror);
        platform::drawImage(*roller->image, end.x * context.zoomScaleX, end.y * context.zoomScaleY, frame);
        platform::setTransform(bodyAngle, context.zoomScaleX * s, context.zoomScaleY * s * mirror);
        platform::drawImage(*roller->image, start.x * context.zoomScaleX, start.y * context.zoomScaleY,
                            frame);
    }
    platform::setTransform(0.0f, context.zoomScaleX, context.zoomScaleY);
    if (!context.levelEditorActive) return;
    platform::setTransform(0.0f, 1.0f, 1.0f);
    const auto circle = [&](b2Vec2 at, float diameter, int r, int g, int b) {
        TColor::applyBARGB(4, 0.5f, r, g, b);
        const float size = diameter * context.zoomScaleX;
        drawEllipse(at.x * context.zoomScaleX - size / 2.0f, at.y * context.zoomScaleY - size / 2.0f, size,
                    size, 1);
    };
    // The diameters match the grab distances in `moveObject`: 20 for the 10 pixel radius of the
    // ends, 30 for the 15 of the centre. Change them together.
    circle(Pos.GetStart(), 20.0f, 255, 64, 32);
    circle(Pos.GetEnd(), 20.0f, 255, 64, 32);
    circle(b2Vec2(center.x * pixelsPerMetreX, -center.y * pixelsPerMetreY), 30.0f, 32, 64, 255);
}

void TTreadMill::rotate(float) {}

void TTreadMill::moveObject(b2Vec2 positionMetres) {
    // `Update` leaves `center` alone on a static belt, so it is read from the body before the
    // distances are measured.
    if (body) center = body->GetPosition();
    const b2Vec2 pointer(positionMetres.x * pixelsPerMetreX, -positionMetres.y * pixelsPerMetreY);
    const b2Vec2 middle(center.x * pixelsPerMetreX, -center.y * pixelsPerMetreY);
    // A handle is picked only when none is held, so a fast pointer cannot lose it or switch to
    // another. Later tests win: a pointer 8 pixels from both the centre and the start takes the
    // start.
    if (selectedHandle == 0) {
        if ((pointer - middle).Length() < 15.0f) selectedHandle = 1;
        if ((pointer - Pos.GetStart()).Length() < 10.0f) selectedHandle = 2;
        if ((pointer - Pos.GetEnd()).Length() < 10.0f) selectedHandle = 3;
    }
    switch (selectedHandle) {
    case 1: {
        // Both handles shift by the same offset, which keeps the belt's length and angle, so the
        // body can simply be moved along.
        const b2Vec2 offset = pointer - middle;
        if (body) body->SetTransform(positionMetres, body->GetAngle());
        Pos.Set(Pos.GetStart() + offset, Pos.GetEnd() + offset);
        center = positionMetres;
        break;
    }
    // Dragging an end changes only `Pos`; the box and the quad follow at the next `Init`.
    case 2:
        Pos.SetStart(pointer);
        break;
    case 3:
        Pos.SetEnd(pointer);
        break;
    default:
        break;
    }
}

void TTreadMill::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, TWO_POINT_ROW);
    scaling.Add(4, SCALING_ROW);
    force.Add(8, 0);
    speed.Add(8, 0);
    triggerType.Add(8, 0);
    initialState.Add(8, 0);
    opacity.Add(3, 0);
    animationSpeed.Add(3, 0);
    railSkin.Add(3, 0);
    railPinSkin.Add(3, 0);
    addMaterialRows(*this);
    addWaterRows(*this);
    treadmillAudio.Add(5, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
}
