/*
 * Runs a checkpoint as a sensor box that writes its own position into the player's body
 * definition. Create enters the portal in a shared list, and both Remove and the destructor take
 * it out. Init builds the sensor and ties the emitters to the portal; Update keeps `center` in
 * step with a moving body, which matters because ProcessContactPoint stores `center` as the
 * respawn place and drawAfter paints there.
 */
#include "mechanisms/portal.hpp"

#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/emitter.hpp"
#include "mechanisms/inspector_groups.hpp"
#include "mechanisms/joint_units.hpp"
#include "platform/gfx/draw2d.hpp"
#include "shell/core/program_settings.hpp"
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

namespace {

// Box2D lets two shapes meet when each one's category is in the other's mask. 0x08 & 0xFF21 is 0,
// so a portal does not overlap shapes of this same category, other portals included.
constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
constexpr int POSITION_ROW = 7999990;
constexpr int SIZE_ROW = 7999992;
constexpr float MINIMUM_SIDE_PX = 16.0f;

std::string title(const char* key) {
    return localisedText(key);
}

// The list is built on first use. It holds plain pointers that do not keep a portal alive, so a
// portal has to leave it before it is destroyed.
std::vector<TPortal*>& portals() {
    static std::vector<TPortal*> list;
    return list;
}

} // namespace

TPortal::TPortal()
    : portalEmitter(this, "Aura", "Strip", "PortalEmitter", title("portalEmitter"), title("portalParticle")),
      dustEmitter(this, "Aura", "Faeries", "DustEmitter", title("dustEmitter"), title("dustParticle")),
      luminescent(this, 0, 0, 1, "luminescent", title("luminescent")),
      size(this, b2Vec2(64.0f, 96.0f), b2Vec2(0.0f, 0.0f)),
      saveAudio(this, "Portal", 0.9f, SOUND_EFFECT, 1.0f, 1.0f, "saveAudio", title("saveAudio")) {
    opacity.Init(0.0f, 0.0f, 0.0f);
    // 48 is half the default height of 96. Init passes this offset to the emitters as their spawn
    // point; resizing the portal does not change it.
    shift.Init(b2Vec2(0.0f, 48.0f));
    fixedRotation.Init(1, 0, 0);
}

TPortal::~TPortal() {
    // Covers portals destroyed without Remove; after Remove the erase finds nothing and does no
    // harm.
    std::erase(portals(), this);
}

std::shared_ptr<TPortal> TPortal::Create(xmlNode* element, const b2Vec2* position, const b2Vec2* sizePx) {
    auto made = createEntity<TPortal>(element, [position, sizePx](TPortal& portal) {
        if (position) portal.Pos.Set(*position);
        // A size counts only together with a position.
        if (position && sizePx) portal.size.Set(*sizePx);
    });
    // Registration happens here and not in the constructor, so a portal made without Create is
    // missing from portalList.
    if (made) portals().push_back(made.get());
    return made;
}

const std::vector<TPortal*>& TPortal::portalList() {
    return portals();
}

void TPortal::Remove() {
    removeFromLevel();
    // Someone may still hold the removed portal by shared pointer, so the list cannot wait for the
    // destructor.
    std::erase(portals(), this);
    RemoveSuper();
    // The wrappers end their running emitters as they are cleared.
    for (TOI* own :
         std::initializer_list<TOI*>{&portalEmitter, &dustEmitter, &luminescent, &size, &saveAudio})
        own->Remove();
    shape = nullptr;
}

int TPortal::Init() {
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    nodeName = "Portal";
    OType = OTYPE_PORTAL;
    oldScaling = scaling.Get();
    unRotable = 1;
    oldSize = size.Get();
    b2Vec2 half(size.Get().x * 0.5f, size.Get().y * 0.5f);
    dangerLevel.Set(NO_DANGER);
    // Must follow the reset of shapeDef.fixture above and precede createBoxShape. A sensor reports
    // contacts without pushing bodies back.
    shapeDef.fixture.isSensor = true;
    // Always upright, whatever the angle property says.
    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), 0.0f, half, fixedRotation.Get(),
                   density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                   linearDamping.Get(), OBJECT_CATEGORY, 0, MASK_BITS);
    // Keeps `center` usable for drawing and culling even when no body was made.
    center = body ? body->GetPosition() : pixelsToMetres(Pos.Get());
    initSpacialCoordinates();
    for (T_Emitter* effect : {&portalEmitter, &dustEmitter}) {
        TEmitter* running = effect->emitter.get();
        if (!running) continue;
        // A weak reference, so the emitter does not keep its portal alive. It is empty unless a
        // shared pointer already owns the portal, so Init must not be called from the constructor.
        running->emitterSettings.parentObject = weak_from_this();
        running->particleSettings.XSpawn = shift.Get().x;
        running->particleSettings.YSpawn = shift.Get().y;
    }
    return 1;
}

