/*
 * Builds a golf hole as one physics body with several fixtures and turns ball contacts inside its
 * cup into goals. Init sizes the block, cup floor, outline and optional lid from the hole image
 * and stores the cup's inner limits in the body's frame; ProcessContactPoint later tests contacts
 * against those limits. Physics works in metres with y up and drawing in pixels with y down, so
 * drawing multiplies by 12 and negates y. The picture is split over two passes, so that whatever
 * is drawn between them appears inside the cup.
 */
#include "players/golf_hole.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/level_parameters.hpp"
#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "players/goal_rule.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/layer.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float kPixelsPerMetre = 12.0f;

// A fixture definition of the hole's solid parts.
void setSolid(b2FixtureDef& fixture, TB2Object* owner, float friction, float restitution,
              std::uint16_t category, std::uint16_t mask) {
    // Zero density adds no mass to the body. With group index 0 the bits alone decide: two shapes
    // touch only if each one's mask contains the other's category.
    fixture.density = 0.0f;
    fixture.friction = friction;
    fixture.restitution = restitution;
    fixture.isSensor = false;
    fixture.filter.categoryBits = category;
    fixture.filter.maskBits = mask;
    fixture.filter.groupIndex = 0;
    BodyOwner::entity(owner).attachTo(fixture);
}

} // namespace

