/*
 * Builds a rectangular box whose behaviour comes from one row of a constant table, picked by
 * `fieldType`. `Init` takes the collision mask, danger level and one-sided flag from that row and
 * works out the sensor flag from its rule, so a new type alters the box only at the next `Init`.
 * Contacts arrive in `ProcessContactPoint`, which reads the row again and resets the touching
 * entity, pushes it, or does nothing because the mask has already done the work. Drawing takes its
 * colours from the same row. `Create` and `Remove` keep a shared list of raw pointers to the
 * fields.
 */
#include "mechanisms/special_field.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/draw/color.hpp"
#include "shell/draw/drawing_utils.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Under Box2D's default filter two fixtures meet only when each one's mask holds the other's
// category. A field therefore affects only bodies whose own mask includes this bit, whatever the
// table below says.
constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
constexpr int POSITION_ROW = 7999990;
constexpr int SIZE_ROW = 7999992;
constexpr int ANGLE_ROW = 7999994;
constexpr float DEGREES_PER_RADIAN = 180.0f / std::numbers::pi_v<float>;
// Smallest side the editor's moving and resizing leave, pixels.
constexpr float MINIMUM_SIDE_PX = 16.0f;

using Rule = TSpecialField::SensorRule;
using Effect = TSpecialField::Effect;
// Red, green and blue from 0 to 255; in each pair the border is a paler shade of the fill.
constexpr std::array<int, 3> RED{255, 80, 80}, RED_BORDER{255, 170, 170};
constexpr std::array<int, 3> GREEN{120, 255, 120}, GREEN_BORDER{200, 255, 200};
constexpr std::array<int, 3> BLUE{100, 100, 255}, BLUE_BORDER{170, 170, 255};
constexpr std::array<int, 3> YELLOW{255, 255, 80}, YELLOW_BORDER{255, 255, 170};
constexpr std::array<int, 3> PINK{255, 80, 255}, PINK_BORDER{255, 170, 255};

// Masks by the collision categories: 0x02 ball, 0x08 object, 0x10 creature, 0x20 player body.
const std::array<TSpecialField::Kind, TSpecialField::KIND_COUNT> KINDS{{
    {Rule::Always, 0xFF33, false, HIGH_DANGER, Effect::Kill, false, RED, RED_BORDER},
    {Rule::Never, 0xFF21, true, NO_DANGER, Effect::None, false, GREEN, GREEN_BORDER},
    {Rule::Never, 0xFFDF, false, NO_DANGER, Effect::None, false, BLUE, BLUE_BORDER},
    {Rule::Never, 0xFF21, false, NO_DANGER, Effect::None, false, YELLOW, YELLOW_BORDER},
    {Rule::Never, 0xFF03, true, NO_DANGER, Effect::None, false, GREEN, GREEN_BORDER},
    {Rule::Never, 0xFFFD, false, NO_DANGER, Effect::None, false, BLUE, BLUE_BORDER},
    {Rule::Never, 0xFF03, false, NO_DANGER, Effect::None, false, YELLOW, YELLOW_BORDER},
    {Rule::Never, 0xFFF7, false, NO_DANGER, Effect::None, false, BLUE, BLUE_BORDER},
    {Rule::Never, 0xFF09, false, NO_DANGER, Effect::None, false, YELLOW, YELLOW_BORDER},
    {Rule::Never, 0xFFEF, false, NO_DANGER, Effect::None, false, BLUE, BLUE_BORDER},
    {Rule::Never, 0xFF11, false, NO_DANGER, Effect::None, false, YELLOW, YELLOW_BORDER},
    {Rule::WhenForceNotZero, 0xFF3B, false, NO_DANGER, Effect::Repel, false, PINK, PINK_BORDER},
    {Rule::WhenDensityNotPositive, 0xFF3B, false, NO_DANGER, Effect::Accelerate, false, PINK, PINK_BORDER},
    {Rule::WhenDensityNotPositive, 0xFF3B, false, NO_DANGER, Effect::Amplify, false, PINK, PINK_BORDER},
    {Rule::WhenDensityNotPositive, 0xFF03, false, NO_DANGER, Effect::Accelerate, true, BLUE, BLUE_BORDER},
    {Rule::WhenDensityNotPositive, 0xFF03, false, NO_DANGER, Effect::Amplify, true, BLUE, BLUE_BORDER},
}};

