/*
 * Moves a body that touches one pad to the pad whose name is stored in `destination`. Names are
 * resolved to links ahead of time, and `Create`, `Init` and `Remove` resolve them again for all
 * listed pads, because any of these can change which pad a name leads to. A contact runs from
 * `ProcessContactPoint` to `teleportObject`, which records the traveller on the target pad. That
 * record keeps the target from sending it on at once and is dropped when the traveller has left.
 * The turning of the picture is a tween separate from the physics body.
 */
#include "mechanisms/teleporter.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/tweens/tween.hpp"
#include "mechanisms/inspector_groups.hpp"
#include "mechanisms/joint_units.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/draw/color.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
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

constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
constexpr std::uint16_t TERRAIN_CATEGORY = 0x80;
constexpr int POSITION_ROW = 7999990;
constexpr int SCALING_ROW = 7999993;
constexpr int ANGLE_ROW = 7999994;

// By kind: balls 0x02, objects 0x08, creatures 0x10, players 0x20.
constexpr std::array<std::uint16_t, 7> MASKS{0xFF3B, 0xFF03, 0xFF09, 0xFF21, 0xFF11, 0xFF33, 0xFF1B};

std::string title(const char* key) {
    return localisedText(key);
}

// The pointers own nothing, so a pad has to leave this list before it is gone; both `Remove` and
// the destructor see to that.
std::vector<TTeleporter*>& teleporters() {
    static std::vector<TTeleporter*> list;
    return list;
}

// Mechanisms, terrain and goals never travel, whatever touches what.
bool neverTeleported(int kind) {
    // The mask cannot do this job: special fields and the pads themselves share category 0x08 with
    // ordinary objects, so the entity's kind has to be checked.
    switch (kind) {
    case OTYPE_TREADMILL:
    case OTYPE_WATER:
    case OTYPE_CHAIN:
    case OTYPE_SPECIAL_FIELD:
    case OTYPE_PUSH_BLOCK:
    case OTYPE_FENCE:
    case OTYPE_GOLF_HOLE:
    case OTYPE_SPIKY_GROUND:
    case OTYPE_TELEPORTER:
    case OTYPE_KILL_BLOCK:
    case OTYPE_GROUND_EDGES:
    case OTYPE_DESTRUCTIBLE_PLATFORM:
        return true;
    default:
        return false;
    }
}

} // namespace

TTeleporter::TTeleporter()
    : destination(this, "", "destination", "[O] " + title("destination")),
      teleporterType(this, TELEPORT_EVERYTHING, TELEPORT_EVERYTHING, TELEPORT_OBJECT_GOLFBALL_ENEMY,
                     "teleporterType", "[TE] " + title("teleporterType")),
      teleporterSkin(this, "Teleporter", "teleporterSkin", title("teleporterSkin")),
      color(this, 255, 255, 255, 1.0f, 3, "color"),
      teleportInAudio(this, "TeleportIn", 1.0f, SOUND_EFFECT, 0.75f, 1.5f, "teleportInAudio",
                      title("teleportInAudio")),
      teleportOutAudio(this, "TeleportOut", 1.0f, SOUND_EFFECT, 0.875f, 1.25f, "teleportOutAudio",
                       title("teleportOutAudio")),
      lifeEmitterName(this, "Teleport", "lifeEmitterName", "[E] " + title("lifeEmitter")),
      lifeParticleName(this, "Spark", "lifeParticleName", "[P] " + title("lifeParticle")),
      deathEmitterName(this, "Teleport", "deathEmitterName", "[E] " + title("deathEmitter")),
      deathParticleName(this, "Block", "deathParticleName", "[P] " + title("deathParticle")),
      speed(this, 2000.0f, -10000.0f, 10000.0f, "speed", title("speed")) {
    shift.Init(b2Vec2(0.0f, 0.0f), {}, {}, title("shift"));
    // Zero density makes the pad a sensor by default, see `Init`.
    for (T_Float* zero :
         {&density, &friction, &restitution, &angularDamping, &shootFactor, &splashFactor, &buoyancyForce})
        zero->Init(0.0f, 0.0f, 0.0f);
}