TGolfHole::TGolfHole()
    : holeSkin(this, "Hole", "holeSkin", localisedText("hole")),
      flagSkin(this, "Flag", "flagSkin", localisedText("flag")),
      holeCompassSkin(this, "Hole Compass", "holeCompassSkin", localisedText("holeCompassSkin")),
      seal(this, 1, 0, 1, "seal", localisedText("seal")),
      putterAudio(this, "Putter", 1.0f, SOUND_INTERFACE, 1.0f, 1.0f, "putterAudio",
                  localisedText("putterAudio")) {
    name.Init("");
    life.Init(100, 0, 0);
    angle.Init(0.0f, 0.0f, 0.0f);
    opacity.Init(1.0f, 0.0f, 0.0f);
    scaling.Init(1.0f, 0.0f, 0.0f);
    animationSpeed.Init(1200, 0, 0);
    fixedRotation.Init(1, 0, 0);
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

TGolfHole::~TGolfHole() = default;

std::shared_ptr<TGolfHole> TGolfHole::Create(xmlNode* element, const b2Vec2* position) {
    // The lambda dereferences position, so it may only run when position is not null. A refused
    // creation is not listed.
    if (!element && !position) return nullptr;
    auto hole = createEntity<TGolfHole>(element, [position](TGolfHole& h) { h.Pos.Set(*position); });
    if (hole) golfHoleList().append(hole);
    return hole;
}

EntityList<TGolfHole>& TGolfHole::golfHoleList() {
    static EntityList<TGolfHole> list;
    return list;
}

int TGolfHole::Init() {
    if (body) {
        // The old body goes after the step; the entity stays listed.
        PhysicsWorld* world = PhysicsWorld::main();
        if (world) world->destructionQueue().addBody(body);
        body = nullptr;
    }
    // The fixtures belong to the old body, so their pointers are cleared with it; reachesCup
    // compares contacts with holeShape and must not match a stale one. sealShape stays null when
    // the lid is off.
    holeShape = boundShape = sealShape = shape = nullptr;
    nodeName = "GolfHole";
    OType = OTYPE_GOLF_HOLE;
    oldScaling = scaling.Get();

    holeSkin.setAnimationTween(animationSpeed.Get(), 0, -1, TWEEN_LOOP, 0, 0, 1, 0);
    flagSkin.setAnimationTween(animationSpeed.Get(), 0, -1, TWEEN_LOOP, 0, 0, 1, 0);
    largeHole = menuLevelParameters().bigHole != 0 ? 1 : 0;

    const std::shared_ptr<TSkin> hole = holeSkin.Get();
    const std::shared_ptr<TSkin> flag = flagSkin.Get();
    const float s = scaling.Get();
    const float frameW = hole ? static_cast<float>(hole->width) : 0.0f;
    const float frameH = hole ? static_cast<float>(hole->Height) : 0.0f;
    float hw = frameW * s / 2.0f;
    float hh = frameH * s / 2.0f;
    // The cup must keep a floor and walls whatever the image: the builders' 2-pixel minimum.
    ensureMinimumSize(hw, hh);
    // The walls stand 2 pixels inside the half width and the floor's top lies 5 pixels above the
    // block's underside. At 4 an ordinary cup is still 2 * (4 - 2) = 4 pixels wide and 2 * 4 - 5 =
    // 3 pixels deep.
    hw = std::max(hw, 4.0f);
    hh = std::max(hh, 4.0f);
    XL = frameW * s;
    const float flagW = flag ? static_cast<float>(flag->width) : 0.0f;
    const float flagH = flag ? static_cast<float>(flag->Height) : 0.0f;
    boundingBox = b2Vec2((XL * 1.5f + flagW * s) / kPixelsPerMetre, -(flagH * s + hh) / kPixelsPerMetre);

    // The block spans three hole widths for either cup size. The builder gets angle 0, whatever
    // the angle property holds.
    b2Vec2 half(3.0f * hw, hh);
    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), 0.0f, half, fixedRotation.Get(),
                   density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                   linearDamping.Get(), 0, 0, 0);
    // Init returns 1 even without a body, so later code has to test body itself, as reachesCup and
    // cullingQuery do.
    if (!body) return 1;
    // This box covers the cup too, so nothing could drop in if it collided. Empty category and
    // mask bits keep it out of all contacts; the solid parts follow as separate fixtures.
    if (shape) {
        b2Filter none = shape->GetFilterData();
        none.categoryBits = 0;
        none.maskBits = 0;
        shape->SetFilterData(none);
        shape->SetSensor(true);
    }
    // Update returns early for a static body, so centre and angle must be stored here.
    // Counter-clockwise radians become clockwise degrees: pi / 2 gives -90.
    center = body->GetPosition();
    bodyAngle = -body->GetAngle() * 180.0f / b2_pi;

    // With hw 16 and hh 8 pixels, an ordinary cup has its walls at 14 / 12 = 1.17 either side of
    // the middle, cupBottom at -6 / 12 = -0.5 and cupRim at 8 / 12 = 0.67, in a block reaching X =
    // 48 / 12 = 4. The big cup takes W = X, which leaves a 2-pixel ledge on each side.
    const float W = (largeHole != 0 ? 3.0f * hw : hw) / kPixelsPerMetre;
    const float H = hh / kPixelsPerMetre;
    const float X = 3.0f * hw / kPixelsPerMetre;
    const float e = 2.0f / kPixelsPerMetre;
    const float f = 5.0f / kPixelsPerMetre;
    cupHalfWidth = W - e;
    cupBottom = -H + e;
    cupRim = H;

    const std::array<b2Vec2, 4> floorVertices{b2Vec2(-W + e, -H + e), b2Vec2(W - e, -H + e),
                                              b2Vec2(W - e, -H + f), b2Vec2(-W + e, -H + f)};
    // The floor is a fixture of its own, 3 pixels thick, so reachesCup can recognise it by pointer
    // alone.
    setSolid(holeShapeDef.fixture, this, friction.Get(), restitution.Get(), 0x40, 0xFFFF);
    if (holeShapeDef.setVertices(floorVertices)) holeShape = holeShapeDef.createFixture(body);

    // The path climbs the right side, crosses the top, dips down and up through the cup, then
    // follows the left top and side; the loop closes it along the underside.
    boundShapeDef.vertices = {b2Vec2(X, -H),         b2Vec2(X, H),           b2Vec2(W - e, H),
                              b2Vec2(W - e, -H + e), b2Vec2(-W + e, -H + e), b2Vec2(-W + e, H),
                              b2Vec2(-X, H),         b2Vec2(-X, -H)};
    boundShapeDef.loop = true;
    setSolid(boundShapeDef.fixture, this, friction.Get(), restitution.Get(), 0x80, 0xFFFF);
    boundShape = boundShapeDef.createFixtures(body);

    if (seal.Get() != 0) {
        // In game mode 1 the mask lacks bit 0x20, so shapes whose only category is 0x20 pass
        // through the lid.
        const std::uint16_t mask = entityContext().gameMode == 1 ? 0xFF11 : 0xFF31;
        const std::array<b2Vec2, 4> lid{b2Vec2(-X + e, H - e), b2Vec2(X - e, H - e), b2Vec2(X - e, H),
                                        b2Vec2(-X + e, H)};
        setSolid(sealShapeDef.fixture, this, friction.Get(), restitution.Get(), 0x80, mask);
        if (sealShapeDef.setVertices(lid)) sealShape = sealShapeDef.createFixture(body);
    }
    initSpacialCoordinates();
    return 1;
}

void TGolfHole::Remove() {
    TTween::removeTarget(this);
    removeFromLevel();
    holeShape = boundShape = sealShape = shape = nullptr;
    golfHoleList().remove(this);
    golfHoleList().releaseRemoved();
    largeHole = 0;
    XL = 0.0f;
}

void TGolfHole::Update() {
    if (!body || body->GetType() == b2_staticBody) return;
    center = body->GetPosition();
    bodyAngle = -body->GetAngle() * 180.0f / b2_pi;
    // Applying a force wakes a body, so pushing a sleeping one every step would keep it from
    // resting.
    if (body->IsAwake()) {
        if (const TLayer* layer = entityContext().mainLayer)
            body->ApplyForce(b2Vec2(layer->GravityX * body->GetMass(), layer->GravityY * body->GetMass()),
                             center, true);
    }
}