std::string title(const char* key) {
    return localisedText(key);
}

// Built on first use, so it exists for whichever caller comes first. The pointers own nothing,
// which is why `Remove` has to take a field out.
std::vector<TSpecialField*>& fields() {
    static std::vector<TSpecialField*> list;
    return list;
}

} // namespace

// The type is the row index, so the table must keep the order of `SpecialFieldKind`. A mask names
// what is stopped or reported: type 2 has 0xFFDF, which lacks 0x20, so players pass; type 3 has
// 0xFF21, which keeps 0x20 but none of the other three body bits, so players are the ones held
// back. Out of range types are clamped: 99 reads row 15 and -1 reads row 0.
const TSpecialField::Kind& TSpecialField::kind(int fieldType) {
    return KINDS[static_cast<std::size_t>(std::clamp(fieldType, 0, KIND_COUNT - 1))];
}

// A sensor reports contacts without blocking, so this decides between a zone to pass through and a
// solid box. Type 11 turns solid at force 0. Types 12 to 15 are sensors at density 0 and solid at
// density 1. Type 0 is a sensor whatever the values, and types 1 to 10 are solid.
bool TSpecialField::isSensorKind(int fieldType, float forceValue, float densityValue) {
    switch (kind(fieldType).sensor) {
    case SensorRule::Always:
        return true;
    case SensorRule::WhenForceNotZero:
        return forceValue != 0.0f;
    case SensorRule::WhenDensityNotPositive:
        return densityValue <= 0.0f;
    case SensorRule::Never:
        break;
    }
    return false;
}

// A new field is 64 x 64 pixels, of type 0, with force 10. The range of `force` reaches below zero
// on purpose of the formulas further down, where a negative value reverses the push. The two golf
// ball force kinds start with the same pictures as the universal ones, but under their own
// attribute names.
TSpecialField::TSpecialField()
    : deathSkin(this, "Skull Head", "deathSkin", title("death")),
      playerDirectionSkin(this, "Arrow", "playerDirectionSkin", title("playerDirectionSkin")),
      playerOnlySkin(this, "Player Only", "playerOnlySkin", title("playerOnlySkin")),
      playerDenySkin(this, "Player Deny", "playerDenySkin", title("playerDenySkin")),
      golfBallDirectionSkin(this, "Golf Ball Direction", "golfBallDirectionSkin",
                            title("golfBallDirectionSkin")),
      golfBallOnlySkin(this, "Golf Ball Only", "golfBallOnlySkin", title("golfBallOnlySkin")),
      golfBallDenySkin(this, "Golf Ball Deny", "golfBallDenySkin", title("golfBallDenySkin")),
      objectOnlySkin(this, "Object Only", "objectOnlySkin", title("objectOnlySkin")),
      objectDenySkin(this, "Object Deny", "objectDenySkin", title("objectDenySkin")),
      enemyOnlySkin(this, "Enemy Only", "enemyOnlySkin", title("enemyOnlySkin")),
      enemyDenySkin(this, "Enemy Deny", "enemyDenySkin", title("enemyDenySkin")),
      universalRepulsorSkin(this, "Universal Repulsor", "universalRepulsorSkin",
                            title("universalRepulsorSkin")),
      universalAcceleratorSkin(this, "Universal Accelerator", "universalAcceleratorSkin",
                               title("universalAcceleratorSkin")),
      universalAmplificatorSkin(this, "Universal Amplificator", "universalAmplificatorSkin",
                                title("universalAmplificatorSkin")),
      golfBallAcceleratorSkin(this, "Universal Accelerator", "golfBallAcceleratorSkin",
                              title("golfBallAcceleratorSkin")),
      golfBallAmplificatorSkin(this, "Universal Amplificator", "golfBallAmplificatorSkin",
                               title("golfBallAmplificatorSkin")),
      size(this, b2Vec2(64.0f, 64.0f), b2Vec2(0.0f, 0.0f)),
      fieldType(this, 0, 0, KIND_COUNT - 1, "fieldType", "[F] " + title("fieldType")),
      force(this, 10.0f, -1000.0f, 1000.0f, "force", title("force")),
      uniformForce(this, 0, 0, 1, "uniformForce", title("uniformForce")),
      luminescent(this, 0, 0, 1, "luminescent", title("luminescent")),
      drawBorder(this, 1, 0, 1, "drawBorder", title("drawBorder")) {
    // These properties are inherited and already constructed, so their defaults are replaced here
    // instead of in the list above.
    opacity.Init(0.25f, 0.0f, 0.0f);
    animationSpeed.Init(500, 0, 0);
    restitution.Init(0.5f, 0.0f, 0.0f);
}

