/*
 * Runs the ball's whole life: Init builds the body and may schedule a delayed spawn, Reset
 * schedules death and rebirth, and enable and disable create and release the body. The tweens call
 * these steps by name. Contacts record the last player to touch the ball, which selects the team
 * skin and the trail colour. The death flag, the body pointer and the active skin are shared
 * state: a null body means the ball is absent from the physics world, and the active skin's size
 * determines the body's size.
 */
#include "players/golf_ball.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/particles/particle.hpp"
#include "entities/team_table.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "players/player_type.hpp"
#include "shell/level/level_hooks.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/layer.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

bool editorActive() {
    return entityContext().levelEditorActive;
}

} // namespace

TGolfBall::TGolfBall()
    : golfBallSkin(this, "Neutral Golf Ball", "golfBallSkin", localisedText("golfBall")),
      color(this, 255, 255, 255, 1.0f, 3, "color"),
      trayEmitter(this, "Golf Tray", "Golf Tray", "trayEmitter", localisedText("trayEmitter"),
                  localisedText("trayParticle")),
      lifeEmitterName(this, "Ring", "lifeEmitterName", "[E] " + localisedText("lifeEmitter")),
      lifeParticleName(this, "Star", "lifeParticleName", "[P] " + localisedText("lifeParticle")),
      deathEmitterName(this, "Hypno", "deathEmitterName", "[E] " + localisedText("deathEmitter")),
      deathParticleName(this, "Skull", "deathParticleName", "[P] " + localisedText("deathParticle")),
      shockParticleSettings(this, "Shock Ring", "shockParticle", localisedText("shockParticle")),
      spawnDelay(this, 2000, 0, 100000, "spawnDelay", localisedText("spawnDelay")),
      hitAudio(this, "Hit", 0.75f, SOUND_EFFECT, 0.75f, 1.5f, "hitaudio", localisedText("hitAudio")),
      lifeAudio(this, "Life", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "lifeaudio", localisedText("lifeAudio")),
      deathAudio(this, "Death", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "deathaudio", localisedText("death")) {
    // Starting values of the properties. A derived constructor runs after this one and can replace
    // them, as TCubicBall does with the skin.
    name.Init("");
    life.Init(100, 0, 0);
    angle.Init(0.0f, 0.0f, 0.0f);
    fixedRotation.Init(0, 0, 0);
    opacity.Init(1.0f, 0.0f, 0.0f);
    scaling.Init(1.0f, 0.0f, 0.0f);
    animationSpeed.Init(500, 0, 0);
    density.Init(1.0f, 0.0f, 0.0f);
    friction.Init(0.1f, 0.0f, 0.0f);
    restitution.Init(0.5f, 0.0f, 0.0f);
    linearDamping.Init(0.25f, 0.0f, 0.0f);
    angularDamping.Init(0.5f, 0.0f, 0.0f);
    shootFactor.Init(1.085f, 0.0f, 0.0f);
    splashFactor.Init(0.5f, 0.0f, 0.0f);
    buoyancyForce.Init(5.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(6, 0, 0);
    YBuoyancyAtom.Init(6, 0, 0);
}

TGolfBall::~TGolfBall() {
    // Tweens hold the ball as their target and call its methods by name, so they are dropped
    // before it goes.
    TTween::removeTarget(this);
}

std::shared_ptr<TGolfBall> TGolfBall::Create(xmlNode* element, const b2Vec2* position) {
    return createKind<TGolfBall>(element, position);
}

// The order is fixed: index 0 is neutral, and 1 to 4 are the teams red, blue, green and purple.
// claimBy indexes the array by team number and resetGolfBallSettings takes entry 0, so an override
// must keep this order.
std::array<T_Skin*, 5> TGolfBall::kindSkins() {
    return {&neutralGolfBallSkin, &redGolfBallSkin, &blueGolfBallSkin, &greenGolfBallSkin,
            &purpleGolfBallSkin};
}

void TGolfBall::animate(T_Skin& skin) {
    skin.setAnimationTween(animationSpeed.Get(), 0, -1, TWEEN_LOOP, 0, 0, 1, 0);
}

// The pointer is borrowed from trayEmitter and may be null, so callers test it before use.
TEmitter* TGolfBall::trail() {
    return trayEmitter.emitter.get();
}

// Changes the start colours in the emitter's particle settings. hitEffects reads the same values
// to tint the shock ring, so the trail colour also acts as the ball's current colour.
void TGolfBall::setTrailColour(const TColor& colour) {
    if (TEmitter* emitter = trail()) {
        emitter->particleSettings.redColor.startValue = static_cast<float>(colour.red);
        emitter->particleSettings.greenColor.startValue = static_cast<float>(colour.green);
        emitter->particleSettings.blueColor.startValue = static_cast<float>(colour.blue);
    }
}

int TGolfBall::Init() {
    // Init may run on a ball that already has a body; the old one is released and its fixture
    // pointer cleared before a new one is built.
    releaseBody();
    shape = nullptr;
    nodeName = "GolfBall";
    OType = OTYPE_GOLF_BALL;
    oldScaling = scaling.Get();

    if (animatesHighlight()) animate(reflectGolfBallSkin);
    for (T_Skin* skin :
         {&neutralCompassSkin, &redCompassSkin, &blueCompassSkin, &greenCompassSkin, &purpleCompassSkin})
        animate(*skin);
    // This must come before buildBody: it makes the kind's neutral skin active, and the body's
    // radius is computed from the active skin.
    resetGolfBallSettings();
    buildBody();
    settleOnGround();
    initSpacialCoordinates();
    // The emitter gets a weak reference, so following the ball does not keep it alive.
    if (TEmitter* emitter = trail()) emitter->emitterSettings.parentObject = weak_from_this();

    // In the editor, or with forceEnable set, the ball stays present from the start. Otherwise a
    // tween of spawnDelay length names disable and lifeAnimation as its callbacks, for an
    // appearance after the delay.
    if (!editorActive() && forceEnable.Get() == 0)
        TTween::Create(platform::ObjectRef(this), {}, 0.0f, 0.0f, spawnDelay.Get(), TWEEN_PROGRESSIVE, 0, 0,
                       1, 0.0, {"disable", "", "lifeAnimation"});
    return 1;
}

// Must run again whenever fixtures are created, since new ones start with Box2D's default
// threshold; Init and enable both do so.
void TGolfBall::settleOnGround() {
    if (!body) return;
    // A few fixed steps of the level's gravity must not count as an impact: at -96 m/s² a ball
    // resting on the ground gains 1.6 m/s per step, above Box2D's default restitution threshold
    // of 1 m/s, and would bounce on the spot for ever.
    const TLayer* layer = entityContext().mainLayer;
    const float g = layer ? b2Vec2(layer->GravityX, layer->GravityY).Length() : 0.0f;
    // The threshold is two and a half steps' worth of gravity at 60 steps per second, but at least
    // 1. Gravity 96 gives 2.5 * 96 / 60 = 4 m/s; for gravity up to 24, or without a main layer, it
    // stays at 1.
    const float threshold = std::max(1.0f, 2.5f * g / 60.0f);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor()) f->SetRestitutionThreshold(threshold);
}

