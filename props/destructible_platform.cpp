/*
 * Runs a platform strip that breaks under a hard enough hit or a trigger. ProcessContactPoint
 * measures the impact, hitBreaks decides, and destruction spawns the particles, starts the sound
 * and gives up the body. The entity outlives its body so that the sound can finish: Update counts
 * the steps in brokenSteps and calls Remove once the sound has ended or the limit is passed. A
 * null body together with a non-negative brokenSteps therefore means broken, while -1 means not
 * broken. Geometry, handles and caps are left to the SegmentStrip member.
 */
#include "props/destructible_platform.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/particle.hpp"
#include "props/free_body.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {
constexpr int POINTS_ROW = 7999991;
constexpr int SCALING_ROW = 7999993;
constexpr float PIXELS_PER_METRE = 12.0f;
constexpr float RADIANS_PER_DEGREE = std::numbers::pi_v<float> / 180.0f;
} // namespace

const SegmentStripKind TDestructiblePlatform::KIND{
    "DestructiblePlatform", OTYPE_DESTRUCTIBLE_PLATFORM, false, 0xFFFF, false, true};

TDestructiblePlatform::TDestructiblePlatform()
    : centerSkin(this, "Wood Center", "centerskin", localisedText("center")),
      leftSkin(this, "Wood Left", "leftskin", localisedText("left")),
      rightSkin(this, "Wood Right", "rightskin", localisedText("right")),
      chunkParticleSettings(this, "Chunk of Wood", "chunkParticle", localisedText("chunkParticle")),
      dustParticleSettings(this, "Instant Dust", "dustParticle", localisedText("dustParticle")),
      resistance(this, 50.0f, 0.0f, 1024.0f, "resistance", localisedText("resistance")),
      destructibleBy(this, DESTRUCTIBLE_BY_GOLFBALL, 0, 3, "destructibleBy",
                     "[DB] " + localisedText("destructibleBy")),
      hitAudio(this, "Crik", 0.5f, SOUND_EFFECT, 0.75f, 1.5f, "hitaudio", localisedText("hitAudio")),
      destructionAudio(this, "Wood Destruction", 0.8f, SOUND_EFFECT, 0.75f, 1.1f, "destructionAudio",
                       localisedText("destructionAudio")),
      strip(this) {
    // These properties are inherited, so their defaults are set in the body; the initialiser list
    // can name only this class's own members and its bases.
    life.Init(100, 0, 0);
    opacity.Init(1.0f, 0.0f, 0.0f);
    scaling.Init(1.0f, 0.0f, 0.0f);
    animationSpeed.Init(1000, 0, 0);
    density.Init(0.0f, 0.0f, 0.0f);
    friction.Init(0.75f, 0.0f, 0.0f);
    restitution.Init(0.1f, 0.0f, 0.0f);
    linearDamping.Init(0.0f, 0.0f, 0.0f);
    angularDamping.Init(0.5f, 0.0f, 0.0f);
    shootFactor.Init(4.0f, 0.0f, 0.0f);
    splashFactor.Init(0.25f, 0.0f, 0.0f);
    buoyancyForce.Init(10.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(2, 0, 0);
    YBuoyancyAtom.Init(2, 0, 0);
    ungrippable.Init(0, 0, 0);
}

std::shared_ptr<TDestructiblePlatform> TDestructiblePlatform::Create(xmlNode* element, const b2Vec2* start,
                                                                     const b2Vec2* end) {
    return createSegmentStrip<TDestructiblePlatform>(element, start, end);
}

EntityList<TDestructiblePlatform>& TDestructiblePlatform::stripList() {
    static EntityList<TDestructiblePlatform> list;
    return list;
}

void TDestructiblePlatform::Remove() {
    removeFromLevel();
    RemoveSuper();
    // The properties that this class and its strip add are removed one by one here, so a new
    // property needs an entry in this list too.
    for (TOI* own : std::initializer_list<TOI*>{
             &centerSkin, &leftSkin, &rightSkin, &chunkParticleSettings, &dustParticleSettings, &resistance,
             &destructibleBy, &hitAudio, &destructionAudio, &strip.mirror, &strip.Pos, &strip.forefront})
        own->Remove();
    strip.clear();
    // Leaving the list also disarms destruction, which returns early for a platform that is not
    // listed.
    stripList().remove(this);
}

void TDestructiblePlatform::Update() {
    // While the body exists the platform just follows it; the lines below are reached only without
    // one.
    if (body) {
        updateFreeBody(*this);
        return;
    }
    if (brokenSteps < 0) return; // never built: nothing to wait for
    ++brokenSteps;
    // A looping destruction sound would keep the platform for ever: it ends after the limit.
    if (destructionAudio.isPlaying() == 0 || brokenSteps > BROKEN_STEPS_LIMIT) {
        // Stopping matters when the step limit ended the wait, because the sound is then still
        // playing. Remove comes last, with nothing touching the object after it.
        destructionAudio.StopAudio();
        Remove();
    }
}

int TDestructiblePlatform::Init() {
    // Init may run on a platform that already has a body, so the old one is given up before the
    // strip builds a new one.
    handBodyToDestruction();
    nodeName = KIND.nodeName;
    OType = KIND.kind;
    unRotable = 1;
    oldScaling = scaling.Get();
    // Resets the wait, so Update does not take a platform whose build yields no body for a broken
    // one and remove it.
    brokenSteps = -1;
    for (T_Skin* skin : {&centerSkin, &leftSkin, &rightSkin})
        skin->setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);
    // The centre skin alone sets the frame size passed to the strip; the end skins have no say in
    // it. A missing skin counts as 0 by 0.
    const std::shared_ptr<TSkin> centre = centerSkin.Get();
    const float frameW = centre ? static_cast<float>(centre->width) : 0.0f;
    const float frameH = centre ? static_cast<float>(centre->Height) : 0.0f;
    return strip.build(*this, KIND, frameW, frameH, frameH);
}

