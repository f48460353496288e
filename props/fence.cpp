/*
 * Builds, draws and removes a strip between two points and plays a sound when a solid body starts
 * to touch it. Init reads the centre skin's frame size and lets the strip member build the
 * geometry from it. Culling, drawing and dragging then work on that built strip, so Init has to
 * run before them and again after a change to a property it reads.
 */
#include "props/fence.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <initializer_list>
#include <numbers>

namespace {
constexpr int POINTS_ROW = 7999991;
constexpr int SCALING_ROW = 7999993;
constexpr float DEGREES_PER_RADIAN = 180.0f / std::numbers::pi_v<float>;
} // namespace

const SegmentStripKind TFence::KIND{"Fence", OTYPE_FENCE, true, 0xFFFF, false, false};

TFence::TFence()
    : centerSkin(this, "Bush Center", "centerskin", localisedText("center")),
      leftSkin(this, "Bush Left", "leftskin", localisedText("left")),
      rightSkin(this, "Bush Right", "rightskin", localisedText("right")),
      hitAudio(this, "Blank", 0.5f, SOUND_EFFECT, 0.8f, 1.2f, "hitaudio", localisedText("hitAudio")),
      strip(this) {
    life.Init(100, 0, 0);
    opacity.Init(1.0f, 0.0f, 0.0f);
    scaling.Init(1.0f, 0.0f, 0.0f);
    animationSpeed.Init(1000, 0, 0);
    fixedRotation.Init(1, 0, 0);
}

std::shared_ptr<TFence> TFence::Create(xmlNode* element, const b2Vec2* start, const b2Vec2* end) {
    return createSegmentStrip<TFence>(element, start, end);
}

EntityList<TFence>& TFence::stripList() {
    static EntityList<TFence> list;
    return list;
}

void TFence::Remove() {
    removeFromLevel();
    RemoveSuper();
    for (TOI* own : std::initializer_list<TOI*>{&centerSkin, &leftSkin, &rightSkin, &hitAudio, &strip.mirror,
                                                &strip.Pos, &strip.forefront})
        own->Remove();
    strip.clear();
    stripList().remove(this);
}

int TFence::Init() {
    // The previous body goes first, so that running Init again does not leave two bodies for one
    // fence.
    handBodyToDestruction();
    nodeName = KIND.nodeName;
    OType = KIND.kind;
    unRotable = 1;
    oldScaling = scaling.Get();
    for (T_Skin* skin : {&centerSkin, &leftSkin, &rightSkin})
        skin->setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);
    const std::shared_ptr<TSkin> centre = centerSkin.Get();
    // Without a centre skin both sizes are 0, and the build still runs with them.
    const float frameW = centre ? static_cast<float>(centre->width) : 0.0f;
    const float frameH = centre ? static_cast<float>(centre->Height) : 0.0f;
    return strip.build(*this, KIND, frameW, frameH, frameH);
}

void TFence::cullingBatch() {
    // An empty pass means that the strip is not queued for drawing this time.
    if (const std::optional<DrawPass> pass = strip.cullingPass(*this)) addToDrawList(*pass);
}

void TFence::draw() {
    setOpacity(opacity.Get(), 3, 1);
    strip.drawQuad(*this, centerSkin);
    // The body's angle counts with y pointing up and the screen's with y pointing down, hence the
    // minus sign: 0.5 rad becomes about -28.6 degrees. Without a body the stored bodyAngle is used
    // unchanged.
    const float angleDeg = body ? -body->GetAngle() * DEGREES_PER_RADIAN : bodyAngle;
    strip.drawCaps(*this, angleDeg, leftSkin, rightSkin);
    strip.drawHandles(*this, SegmentStrip::CENTRE_HANDLE_RADIUS, SegmentStrip::END_HANDLE_RADIUS);
}

void TFence::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    strip.Pos.Add(4, POINTS_ROW);
    scaling.Add(4, SCALING_ROW);
    strip.forefront.Add(8, 0);
    strip.mirror.Add(8, 0);
    for (const TOI* row :
         std::initializer_list<const TOI*>{&opacity, &animationSpeed, &centerSkin, &leftSkin, &rightSkin})
        row->Add(3, 0);
    hitAudio.Add(5, 0);
}

int TFence::ProcessContactPoint(const ContactPoint& point) {
    if (!point.shape2 || point.shape2->IsSensor()) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    if (!other || other->OType == OTYPE_WATER) return 0;
    // Only the start of a contact plays the sound, so a body that stays inside does not repeat it.
    // The name "Blank" stands for no sound chosen.
    if (point.State == e_contactAdded && hitAudio.getName() != "Blank") hitAudio.PlayAudio(0);
    return 0;
}

void TFence::moveObject(b2Vec2 positionMetres) {
    strip.moveObject(*this, positionMetres, SegmentStrip::CENTRE_HANDLE_RADIUS,
                     SegmentStrip::END_HANDLE_RADIUS);
}