// Half the skin's width in pixels, after taking off the shift and applying the scaling: width 50,
// shift 2 and scaling 0.5 give 12. A missing skin counts as width 0, so the result can be zero or
// negative.
float TGolfBall::widthRadius() {
    const std::shared_ptr<TSkin> skin = activeGolfBallSkin->Get();
    const float width = skin ? static_cast<float>(skin->width) : 0.0f;
    return (width - shift.Get().x) * scaling.Get() / 2.0f;
}

float TGolfBall::heightRadius() {
    const std::shared_ptr<TSkin> skin = activeGolfBallSkin->Get();
    const float height = skin ? static_cast<float>(skin->Height) : 0.0f;
    return (height - shift.Get().y) * scaling.Get() / 2.0f;
}

// The circle follows the width alone; the skin's height has no influence on the plain ball's body.
float TGolfBall::bodyRadius() {
    return widthRadius();
}

// Besides creating the body, this is given bodyDef and shapeDef, which enable later uses to create
// the body and its fixture anew.
void TGolfBall::buildBody() {
    createCircleShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), bodyRadius(),
                      fixedRotation.Get(), density.Get(), friction.Get(), bodyRestitution(),
                      angularDamping.Get(), linearDamping.Get(), 0x02, 0, 0xFFFF);
}

