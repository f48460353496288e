/*
 * Keeps a sensor box in the physics world that rewrites the stored start position of balls
 * entering it. Init builds the box from Pos and size and reads zoneCentre back from the body;
 * ProcessContactPoint copies that point into a ball's body definition. Update and moveObject keep
 * zoneCentre in step with the body, otherwise balls would save a place the zone has left. Pos and
 * size are pixels, zoneCentre is metres, at 12 pixels to the metre with y negated.
 */
#include "players/portal_golf_ball.hpp"

#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "players/golf_ball_type.hpp"
#include "shell/draw/drawing_utils.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/tiles/layer.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

TPortalGolfBall::TPortalGolfBall()
    : portalEmitter(this, "Aura", "Small Strip", "PortalEmitter", localisedText("portalEmitter"),
                    localisedText("portalParticle")),
      dustEmitter(this, "Aura", "Faeries", "DustEmitter", localisedText("dustEmitter"),
                  localisedText("dustParticle")),
      luminescent(this, 0, 0, 1, "luminescent", localisedText("luminescent")),
      size(this, b2Vec2(64.0f, 96.0f)), saveAudio(this, "PortalGolfBall", 0.9f, SOUND_EFFECT, 1.0f, 1.0f,
                                                  "saveAudio", localisedText("saveAudio")) {
    name.Init("");
    life.Init(100, 0, 0);
    opacity.Init(0.0f, 0.0f, 0.0f);
    shift.Init(b2Vec2(0.0f, 48.0f));
    for (T_Float* f : {&density, &friction, &restitution, &linearDamping, &angularDamping})
        f->Init(0.0f, 0.0f, 0.0f);
    ungrippable.Init(0, 0, 0);
}

TPortalGolfBall::~TPortalGolfBall() {
    TTween::removeTarget(this);
}

std::shared_ptr<TPortalGolfBall> TPortalGolfBall::Create(xmlNode* element, const b2Vec2* position,
                                                         const b2Vec2* sizePx) {
    // Without an element the position gets dereferenced, so one of the two must be given; a null
    // sizePx leaves the constructor's 64 by 96.
    if (!element && !position) return nullptr;
    auto zone = createEntity<TPortalGolfBall>(element, [position, sizePx](TPortalGolfBall& z) {
        z.Pos.Set(*position);
        if (sizePx) z.size.Set(*sizePx);
    });
    if (zone) portalGolfBallList().append(zone);
    return zone;
}

EntityList<TPortalGolfBall>& TPortalGolfBall::portalGolfBallList() {
    static EntityList<TPortalGolfBall> list;
    return list;
}

int TPortalGolfBall::Init() {
    handBodyToDestruction();
    shape = nullptr;
    nodeName = "PortalGolfBall";
    OType = OTYPE_PORTAL_GOLF_BALL;
    oldScaling = scaling.Get();
    oldSize = size.Get();
    dangerLevel.Set(0);
    shapeDef.fixture.isSensor = true;
    b2Vec2 half = 0.5f * size.Get();
    // The builder takes half sides: 64 by 96 pixels gives 32 by 48. Mask 0xFF03 lacks 0x20, the
    // boulder's category, and Box2D wants both masks to agree, so boulders make no contact here.
    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), 0.0f, half, 1, density.Get(),
                   friction.Get(), restitution.Get(), angularDamping.Get(), linearDamping.Get(), 0x08, 0,
                   0xFF03);
    if (body) zoneCentre = body->GetPosition();
    initSpacialCoordinates();
    for (T_Emitter* wrapper : {&portalEmitter, &dustEmitter}) {
        TEmitter* emitter = wrapper->emitter.get();
        if (!emitter) continue;
        // weak_from_this is empty until a shared_ptr owns the zone, so this link cannot be made in
        // the constructor.
        emitter->emitterSettings.parentObject = weak_from_this();
        emitter->particleSettings.XSpawn = shift.Get().x;
        emitter->particleSettings.YSpawn = shift.Get().y;
    }
    return 1;
}