// `sizePx` counts only together with `position`. The field is listed after `createEntity` has
// returned it, so a failed creation leaves no pointer behind.
std::shared_ptr<TSpecialField> TSpecialField::Create(xmlNode* element, const b2Vec2* position,
                                                     const b2Vec2* sizePx) {
    auto made = createEntity<TSpecialField>(element, [position, sizePx](TSpecialField& field) {
        if (position) field.Pos.Set(*position);
        if (position && sizePx) field.size.Set(*sizePx);
    });
    if (made) fields().push_back(made.get());
    return made;
}

const std::vector<TSpecialField*>& TSpecialField::specialFieldList() {
    return fields();
}

// The field must leave the list, or `specialFieldList` would go on handing out its pointer. `skin`
// points at one of the members removed in the loop, so it is cleared as well.
void TSpecialField::Remove() {
    removeFromLevel();
    std::erase(fields(), this);
    RemoveSuper();
    for (int i = 0; i < KIND_COUNT; ++i)
        kindSkin(i).Remove();
    for (TOI* own :
         std::initializer_list<TOI*>{&size, &fieldType, &force, &uniformForce, &luminescent, &drawBorder})
        own->Remove();
    skin = nullptr;
    shape = nullptr;
}

void TSpecialField::Update() {}

// The array must follow the same order as the table of kinds, or a type would show the picture of
// another. The index is clamped in the same way as in `kind`.
T_Skin& TSpecialField::kindSkin(int type) {
    T_Skin* skins[KIND_COUNT] = {&deathSkin,
                                 &playerDirectionSkin,
                                 &playerOnlySkin,
                                 &playerDenySkin,
                                 &golfBallDirectionSkin,
                                 &golfBallOnlySkin,
                                 &golfBallDenySkin,
                                 &objectOnlySkin,
                                 &objectDenySkin,
                                 &enemyOnlySkin,
                                 &enemyDenySkin,
                                 &universalRepulsorSkin,
                                 &universalAcceleratorSkin,
                                 &universalAmplificatorSkin,
                                 &golfBallAcceleratorSkin,
                                 &golfBallAmplificatorSkin};
    return *skins[std::clamp(type, 0, KIND_COUNT - 1)];
}

// May run again on a field that is already built. The old body is handed over first and both
// definitions go back to their defaults, so nothing set for the previous kind carries over;
// `shape` is cleared because its fixture belonged to the old body.
int TSpecialField::Init() {
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    nodeName = "SpecialField";
    OType = OTYPE_SPECIAL_FIELD;
    oldScaling = scaling.Get();
    // `Resize` counts from the size at this build.
    oldSize = size.Get();
    // The box is described by half sides: 64 x 32 pixels become 32 x 16.
    b2Vec2 half(size.Get().x * 0.5f, size.Get().y * 0.5f);

    const Kind& current = kind(fieldType.Get());
    oneSide = current.oneSide ? 1 : 0;
    dangerLevel.Set(current.danger);
    shapeDef.fixture.isSensor = isSensorKind(fieldType.Get(), force.Get(), density.Get());
    skin = &kindSkin(fieldType.Get());
    skin->setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);

    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), half, fixedRotation.Get(),
                   density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                   linearDamping.Get(), OBJECT_CATEGORY, 0, current.mask);
    if (body) {
        center = body->GetPosition();
        // Box2D angles are radians growing counterclockwise, while `bodyAngle` is in degrees with
        // the opposite sign: a body at pi/2 gives -90.
        bodyAngle = -body->GetAngle() * DEGREES_PER_RADIAN;
    } else {
        center = pixelsToMetres(Pos.Get());
    }
    return 1;
}