// Needs an existing body. It is a separate step so that enable can recreate the fixtures without
// going through buildBody, and a kind with another shape overrides it.
void TGolfBall::createShapes() {
    shape = shapeDef.createFixture(body);
}

// Adds a circle centred on the body that detects contacts without pushing. Returns null when there
// is no body to attach it to.
b2Fixture* TGolfBall::addSensorCircle(CircleDef& def, float radiusPx) {
    if (!body) return nullptr;
    // Raw frame, shift and scaling can make any radius; the builders' minimum holds here too.
    const float r = std::isfinite(radiusPx) && radiusPx >= 2.0f ? radiusPx : 2.0f;
    // Twelve pixels make one metre, so a radius of 24 pixels becomes 2 m.
    def.circle.m_radius = r / 12.0f;
    def.circle.m_p.SetZero();
    def.fixture.isSensor = true;
    def.fixture.density = 0.0f; // a sensor adds no mass
    def.fixture.friction = 0.0f;
    def.fixture.restitution = 0.0f;
    def.fixture.filter.categoryBits = 0x02;
    // All category bits pass except 0x04 and 0x40.
    def.fixture.filter.maskBits = 0xFFBB;
    def.fixture.filter.groupIndex = 0;
    // The owner goes into the definition before the fixture is created from it, so that contacts
    // can be traced back to this ball.
    BodyOwner::entity(this).attachTo(def.fixture);
    b2Fixture* fixture = def.createFixture(body);
    if (density.Get() != 0.0f) body->ResetMassData();
    return fixture;
}

// Returns the ball to its unclaimed state: no toucher, its own trail colour, the trail's tween
// stopped and the neutral skin shown. It leaves the body and the death flag alone.
void TGolfBall::resetGolfBallSettings() {
    touchedByPlayer = 0;
    setTrailColour(color.Get());
    if (TEmitter* emitter = trail(); emitter && emitter->emitterTween) emitter->emitterTween->Stop();
    // Bound before the active pointer changes, so that showSkin receives both the old skin and the
    // new one.
    T_Skin& from = *activeGolfBallSkin;
    activeGolfBallSkin = kindSkins()[0];
    showSkin(from, *activeGolfBallSkin);
}

// The plain ball has no transition between skins: it ignores the old one and starts the new one's
// animation.
void TGolfBall::showSkin(T_Skin&, T_Skin& to) {
    animate(to);
}

// Freezes the active skin on one frame by giving its tween equal begin and finish values, so a
// running tween has nowhere to move. A tween is created if the skin has none yet.
void TGolfBall::pinFrame(int frame) {
    T_Skin& skin = *activeGolfBallSkin;
    if (!skin.animationTween) skin.animationTween = TTween::New();
    skin.animationTween->begin = static_cast<float>(frame);
    skin.animationTween->finish = static_cast<float>(frame);
    skin.currentFrame = frame;
}

// Looks the value up by property name, without needing the field's class. The result is -1 for
// null, for another kind of object, and when the property is missing or not an integer.
int TGolfBall::specialFieldType(const TB2Object* other) {
    if (!other || other->OType != OTYPE_SPECIAL_FIELD) return -1;
    const TOI* property = other->findProperty("fieldType");
    if (const auto* type = dynamic_cast<const T_Int*>(property)) return type->Get();
    return -1;
}

// Sends the ball back to its start. The settings are reset first, even for a ball already dying.
// After that the editor just ensures a body exists, a dying ball is left to its running tween, a
// ball without a body is revived at once, and a live one dies and returns through a tween.
void TGolfBall::Reset() {
    resetGolfBallSettings();
    if (editorActive()) {
        if (!body) enable();
        return;
    }
    if (death != 0) return;
    if (!body) {
        lifeAnimation();
        return;
    }
    // Dying from now on: a second deadly contact in the same step changes nothing.
    death = 1;
    TTween::Create(platform::ObjectRef(this), {}, 0.0f, 0.0f, spawnDelay.Get(), TWEEN_PROGRESSIVE, 0, 0, 1,
                   0.0, {"deathAnimation", "", "lifeAnimation"});
}