// Covers a pad destroyed without `Remove`. After a `Remove` both steps find nothing left to do.
TTeleporter::~TTeleporter() {
    std::erase(teleporters(), this);
    if (rotationTween) rotationTween->Remove();
}

std::shared_ptr<TTeleporter> TTeleporter::Create(xmlNode* element, const b2Vec2* position) {
    auto made = createEntity<TTeleporter>(element, [position](TTeleporter& pad) {
        if (position) pad.Pos.Set(*position);
    });
    if (!made) return nullptr;
    // The pad must be listed before names are resolved: an older pad may already name this one and
    // can find it only through the list.
    teleporters().push_back(made.get());
    setAllDestination();
    return made;
}

const std::vector<TTeleporter*>& TTeleporter::teleporterList() {
    return teleporters();
}

// The mask picks the travellers, as a pad gets no contact from a body it filters out. Type 1 gives
// 0xFF03, which of the four body bits holds only the ball's 0x02; type 6 gives 0xFF1B, which holds
// all of them but the player's 0x20. Types past the end use the last entry.
std::uint16_t TTeleporter::maskOf(int type) {
    return MASKS[static_cast<std::size_t>(std::clamp(type, 0, static_cast<int>(MASKS.size()) - 1))];
}

// Names need not be unique: the pad created first wins. Returns null when no pad has the name.
TTeleporter* TTeleporter::FindTTeleporterFromName(const std::string& text) {
    for (TTeleporter* pad : teleporters())
        if (pad->name.Get() == text) return pad;
    return nullptr;
}

void TTeleporter::setAllDestination() {
    // Walks a copy, so the loop would survive a change to the list made along the way.
    for (TTeleporter* pad : std::vector<TTeleporter*>(teleporters()))
        pad->setDestination();
}

// The old link is dropped first, so each early return leaves the pad without a destination instead
// of with an outdated one. An empty name or the pad's own name links nothing. Returns 1 when a
// link was made.
int TTeleporter::setDestination() {
    destinationTeleporter.reset();
    const std::string& wanted = destination.Get();
    if (wanted.empty() || wanted == name.Get()) return 0;
    TTeleporter* found = FindTTeleporterFromName(wanted);
    if (!found || found == this) return 0;
    destinationTeleporter = EntityLink(found);
    return 1;
}

void TTeleporter::Remove() {
    removeFromLevel();
    // Must come before the names are resolved again at the end, or other pads would find this one
    // and link to it once more.
    std::erase(teleporters(), this);
    teleportedObjectList.clear();
    if (rotationTween) rotationTween->Remove();
    rotationTween.reset();
    destinationTeleporter.reset();
    TEmitter::RemoveEmitter(m_departure);
    RemoveSuper();
    for (TOI* own : std::initializer_list<TOI*>{
             &destination, &teleporterType, &teleporterSkin, &color, &teleportInAudio, &teleportOutAudio,
             &lifeEmitterName, &lifeParticleName, &deathEmitterName, &deathParticleName, &speed})
        own->Remove();
    shape = nullptr;
    // Those that were sent here look again: another teleporter of that name, or none.
    setAllDestination();
}

int TTeleporter::Init() {
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    // A rebuilt pad has a new fixture, so arrivals recorded for the old one no longer count.
    teleportedObjectList.clear();
    nodeName = "Teleporter";
    OType = OTYPE_TELEPORTER;
    oldScaling = scaling.Get();
    dangerLevel.Set(NO_DANGER);

    std::uint16_t mask = maskOf(teleporterType.Get());
    // Only one turning tween at a time: the one of the previous build goes.
    if (rotationTween) rotationTween->Remove();
    rotationTween.reset();
    // Only the size of `speed` goes into the tween; its sign is applied in `drawBefore`. At 0
    // there is no tween and the picture follows the body.
    if (speed.Get() != 0.0f)
        rotationTween = TTween::Create(platform::ObjectRef(this), {}, 0.0f, 360.0f, std::fabs(speed.Get()), 2,
                                       0, 0, 1, 0.0);
    // With no density the pad is a sensor that bodies pass through. With density it is solid and
    // also collides with terrain: type 1 goes from 0xFF03 to 0xFF83.
    if (density.Get() != 0.0f) {
        shapeDef.fixture.isSensor = false;
        mask |= TERRAIN_CATEGORY;
    } else {
        shapeDef.fixture.isSensor = true;
    }
    const std::shared_ptr<TSkin> picture = teleporterSkin.Get();
    const float frameHeight = picture ? static_cast<float>(picture->Height) : 0.0f;
    // The frame height is the diameter, and `shift.x` trims it before scaling: height 64, shift 8
    // and scaling 1.5 give (64 - 8) x 1.5 / 2 = 42 pixels.
    const float radius = (frameHeight - shift.Get().x) * scaling.Get() / 2.0f;
    createCircleShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), radius,
                      fixedRotation.Get(), density.Get(), friction.Get(), restitution.Get(),
                      angularDamping.Get(), linearDamping.Get(), OBJECT_CATEGORY, 0, mask);
    center = body ? body->GetPosition() : pixelsToMetres(Pos.Get());
    bodyAngle = body ? -radiansToDegrees(body->GetAngle()) : -angle.Get();
    // All pads are resolved, not just this one, since a rebuild may follow a change of this pad's
    // name.
    setAllDestination();
    return 1;
}