int TPortalGolfBall::ProcessContactPoint(const ContactPoint& point) {
    if (point.State != e_contactAdded || point.shape2->IsSensor()) return 0;
    // A ball whose body is being removed is left alone.
    auto* ball = dynamic_cast<TGolfBallType*>(BodyOwner::activeEntityOf(point.shape2));
    if (!ball || !TB2Object::isListed(ball)) return 0;
    // Only the stored definition changes; the live body rolls on. Exact float comparison works
    // because the saved point is a plain copy of zoneCentre: a returning ball stays silent unless
    // the zone has moved or its respawn point was changed meanwhile.
    const b2Vec2 respawn = ball->bodyDef.position;
    if (respawn.x != zoneCentre.x || respawn.y != zoneCentre.y) {
        ball->bodyDef.position = zoneCentre;
        playSave();
    }
    return 0;
}

void TPortalGolfBall::Update() {
    if (!body || body->GetType() == b2_staticBody) return;
    storeSpacialCoordinates();
    zoneCentre = body->GetPosition();
    if (body->IsAwake()) {
        if (const TLayer* layer = entityContext().mainLayer) {
            const float m = body->GetMass();
            // Mass times gravity gives the layer's acceleration whatever the mass: 2 kg under -10
            // gets -20 N.
            body->ApplyForce(b2Vec2(layer->GravityX * m, layer->GravityY * m), zoneCentre, true);
        }
    }
}

void TPortalGolfBall::cullingBatch() {
    if (!shape) return;
    if (!(opacity.Get() > 0.0f) && !entityContext().levelEditorActive) return;
    if (TCS::frustrumCullingPolygon(zoneCentre, shape, 0) != 0) addToDrawList(DrawPass::After);
}

void TPortalGolfBall::drawAfter() {
    platform::setTransform(0.0f, 1.0f, 1.0f);
    const b2Vec2 half = 0.5f * size.Get();
    const float x = zoneCentre.x * 12.0f;
    const float y = -zoneCentre.y * 12.0f;
    setOpacity(opacity.Get(), luminescent.Get() == 1 ? 4 : 3, 0);
    platform::setColor(255, 120, 80);
    drawCornerRect(-half.x, -half.y, half.x, half.y, 1, x, y, 0.0f, 0.0f);
    // The extra 0.25 keeps the outline visible in the editor at the default opacity of 0, where
    // the fill vanishes.
    setOpacity(opacity.Get() + 0.25f, 4, 0);
    platform::setColor(255, 200, 120);
    drawCornerRect(-half.x, -half.y, half.x, half.y, 0, x, y, 0.0f, 0.0f);
}

void TPortalGolfBall::moveObject(b2Vec2 p) {
    // Metres back to pixels: (10, -5) becomes (120, 60). Pos is set first because the size is
    // fitted around it below.
    Pos.Set(b2Vec2(p.x * 12.0f, -p.y * 12.0f));
    if (body) body->SetTransform(p, angle.Get() * b2_pi / 180.0f);
    zoneCentre = p;
    center = p;
    size.fitInBoundaries(Pos.Get(), MINIMUM_SIDE_PX);
}

void TPortalGolfBall::Resize(b2Vec2 d) {
    // The delta counts from the size at the last Init, so repeated calls during one drag do not
    // add up: 64 by 96 with d = (2, 1) gives 72 by 100. The fixture keeps its old box until Init
    // runs again.
    size.Set(oldSize.value_or(size.Get()) + 4.0f * d);
    size.fitInBoundaries(Pos.Get(), MINIMUM_SIDE_PX);
}

void TPortalGolfBall::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, 7999990);
    size.Add(4, 7999992);
    portalEmitter.Add(8, 0);
    dustEmitter.Add(8, 0);
    opacity.Add(3, 0);
    luminescent.Add(3, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&density, &friction, &restitution, &linearDamping,
                                                          &angularDamping})
        p->Add(2, 0);
    shift.Add(7, 1, 0);
    saveAudio.Add(5, 0);
}

void TPortalGolfBall::Remove() {
    TTween::removeTarget(this);
    portalEmitter.Remove();
    dustEmitter.Remove();
    removeFromLevel();
    shape = nullptr;
    oldSize.reset();
    portalGolfBallList().remove(this);
    portalGolfBallList().releaseRemoved();
}
