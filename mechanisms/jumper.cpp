/*
 * Builds a box body with a thin solid strip on its top edge and launches the bodies of other
 * entities that touch the strip. Init derives both fixtures from the skin's frame size, so a
 * change of skin, shift or scaling reaches the shapes only through another Init. Contacts arrive
 * in ProcessContactPoint, which filters them and passes the other entity to jumpObject; that
 * applies launchImpulse and starts the animation and sound. Culling and drawing work from center,
 * which Update refreshes while the pad can move.
 */
#include "mechanisms/jumper.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "mechanisms/body_gravity.hpp"
#include "mechanisms/inspector_groups.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"

#include <box2d/b2_fixture.h>

#include <cmath>
#include <numbers>

namespace {

constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
// The launch strip touches everything but terrain polygons (0x80).
constexpr std::uint16_t STRIP_MASK = 0xFF7F;
constexpr float RADIANS_PER_DEGREE = std::numbers::pi_v<float> / 180.0f;
constexpr int POSITION_ROW = 7999990;
constexpr int SCALING_ROW = 7999993;
constexpr int ANGLE_ROW = 7999994;

} // namespace

TJumper::TJumper()
    : jumperSkin(this, "Jumper", "jumperskin", localisedText("jumper")),
      force(this, 50.0f, 0.0f, 1000.0f, "force", localisedText("force")),
      uniformForce(this, 1, 0, 1, "uniformForce", localisedText("uniformForce")),
      jumperAudio(this, "Jumper", 1.0f, SOUND_EFFECT, 0.94f, 1.125f, "jumperAudio",
                  localisedText("jumperAudio")) {
    // These settings are inherited, so their defaults are replaced here in the body; a derived
    // class cannot name them in its initialiser list.
    shift.Init(b2Vec2(15.0f, 15.0f));
    animationSpeed.Init(1000, 0, 0);
    density.Init(0.0f, 0.0f, 0.0f);
    friction.Init(0.75f, 0.0f, 0.0f);
    restitution.Init(0.25f, 0.0f, 0.0f);
    linearDamping.Init(0.0f, 0.0f, 0.0f);
    angularDamping.Init(0.5f, 0.0f, 0.0f);
    shootFactor.Init(4.0f, 0.0f, 0.0f);
    splashFactor.Init(0.25f, 0.0f, 0.0f);
    buoyancyForce.Init(10.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(4, 0, 0);
    YBuoyancyAtom.Init(2, 0, 0);
    ungrippable.Init(1, 0, 0);
}

std::shared_ptr<TJumper> TJumper::Create(xmlNode* element, const b2Vec2* position) {
    return createEntity<TJumper>(element, [position](TJumper& jumper) {
        if (position) jumper.Pos.Set(*position);
    });
}

void TJumper::Remove() {
    removeFromLevel();
    RemoveSuper();
    for (TOI* own : std::initializer_list<TOI*>{&jumperSkin, &force, &uniformForce, &jumperAudio})
        own->Remove();
    // Fixtures belong to their Box2D body, so these pointers are only cleared, never deleted here.
    shape = nullptr;
    sensorShape = nullptr;
}

int TJumper::Init() {
    // The old body is handed over before a new one is built, and the fixture definitions start
    // afresh so that no filter or flag of an earlier build carries over.
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    sensorShapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    sensorShape = nullptr;
    nodeName = "Jumper";
    OType = OTYPE_JUMPER;
    oldScaling = scaling.Get();

    jumperSkin.setAnimationTween(animationSpeed.Get(), 0, 0, 2, 0, 0, 1, 0);
    const std::shared_ptr<TSkin> picture = jumperSkin.Get();
    // A frame 64 wide and 128 high with shift (15, 15) and scaling 1 gives half extents of 56.5 by
    // 24.5 pixels. Without a picture both sizes count as 0.
    const float frameWidth = picture ? static_cast<float>(picture->width) : 0.0f;
    const float frameHeight = picture ? static_cast<float>(picture->Height) : 0.0f;
    // The pad lies across its frame: the frame's height gives the width, its width the height.
    b2Vec2 half((frameHeight - shift.Get().x) * scaling.Get() / 2.0f,
                (frameWidth - shift.Get().y) * scaling.Get() / 2.0f);
    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), 0.0f, half, fixedRotation.Get(),
                   density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                   linearDamping.Get(), OBJECT_CATEGORY, 0, 0xFFFF);
    // Without a body the position property, converted to metres, still gives culling and drawing a
    // place.
    center = body ? body->GetPosition() : pixelsToMetres(Pos.Get());
    // SetAsBox takes half extents, so the strip reaches one pixel above the box's top edge and one
    // below it. A body landing on the pad therefore meets the strip before the box.
    if (body) {
        // The launch strip: one pixel thick along the top edge, a solid shape.
        sensorShapeDef.polygon.SetAsBox((half.x - 0.01f) / pixelsPerMetreX, 1.0f / pixelsPerMetreY,
                                        b2Vec2(0.0f, half.y / pixelsPerMetreY), 0.0f);
        // Zero density keeps the strip from adding to the pad's mass.
        sensorShapeDef.fixture.density = 0.0f;
        sensorShapeDef.fixture.filter.categoryBits = OBJECT_CATEGORY;
        sensorShapeDef.fixture.filter.maskBits = STRIP_MASK;
        sensorShapeDef.fixture.filter.groupIndex = 0;
        BodyOwner::entity(this).attachTo(sensorShapeDef.fixture);
        sensorShape = sensorShapeDef.createFixture(body);
        // The box was created at angle 0. Both fixtures are fixed in body coordinates, so turning
        // the body here turns them together.
        body->SetTransform(center, angle.Get() * RADIANS_PER_DEGREE);
    }
    initSpacialCoordinates();
    return 1;
}