void TTeleporter::Update() {
    if (!body || body->GetType() == b2_staticBody) return;
    center = body->GetPosition();
    bodyAngle = -radiansToDegrees(body->GetAngle());
    const TLayer* layer = entityContext().mainLayer;
    // Multiplying by the mass gives each pad the same acceleration. The force is applied only
    // while awake and without waking, so a pad that has come to rest can stay asleep.
    if (body->IsAwake() && layer) {
        const float mass = body->GetMass();
        body->ApplyForce(b2Vec2(layer->GravityX * mass, layer->GravityY * mass), center, false);
    }
}

bool TTeleporter::hasArrived(const TB2Object* object) const {
    return std::any_of(teleportedObjectList.begin(), teleportedObjectList.end(),
                       [object](const EntityLink& arrived) { return arrived.refersTo(object); });
}

// A body is sent on when it begins to touch, unless it has just arrived here. With pads A and B
// naming each other, a body entering A lands on B and is listed there, so its first contact with B
// is ignored. Once it leaves B the entry goes, and entering B again sends it back to A.
int TTeleporter::ProcessContactPoint(const ContactPoint& point) {
    if (!point.shape2 || point.shape2->IsSensor()) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    if (!other) return 0;
    if (point.State == e_contactAdded) {
        if (!hasArrived(other) && !neverTeleported(other->OType) && point.shape1 == shape)
            teleportObject(other);
    } else if (point.State == e_contactRemoved && hasArrived(other)) {
        // Still listed while anything begins or goes on touching the pad in this step.
        PhysicsWorld* world = PhysicsWorld::main();
        if (world && shape) {
            for (const ContactPoint& touching : world->contactBuffer().pointsOf(shape))
                if (touching.State == e_contactAdded || touching.State == e_contactPersisted) return 0;
        }
        // Links whose entity no longer exists are swept out at the same time, so the list does not
        // fill up with dead entries.
        std::erase_if(teleportedObjectList,
                      [other](const EntityLink& arrived) { return !arrived || arrived.refersTo(other); });
    }
    return 0;
}

// Does nothing unless both the traveller and the linked pad have a body. Pads without a
// destination therefore act as plain sensors or solid discs.
int TTeleporter::teleportObject(TB2Object* object) {
    TTeleporter* target = destinationTeleporter.as<TTeleporter>();
    if (!object || !object->GetBody() || !target || !target->GetBody() || object->unSelectable != 0) return 0;
    b2Body& moving = *object->GetBody();
    // A fully transparent pad shows no particles. The departure effect is set up before the move
    // because its offset needs the place the body is leaving.
    if (opacity.Get() != 0.0f) {
        TEmitter::setupEmitter(this, m_departure, deathEmitterName.Get(), deathParticleName.Get());
        if (TEmitter* effect = m_departure.get()) {
            effect->particleSettings.XSpawn = (center.x - moving.GetPosition().x) * pixelsPerMetreX;
            effect->particleSettings.YSpawn = -(center.y - moving.GetPosition().y) * pixelsPerMetreY;
        }
    }
    // SetTransform keeps the body's velocity.
    moving.SetTransform(target->GetBody()->GetPosition(), moving.GetAngle());
    // A sleeping body is not simulated and would hang motionless at the target.
    moving.SetAwake(true);
    object->storeSpacialCoordinates();
    teleportInAudio.PlayAudio(0);
    target->teleportOutAudio.PlayAudio(0);
    // The entry goes on the target's list, not this pad's, and must be there before the target
    // handles its own contact with the body; otherwise two pads naming each other would pass it
    // back and forth.
    target->teleportedObjectList.emplace_back(object);
    // Set up after the move and attached to the traveller, with the target's emitter and particle
    // names, although the opacity tested is that of this pad.
    if (opacity.Get() != 0.0f)
        TEmitter::setupEmitter(object, m_arrival, target->lifeEmitterName.Get(),
                               target->lifeParticleName.Get());
    return 0;
}

