/*
 * Runs a platform that switches between two states, standing and falling, where the state is
 * simply the type of its current Box2D body. Contacts only raise a flag; Update then turns that
 * flag and the clock into a countdown, a fall and a return. Each switch goes through changeBody,
 * which replaces the body, so body and shape pointers taken before a switch must not be kept. The
 * countdown and the fall share one clock field, backupElapsedTime, which holds the last countdown
 * step while standing and the start of the fall afterwards. Drawing also takes part in the logic,
 * because it clears the touch flag when continuousContact is 1.
 */
#include "mechanisms/falling_platform.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/emitter.hpp"
#include "mechanisms/body_gravity.hpp"
#include "mechanisms/inspector_groups.hpp"
#include "platform/clock.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>

namespace {

constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
constexpr int POSITION_ROW = 7999990;
constexpr int SCALING_ROW = 7999993;
constexpr int ANGLE_ROW = 7999994;

std::string prefixed(const char* prefix, const char* key) {
    return prefix + localisedText(key);
}

} // namespace

// The upper limit of densityWhileFalling is read from density, which is inherited and therefore
// already constructed when these initialisers run.
TFallingPlatform::TFallingPlatform()
    : platformSkin(this, "Rock 1", "platformSkin", localisedText("platform")),
      dotCountSkin(this, "Dot Count", "dotCountSkin", localisedText("dotCount")),
      forefront(this, 0, 0, 1, "forefront", localisedText("forefront")),
      densityWhileFalling(this, 1.5f, 0.0f, density.maxValor, "densityWhileFalling",
                          localisedText("densityWhileFalling")),
      timeBeforeFalling(this, 1000, 0, 3600000, "timeBeforeFalling", localisedText("timeBeforeFalling")),
      timeBeforeReappearance(this, 5000, 0, 3600000, "timeBeforeReappearance",
                             localisedText("timeBeforeReappearance")),
      continuousContact(this, 0, 0, 1, "continuousContact", localisedText("continuousContact")),
      lifeEmitterName(this, "Dawn", "lifeEmitterName", prefixed("[E] ", "lifeEmitter")),
      lifeParticleName(this, "Rock Orange", "lifeParticleName", prefixed("[P] ", "lifeParticle")),
      deathEmitterName(this, "Dawn", "deathEmitterName", prefixed("[E] ", "deathEmitter")),
      deathParticleName(this, "Rock Blue", "deathParticleName", prefixed("[P] ", "deathParticle")),
      hitAudio(this, "Rock Falling", 0.5f, SOUND_EFFECT, 0.75f, 1.5f, "hitaudio", localisedText("hitAudio")),
      collapsingAudio(this, "Rock Collapse", 0.5f, SOUND_EFFECT, 0.75f, 1.5f, "collapsingAudio",
                      localisedText("collapsingAudio")) {
    fixedRotation.Init(0, 0, 0);
    scaling.Init(0.999f, 0.0f, 0.0f);
    animationSpeed.Init(500, 0, 0);
    // A density of 0 gives the static body that isStanding looks for; the density used for the
    // fall is kept apart in densityWhileFalling.
    density.Init(0.0f, 0.0f, 0.0f);
    friction.Init(0.5f, 0.0f, 0.0f);
    restitution.Init(0.0f, 0.0f, 0.0f);
    linearDamping.Init(0.0f, 0.0f, 0.0f);
    angularDamping.Init(0.0f, 0.0f, 0.0f);
    shootFactor.Init(1.0f, 0.0f, 0.0f);
    splashFactor.Init(0.85f, 0.0f, 0.0f);
    buoyancyForce.Init(100.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(2, 0, 0);
    YBuoyancyAtom.Init(2, 0, 0);
}

std::shared_ptr<TFallingPlatform> TFallingPlatform::Create(xmlNode* element, const b2Vec2* position) {
    return createEntity<TFallingPlatform>(element, [position](TFallingPlatform& platform) {
        if (position) platform.Pos.Set(*position);
    });
}

void TFallingPlatform::Remove() {
    removeFromLevel();
    RemoveSuper();
    for (TOI* own : std::initializer_list<TOI*>{
             &platformSkin, &dotCountSkin, &forefront, &densityWhileFalling, &timeBeforeFalling,
             &timeBeforeReappearance, &continuousContact, &lifeEmitterName, &lifeParticleName,
             &deathEmitterName, &deathParticleName, &hitAudio, &collapsingAudio})
        own->Remove();
    // The fixture belongs to the body, so the pointer is dropped here and cannot be used once the
    // body is gone.
    shape = nullptr;
    backupElapsedTime = 0;
    fallingTime = 0;
    isTouching = 0;
}

// Gives the half size of the box in pixels, with shift taken off the picture size before scaling.
// For a picture 100 wide, a shift of 10 and a scaling of 0.5, the half width is (100 - 10) * 0.5 /
// 2 = 22.5. A missing picture counts as 0 by 0.
b2Vec2 TFallingPlatform::halfExtents() {
    const std::shared_ptr<TSkin> picture = platformSkin.Get();
    const float frameWidth = picture ? static_cast<float>(picture->width) : 0.0f;
    const float frameHeight = picture ? static_cast<float>(picture->Height) : 0.0f;
    return b2Vec2((frameWidth - shift.Get().x) * scaling.Get() / 2.0f,
                  (frameHeight - shift.Get().y) * scaling.Get() / 2.0f);
}

int TFallingPlatform::Init() {
    handBodyToDestruction();
    // The body definition is started afresh only here; changeBody reuses it for later rebuilds.
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    nodeName = "FallingPlatform";
    OType = OTYPE_FALLING_PLATFORM;
    oldScaling = scaling.Get();

    platformSkin.setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);
    b2Vec2 half = halfExtents();
    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), half, fixedRotation.Get(),
                   density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                   linearDamping.Get(), OBJECT_CATEGORY, 0, 0xFFFF);
    initSpacialCoordinates();
    isTouching = 0;
    backupElapsedTime = 0;
    // Without a positive falling density the time left stays 0, so draw shows no dot count and
    // Update runs no countdown.
    fallingTime = densityWhileFalling.Get() > 0.0f ? timeBeforeFalling.Get() : 0;
    return 1;
}