void TDestructiblePlatform::cullingBatch() {
    if (const std::optional<DrawPass> pass = strip.cullingPass(*this)) addToDrawList(*pass);
}

void TDestructiblePlatform::draw() {
    // Once broken, the platform has no body and its skins are no longer drawn, though it stays in
    // the level until its sound ends.
    if (body) {
        setOpacity(opacity.Get(), 3, 1);
        strip.drawQuad(*this, centerSkin);
        strip.drawCaps(*this, bodyAngle, leftSkin, rightSkin);
    }
    strip.drawHandles(*this, SegmentStrip::CENTRE_HANDLE_RADIUS, SegmentStrip::END_HANDLE_RADIUS);
}

void TDestructiblePlatform::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    strip.Pos.Add(4, POINTS_ROW);
    scaling.Add(4, SCALING_ROW);
    for (const TOI* row :
         std::initializer_list<const TOI*>{&chunkParticleSettings, &dustParticleSettings, &resistance,
                                           &destructibleBy, &strip.forefront, &strip.mirror})
        row->Add(8, 0);
    for (const TOI* row :
         std::initializer_list<const TOI*>{&opacity, &animationSpeed, &centerSkin, &leftSkin, &rightSkin})
        row->Add(3, 0);
    for (const TOI* row : std::initializer_list<const TOI*>{&density, &friction, &restitution, &linearDamping,
                                                            &angularDamping})
        row->Add(2, 0);
    for (const TOI* row : std::initializer_list<const TOI*>{&shootFactor, &splashFactor, &buoyancyForce,
                                                            &XBuoyancyAtom, &YBuoyancyAtom})
        row->Add(6, 0);
    hitAudio.Add(5, 0);
    destructionAudio.Add(5, 0);
}

bool TDestructiblePlatform::hitBreaks(int destructibleByValue, float resistanceValue, int otherKind,
                                      float impact) {
    // The limit itself does not break the platform: with the default resistance of 50, an impact
    // of 50 holds and 50.1 goes on to the kind test. Written as a negation, the test also refuses
    // a NaN impact.
    if (!(impact > resistanceValue)) return false;
    switch (destructibleByValue) {
    case DESTRUCTIBLE_BY_GOLFBALL:
        return otherKind == OTYPE_GOLF_BALL;
    // Accepts everything that isPlayerKind rejects, so this case and the player case split all
    // kinds between them.
    case DESTRUCTIBLE_BY_OBJECT:
        return !isPlayerKind(otherKind);
    case DESTRUCTIBLE_BY_PLAYER:
        return isPlayerKind(otherKind);
    // With any other setting no hit breaks the platform, however hard; trigger still does, since
    // it skips this test.
    default:
        return false;
    }
}