void TGolfHole::playPutter() {
    putterAudio.PlayAudioGUI(0);
}

bool TGolfHole::reachesCup(const ContactPoint& point) const {
    if (!body) return false;
    if (point.shape1 == holeShape) return true;
    // The outline is one surface from the outer sides over the top into the cup; where a contact
    // lies tells the cup from the ground around it. A pixel of room keeps the rim corner (where
    // a ball resting on the top also touches the inner wall's end) and, under the big cup, the
    // outer side two pixels beyond the inner wall out.
    constexpr float room = 1.0f / kPixelsPerMetre;
    // The body's frame keeps the limits valid for a rotated block. With hw 16 and hh 8, x may
    // reach 1.17 + 0.08 = 1.25 and y must lie between -0.58 and 0.58, so a touch at the rim, 0.67,
    // is refused.
    const b2Vec2 local = body->GetLocalPoint(point.position);
    return std::abs(local.x) <= cupHalfWidth + room && local.y > cupBottom - room && local.y < cupRim - room;
}

int TGolfHole::ProcessContactPoint(const ContactPoint& point) {
    const GoalContact contact = goalContact(point);
    // Both tests come before either effect, so a ball rolling over the block's top neither plays
    // the sound nor scores.
    if (!contact.ball || !reachesCup(point)) return 0;
    if (contact.putter) playPutter();
    applyGoalContact(contact);
    return 0;
}

bool TGolfHole::inView() {
    // The box is in metres with y up (its y half extent is negative): the world-units test.
    return TCS::frustrumCullingRectangleYInvert(center - boundingBox, center + boundingBox) != 0;
}

bool TGolfHole::cullingQuery() {
    // Opacity is not considered here, unlike in cullingBatch, so a transparent hole still counts
    // as in view.
    return body && inView();
}

void TGolfHole::cullingBatch() {
    if (!(opacity.Get() > 0.0f) && !entityContext().levelEditorActive) return;
    if (!inView()) return;
    addToDrawList(DrawPass::Before);
    addToDrawList(DrawPass::After);
}

void TGolfHole::drawFrame(int frame, float x, float y) {
    const std::shared_ptr<TSkin> skin = holeSkin.Get();
    // Frame numbers select parts of the picture, not animation steps: 0 and 1 for the ordinary
    // cup, 2 to 7 for the big one. A skin with too few frames simply leaves those parts undrawn.
    if (skin && skin->image && frame < skin->frames) platform::drawImage(*skin->image, x, y, frame);
}

void TGolfHole::drawBefore() {
    setOpacity(opacity.Get(), 3, 1);
    const float x = center.x * kPixelsPerMetre;
    const float y = -center.y * kPixelsPerMetre;
    platform::setTransform(bodyAngle, scaling.Get(), scaling.Get());
    if (largeHole == 0) {
        drawFrame(0, x, y);
    } else {
        drawFrame(2, x - XL, y);
        drawFrame(3, x, y);
        drawFrame(4, x + XL, y);
    }
}

void TGolfHole::drawAfter() {
    setOpacity(opacity.Get(), 3, 1);
    const float x = center.x * kPixelsPerMetre;
    const float y = -center.y * kPixelsPerMetre;
    const float s = scaling.Get();
    platform::setTransform(body ? -body->GetAngle() * 180.0f / b2_pi : 0.0f, s, s);
    const std::shared_ptr<TSkin> hole = holeSkin.Get();
    // The flag is placed 1.5 scaled hole heights above the centre, 24 pixels for a 16-pixel image.
    const float g = 1.5f * (hole ? static_cast<float>(hole->Height) : 0.0f) * s;
    const std::shared_ptr<TSkin> flag = flagSkin.Get();
    const auto drawFlag = [&](float fx) {
        if (flag && flag->image) platform::drawImage(*flag->image, fx, y - g, flagSkin.getCurrentFrame());
    };
    if (largeHole == 0) {
        drawFrame(1, x, y);
        drawFlag(x);
    } else {
        drawFrame(5, x - XL, y);
        drawFrame(6, x, y);
        drawFrame(7, x + XL, y);
        drawFlag(x - XL);
        drawFlag(x + 2.0f * XL - 4.0f);
    }
}

void TGolfHole::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, 7999990);
    scaling.Add(4, 7999993);
    seal.Add(8, 0);
    for (const TOI* p :
         std::initializer_list<const TOI*>{&opacity, &animationSpeed, &holeSkin, &flagSkin, &holeCompassSkin})
        p->Add(3, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&density, &friction, &restitution, &linearDamping,
                                                          &angularDamping})
        p->Add(2, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&shootFactor, &splashFactor, &buoyancyForce,
                                                          &XBuoyancyAtom, &YBuoyancyAtom})
        p->Add(6, 0);
    putterAudio.Add(5, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
}
