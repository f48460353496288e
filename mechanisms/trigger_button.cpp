/*
 * Turns contacts with a sensor box into trigger and unTrigger calls on entities found by name.
 * Contact points press the button or try to release it through the shared flag isTriggering;
 * Update then passes a press on to the targets in each step and tries the release again itself.
 * Whether a release succeeds is decided by the world's contact buffer, not by the event that asked
 * for it. Init has to come first, since it builds the fixture that the contact test compares
 * against and turns the target names into weak links. Drawing leaves the pressed state alone.
 */
#include "mechanisms/trigger_button.hpp"

#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/assets/skin.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/draw/color.hpp"
#include "shell/physics/contact_buffer.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/core/program_settings.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

namespace {

constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
constexpr int POSITION_ROW = 7999990;
constexpr int SCALING_ROW = 7999993;
constexpr int ANGLE_ROW = 7999994;

std::string targetTitle(const char* key) {
    return "[O] " + localisedText(key);
}

} // namespace

TTriggerButton::TTriggerButton()
    : triggerButtonSkin(this, "Trigger Button", "triggerButtonSkin", localisedText("triggerButton")),
      targetA(this, "", "targetA", targetTitle("targetA")),
      targetB(this, "", "targetB", targetTitle("targetB")),
      targetC(this, "", "targetC", targetTitle("targetC")),
      triggerAudio(this, "Trig", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "triggerAudio",
                   localisedText("triggerAudio")) {
    animationSpeed.Init(100, 0, 0);
}

std::shared_ptr<TTriggerButton> TTriggerButton::Create(xmlNode* element, const b2Vec2* position) {
    return createEntity<TTriggerButton>(element, [position](TTriggerButton& button) {
        if (position) button.Pos.Set(*position);
    });
}

// Drops the weak links and the fixture pointer along with the properties. With shape null, isHeld
// answers false, and with the links empty, target returns null for each index.
void TTriggerButton::Remove() {
    removeFromLevel();
    RemoveSuper();
    for (TOI* own :
         std::initializer_list<TOI*>{&triggerButtonSkin, &targetA, &targetB, &targetC, &triggerAudio})
        own->Remove();
    for (auto& link : m_targets)
        link.reset();
    shape = nullptr;
    isTriggering = 0;
}

// Can run again on a live button: the old body is handed over first and both definitions return to
// their defaults, so nothing from the previous build leaks into the new one.
int TTriggerButton::Init() {
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    nodeName = "triggerButton";
    OType = OTYPE_TRIGGER_BUTTON;
    oldScaling = scaling.Get();

    triggerButtonSkin.setAnimationTween(animationSpeed.Get(), 0, -1, 0, 0, 0, 0, 0);
    // Set before createBoxShape, which receives this definition. As a sensor the fixture reports
    // contacts but pushes nothing away.
    shapeDef.fixture.isSensor = true;
    const std::shared_ptr<TSkin> picture = triggerButtonSkin.Get();
    const float frameWidth = picture ? static_cast<float>(picture->width) : 0.0f;
    const float frameHeight = picture ? static_cast<float>(picture->Height) : 0.0f;
    // Half extents of the box, from the picture size less the shift, then scaled. A picture 64
    // wide with shift 4 and scaling 0.5 gives (64 - 4) * 0.5 / 2 = 15.
    b2Vec2 half((frameWidth - shift.Get().x) * scaling.Get() / 2.0f,
                (frameHeight - shift.Get().y) * scaling.Get() / 2.0f);
    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), half, fixedRotation.Get(),
                   density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                   linearDamping.Get(), OBJECT_CATEGORY, 0, MASK_BITS);
    // Position in metres, as Box2D holds it; without a body the pixel position is converted so
    // that culling and drawing still have a centre.
    center = body ? body->GetPosition() : pixelsToMetres(Pos.Get());
    initSpacialCoordinates();

    setTargetA();
    setTargetB();
    setTargetC();
    isTriggering = 0;
    return 1;
}

// The old link is cleared before any check, so each failure leaves the slot empty rather than
// pointing at an earlier target. An empty name, the button's own name and an unknown name all give
// 0.
int TTriggerButton::resolveTarget(int index, const T_String& targetName) {
    std::weak_ptr<TB2Object>& link = m_targets[static_cast<std::size_t>(index)];
    link.reset();
    const std::string& wanted = targetName.Get();
    if (wanted.empty() || wanted == name.Get()) return 0;
    TB2Object* found = FindB2ObjectFromName(wanted);
    if (!found || found == this) return 0;
    // Behind its targets, so that a level saved from now on creates them first.
    moveToEndOfObjectList();
    link = found->weak_from_this();
    return 1;
}

