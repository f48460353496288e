/*
 * Runs five loose props, from ball to anvil, with one class whose differences come from a row of
 * constants: shape, skin, sound, material and whether a touch kills. The constructor copies the
 * row's numbers into the properties, and Init builds the body from the properties rather than the
 * row, so changed values take effect. Init may run again, as it gives up the old body before
 * making the next. Between builds, Update hands over to the shared free-body code, cullingBatch
 * queues the prop when it is in view, draw paints it at an interpolated pose, and
 * ProcessContactPoint answers touches.
 */
#include "props/simple_prop.hpp"

#include "props/free_body.hpp"

#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/assets/skin.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/physics/physics_builders.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace {

// Collision category of objects.
constexpr std::uint16_t OBJECT_CATEGORY = 0x08;

// Inspector row ids the editor refreshes while an entity is dragged or turned.
constexpr int POSITION_ROW = 7999990;
constexpr int SCALING_ROW = 7999993;
constexpr int ANGLE_ROW = 7999994;

} // namespace

// nodeName, kind, shape, skin, skin node, skin title, hit sound, volume, min rate, max rate, hit
// node, minimum hit velocity, danger, density, friction, restitution, linear damping, angular
// damping, animation speed, shoot factor, splash factor, buoyancy, atoms x and y, shift rows,
// kills.
const SimplePropKind BALL_KIND{"Ball",         OTYPE_BALL, PropShape::Circle,
                               "Boulder",      "ballSkin", "ball",
                               "Rock Falling", 0.5f,       0.75f,
                               1.5f,           "hitaudio", 10.0f,
                               NO_DANGER,      0.5f,       0.15f,
                               0.5f,           0.0f,       0.8f,
                               1000,           1.4f,       1.0f,
                               20.0f,          4,          4,
                               false,          false};
// Values match fields by position alone and many neighbours are floats, so two swapped numbers
// still compile; keep to the order listed above the ball.
const SimplePropKind CUBE_KIND{"Cube",
                               OTYPE_CUBE,
                               PropShape::Box,
                               "Crate",
                               "cubeSkin",
                               "cube",
                               "Crate Falling",
                               0.5f,
                               0.75f,
                               1.5f,
                               "hitaudio",
                               10.0f,
                               NO_DANGER,
                               0.5f,
                               0.75f,
                               0.1f,
                               0.0f,
                               0.5f,
                               500,
                               1.8f,
                               1.0f,
                               12.0f,
                               4,
                               4,
                               true,
                               false};
// The one kind whose last value, the kill flag, is true. The danger level is a separate setting:
// ProcessContactPoint looks at the flag alone, so lowering the level does not make the ball
// harmless to touch.
const SimplePropKind SPIKE_BALL_KIND{"SpikeBall",
                                     OTYPE_SPIKE_BALL,
                                     PropShape::Circle,
                                     "Spike Ball",
                                     "spikeBallSkin",
                                     "spikeBall",
                                     "Kling",
                                     0.5f,
                                     0.875f,
                                     1.25f,
                                     "hitAudio",
                                     10.0f,
                                     MEDIUM_DANGER,
                                     0.5f,
                                     0.1f,
                                     0.5f,
                                     0.25f,
                                     0.8f,
                                     500,
                                     1.6f,
                                     0.75f,
                                     20.0f,
                                     4,
                                     4,
                                     false,
                                     true};
// The hit sound needs a speed above 8 here, against 10 or 12 for the other kinds, so softer knocks
// are heard.
const SimplePropKind DOMINO_KIND{"Domino",
                                 OTYPE_DOMINO,
                                 PropShape::Box,
                                 "Domino",
                                 "dominoskin",
                                 "domino",
                                 "Domino",
                                 0.8f,
                                 0.75f,
                                 1.5f,
                                 "hitAudio",
                                 8.0f,
                                 NO_DANGER,
                                 0.5f,
                                 0.5f,
                                 0.1f,
                                 0.0f,
                                 0.5f,
                                 500,
                                 2.0f,
                                 0.2f,
                                 1.0f,
                                 8,
                                 2,
                                 true,
                                 false};
// Density is three times that of the other kinds, so the same area weighs three times as much.
// Restitution 0 adds no bounce of its own, but Box2D by default takes the larger value of the two
// fixtures, so a bouncy partner can still throw the anvil.
const SimplePropKind ANVIL_KIND{"Anvil",     OTYPE_ANVIL, PropShape::Anvil,
                                "Anvil 10T", "anvilSkin", "anvil",
                                "Anvil Hit", 0.65f,       0.75f,
                                1.25f,       "hitAudio",  12.0f,
                                NO_DANGER,   1.5f,        0.5f,
                                0.0f,        0.5f,        1.0f,
                                500,         0.0f,        2.0f,
                                -300.0f,     1,           1,
                                true,        false};