void TPortal::Update() {
    if (!body || body->GetType() == b2_staticBody) return;
    center = body->GetPosition();
    const TLayer* layer = entityContext().mainLayer;
    if (body->IsAwake() && layer) {
        const float mass = body->GetMass();
        // Force is gravity times mass, so the acceleration does not depend on mass: 2 kg at 10
        // m/s² needs 20 N. The last argument leaves a sleeping body asleep.
        body->ApplyForce(b2Vec2(layer->GravityX * mass, layer->GravityY * mass), center, false);
    }
}

int TPortal::ProcessContactPoint(const ContactPoint& point) {
    // Reacts when a contact begins, not while it lasts, and ignores the other body's sensor
    // shapes.
    if (!point.shape2 || point.shape2->IsSensor() || point.State != e_contactAdded) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    if (!other || !isPlayerKind(other->OType)) return 0;
    // The player's body definition is where its body is made again when it respawns.
    b2Vec2& respawn = other->bodyDef.position;
    // The exact comparison works because the stored value is a copy of `center`. Entering the same
    // unmoved portal again is silent; going from A to B and back to A sounds at each change.
    if (respawn.x == center.x && respawn.y == center.y) return 0;
    respawn = center;
    saveAudio.PlayAudio(0);
    return 0;
}

void TPortal::moveObject(b2Vec2 positionMetres) {
    // Level pixels grow downwards while world metres grow upwards, hence the minus sign on y.
    Pos.Set(b2Vec2(positionMetres.x * pixelsPerMetreX, -positionMetres.y * pixelsPerMetreY));
    if (body) body->SetTransform(positionMetres, degreesToRadians(angle.Get()));
    center = positionMetres;
    // Has to come after Pos is set, since the size is fitted around the new position.
    size.fitInBoundaries(Pos.Get(), MINIMUM_SIDE_PX);
}

void TPortal::Resize(b2Vec2 deltaMetres) {
    // The delta counts from the size at the last Init, so repeated calls during a drag do not add
    // up. From (64, 96) a delta of (2, 1) gives (72, 100).
    size.Set(oldSize + 4.0f * deltaMetres);
    size.fitInBoundaries(Pos.Get(), MINIMUM_SIDE_PX);
}

void TPortal::cullingBatch() {
    if (!(opacity.Get() > 0.0f || entityContext().levelEditorActive)) return;
    if (TCS::frustrumCullingPolygon(center, shape, 0)) addToDrawList(DrawPass::After);
}

void TPortal::drawAfter() {
    const EntityContext& context = entityContext();
    platform::setTransform(0.0f, context.zoomScaleX, context.zoomScaleY);
    const float w = size.Get().x;
    const float h = size.Get().y;
    const float x = center.x * worldScaleX;
    const float y = center.y * worldScaleY;
    TColor::applyRGB(255, 120, 80);
    setOpacity(opacity.Get(), luminescent.Get() != 0 ? 4 : 3, 0);
    // The handle (w / 2, h / 2) puts the middle of the rectangle on the portal's centre.
    drawCornerRect(0.0f, 0.0f, w, h, 1, x, y, w / 2.0f, h / 2.0f);
    TColor::applyRGB(255, 200, 120);
    // The extra 0.25 keeps this pass visible in the editor when the opacity is 0 and the first
    // pass cannot be seen.
    setOpacity(opacity.Get() + 0.25f, 4, 0);
    drawCornerRect(0.0f, 0.0f, w, h, 0, x, y, w / 2.0f, h / 2.0f);
}

// The angle is not offered, since Init builds the box upright regardless of it.
void TPortal::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    size.Add(4, SIZE_ROW);
    portalEmitter.Add(8, 0);
    dustEmitter.Add(8, 0);
    opacity.Add(3, 0);
    luminescent.Add(3, 0);
    addMaterialRows(*this);
    shift.Add(7, 1, 0);
    saveAudio.Add(5, 0);
}
