/*
 * Runs the life cycle that all creatures share, from building the body to death, respawn and
 * removal. initCreature builds the body and stores its definitions; disable drops the body but
 * keeps those definitions, and enable rebuilds from them. Reset is the way into death: it starts a
 * tween that calls deathAnimation and lifeAnimation by name. In each step beginUpdate refreshes
 * `center` and holds back dead creatures, and the post-global state then runs the drowning timer
 * before it clears the contact state.
 */
#include "creatures/enemy_type.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/level_parameters.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/reflect/type_builder.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/layer.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <mutex>

float creatureNow() {
    return static_cast<float>(platform::millisecs());
}

TEnemyType::TEnemyType()
    : forceEnable(this, 0, 0, 1, "forceEnable", localisedText("forceEnable")),
      airDamping(this, 0.98f, 0.0f, 10.0f, "airDamping", localisedText("airDamping")) {}

// A tween that outlived its target would call methods on a destroyed object. This also covers
// creatures destroyed without removeCreature.
TEnemyType::~TEnemyType() {
    TTween::removeTarget(this);
}

bool TEnemyType::isCreature(const TB2Object* entity) {
    return entity && dynamic_cast<const TEnemyType*>(entity) != nullptr;
}

// A method missing here cannot be called by name. The names must match the strings that Reset
// gives its tween, so a rename has to be made in both places.
void TEnemyType::registerType() {
    static std::once_flag once;
    std::call_once(once, [] {
        TB2Object::registerType();
        platform::registerType<TEnemyType>("TEnemyType")
            .base<TB2Object>()
            .field("death", &TEnemyType::death)
            .method("disable", &TEnemyType::disable)
            .method("enable", &TEnemyType::enable)
            .method("lifeAnimation", &TEnemyType::lifeAnimation)
            .method("deathAnimation", &TEnemyType::deathAnimation);
    });
}

// Runs Init again on properties the base constructors have already set up. Name, life, angle,
// opacity and scaling start the same for every creature; the rest comes from `values`.
void TEnemyType::redefaultBase(const CreatureBaseDefaults& values) {
    name.Init("");
    life.Init(100, 0, 0);
    angle.Init(0.0f, 0.0f, 0.0f);
    opacity.Init(1.0f, 0.0f, 0.0f);
    scaling.Init(1.0f, 0.0f, 0.0f);
    animationSpeed.Init(values.animationSpeed, 0, 0);
    density.Init(values.density, 0.0f, 0.0f);
    friction.Init(values.friction, 0.0f, 0.0f);
    restitution.Init(values.restitution, 0.0f, 0.0f);
    linearDamping.Init(values.linearDamping, 0.0f, 0.0f);
    angularDamping.Init(values.angularDamping, 0.0f, 0.0f);
    shootFactor.Init(values.shootFactor, 0.0f, 0.0f);
    splashFactor.Init(values.splashFactor, 0.0f, 0.0f);
    buoyancyForce.Init(values.buoyancyForce, 0.0f, 0.0f);
    XBuoyancyAtom.Init(values.xBuoyancyAtom, 0, 0);
    YBuoyancyAtom.Init(values.yBuoyancyAtom, 0, 0);
    fixedRotation.Init(values.fixedRotation, 0, 0);
    shift.Init(values.shift);
}

void TEnemyType::inspectCreature(std::initializer_list<const TOI*> behaviour,
                                 std::initializer_list<const TOI*> looks,
                                 std::initializer_list<const TOI*> sounds) {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, 7999990);
    scaling.Add(4, 7999993);
    for (const TOI* p : behaviour)
        p->Add(8, 0);
    opacity.Add(3, 0);
    animationSpeed.Add(3, 0);
    for (const TOI* p : looks)
        p->Add(3, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&density, &friction, &restitution, &linearDamping,
                                                          &angularDamping})
        p->Add(2, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&shootFactor, &splashFactor, &buoyancyForce})
        p->Add(6, 0);
    for (const TOI* p : sounds)
        p->Add(5, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
    fixedRotation.Add(7, 0);
    shift.Add(7, 1, 0);
}