int TDestructiblePlatform::ProcessContactPoint(const ContactPoint& point) {
    // Only the first moment of a contact counts, so an object resting on the platform does not hit
    // it again at each step. Sensors are passed over because they have no solid surface.
    if (!point.shape2 || point.shape2->IsSensor() || point.State != e_contactAdded) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    // Shapes that belong to no TB2Object are ignored along with water, before any sound or damage.
    if (!other || other->OType == OTYPE_WATER) return 0;
    const float impact = point.velocity.Length();
    // The hit sound has its own speed limit, independent of resistance, so a hit too weak to break
    // the platform can still be heard.
    if (impact > HIT_SOUND_SPEED && hitAudio.getName() != "Blank") hitAudio.PlayAudio(0);
    if (hitBreaks(destructibleBy.Get(), resistance.Get(), other->OType, impact)) destruction();
    return 0;
}

void TDestructiblePlatform::moveObject(b2Vec2 positionMetres) {
    strip.moveObject(*this, positionMetres, SegmentStrip::CENTRE_HANDLE_RADIUS,
                     SegmentStrip::END_HANDLE_RADIUS);
}

int TDestructiblePlatform::trigger() {
    // A platform that is already broken has no body, so repeated triggers do not replay its
    // destruction.
    if (body) destruction();
    return 0;
}

// Spreads the spawn points one frame width apart along the strip, measured from its centre. A
// total of 100 with frames of 30 gives n = 3.33 and a step of 30, hence -50, -20, 10 and 40; the
// last point need not fall on the end.
std::vector<float> TDestructiblePlatform::destructionOffsets(float total, float frameWidth) {
    // Without a usable frame or length a single point at the centre remains, which also avoids a
    // division by zero. The negated tests catch NaN as well.
    if (!(frameWidth > 0.0f) || !(total > 0.0f) || !std::isfinite(total)) return {0.0f};
    // n counts gaps and the points are one more, so the cap is MAX_DESTRUCTION_PAIRS - 1. When it
    // applies, the step grows beyond a frame width and the points still span the whole strip.
    const float n = std::min(total / frameWidth, static_cast<float>(MAX_DESTRUCTION_PAIRS - 1));
    const float step = total / n;
    std::vector<float> offsets;
    // A small tolerance keeps the last pair when n is a whole number computed inexactly.
    for (int i = 0; static_cast<float>(i) <= n + 1e-4f; ++i)
        offsets.push_back(step * static_cast<float>(i) - total / 2.0f);
    return offsets;
}

int TDestructiblePlatform::destruction() {
    // A contact or trigger can arrive after Remove; a platform off the list must not spawn
    // particles or start its sound again.
    if (!stripList().contains(this)) return 0;
    // A fully transparent platform breaks without particles, but its sound and the loss of the
    // body follow as usual.
    if (opacity.Get() != 0.0f) {
        const std::shared_ptr<TSkin> centre = centerSkin.Get();
        const float frameW = centre ? static_cast<float>(centre->width) : 0.0f;
        const float radians = bodyAngle * RADIANS_PER_DEGREE;
        const std::shared_ptr<TParticleSettings> chunk = chunkParticleSettings.Get();
        const std::shared_ptr<TParticleSettings> dust = dustParticleSettings.Get();
        // Length.x serves as half the strip's length in pixels, so it is doubled to give the
        // total.
        for (const float d : destructionOffsets(2.0f * strip.Length.x, frameW)) {
            const float x = std::cos(radians) * d + center.x * PIXELS_PER_METRE;
            // The offset is turned by the body's angle, and the centre's y changes sign because
            // the screen's y runs down. At 90 degrees with d = 30 and a centre of (10, 5) m, the
            // point is (120, -30).
            const float y = std::sin(radians) * d - center.y * PIXELS_PER_METRE;
            if (chunk) TParticle::SpawnParticle(*chunk, x, y);
            if (dust) TParticle::SpawnParticle(*dust, x, y);
        }
    }
    // The sound must be started by the time Update begins its wait, because Update removes the
    // platform as soon as it finds the sound not playing.
    destructionAudio.PlayAudio(0);
    // A second hit in the same step finds the body gone: it is queued once.
    if (body) {
        handBodyToDestruction();
        // The fixture goes with the body, so the strip must forget it too. Setting brokenSteps to
        // 0 then starts the wait in Update.
        strip.shape = nullptr;
        brokenSteps = 0;
    }
    return 0;
}