// An impulse changes speed by impulse / mass. Multiplying by the mass cancels that division, so
// all bodies gain the same speed: an impulse of 10 on a mass of 2 gives 5 m/s without the flag and
// 10 m/s with it.
b2Vec2 TSpecialField::scaled(b2Vec2 impulse, const b2Body& touched) const {
    if (uniformForce.Get() != 0) impulse *= touched.GetMass();
    return impulse;
}

// `shape2` is the fixture touching the field. Only the deadly effect looks at the contact state;
// the three pushes act on each reported point, so they add up for as long as points keep coming.
int TSpecialField::ProcessContactPoint(const ContactPoint& point) {
    if (!point.shape2 || point.shape2->IsSensor()) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    if (!other) return 0;
    const Kind& current = kind(fieldType.Get());
    const bool ball = other->OType == OTYPE_GOLF_BALL;
    switch (current.effect) {
    case Effect::Kill:
        // Balls, players and creatures die once, when they enter.
        if (point.State == e_contactAdded &&
            (ball || isPlayerKind(other->OType) || isCreatureKind(other->OType)))
            other->Reset();
        break;
    case Effect::Repel:
        repulseObject(other, point);
        break;
    case Effect::Accelerate:
        // The mask 0xFF03 of the ball kinds holds other bits besides the ball's 0x02, so the
        // entity's kind is tested too.
        if (!current.ballsOnly || ball) accelerateObject(other);
        break;
    case Effect::Amplify:
        if (!current.ballsOnly || ball) amplificateObject(other);
        break;
    case Effect::None:
        break;
    }
    return 0;
}

// `Normalize` returns the former length and leaves a unit vector, so the push is equally strong at
// any distance. With the centre at (10, 10) and a contact at (13, 14) the direction is (0.6, 0.8),
// and force 10 gives the impulse (6, 8). A negative force pulls inwards.
int TSpecialField::repulseObject(TB2Object* object, const ContactPoint& point) {
    if (force.Get() == 0.0f || !object || !object->GetBody() || !body) return 0;
    b2Vec2 direction = point.position - body->GetPosition();
    // A contact right at the centre has no direction: it pushes nothing.
    if (direction.Normalize() < b2_epsilon) return 0;
    b2Body& touched = *object->GetBody();
    // Applied at the body's own position instead of the contact point, so an off-centre touch does
    // not by itself add spin. The last argument wakes a sleeping body.
    touched.ApplyLinearImpulse(scaled(force.Get() * direction, touched), touched.GetPosition(), true);
    return 0;
}

// The direction is the box's own upward axis in physics space, where y grows upwards. `bodyAngle`
// 0 gives (0, 1), and 90 gives (1, 0), a push to the right. A negative force pushes the opposite
// way.
int TSpecialField::accelerateObject(TB2Object* object) {
    if (force.Get() == 0.0f || !object || !object->GetBody()) return 0;
    const float radians = bodyAngle / DEGREES_PER_RADIAN;
    b2Vec2 direction(std::sin(radians), std::cos(radians));
    direction.Normalize();
    b2Body& touched = *object->GetBody();
    touched.ApplyLinearImpulse(scaled(force.Get() * direction, touched), touched.GetPosition(), true);
    return 0;
}

// The push follows the motion the body already has, so one at rest gets nothing. With force 10 and
// `uniformForce` set, a body at 20 m/s gains 2 m/s per reported point; a negative force slows it.
int TSpecialField::amplificateObject(TB2Object* object) {
    if (force.Get() == 0.0f || !object || !object->GetBody()) return 0;
    b2Body& touched = *object->GetBody();
    const b2Vec2 impulse = (force.Get() / 100.0f) * touched.GetLinearVelocity();
    touched.ApplyLinearImpulse(scaled(impulse, touched), touched.GetPosition(), true);
    return 0;
}