// One missing target is enough to look up all three again. If A was found at Init but B was not, A
// is reset and found anew together with B; when nothing is missing, the links and the object list
// stay untouched.
void TTriggerButton::resolveLinks() {
    const T_String* names[3] = {&targetA, &targetB, &targetC};
    bool missing = false;
    for (int i = 0; i < 3; ++i)
        missing = missing || (!names[i]->Get().empty() && !target(i));
    if (!missing) return;
    setTargetA();
    setTargetB();
    setTargetC();
}

int TTriggerButton::setTargetA() {
    return resolveTarget(0, targetA);
}

int TTriggerButton::setTargetB() {
    return resolveTarget(1, targetB);
}

int TTriggerButton::setTargetC() {
    return resolveTarget(2, targetC);
}

// The shared pointer taken here ends with the call, so the returned pointer is meant for use at
// once and not for keeping across steps.
TB2Object* TTriggerButton::target(int index) const {
    if (index < 0 || index >= static_cast<int>(m_targets.size())) return nullptr;
    const std::shared_ptr<TB2Object> held = m_targets[static_cast<std::size_t>(index)].lock();
    // A target removed from the level is never called again, even while it is still kept alive.
    return held && isListed(held.get()) ? held.get() : nullptr;
}

// Walks the whole contact buffer, because the button may be either side of a contact. Removed
// contacts don't count: when one of two bodies leaves, the other's persisting contact still holds
// the button down.
bool TTriggerButton::isHeld() const {
    PhysicsWorld* world = PhysicsWorld::main();
    if (!world || !shape) return false;
    const ContactBuffer& buffer = world->contactBuffer();
    for (int i = 0; i < buffer.contactCount; ++i) {
        const ContactPoint& point = buffer.contactPoints[static_cast<std::size_t>(i)];
        const b2Fixture* other = nullptr;
        if (point.shape1 == shape)
            other = point.shape2;
        else if (point.shape2 == shape)
            other = point.shape1;
        else
            continue;
        if (other && !other->IsSensor() &&
            (point.State == e_contactAdded || point.State == e_contactPersisted))
            return true;
    }
    return false;
}

// Only marks the press; the targets are called from Update. The animation starts at the current
// frame, so a press during the release animation continues from where the picture stands.
int TTriggerButton::trigger() {
    if (isTriggering == 1) return 0;
    isTriggering = 1;
    triggerButtonSkin.setAnimationTween(animationSpeed.Get(), triggerButtonSkin.currentFrame, -1, 0, 0, 0, 1,
                                        0);
    triggerAudio.PlayAudio(0);
    return 0;
}

int TTriggerButton::unTrigger() {
    if (m_releasing || isTriggering == 0 || isHeld()) return 0;
    // Cleared before the targets are told, so a target that names this button back finds it
    // already up. m_releasing covers the remaining case, where something in the loop sets the flag
    // to 1 again.
    isTriggering = 0;
    m_releasing = true;
    for (int i = 0; i < static_cast<int>(m_targets.size()); ++i)
        if (TB2Object* held = target(i)) held->unTrigger();
    m_releasing = false;
    triggerButtonSkin.setAnimationTween(animationSpeed.Get(), triggerButtonSkin.currentFrame, 0, 0, 0, 0, 1,
                                        0);
    return 0;
}

void TTriggerButton::Update() {
    if (body && body->GetType() != b2_staticBody) {
        center = body->GetPosition();
        const TLayer* layer = entityContext().mainLayer;
        if (body->IsAwake() && layer) {
            const float mass = body->GetMass();
            // Force is gravity times mass, so bodies of any mass get the same acceleration. The
            // last argument keeps the call from waking the body.
            body->ApplyForce(b2Vec2(layer->GravityX * mass, layer->GravityY * mass), center, false);
        }
    }
    if (isTriggering != 1) return;
    for (int i = 0; i < static_cast<int>(m_targets.size()); ++i)
        if (TB2Object* held = target(i)) held->trigger();
    // Runs after the targets were triggered, so a button pressed by another entity, with no body
    // on it, still forwards the press once before it goes up again.
    unTrigger();
}

int TTriggerButton::ProcessContactPoint(const ContactPoint& point) {
    // Takes shape2 as the other party of the contact; shape1 is not examined.
    if (!point.shape2 || point.shape2->IsSensor()) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    if (!other || !other->GetBody()) return 0;
    switch (point.State) {
    case e_contactAdded:
        trigger();
        break;
    case e_contactPersisted:
        // Sets the flag alone: a contact that merely goes on starts no animation or sound.
        isTriggering = 1;
        break;
    case e_contactRemoved:
        // Only a request: unTrigger refuses it while another solid shape is still in the buffer.
        unTrigger();
        break;
    default:
        break;
    }
    return 0;
}