// With forceEnable at 1, initCreature keeps the body even when the creatures option is off, and
// outside the editor it plays the life animation.
void TEnemyType::placeAt(const b2Vec2& positionPx) {
    Pos.Set(positionPx);
    forceEnable.Init(1, 1, 0);
}

// Half of the frame less the shift, times scaling: a 40 by 20 frame with shift (10, 0) and scaling
// 1.5 gives 22.5 by 15. Without a skin the frame counts as 0 by 0, so with a shift of zero or more
// both sides end at the minimum.
b2Vec2 TEnemyType::bodyHalfSizePx() {
    const std::shared_ptr<TSkin> skin = parts.skin ? parts.skin->Get() : nullptr;
    const float frameW = skin ? static_cast<float>(skin->width) : 0.0f;
    const float frameH = skin ? static_cast<float>(skin->Height) : 0.0f;
    const float s = scaling.Get();
    b2Vec2 half((frameW - shift.Get().x) * s / 2.0f, (frameH - shift.Get().y) * s / 2.0f);
    // NaN fails the comparison too.
    if (!(half.x >= MINIMUM_HALF_SIZE_PX)) half.x = MINIMUM_HALF_SIZE_PX;
    if (!(half.y >= MINIMUM_HALF_SIZE_PX)) half.y = MINIMUM_HALF_SIZE_PX;
    return half;
}

int TEnemyType::initCreature(const char* elementName, int kind, int machineNumber) {
    // Init can run again on a living creature, so the old body goes first. The fixture pointers
    // are cleared with it because they would point into a destroyed body.
    releaseBody();
    shape = nullptr;
    forgetSensors();
    releaseExtraBodies();
    nodeName = elementName;
    OType = kind;
    oldScaling = scaling.Get();
    if (parts.skin) parts.skin->setAnimationTween(animationSpeed.Get(), 0, -1, TWEEN_LOOP, 0, 0, 1, 0);
    dangerList.clear();
    drownTime = 0.0f;

    b2Vec2 half = bodyHalfSizePx();
    // Fills bodyDef and shapeDef as well as the body; enable later rebuilds the creature from
    // these two.
    createBoxShape(this, body, bodyDef, shape, shapeDef, startPositionPx(), 0.0f, half, fixedRotation.Get(),
                   density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                   linearDamping.Get(), 0x10, 0, 0xFFFF);
    if (body) {
        center = body->GetPosition();
        buildSensors(half.x, half.y);
        if (density.Get() != 0.0f) body->ResetMassData();
    }
    buildExtraBodies();
    initSpacialCoordinates();

    // Three outcomes: a forced creature outside the editor is reborn with effect and sound, one
    // that is on otherwise just keeps the body built above, and one that is off loses it again.
    const bool on = menuLevelParameters().creatures != 0 || forceEnable.Get() == 1;
    if (on) {
        if (!entityContext().levelEditorActive && forceEnable.Get() == 1) lifeAnimation();
    } else {
        disable();
    }

    // Made even for a disabled creature, so that a later enable finds its states. The
    // lifeAnimation call above has already run by now, with the previous machine or none, so
    // onLife must not count on the new one.
    FSM = std::make_shared<TB2FSMMachine>();
    FSM->Create(this, machineNumber);
    buildMachine(*FSM);
    if (parts.dangerSens)
        for (TRayCasting* ray : parts.rays)
            ray->setDangerSens(static_cast<float>(parts.dangerSens->Get()));
    return 1;
}

// `death` and the stored definitions stay as they are. Extra bodies are released even when the
// main body is already gone.
void TEnemyType::disable() {
    if (body) {
        releaseBody();
        shape = nullptr;
        forgetSensors();
    }
    releaseExtraBodies();
    if (parts.skin && parts.skin->animationTween) parts.skin->animationTween->Stop();
}

void TEnemyType::enable() {
    // Prevents a second body. It also means that enable does not revive a dead creature that still
    // has its body, which is why lifeAnimation calls disable first.
    if (body) return;
    death = 0;
    PhysicsWorld* world = PhysicsWorld::main();
    if (!world) return;
    body = world->world().CreateBody(&bodyDef);
    shape = shapeDef.createFixture(body);
    recreateSensors();
    recreateExtraBodies();
    // Follows the sensors and extra bodies, because the mass is computed from the fixtures
    // attached at that moment.
    if (density.Get() != 0.0f) body->ResetMassData();
    center = body->GetPosition();
    if (parts.skin && parts.skin->animationTween) parts.skin->animationTween->Play();
    clearOnEnable();
}

