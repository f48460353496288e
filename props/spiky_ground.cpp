/*
 * Stretches a strip of spikes between two points and resets a player, creature or golf ball that
 * starts to touch it. Building, culling, drawing and handle dragging go through the member
 * `strip`; the code here supplies the picture, the defaults and the reaction to contacts. Init
 * builds the body from the skin's frame size, so a picture of another size needs another Init to
 * fit.
 */
#include "props/spiky_ground.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "platform/gfx/draw2d.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"

#include <box2d/b2_fixture.h>

#include <initializer_list>

namespace {
constexpr int POINTS_ROW = 7999991;
constexpr int SCALING_ROW = 7999993;

// The kinds spikes send back to their respawn state.
bool killedBySpikes(int kind) {
    return isPlayerKind(kind) || isCreatureKind(kind) || kind == OTYPE_GOLF_BALL;
}
} // namespace

// Leaves out shot sensors, other props, targets and holes, and terrain.
const SegmentStripKind TSpikyGround::KIND{"SpikyGround", OTYPE_SPIKY_GROUND, false, 0xFF33, true, false};

TSpikyGround::TSpikyGround()
    : spikeSkin(this, "Spike Medium", "spikeSkin", localisedText("spike")), strip(this) {
    life.Init(100, 0, 0);
    opacity.Init(1.0f, 0.0f, 0.0f);
    scaling.Init(1.0f, 0.0f, 0.0f);
    fixedRotation.Init(1, 0, 0);
    animationSpeed.Init(1000, 0, 0);
    dangerLevel.Init(HIGH_DANGER, 0, 0);
}

std::shared_ptr<TSpikyGround> TSpikyGround::Create(xmlNode* element, const b2Vec2* start, const b2Vec2* end) {
    return createSegmentStrip<TSpikyGround>(element, start, end);
}

EntityList<TSpikyGround>& TSpikyGround::stripList() {
    static EntityList<TSpikyGround> list;
    return list;
}

void TSpikyGround::Remove() {
    removeFromLevel();
    RemoveSuper();
    for (TOI* own : std::initializer_list<TOI*>{&spikeSkin, &strip.mirror, &strip.Pos, &strip.forefront})
        own->Remove();
    strip.clear();
    stripList().remove(this);
}

int TSpikyGround::Init() {
    // Init can run again on a live strip, so the previous body is handed over before a new one is
    // built.
    handBodyToDestruction();
    nodeName = KIND.nodeName;
    OType = KIND.kind;
    unRotable = 1;
    oldScaling = scaling.Get();
    spikeSkin.setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);
    const std::shared_ptr<TSkin> spikes = spikeSkin.Get();
    // Without a skin both sizes are 0 and the build still runs; its result becomes Init's own. The
    // frame height is passed twice, for the strip's height and for the width of its ends.
    const float frameW = spikes ? static_cast<float>(spikes->width) : 0.0f;
    const float frameH = spikes ? static_cast<float>(spikes->Height) : 0.0f;
    return strip.build(*this, KIND, frameW, frameH, frameH);
}

void TSpikyGround::cullingBatch() {
    if (const std::optional<DrawPass> pass = strip.cullingPass(*this)) addToDrawList(*pass);
}

void TSpikyGround::draw() {
    setOpacity(opacity.Get(), 3, 1);
    strip.drawQuad(*this, spikeSkin);
    const EntityContext& context = entityContext();
    platform::setTransform(0.0f, context.zoomScaleX, context.zoomScaleY);
    const auto [centre, ends] = SegmentStrip::shrunkHandleRadii(strip.Length.x);
    strip.drawHandles(*this, centre, ends);
}

void TSpikyGround::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    strip.Pos.Add(4, POINTS_ROW);
    scaling.Add(4, SCALING_ROW);
    strip.forefront.Add(8, 0);
    strip.mirror.Add(8, 0);
    for (const TOI* row : std::initializer_list<const TOI*>{&opacity, &animationSpeed, &spikeSkin})
        row->Add(3, 0);
}

int TSpikyGround::ProcessContactPoint(const ContactPoint& point) {
    // Only the start of a contact counts: while the other body stays on the spikes the later
    // states return here, so it is not reset again at each step.
    if (!point.shape2 || point.shape2->IsSensor() || point.State != e_contactAdded) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    if (other && killedBySpikes(other->OType)) other->Reset();
    return 0;
}

void TSpikyGround::moveObject(b2Vec2 positionMetres) {
    // The same shrunk radii as in `draw`, so the area that can be grabbed matches the handles
    // shown.
    const auto [centre, ends] = SegmentStrip::shrunkHandleRadii(strip.Length.x);
    strip.moveObject(*this, positionMetres, centre, ends);
}