void TJumper::Update() {
    // A static pad does not move by itself, so the center set in Init stays valid.
    if (!body || body->GetType() == b2_staticBody) return;
    center = body->GetPosition();
    applyLevelGravity(*this);
}

int TJumper::ProcessContactPoint(const ContactPoint& point) {
    if (!point.shape2 || point.shape2->IsSensor()) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    // Touching the sides of the box launches nothing. The null test matters too: a missing strip
    // must not match a null shape1.
    if (!other || !sensorShape || point.shape1 != sensorShape) return 0;
    if (other->OType == OTYPE_WATER) return 0;
    // A lasting contact launches again on each report, but the launches do not add up because
    // jumpObject zeroes the velocity first.
    if (point.State == e_contactAdded || point.State == e_contactPersisted) jumpObject(*other);
    return 0;
}

b2Vec2 TJumper::launchImpulse(float mass) const {
    float f = force.Get();
    // Multiplying by the mass cancels Box2D's division by it: force 50 on mass 2 gives an impulse
    // of 100 and a speed of 50 m/s. Without it, the same body would leave at 25 m/s.
    if (uniformForce.Get() != 0) f *= mass;
    const float a = angle.Get() * RADIANS_PER_DEGREE;
    return b2Vec2(-std::sin(a) * f, std::cos(a) * f);
}

int TJumper::jumpObject(TB2Object& object) {
    b2Body* launched = object.GetBody();
    if (!launched) return 0;
    launched->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    launched->ApplyLinearImpulse(launchImpulse(launched->GetMass()), launched->GetPosition(), true);
    const std::shared_ptr<TSkin> picture = jumperSkin.Get();
    // A missing image gives 0 frames; the launch and the sound do not depend on it.
    const int frames = picture && picture->image ? picture->image->frameCount() : 0;
    jumperSkin.setAnimationTween(animationSpeed.Get(), frames, 0, 0, 1, 1, 1, 0);
    jumperAudio.PlayAudio(0);
    return 0;
}

void TJumper::cullingBatch() {
    // A fully transparent pad is still queued in the level editor, where it has to stay reachable.
    if (!(opacity.Get() > 0.0f || entityContext().levelEditorActive)) return;
    if (TCS::frustrumCullingPolygon(center, shape, 0)) addToDrawList(DrawPass::Normal);
}

void TJumper::draw() {
    setOpacity(opacity.Get(), 3, 1);
    const EntityContext& context = entityContext();
    // The body's own angle is used once there is one, so a pad turned by the simulation is drawn
    // as it lies.
    const float bodyAngleDeg = body ? body->GetAngle() / RADIANS_PER_DEGREE : angle.Get();
    platform::setTransform(-bodyAngleDeg, scaling.Get() * context.zoomScaleX,
                           scaling.Get() * context.zoomScaleY);
    const std::shared_ptr<TSkin> picture = jumperSkin.Get();
    if (picture && picture->image)
        platform::drawImage(*picture->image, center.x * worldScaleX, center.y * worldScaleY,
                            jumperSkin.getCurrentFrame());
}

void TJumper::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    angle.Add(4, ANGLE_ROW);
    scaling.Add(4, SCALING_ROW);
    force.Add(8, 0);
    uniformForce.Add(8, 0);
    opacity.Add(3, 0);
    animationSpeed.Add(3, 0);
    jumperSkin.Add(3, 0);
    addMaterialRows(*this);
    addWaterRows(*this);
    jumperAudio.Add(5, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
    fixedRotation.Add(7, 0);
    shift.Add(7, 1, 0);
}