TSimpleProp::TSimpleProp(const SimplePropKind& propKind)
    : kind(propKind), skin(this, propKind.skinName, propKind.skinNode, localisedText(propKind.skinTitleKey)),
      hitAudio(this, propKind.hitSound, propKind.hitVolume, SOUND_EFFECT, propKind.hitMinRate,
               propKind.hitMaxRate, propKind.hitNode, localisedText("hitAudio")) {
    // The member's defaults; limits and titles stay the base ones except the shift titles.
    dangerLevel.Init(kind.dangerLevel, 0, 0);
    // The base constructor has already run, so these calls replace its defaults with the kind's
    // numbers.
    density.Init(kind.density, 0.0f, 0.0f);
    friction.Init(kind.friction, 0.0f, 0.0f);
    restitution.Init(kind.restitution, 0.0f, 0.0f);
    linearDamping.Init(kind.linearDamping, 0.0f, 0.0f);
    angularDamping.Init(kind.angularDamping, 0.0f, 0.0f);
    animationSpeed.Init(kind.animationSpeed, 0, 0);
    shootFactor.Init(kind.shootFactor, 0.0f, 0.0f);
    splashFactor.Init(kind.splashFactor, 0.0f, 0.0f);
    buoyancyForce.Init(kind.buoyancyForce, 0.0f, 0.0f);
    XBuoyancyAtom.Init(kind.xBuoyancyAtom, 0, 0);
    YBuoyancyAtom.Init(kind.yBuoyancyAtom, 0, 0);
    // Circles are sized from the width alone, so a y shift would change nothing for them and they
    // get a single title. Box and anvil use both values.
    if (kind.shiftHasY)
        shift.Init(b2Vec2(0.0f, 0.0f), {}, {}, localisedText("shiftX"), localisedText("shiftY"));
    else
        shift.Init(b2Vec2(0.0f, 0.0f), {}, {}, localisedText("shift"));
}

void TSimpleProp::Remove() {
    removeFromLevel();
    RemoveSuper();
    skin.Remove();
    hitAudio.Remove();
    // The fixture belongs to the body given up above, so keeping the pointer would leave culling
    // with a dead shape.
    shape = nullptr;
    vertices.clear();
}

void TSimpleProp::Update() {
    updateFreeBody(*this);
}

// The shift is in unscaled frame pixels and comes off the whole width, not off each side: a 64
// pixel frame with shift 4 at scaling 0.5 gives (64 - 4) * 0.5 / 2 = 15. A negative shift makes
// the shape larger than the picture.
b2Vec2 TSimpleProp::halfSize(float frameWidth, float frameHeight, b2Vec2 shiftPx, float scalingValue) {
    return b2Vec2((frameWidth - shiftPx.x) * scalingValue / 2.0f,
                  (frameHeight - shiftPx.y) * scalingValue / 2.0f);
}

// For half sizes 20 and 10 the corners are (20, -10), (15, 8), (2, 10), (-2, 10), (-15, 8) and
// (-20, -10): full width at -hy, narrowing to a tenth at +hy. They run round the outline in order
// and stay convex, as a Box2D polygon must be. Six also fits Box2D's default limit of eight
// vertices.
std::array<b2Vec2, 6> TSimpleProp::anvilHull(float hx, float hy) {
    return {b2Vec2(hx, -hy),        b2Vec2(0.75f * hx, 0.8f * hy),  b2Vec2(0.1f * hx, hy),
            b2Vec2(-0.1f * hx, hy), b2Vec2(-0.75f * hx, 0.8f * hy), b2Vec2(-hx, -hy)};
}

// Only a new contact counts, so a prop lying or rolling on something does not repeat the sound.
// The limit itself is silent: a ball at exactly 10 makes no noise.
bool TSimpleProp::makesHitSound(int state, float speed) const {
    return state == e_contactAdded && speed > kind.minimumHitVelocity;
}

int TSimpleProp::Init() {
    // This comes first because the builders below put a new body in the same member; otherwise the
    // old one would stay in the world with nothing here pointing to it.
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    // Fresh fixture settings; the geometry is set anew by the builder.
    polygonDef.fixture = b2FixtureDef();
    circleDef.fixture = b2FixtureDef();
    shape = nullptr;
    nodeName = kind.nodeName;
    OType = kind.kind;
    oldScaling = scaling.Get();

    skin.setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);

    const std::shared_ptr<TSkin> picture = skin.Get();
    // Without a skin the frame counts as 0 by 0, so the half size comes from the shift alone and
    // is 0 when there is none.
    const float frameWidth = picture ? static_cast<float>(picture->width) : 0.0f;
    const float frameHeight = picture ? static_cast<float>(picture->Height) : 0.0f;
    b2Vec2 half = halfSize(frameWidth, frameHeight, shift.Get(), scaling.Get());

    // The three builders get the same filter: category 0x08 and a mask with every bit set. The
    // prop itself therefore refuses no category, but Box2D asks both fixtures, so the other one's
    // mask can still rule out the contact.
    switch (kind.shape) {
    case PropShape::Circle:
        // The frame height plays no part: a ball is as wide as its frame.
        createCircleShape(this, body, bodyDef, shape, circleDef, Pos.Get(), angle.Get(), half.x,
                          fixedRotation.Get(), density.Get(), friction.Get(), restitution.Get(),
                          angularDamping.Get(), linearDamping.Get(), OBJECT_CATEGORY, 0, 0xFFFF);
        break;
    case PropShape::Box:
        createBoxShape(this, body, bodyDef, shape, polygonDef, Pos.Get(), angle.Get(), half,
                       fixedRotation.Get(), density.Get(), friction.Get(), restitution.Get(),
                       angularDamping.Get(), linearDamping.Get(), OBJECT_CATEGORY, 0, 0xFFFF);
        break;
    case PropShape::Anvil: {
        // The minimum is applied before the hull is made, since every corner is a multiple of the
        // half sizes: at zero the six points would fall together and form no polygon.
        ensureMinimumSize(half.x, half.y);
        const std::array<b2Vec2, 6> hull = anvilHull(half.x, half.y);
        // The member is refilled as a whole, so corners from an earlier build at another scaling
        // do not pile up.
        vertices.assign(hull.begin(), hull.end());
        createPolygonShape(this, body, bodyDef, shape, polygonDef, Pos.Get(), angle.Get(), vertices,
                           fixedRotation.Get(), density.Get(), friction.Get(), restitution.Get(),
                           angularDamping.Get(), linearDamping.Get(), OBJECT_CATEGORY, 0, 0xFFFF);
        break;
    }
    }
    // This follows the switch because the pose that draw interpolates has to start from the new
    // body, not from the one given up at the top.
    initSpacialCoordinates();
    return 1;
}