// False also when there is no body, so a false result alone does not mean falling; callers test
// body as well.
bool TFallingPlatform::isStanding() const {
    return body && body->GetType() == b2_staticBody;
}

void TFallingPlatform::changeBody(float bodyDensity) {
    // Outside the step the old body stops colliding at once, so the new one meets no ghost.
    PhysicsWorld* world = PhysicsWorld::main();
    // Box2D forbids SetEnabled while the world is locked in a step, hence the lock test. The world
    // comparison limits this to a body that lives in the main world.
    if (body && world && body->GetWorld() == &world->world() && !world->world().IsLocked())
        body->SetEnabled(false);
    handBodyToDestruction();
    shapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    b2Vec2 half = halfExtents();
    // The kept body definition holds the starting place; the body starts there at rest.
    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), half, fixedRotation.Get(),
                   bodyDensity, friction.Get(), restitution.Get(), angularDamping.Get(), linearDamping.Get(),
                   OBJECT_CATEGORY, 0, 0xFFFF);
    initSpacialCoordinates();
}

void TFallingPlatform::collapsePlatform() {
    if (!isStanding()) return;
    // A density of 0 or less would rebuild the same static body: nothing changes, nothing is
    // rebuilt (a trigger held on it would otherwise rebuild it every step).
    if (densityWhileFalling.Get() > 0.0f) changeBody(densityWhileFalling.Get());
    fallingTime = 0;
    // From here the clock field marks the start of the fall, which Update measures
    // timeBeforeReappearance against.
    backupElapsedTime = platform::millisecs();
    isTouching = 0;
}

// With a parent the emitter is left as setupEmitter made it; without one its start ranges are
// moved to the platform's centre.
void TFallingPlatform::startBurst(EmitterHandle& handle, TB2Object* parent, const std::string& emitterName,
                                  const std::string& particleName) {
    TEmitter::setupEmitter(parent, handle, emitterName, particleName);
    TEmitter* burst = handle.get();
    if (parent || !burst) return;
    // Without a parent the burst is placed where the platform lies now.
    const float x = center.x * pixelsPerMetreX;
    // Box2D's y axis points up and the level's pixels run down, hence the sign change. Start and
    // end move by the same amount, so the spread is kept: a range of -10 to 10 around a centre at
    // 300 becomes 290 to 310.
    const float y = -center.y * pixelsPerMetreY;
    burst->emitterSettings.X.startValue += x;
    burst->emitterSettings.X.endValue += x;
    burst->emitterSettings.Y.startValue += y;
    burst->emitterSettings.Y.endValue += y;
}

void TFallingPlatform::restorePlatform() {
    if (!body || isStanding()) return;
    // The centre must be read before changeBody puts the platform back at its start, or the
    // vanishing burst would appear there instead of where it fell.
    center = body->GetPosition();
    if (opacity.Get() != 0.0f)
        startBurst(deathEmitter, nullptr, deathEmitterName.Get(), deathParticleName.Get());
    collapsingAudio.PlayAudio(0);
    changeBody(0.0f);
    if (opacity.Get() != 0.0f) startBurst(lifeEmitter, this, lifeEmitterName.Get(), lifeParticleName.Get());
    fallingTime = timeBeforeFalling.Get();
    // Zero tells Update that no countdown step has been timed yet, so the time spent falling is
    // not taken off the new countdown.
    backupElapsedTime = 0;
    isTouching = 0;
}

int TFallingPlatform::ProcessContactPoint(const ContactPoint& point) {
    if (!point.shape2 || !body) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    if (!other) return 0;
    // Sensors do not count as a touch, except those of a golf ball.
    if (point.shape2->IsSensor() && other->OType != OTYPE_GOLF_BALL) return 0;
    if (isStanding()) {
        // Box2D stops updating the contacts of a sleeping body resting on a static one, so the
        // toucher is kept awake. With continuousContact 1 the flag has to be raised again after
        // each draw.
        if (b2Body* touching = other->GetBody()) touching->SetAwake(true);
        body->SetAwake(true);
        // With continuousContact 0 the flag stays up until the platform falls or is restored, so
        // one brief touch lets the countdown run to its end.
        isTouching = 1;
    } else if (point.State == e_contactAdded && point.velocity.Length() > MINIMUM_HIT_VELOCITY) {
        hitAudio.PlayAudio(0);
    }
    return 0;
}