void TTeleporter::cullingBatch() {
    const EntityContext& context = entityContext();
    if ((opacity.Get() > 0.0f && color.Get().alpha > 0.0f) || context.levelEditorActive) {
        if (TCS::frustrumCullingCircle(center, shape)) addToDrawList(DrawPass::Before);
    }
    // Queued without a culling test, since the line to the destination may cross the screen while
    // the pad itself is outside it.
    if (context.levelEditorActive) addToDrawList(DrawPass::After);
}

void TTeleporter::drawBefore() {
    const EntityContext& context = entityContext();
    TColor tint = color.Get();
    tint.applyBackup();
    // The tween runs from 0 to 360, and the sign of `speed` sets the direction: at speed -2000 a
    // tween value of 90 is drawn as -90. While the tween exists it replaces the body's angle.
    const float turn = speed.Get() != 0.0f && rotationTween
                           ? std::copysign(1.0f, speed.Get()) * rotationTween->getCurrentValue()
                           : bodyAngle;
    platform::setTransform(turn, scaling.Get() * context.zoomScaleX, scaling.Get() * context.zoomScaleY);
    const std::shared_ptr<TSkin> picture = teleporterSkin.Get();
    if (picture && picture->image)
        platform::drawImage(*picture->image, center.x * worldScaleX, center.y * worldScaleY,
                            teleporterSkin.getCurrentFrame());
}

void TTeleporter::drawAfter() {
    const EntityContext& context = entityContext();
    const TTeleporter* target = destinationTeleporter.as<TTeleporter>();
    // Only the pad selected in the editor shows its connection, which keeps the view readable when
    // there are many.
    if (!context.levelEditorActive || context.selectedEntity != this || !target || !target->GetBody()) return;
    platform::setTransform(0.0f, 1.0f, 1.0f);
    TColor tint = color.Get();
    tint.applyBackup();
    setOpacity(0.35f, 4, 0);
    platform::setLineWidth(16.0f * context.zoomScaleX);
    const b2Vec2 to = target->GetBody()->GetPosition();
    platform::drawLine(center.x * worldScaleX, center.y * worldScaleY, to.x * worldScaleX,
                       to.y * worldScaleY);
    // The width is set back so that later lines are not drawn thick.
    platform::setLineWidth(1.0f);
}

void TTeleporter::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    angle.Add(4, ANGLE_ROW);
    scaling.Add(4, SCALING_ROW);
    teleporterType.Add(8, 0);
    destination.Add(8, 0);
    speed.Add(8, 0);
    // The rows are of different property types, so the casts give the list the single element type
    // it needs.
    for (const TOI* row :
         {static_cast<const TOI*>(&opacity), static_cast<const TOI*>(&animationSpeed),
          static_cast<const TOI*>(&teleporterSkin), static_cast<const TOI*>(&color),
          static_cast<const TOI*>(&lifeEmitterName), static_cast<const TOI*>(&lifeParticleName),
          static_cast<const TOI*>(&deathEmitterName), static_cast<const TOI*>(&deathParticleName)})
        row->Add(3, 0);
    addMaterialRows(*this);
    addWaterRows(*this);
    teleportInAudio.Add(5, 0);
    teleportOutAudio.Add(5, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
    fixedRotation.Add(7, 0);
    shift.Add(7, 0, 0);
}