void TTriggerButton::cullingBatch() {
    // A fully transparent button is still drawn in the level editor, where it has to stay visible.
    if (!(opacity.Get() > 0.0f || entityContext().levelEditorActive)) return;
    if (TCS::frustrumCullingPolygon(center, shape, 1)) addToDrawList(DrawPass::Normal);
}

void TTriggerButton::draw() {
    setOpacity(opacity.Get(), 3, 1);
    const EntityContext& context = entityContext();
    const float bodyAngleDeg = body ? body->GetAngle() * 180.0f / 3.14159265f : angle.Get();
    // Box2D angles are radians and the drawing angle is in degrees with the opposite sign: a body
    // at pi/2 is drawn with -90.
    platform::setTransform(-bodyAngleDeg, scaling.Get() * context.zoomScaleX,
                           scaling.Get() * context.zoomScaleY);
    const std::shared_ptr<TSkin> picture = triggerButtonSkin.Get();
    if (picture && picture->image)
        platform::drawImage(*picture->image, center.x * worldScaleX, center.y * worldScaleY,
                            triggerButtonSkin.getCurrentFrame());
    if (context.levelEditorActive && context.selectedEntity == this) drawTargetLinks();
}

void TTriggerButton::drawTargetLinks() {
    // Orange to A, magenta to B, blue to C.
    constexpr int colours[3][3] = {{240, 80, 25}, {220, 0, 120}, {20, 40, 220}};
    constexpr float DASH_PX = 8.0f; // the stipple pattern: 8 pixels drawn, 8 left out
    const EntityContext& context = entityContext();
    // Undoes the rotation and scale that draw set for the picture; otherwise the lines would be
    // transformed too.
    platform::setTransform(0.0f, 1.0f, 1.0f);
    platform::setLineWidth(4.0f * context.zoomScaleX);
    const b2Vec2 from(center.x * worldScaleX, center.y * worldScaleY);
    for (int i = 0; i < static_cast<int>(m_targets.size()); ++i) {
        const TB2Object* held = target(i);
        if (!held || !held->GetBody()) continue;
        const b2Vec2 position = held->GetBody()->GetPosition();
        const b2Vec2 to(position.x * worldScaleX, position.y * worldScaleY);
        TColor::applyBARGB(4, 0.4f, colours[i][0], colours[i][1], colours[i][2]);
        const b2Vec2 delta = to - from;
        const float length = delta.Length();
        // A target exactly on the button has no direction, and the division below would be by
        // zero.
        if (length <= 0.0f) continue;
        const b2Vec2 unit = (1.0f / length) * delta;
        // Each round draws one dash and skips one gap. For a length of 20 the dashes run 0 to 8
        // and 16 to 20, the last one cut by std::min so that it ends on the target.
        for (float s = 0.0f; s < length; s += 2.0f * DASH_PX) {
            const b2Vec2 a = from + s * unit;
            const b2Vec2 b = from + std::min(s + DASH_PX, length) * unit;
            platform::drawLine(a.x, a.y, b.x, b.y);
        }
    }
    platform::setLineWidth(1.0f);
}

void TTriggerButton::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    angle.Add(4, ANGLE_ROW);
    scaling.Add(4, SCALING_ROW);
    opacity.Add(3, 0);
    animationSpeed.Add(3, 0);
    triggerButtonSkin.Add(3, 0);
    targetA.Add(2, 0);
    targetB.Add(5, 0);
    targetC.Add(4, 0);
    // The casts give the different property types one common pointer type, which the braced list
    // needs.
    for (const TOI* material :
         {static_cast<const TOI*>(&density), static_cast<const TOI*>(&friction),
          static_cast<const TOI*>(&restitution), static_cast<const TOI*>(&linearDamping),
          static_cast<const TOI*>(&angularDamping)})
        material->Add(2, 0);
    for (const TOI* water : {static_cast<const TOI*>(&shootFactor), static_cast<const TOI*>(&splashFactor),
                             static_cast<const TOI*>(&buoyancyForce), static_cast<const TOI*>(&XBuoyancyAtom),
                             static_cast<const TOI*>(&YBuoyancyAtom)})
        water->Add(6, 0);
    triggerAudio.Add(5, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
    fixedRotation.Add(7, 0);
    shift.Add(7, 1, 0);
}