// Pixels grow downwards and metres upwards, hence the changed sign: at 12 pixels per metre, (10,
// -5) metres becomes (120, 60) pixels. The size is fitted last because it depends on the new
// `Pos`. The fixture keeps its old extent until `Init` runs.
void TSpecialField::moveObject(b2Vec2 positionMetres) {
    Pos.Set(b2Vec2(positionMetres.x * pixelsPerMetreX, -positionMetres.y * pixelsPerMetreY));
    if (body) body->SetTransform(positionMetres, angle.Get() / DEGREES_PER_RADIAN);
    center = positionMetres;
    size.fitInBoundaries(Pos.Get(), MINIMUM_SIDE_PX);
}

void TSpecialField::Resize(b2Vec2 deltaMetres) {
    // `oldSize` stays fixed between builds, so a later delta replaces the earlier one instead of
    // adding to it: 64 x 64 with (2, 1) gives 72 x 68.
    size.Set(oldSize + 4.0f * deltaMetres);
    size.fitInBoundaries(Pos.Get(), MINIMUM_SIDE_PX);
}

void TSpecialField::cullingBatch() {
    // A fully transparent field is skipped in play but still drawn in the editor, where it has to
    // be found and selected.
    if (!(opacity.Get() > 0.0f || entityContext().levelEditorActive)) return;
    if (TCS::frustrumCullingPolygon(center, shape, 1)) addToDrawList(DrawPass::After);
}

// Draws the fill, the optional outline and the picture around one centre. Passing half the width
// and height as the origin puts the middle of the rectangle on (x, y), so it turns about its
// centre.
void TSpecialField::drawAfter() {
    const EntityContext& context = entityContext();
    const Kind& current = kind(fieldType.Get());
    platform::setTransform(bodyAngle, context.zoomScaleX, context.zoomScaleY);
    TColor::applyRGB(current.fill[0], current.fill[1], current.fill[2]);
    setOpacity(opacity.Get(), luminescent.Get() == 1 ? 4 : 3, 0);
    const float w = size.Get().x;
    const float h = size.Get().y;
    const float x = center.x * worldScaleX;
    const float y = center.y * worldScaleY;
    drawCornerRect(0.0f, 0.0f, w, h, 1, x, y, w / 2.0f, h / 2.0f);
    TColor::applyRGB(current.border[0], current.border[1], current.border[2]);
    if (drawBorder.Get() == 1) {
        // The outline and picture stand out by a fixed 0.25: a fill at 0.25 gets an outline at
        // 0.5, and a fill at 0 in the editor still shows an outline at 0.25.
        setOpacity(opacity.Get() + 0.25f, 4, 0);
        drawCornerRect(0.0f, 0.0f, w, h, 0, x, y, w / 2.0f, h / 2.0f);
    }
    setOpacity(opacity.Get() + 0.25f, 4, 1);
    // The zoom factors are dropped here, so the picture is not scaled along with the rectangle.
    platform::setTransform(bodyAngle, 1.0f, 1.0f);
    // There is no picture before the first `Init` or after `Remove`.
    if (!skin) return;
    const std::shared_ptr<TSkin> picture = skin->Get();
    if (picture && picture->image) platform::drawImage(*picture->image, x, y, skin->getCurrentFrame());
}

void TSpecialField::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    size.Add(4, SIZE_ROW);
    angle.Add(4, ANGLE_ROW);
    fieldType.Add(8, 0);
    force.Add(8, 0);
    uniformForce.Add(8, 0);
    opacity.Add(3, 0);
    luminescent.Add(3, 0);
    drawBorder.Add(3, 0);
    animationSpeed.Add(3, 0);
    // Lists the pictures of all sixteen kinds, not just the current one, so another kind's picture
    // can be set before switching to it.
    for (int i = 0; i < KIND_COUNT; ++i)
        kindSkin(i).Add(3, 0);
    for (const TOI* material :
         {static_cast<const TOI*>(&density), static_cast<const TOI*>(&friction),
          static_cast<const TOI*>(&restitution), static_cast<const TOI*>(&linearDamping),
          static_cast<const TOI*>(&angularDamping)})
        material->Add(2, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
}