// Shows and sounds the death but keeps the body; it is lifeAnimation that replaces it.
void TGolfBall::deathAnimation() {
    death = 1;
    TEmitter::setupEmitter(this, m_effect, deathEmitterName.Get(), deathParticleName.Get());
    playSound(deathAudio);
}

void TGolfBall::lifeAnimation() {
    death = 0;
    // enable does nothing while a body exists, so the old one must go first. The new body then
    // starts from the position and motion held in bodyDef instead of where the ball died.
    disable();
    enable();
    TEmitter::setupEmitter(this, m_effect, lifeEmitterName.Get(), lifeParticleName.Get());
    playSound(lifeAudio);
}

// Does nothing when the body exists. Without a main physics world the death flag is cleared but
// the ball stays absent.
void TGolfBall::enable() {
    if (body) return;
    death = 0;
    PhysicsWorld* world = PhysicsWorld::main();
    if (!world) return;
    body = world->world().CreateBody(&bodyDef);
    createShapes();
    settleOnGround();
    if (density.Get() != 0.0f) body->ResetMassData();
    if (TEmitter* emitter = trail()) {
        // disable cut this link, so the trail is tied to the ball again before its tween resumes.
        emitter->emitterSettings.parentObject = weak_from_this();
        if (emitter->emitterTween) emitter->emitterTween->Play();
    }
}

void TGolfBall::disable() {
    if (body) {
        releaseBody();
        // Fixtures do not outlive their body, so the pointer is cleared along with it.
        shape = nullptr;
        if (TEmitter* emitter = trail()) emitter->emitterSettings.parentObject.reset();
    }
    // Outside the block above, so the trail stops even if the ball had no body.
    if (TEmitter* emitter = trail(); emitter && emitter->emitterTween) emitter->emitterTween->Stop();
}

// Returns false for a sleeping or static body, which gets no force. The caller must have checked
// that the body exists.
bool TGolfBall::applyLayerGravity() {
    // ApplyForce below is told to wake the body, so without this test a ball put to sleep by a
    // goal would be woken on the next update.
    if (!body->IsAwake() || body->GetType() == b2_staticBody) return false;
    if (const TLayer* layer = entityContext().mainLayer) {
        const float m = body->GetMass();
        // Multiplying by the mass makes the acceleration equal for all balls: with gravity -96, a
        // mass of 2 gets a force of -192.
        body->ApplyForce(b2Vec2(layer->GravityX * m, layer->GravityY * m), center, true);
    }
    return true;
}

void TGolfBall::Update() {
    if (!body) return;
    storeSpacialCoordinates();
    // A dying ball skips gravity because the left side is already true. Dying, asleep or static,
    // the body is woken as long as the life sound plays.
    if (death != 0 || !applyLayerGravity()) {
        if (lifeAudio.isPlaying() != 0) body->SetAwake(true);
    }
}

// Records the player as last toucher and returns the skin to show, without switching to it. Null
// means nothing changed: the player already holds the ball, or the win box is visible and the
// result must no longer move.
T_Skin* TGolfBall::claimBy(TPlayerType& player) {
    const int n = player.getNumber();
    if (n == touchedByPlayer) return nullptr;
    const LevelHooks& hooks = levelHooks();
    if (hooks.winBoxVisible && hooks.winBoxVisible()) return nullptr;
    touchedByPlayer = n;
    setTrailColour(player.GetColor().Get());
    const int team = TPlayerType::getTeam(n);
    // Team 3 picks entry 3, the green skin; a team outside 1 to 4 falls back to neutral.
    return kindSkins()[static_cast<std::size_t>(team >= 1 && team <= 4 ? team : 0)];
}

void TGolfBall::setTouchedByPlayer(TPlayerType& player) {
    if (T_Skin* skin = claimBy(player)) {
        T_Skin& from = *activeGolfBallSkin;
        activeGolfBallSkin = skin;
        showSkin(from, *skin);
    }
}