// Going through disable and enable swaps the drifting body for a new one at the stored starting
// point. onLife comes after that, so it can work on the new body.
void TEnemyType::lifeAnimation() {
    death = 0;
    disable();
    enable();
    if (parts.lifeEmitterName && parts.lifeParticleName)
        TEmitter::setupEmitter(this, m_effect, parts.lifeEmitterName->Get(), parts.lifeParticleName->Get());
    onLife();
    if (parts.lifeAudio) parts.lifeAudio->PlayAudio(0);
}

// Prefers the frame count of the loaded image to the skin's own number. Five frames give 4; no
// skin or no frames gives 0.
int TEnemyType::deathFrame() {
    const std::shared_ptr<TSkin> skin = parts.skin ? parts.skin->Get() : nullptr;
    if (!skin) return 0;
    const int frames = skin->image ? skin->image->frameCount() : skin->frames;
    return std::max(0, frames - 1);
}

void TEnemyType::deathAnimation() {
    death = 1;
    if (parts.skin) {
        // Stopped before the frame is set, or the running animation would overwrite the death
        // picture.
        if (parts.skin->animationTween) parts.skin->animationTween->Stop();
        // The last frame of the skin is the death picture.
        parts.skin->currentFrame = deathFrame();
    }
    if (parts.deathEmitterName && parts.deathParticleName)
        TEmitter::setupEmitter(this, m_effect, parts.deathEmitterName->Get(), parts.deathParticleName->Get());
    if (parts.deathAudio) parts.deathAudio->PlayAudio(0);
}

// In the editor nothing dies; a missing body is only restored. Elsewhere a dead creature ignores
// further calls, so lasting contact with a deadly element does not restart the respawn. A creature
// without a body comes alive at once, and a respawn time of -1 means it stays dead.
void TEnemyType::Reset() {
    if (entityContext().levelEditorActive) {
        if (!body) enable();
        return;
    }
    if (death == 1) return;
    if (!body) {
        lifeAnimation();
        return;
    }
    const int respawn = parts.respawnTime ? parts.respawnTime->Get() : 0;
    if (respawn == -1) {
        deathAnimation();
        return;
    }
    // The tween looks its methods up by name, so they must be registered before it is created.
    registerType();
    // The first name runs at the start and the last at the end: a respawn time of 2000 leaves the
    // creature dead for two seconds.
    TTween::Create(platform::ObjectRef(this), {}, 0.0f, 0.0f, respawn, TWEEN_PROGRESSIVE, 0, 0, 1, 0.0,
                   {"deathAnimation", "", "lifeAnimation"});
}

const b2Filter* TEnemyType::GetFilterData() {
    return shape ? &shape->GetFilterData() : nullptr;
}

void TEnemyType::SetFilterData(const b2Filter& filter) {
    if (shape) shape->SetFilterData(filter);
}

// Works only on dead creatures. With a factor of 0.98 a speed of 10 becomes 9.8 and then 9.604; a
// factor of 1 changes nothing and returns early.
void TEnemyType::reduceVelocity() {
    const float k = airDamping.Get();
    if (!body || k == 1.0f || death != 1) return;
    const b2Vec2 v = body->GetLinearVelocity();
    body->SetLinearVelocity(b2Vec2(v.x * k, v.y * k));
    body->SetAngularVelocity(body->GetAngularVelocity() * k);
}

// On false the caller must skip its senses and machine for this step. `center` is refreshed for
// the dead too, so culling follows the drifting body.
bool TEnemyType::beginUpdate() {
    if (!body) return false;
    center = body->GetPosition();
    if (death == 1) {
        reduceVelocity();
        return false;
    }
    return true;
}