void TFallingPlatform::Update() {
    if (!body) return;
    const int now = platform::millisecs();
    if (isStanding()) {
        if (densityWhileFalling.Get() > 0.0f) {
            // The first step only records the clock. After that, steps at 5000 and 5016 ms take 16
            // off, so 1000 becomes 984. A timeBeforeFalling of 0 collapses at the first timed step
            // with a touch.
            if (isTouching == 1 && backupElapsedTime > 0) {
                fallingTime -= now - backupElapsedTime;
                if (fallingTime < 1) collapsePlatform();
            }
            // The clock moves on even when nothing touches, so untouched time is never charged to
            // the countdown. The state is tested again because collapsePlatform may just have
            // stored the start of the fall here.
            if (isStanding()) backupElapsedTime = now;
        }
        return;
    }
    storeSpacialCoordinates();
    applyLevelGravity(*this);
    // The comparison is strict: with 5000 ms and a fall begun at 10000, the platform returns at
    // the first update later than 15000.
    if (densityWhileFalling.Get() > 0.0f && timeBeforeReappearance.Get() > 0 &&
        now - backupElapsedTime > timeBeforeReappearance.Get())
        restorePlatform();
}

// A fall with a non-zero densityWhileFalling is not interrupted by a second trigger; it ends
// through the timer in Update or through unTrigger.
int TFallingPlatform::trigger() {
    if (!body) return 0;
    if (isStanding())
        collapsePlatform();
    else if (densityWhileFalling.Get() == 0.0f)
        restorePlatform();
    return 0;
}

int TFallingPlatform::unTrigger() {
    // Does nothing while the platform stands, so it can be called repeatedly.
    restorePlatform();
    return 0;
}

int TFallingPlatform::returnDotCountFrame() {
    const std::shared_ptr<TSkin> picture = dotCountSkin.Get();
    const int frames = picture && picture->image ? picture->image->frameCount() : 0;
    if (frames <= 0 || timeBeforeFalling.Get() <= 0) return 0;
    const double ratio = static_cast<double>(fallingTime) / static_cast<double>(timeBeforeFalling.Get());
    const double frame = std::floor(static_cast<double>(frames) * ratio);
    // With 10 frames and 250 of 1000 ms left the frame is floor(2.5) = 2. A full countdown gives
    // 10, one past the last frame, and is clamped to 9.
    return static_cast<int>(std::clamp(frame, 0.0, static_cast<double>(frames - 1)));
}

void TFallingPlatform::cullingBatch() {
    // A fully transparent platform is skipped in play but still listed in the level editor, where
    // it has to remain reachable.
    if (!(opacity.Get() > 0.0f || entityContext().levelEditorActive)) return;
    if (TCS::frustrumCullingPolygon(center, shape, 0))
        addToDrawList(forefront.Get() == 1 ? DrawPass::After : DrawPass::Normal);
}

void TFallingPlatform::draw() {
    float angleDeg = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    interpolateSpacialCoordinates(angleDeg, x, y);
    setOpacity(opacity.Get(), 3, 1);
    const EntityContext& context = entityContext();
    platform::setTransform(angleDeg, context.zoomScaleX * scaling.Get(), context.zoomScaleY * scaling.Get());
    const std::shared_ptr<TSkin> picture = platformSkin.Get();
    if (picture && picture->image) platform::drawImage(*picture->image, x, y, platformSkin.getCurrentFrame());
    const std::shared_ptr<TSkin> dots = dotCountSkin.Get();
    // collapsePlatform sets the time left to 0, which hides the dot count during the fall.
    if (fallingTime > 0 && dots && dots->image)
        platform::drawImage(*dots->image, x, y, returnDotCountFrame());
    // A touch thus lasts until the next drawing, and new contacts must raise the flag again for
    // the countdown to go on.
    if (continuousContact.Get() == 1) isTouching = 0;
}

void TFallingPlatform::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    angle.Add(4, ANGLE_ROW);
    scaling.Add(4, SCALING_ROW);
    // Properties of different types share one loop through their common base TOI.
    for (const TOI* own : std::initializer_list<const TOI*>{&densityWhileFalling, &timeBeforeFalling,
                                                            &timeBeforeReappearance, &continuousContact})
        own->Add(8, 0);
    for (const TOI* own : std::initializer_list<const TOI*>{
             &opacity, &animationSpeed, &platformSkin, &dotCountSkin, &forefront, &lifeEmitterName,
             &lifeParticleName, &deathEmitterName, &deathParticleName})
        own->Add(3, 0);
    addMaterialRows(*this);
    addWaterRows(*this);
    hitAudio.Add(5, 0);
    collapsingAudio.Add(5, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
    fixedRotation.Add(7, 0);
    shift.Add(7, 1, 0);
}