// Reacts to the start of a contact between two solid shapes. Above SHOCK_SPEED there is a ring and
// the hit sound, above HIT_SPEED the sound alone, and at or below that nothing. Missing shock
// settings drop the ring but not the sound.
void TGolfBall::hitEffects(const ContactPoint& point, bool tintDrawnColour) {
    if (point.shape1->IsSensor() || point.shape2->IsSensor() || point.State != e_contactAdded) return;
    const float speed = point.velocity.Length();
    if (speed > SHOCK_SPEED) {
        if (const std::shared_ptr<TParticleSettings> shock = shockParticleSettings.Get()) {
            // Converts metres to pixels and flips the vertical axis: centre (10, 5) becomes (120,
            // -60).
            TParticle* ring = TParticle::SpawnParticle(*shock, center.x * 12.0f, -center.y * 12.0f);
            if (ring && trail()) {
                const TParticleSettings& tray = trail()->particleSettings;
                // The tint goes either into the ring's drawn colour bytes or into the start values
                // of its own settings, depending on the caller.
                if (tintDrawnColour) {
                    ring->RED = static_cast<std::uint8_t>(static_cast<int>(tray.redColor.startValue));
                    ring->green = static_cast<std::uint8_t>(static_cast<int>(tray.greenColor.startValue));
                    ring->blue = static_cast<std::uint8_t>(static_cast<int>(tray.blueColor.startValue));
                } else {
                    ring->particleSettings.redColor.startValue = tray.redColor.startValue;
                    ring->particleSettings.greenColor.startValue = tray.greenColor.startValue;
                    ring->particleSettings.blueColor.startValue = tray.blueColor.startValue;
                }
            }
        }
        playSound(hitAudio);
    } else if (speed > HIT_SPEED) {
        playSound(hitAudio);
    }
}

int TGolfBall::ProcessContactPoint(const ContactPoint& point) {
    // Runs before the claim below, so the ring of this hit still has the colour of the previous
    // toucher.
    hitEffects(point);
    // An owner whose body is leaving is not called into.
    if (auto* player = dynamic_cast<TPlayerType*>(BodyOwner::activeEntityOf(point.shape2)))
        setTouchedByPlayer(*player);
    return 0;
}

void TGolfBall::playSound(T_Audio& audio) {
    audio.PlayAudio(0);
}

int TGolfBall::inView() {
    return shape && TCS::frustrumCullingCircle(center, shape) != 0 ? 1 : 0;
}

int TGolfBall::cullingQuery() {
    return body && inView() != 0 ? 1 : 0;
}

// The compass skins stand in the same team order as kindSkins and follow the team of the last
// toucher.
T_Skin& TGolfBall::compassSkinQuery() {
    T_Skin* compass[5] = {&neutralCompassSkin, &redCompassSkin, &blueCompassSkin, &greenCompassSkin,
                          &purpleCompassSkin};
    return teamSkin(compass, TPlayerType::getTeam(touchedByPlayer));
}

void TGolfBall::cullingBatch() {
    if (!body || !shape) return;
    // A fully transparent ball is left out in play but still drawn in the editor. Written as a
    // negated comparison, the test also catches an opacity that is not a number.
    if (!(opacity.Get() > 0.0f) && !editorActive()) return;
    if (inView() != 0) addToDrawList(DrawPass::Normal);
}

void TGolfBall::draw() {
    float drawAngle = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    interpolateSpacialCoordinates(drawAngle, x, y);
    setOpacity(opacity.Get(), 3, 1);
    const float s = scaling.Get();
    platform::setTransform(drawAngle, s, s);
    if (const std::shared_ptr<TSkin> skin = activeGolfBallSkin->Get(); skin && skin->image)
        platform::drawImage(*skin->image, x, y, activeGolfBallSkin->getCurrentFrame());
    // The rotation is taken back to zero so that the highlight stays upright while the ball rolls
    // beneath it.
    platform::setTransform(0.0f, s, s);
    drawHighlight(x, y);
}