void TEnemyType::applyGravity() {
    const TLayer* layer = entityContext().mainLayer;
    if (!body || !layer || menuLevelParameters().noGravity != 0) return;
    // The force grows with the mass, so light and heavy creatures fall with the same acceleration.
    // `center` must be current, which beginUpdate sees to.
    const float m = body->GetMass();
    body->ApplyForce(b2Vec2(layer->GravityX * m, layer->GravityY * m), center, true);
}

void TEnemyType::resetFlags() {
    dangerList.clear();
    isUnderwater = 0.0f;
}

void TEnemyType::postGlobalStep() {
    const float apnea = parts.apneaTime ? parts.apneaTime->Get() : 0.0f;
    if (apnea != 0.0f) {
        const float now = creatureNow();
        // In its own medium the creature pushes the deadline ahead each step. With an apnea time
        // of 6000, a last breath at 10000 sets it to 16000, and the first step under water after
        // that calls Reset. A value of 0 means no deadline yet, so one is set instead of killing
        // the creature at once.
        if (inOwnMedium() || drownTime == 0.0f) {
            drownTime = now + apnea;
        } else if (now > drownTime) {
            drownTime = 0.0f;
            Reset();
        }
    }
    // Must come last: it clears isUnderwater, which the default inOwnMedium has just read.
    resetFlags();
}

// Changes only the bounds of the tween; it neither restarts it nor sets the current frame.
void TEnemyType::frameRange(float first, float last) {
    if (!parts.skin || !parts.skin->animationTween) return;
    parts.skin->animationTween->begin = first;
    parts.skin->animationTween->finish = last;
}

void TEnemyType::cullingBatch() {
    if (!body || !shape) return;
    // Invisible creatures are left out except in the editor, where they must stay selectable.
    // Written as a negation so that NaN counts as invisible.
    if (!(opacity.Get() > 0.0f) && !entityContext().levelEditorActive) return;
    if (TCS::frustrumCullingPolygon(center, shape, 0) != 0) addToDrawList(DrawPass::Normal);
}

void TEnemyType::draw() {
    if (FSM) FSM->DrawMachine(0.0);
}

void TEnemyType::drawCreature() {}

void TEnemyType::drawRays() const {
    const EntityContext& context = entityContext();
    if (!context.debugDrawActive || parts.rays.empty()) return;
    platform::setTransform(0.0f, 1.0f, 1.0f);
    for (const TRayCasting* ray : parts.rays) {
        int red = 255;
        int green = 255;
        int blue = 255;
        TRayCasting::natureColor(ray->nature, red, green, blue);
        platform::setColor(red, green, blue);
        platform::setLineWidth(ray->lineWidth);
        // Scales ray coordinates to the screen and flips y, which points up in physics: at zoom 1
        // the point (2, 3) is drawn at (24, -36).
        const float sx = 12.0f * context.zoomScaleX;
        const float sy = -12.0f * context.zoomScaleY;
        platform::drawLine(ray->segment.p1.x * sx, ray->segment.p1.y * sy, ray->segment.p2.x * sx,
                           ray->segment.p2.y * sy);
    }
    // Width and colour are global drawing state, so they are put back for whatever is drawn next.
    platform::setLineWidth(1.0f);
    platform::setColor(255, 255, 255);
}

void TEnemyType::removeCreature() {
    // Tweens go first, so that none can call lifeAnimation and build a new body during the
    // removal.
    TTween::removeTarget(this);
    TEmitter::RemoveEmitter(m_effect);
    releaseExtraBodies();
    removeFromLevel();
    // The wrappers go too (the skin's frame animation with them).
    invokeObjectMethod(*this, nullptr, "Remove");
    shape = nullptr;
    forgetSensors();
    dangerList.clear();
    if (FSM) {
        FSM->Free();
        FSM.reset();
    }
}

int TCreaturePostGlobal::Init() {
    m_type = STATE_POST_GLOBAL;
    // Null when the owner is not a creature; Update and draw test for that.
    parent = dynamic_cast<TEnemyType*>(m_parent);
    return 0;
}

int TCreaturePostGlobal::Update(double) {
    if (parent) parent->postGlobalStep();
    return 0;
}

int TCreaturePostGlobal::draw(double) {
    if (parent) parent->drawRays();
    return 0;
}