void TSimpleProp::cullingBatch() {
    // Opacity 0 takes a prop off the draw list in play, but not in the level editor.
    if (!(opacity.Get() > 0.0f || entityContext().levelEditorActive)) return;
    // The test has to suit the fixture that Init made. The anvil shares the polygon test with the
    // box because both are built from polygonDef; only the two balls have a circle.
    const int visible = kind.shape == PropShape::Circle ? TCS::frustrumCullingCircle(center, shape)
                                                        : TCS::frustrumCullingPolygon(center, shape, 1);
    if (visible) addToDrawList(DrawPass::Normal);
}

void TSimpleProp::draw() {
    float angleDeg = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    // Fills all three variables, so the zeros above are only starting values. The picture is drawn
    // at this pose rather than at the body's centre directly.
    interpolateSpacialCoordinates(angleDeg, x, y);
    setOpacity(opacity.Get(), 3, 1);
    const EntityContext& context = entityContext();
    // Zoom and scaling multiply into the picture's size: zoom 2 with scaling 0.5 draws the frame
    // at its own size. Scaling also entered the fixture through halfSize, so picture and shape
    // grow together.
    platform::setTransform(angleDeg, context.zoomScaleX * scaling.Get(), scaling.Get() * context.zoomScaleY);
    const std::shared_ptr<TSkin> picture = skin.Get();
    // A prop without a loaded image draws nothing, though its body goes on colliding.
    if (picture && picture->image) platform::drawImage(*picture->image, x, y, skin.getCurrentFrame());
}

void TSimpleProp::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    angle.Add(4, ANGLE_ROW);
    scaling.Add(4, SCALING_ROW);
    opacity.Add(3, 0);
    animationSpeed.Add(3, 0);
    skin.Add(3, 0);
    for (const TOI* material :
         {static_cast<const TOI*>(&density), static_cast<const TOI*>(&friction),
          static_cast<const TOI*>(&restitution), static_cast<const TOI*>(&linearDamping),
          static_cast<const TOI*>(&angularDamping)})
        material->Add(2, 0);
    // The casts give the list one element type, so wrappers of different classes can share a loop.
    // A new property must derive from TOI to join it.
    for (const TOI* water : {static_cast<const TOI*>(&shootFactor), static_cast<const TOI*>(&splashFactor),
                             static_cast<const TOI*>(&buoyancyForce), static_cast<const TOI*>(&XBuoyancyAtom),
                             static_cast<const TOI*>(&YBuoyancyAtom)})
        water->Add(6, 0);
    hitAudio.Add(5, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
    fixedRotation.Add(7, 0);
    // The flag matches the titles chosen in the constructor: 1 for kinds whose shift has a y part,
    // 0 for the balls.
    shift.Add(7, kind.shiftHasY ? 1 : 0, 0);
}

int TSimpleProp::ProcessContactPoint(const ContactPoint& point) {
    // Sensors are left out before anything else, so passing through a trigger area neither sounds
    // nor kills.
    if (!point.shape2 || point.shape2->IsSensor()) return 0;
    // The length of the velocity counts, not its direction: (6, 8) has length 10 and leaves a ball
    // silent, while (6, 9) is about 10.8 and sounds.
    if (makesHitSound(point.State, point.velocity.Length())) hitAudio.PlayAudio(0);
    // Any state except removal counts, so a victim that stays in touch is reset again with each
    // further contact report, and no speed is needed. Letting go does not kill.
    if (kind.killsOnTouch && point.State != e_contactRemoved) {
        // The cast gives null when the fixture has no owner or one of another class, which the
        // next test catches before the kind is read.
        auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
        // Golf balls and every other object roll over it unharmed.
        if (other && (isPlayerKind(other->OType) || isCreatureKind(other->OType))) other->Reset();
    }
    return 0;
}