void TGolfBall::drawHighlight(float x, float y) {
    if (const std::shared_ptr<TSkin> reflect = reflectGolfBallSkin.Get(); reflect && reflect->image) {
        // Read once, so that both passes below draw the same animation frame.
        const int frame = reflectGolfBallSkin.getCurrentFrame();
        setOpacity(0.5f, 3, 1);
        platform::drawImage(*reflect->image, x, y, frame);
        setOpacity(0.5f, 4, 1);
        platform::drawImage(*reflect->image, x, y, frame);
    }
}

void TGolfBall::Remove() {
    // The spawn and reset tweens aim at the ball: they go with it.
    TTween::removeTarget(this);
    trayEmitter.Remove();
    TEmitter::RemoveEmitter(m_effect);
    removeFromLevel();
    // Cleared after the ball has left the level, so later culling queries find no shape.
    shape = nullptr;
    leaveBallList();
    touchedByPlayer = 0;
    death = 0;
}

// Lists the sounds that inspectObject shows. A kind with more sounds overrides this list, as
// TDeathBall does, instead of the whole inspector.
std::vector<const TOI*> TGolfBall::soundRows() {
    return {&hitAudio, &lifeAudio, &deathAudio};
}

void TGolfBall::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, 7999990);
    angle.Add(4, 7999994);
    scaling.Add(4, 7999993);
    forceEnable.Add(8, 0);
    spawnDelay.Add(8, 0);
    opacity.Add(3, 0);
    animationSpeed.Add(3, 0);
    for (T_Skin* skin :
         {&neutralGolfBallSkin, &redGolfBallSkin, &blueGolfBallSkin, &greenGolfBallSkin, &purpleGolfBallSkin})
        skin->Add(3, 0);
    reflectGolfBallSkin.Add(3, 0);
    // The skins of the other ball kinds are members of this base class, so they are listed here
    // for every kind. The element type is spelled out because the pointers are of different types
    // and none could be deduced.
    for (const TOI* p : std::initializer_list<const TOI*>{&neutralHedgehogSkin,
                                                          &redHedgehogSkin,
                                                          &blueHedgehogSkin,
                                                          &greenHedgehogSkin,
                                                          &purpleHedgehogSkin,
                                                          &neutralMagicBallSkin,
                                                          &redMagicBallSkin,
                                                          &blueMagicBallSkin,
                                                          &greenMagicBallSkin,
                                                          &purpleMagicBallSkin,
                                                          &neutralDeathBallSkin,
                                                          &redDeathBallSkin,
                                                          &blueDeathBallSkin,
                                                          &greenDeathBallSkin,
                                                          &purpleDeathBallSkin,
                                                          &neutralRugbyBallSkin,
                                                          &redRugbyBallSkin,
                                                          &blueRugbyBallSkin,
                                                          &greenRugbyBallSkin,
                                                          &purpleRugbyBallSkin,
                                                          &neutralCubicBallSkin,
                                                          &redCubicBallSkin,
                                                          &blueCubicBallSkin,
                                                          &greenCubicBallSkin,
                                                          &purpleCubicBallSkin,
                                                          &neutralStickyBallSkin,
                                                          &redStickyBallSkin,
                                                          &blueStickyBallSkin,
                                                          &greenStickyBallSkin,
                                                          &purpleStickyBallSkin,
                                                          &neutralCompassSkin,
                                                          &redCompassSkin,
                                                          &blueCompassSkin,
                                                          &greenCompassSkin,
                                                          &purpleCompassSkin,
                                                          &trayEmitter,
                                                          &color,
                                                          &lifeEmitterName,
                                                          &lifeParticleName,
                                                          &deathEmitterName,
                                                          &deathParticleName,
                                                          &shockParticleSettings})
        p->Add(3, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&density, &friction, &restitution, &linearDamping,
                                                          &angularDamping})
        p->Add(2, 0);
    for (const TOI* p : std::initializer_list<const TOI*>{&shootFactor, &splashFactor, &buoyancyForce,
                                                          &XBuoyancyAtom, &YBuoyancyAtom})
        p->Add(6, 0);
    for (const TOI* p : soundRows())
        p->Add(5, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
    fixedRotation.Add(7, 0);
    shift.Add(7, 1, 0);
}
