/*
 * Builds a row of circular link bodies between two points, ties them with distance joints to a
 * holder at each end, and breaks the row when it is overloaded, overstretched or triggered. Init
 * throws the old build away and makes a new one from the properties; Update then walks the links
 * once per step to test joints and apply gravity. A holder is either the body of a named entity or
 * an anchor of the chain's own, and only the latter is ever destroyed here. Pos is in pixels with
 * y down, bodies are in metres with y up.
 */
#include "mechanisms/chain.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "mechanisms/inspector_groups.hpp"
#include "mechanisms/joint_units.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/input/input.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/draw/color.hpp"
#include "shell/draw/drawing_utils.hpp"
#include "shell/physics/body_destructor.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/circle_def.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/joint_destructor.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/layer.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
constexpr int POINTS_ROW = 7999991;
constexpr int SCALING_ROW = 7999993;
// Handles the editor's drag picks, pixels from the box centre and from each handle point.
constexpr float CENTRE_HANDLE_PX = 15.0f;
constexpr float END_HANDLE_PX = 10.0f;

std::string title(const char* key) {
    return localisedText(key);
}

// Made at first use, so it exists whenever a chain is created. The pointers do not own: Remove and
// the destructor take a chain out.
std::vector<TChain*>& chains() {
    static std::vector<TChain*> list;
    return list;
}

// A skin without a picture measures 0; Init raises the link width to its minimum afterwards.
float skinWidth(T_Skin& skin) {
    const std::shared_ptr<TSkin> picture = skin.Get();
    return picture ? static_cast<float>(picture->width) : 0.0f;
}

float skinHeight(T_Skin& skin) {
    const std::shared_ptr<TSkin> picture = skin.Get();
    return picture ? static_cast<float>(picture->Height) : 0.0f;
}

// The y sign flips because pixel y grows downwards and world y upwards.
b2Vec2 metresToPixels(const b2Vec2& metres) {
    return b2Vec2(metres.x * pixelsPerMetreX, -metres.y * pixelsPerMetreY);
}

void drawSkinAt(T_Skin& skin, const b2Vec2& positionMetres) {
    const std::shared_ptr<TSkin> picture = skin.Get();
    if (picture && picture->image)
        platform::drawImage(*picture->image, positionMetres.x * worldScaleX, positionMetres.y * worldScaleY,
                            skin.getCurrentFrame());
}

} // namespace

TChain::TChain()
    : linkSkin(this, "Link", "linkSkin", title("link")),
      anchorStartSkin(this, "Anchor", "anchorStartSkin", title("anchorStart")),
      anchorEndSkin(this, "Anchor", "anchorEndSkin", title("anchorEnd")),
      chainBreakAudio(this, "Chain Break", 0.7f, SOUND_EFFECT, 1.0f, 1.0f, "chainbreak", title("chainBreak")),
      chainAudio(this, "Chain", 0.7f, SOUND_EFFECT, 1.0f, 1.0f, "chainaudio", title("chain")),
      strong(this, 1, 0, 1, "strong", title("strong")),
      objectStart(this, "", "objectStart", "[O] " + title("objectStart")),
      objectEnd(this, "", "objectEnd", "[O] " + title("objectEnd")),
      objectStartShift(this, b2Vec2(0.0f, 0.0f), b2Vec2(-2048.0f, -2048.0f), b2Vec2(2048.0f, 2048.0f),
                       "objectStartShift", "  - " + title("xPos"), "  - " + title("yPos")),
      objectEndShift(this, b2Vec2(0.0f, 0.0f), b2Vec2(-2048.0f, -2048.0f), b2Vec2(2048.0f, 2048.0f),
                     "objectEndShift", "  - " + title("xPos"), "  - " + title("yPos")),
      intersections(this, 0, 0, 100, "intersections", title("intersections")),
      dampingRatio(this, 0.0f, 0.0f, 1.0f, "dampingRatio", title("dampingRatio")),
      frequency(this, 0.0f, 0.0f, 60.0f, "frequency", title("frequency")),
      breakingForce(this, 70.0f, 0.0f, 200.0f, "breakingForce", title("breakingForce")),
      Pos(this, b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f)),
      forefront(this, 0, 0, 1, "forefront", title("forefront")) {
    animationSpeed.Init(500, 0, 0);
    density.Init(0.8f, 0.0f, 0.0f);
    friction.Init(0.75f, 0.0f, 0.0f);
    linearDamping.Init(0.05f, 0.0f, 0.0f);
    angularDamping.Init(0.5f, 0.0f, 0.0f);
    shootFactor.Init(4.0f, 0.0f, 0.0f);
    splashFactor.Init(0.2f, 0.0f, 0.0f);
    buoyancyForce.Init(20.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(1, 0, 0);
    YBuoyancyAtom.Init(1, 0, 0);
    ungrippable.Init(1, 0, 0);
}

// Repeats part of Remove for a chain destroyed without it. After a Remove both steps find nothing
// left to do.
TChain::~TChain() {
    stopListening();
    std::erase(chains(), this);
}

// Pos is set only when both points are given; with one missing it is left as it is. A chain that
// could not be made is not listed.
std::shared_ptr<TChain> TChain::Create(xmlNode* element, const b2Vec2* start, const b2Vec2* end) {
    auto made = createEntity<TChain>(element, [start, end](TChain& chain) {
        if (start && end) chain.Pos.Set(*start, *end);
    });
    if (made) chains().push_back(made.get());
    return made;
}

const std::vector<TChain*>& TChain::chainList() {
    return chains();
}

// A positive `wanted` is only clamped; zero or less means as many links as fit the distance.
int TChain::linkCount(float distancePx, float linkWidthPx, int wanted) {
    const float w = std::max(linkWidthPx, MINIMUM_LINK_WIDTH_PX);
    long count = wanted;
    if (wanted <= 0) {
        // For 200 px and links 20 px wide: half is 100, (100 - 1) / 10 = 9.9, cut to 9 links if
        // MAX_LINKS allows. The limit is applied before the cast, because a float too large for a
        // long has no defined conversion.
        const float halfLength = distancePx / 2.0f;
        const float fit = std::fabs((halfLength - 1.0f) / (w / 2.0f));
        count = std::isfinite(fit) ? static_cast<long>(std::min(fit, static_cast<float>(MAX_LINKS))) : 1;
    }
    // A chain without a link would join a link that does not exist.
    return static_cast<int>(std::clamp<long>(count, 1, MAX_LINKS));
}

// Leaves the static list at once, so chainList no longer shows a removed chain that somebody still
// shares.
void TChain::Remove() {
    removing();
    stopListening();
    removeFromLevel();
    std::erase(chains(), this);
    RemoveSuper();
    for (TOI* own : std::initializer_list<TOI*>{&linkSkin, &anchorStartSkin, &anchorEndSkin, &chainBreakAudio,
                                                &chainAudio, &strong, &objectStart, &objectEnd,
                                                &objectStartShift, &objectEndShift, &intersections,
                                                &dampingRatio, &frequency, &breakingForce, &Pos, &forefront})
        own->Remove();
    nLinkList = 0;
}

// Registers once per world: Init calls this at every rebuild, and the early return keeps a second
// callback from being added. When the main world has changed, the old registration is dropped
// first.
void TChain::listenForJointGoodbyes() {
    PhysicsWorld* world = PhysicsWorld::main();
    if (world == m_listenedWorld) return;
    stopListening();
    if (!world) return;
    m_listenedWorld = world;
    m_goodbyeId = world->destructionQueue().addJointGoodbye([this](b2Joint* joint) { forgetJoint(joint); });
}

void TChain::stopListening() {
    // The world may have gone before the chain: only the main world's queue is still there.
    if (m_listenedWorld && m_listenedWorld == PhysicsWorld::main())
        m_listenedWorld->destructionQueue().removeJointGoodbye(m_goodbyeId);
    m_listenedWorld = nullptr;
    m_goodbyeId = 0;
}

// Called when the world lets a joint go, for instance along with a held body. The kind of joint is
// not known, so all three lists are searched; a pointer left behind would be read by jointBefore
// or queued again by removing.
void TChain::forgetJoint(b2Joint* joint) {
    for (auto* list : {&distanceJointList, &revoluteJointList, &prismaticJointList})
        std::erase(*list, joint);
}

void TChain::forgetDeadHolders() {
    // A held entity that left the level or rebuilt its body no longer holds the chain: its old
    // body and the joints on it go (or went) with it.
    auto check = [](EntityLink& holder, b2Body*& heldBody, b2Body*& anchor) {
        // No held body means this end has the chain's own anchor, or none, and is left alone.
        if (!heldBody) return;
        TB2Object* held = holder.get();
        // Comparing the body too catches an entity that is still there but now has a different
        // one.
        if (held && held->GetBody() == heldBody) return;
        if (held) held->unSelectable = 0;
        holder.reset();
        heldBody = nullptr;
        anchor = nullptr;
    };
    check(m_startHolder, m_startHeldBody, anchorBodyStart);
    check(m_endHolder, m_endHeldBody, anchorBodyEnd);
}

// The null check matters: a released end has a null anchor, which a null candidate would otherwise
// match.
bool TChain::isHolderBody(const b2Body* candidate) const {
    return candidate && (candidate == anchorBodyStart || candidate == anchorBodyEnd);
}

// Takes the whole build apart and leaves the lists empty and the anchors null, so a second call
// finds no links or joints to queue. Dead holders are forgotten first, so that what follows does
// not touch a body that has gone. Joints are queued ahead of the bodies, since Box2D destroys a
// body's joints along with it.
int TChain::removing() {
    forgetDeadHolders();
    for (auto* list : {&distanceJointList, &revoluteJointList, &prismaticJointList}) {
        for (b2Joint* joint : *list)
            TJointDestructor::Add(joint);
        list->clear();
    }
    for (auto* list : {&attachementBodyList, &linkList}) {
        for (b2Body* part : *list)
            TBodyDestructor::Add(part);
        list->clear();
    }
    auto letGo = [](EntityLink& holder, b2Body*& heldBody, b2Body*& anchor) {
        if (TB2Object* held = holder.get()) held->unSelectable = 0;
        // Only an anchor of the chain's own goes; a held entity keeps its body.
        if (anchor && !heldBody) TBodyDestructor::Add(anchor);
        holder.reset();
        heldBody = nullptr;
        anchor = nullptr;
    };
    letGo(m_startHolder, m_startHeldBody, anchorBodyStart);
    letGo(m_endHolder, m_endHeldBody, anchorBodyEnd);
    handBodyToDestruction();
    shape = nullptr;
    return 0;
}

// Gives the body for one end: that of the named entity, moved to the handle, or else a new anchor
// circle. `holder` is set only in the first case, and Init relies on this to tell the two apart.
// `pending` receives a name that no entity bears yet.
b2Body* TChain::resolveHolder(T_String& objectName, const T_b2vec2& objectShift, const b2Vec2& pointPx,
                              float angleDeg, T_Skin& anchorSkin, EntityLink& holder, std::string& pending) {
    holder.reset();
    pending.clear();
    const std::string wanted = objectName.Get();
    TB2Object* found = nullptr;
    // The chain's own name is never looked up, as a chain cannot hold itself.
    if (!wanted.empty() && wanted != name.Get()) {
        found = FindB2ObjectFromName(wanted);
        // Perhaps written later in the entities file: looked up again once it is read.
        if (!found) pending = wanted;
    }
    // An entity that rebuilds its body at run time would take the joints away with the old one,
    // and one without a body has nothing to join. Either way the end falls back to an own anchor.
    if (found == this || (found && (found->isBodyRebuiltAtRunTime() || !found->GetBody()))) found = nullptr;
    if (found) {
        // Before the chain in the list, so that a saved level creates it first.
        if (isListed(this)) moveBeforeInObjectList(*found);
        holder = EntityLink(found);
        found->unSelectable = 1;
        b2Body* held = found->GetBody();
        // The entity keeps its angle and goes to the handle plus the shift, both in pixels.
        // SetTransform does not wake a body, hence the next call, and `center` is copied so that
        // it agrees with the new place.
        held->SetTransform(pixelsToMetres(pointPx + objectShift.Get()), held->GetAngle());
        held->SetAwake(true);
        found->center = held->GetPosition();
        return held;
    }
    // The name is cleared even when it is pending; resolveLinks writes it back from `pending`
    // before it tries again.
    objectName.Set("");
    b2Body* anchor = nullptr;
    b2BodyDef anchorDef;
    b2Fixture* anchorShape = nullptr;
    CircleDef anchorShapeDef;
    createCircleShape(this, anchor, anchorDef, anchorShape, anchorShapeDef, pointPx, angleDeg,
                      skinWidth(anchorSkin) / 2.0f, 0, 0.0f, friction.Get(), restitution.Get(),
                      angularDamping.Get(), linearDamping.Get(), OBJECT_CATEGORY, 0, 0xFFFF);
    return anchor;
}

// Rebuilds everything from the current properties, and may be called at any time for that. The
// order counts: the holders and links must exist before the joints, which take their lengths from
// the positions of the bodies.
int TChain::Init() {
    removing();
    // Fresh definitions, so that nothing set for the previous build carries over.
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    nodeName = "Chain";
    OType = OTYPE_CHAIN;
    oldScaling = scaling.Get();
    unRotable = 1;
    for (T_Skin* skin : {&linkSkin, &anchorStartSkin, &anchorEndSkin})
        skin->setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);
    // A rebuild in the middle of a drag keeps the picked handle; it is let go only once the button
    // is up.
    if (!platform::mouseDown(2)) selectedHandle = 0;
    listenForJointGoodbyes();

    // A link narrower than 2 pixels would divide by zero or build thousands of bodies.
    const float w =
        std::max((skinWidth(linkSkin) - TB2Object::shift.Get().x) * scaling.Get(), MINIMUM_LINK_WIDTH_PX);
    const float h = (skinHeight(linkSkin) - TB2Object::shift.Get().y) * scaling.Get();
    // One and a half link widths in metres, the gap between neighbours beyond which Update breaks
    // the chain. A width of 20 px gives the metres of 30 px.
    defaultDiameter = w / pixelsPerMetreX * 1.5f;

    // Handles closer than a link width: the chain ends one link width further right. The stored
    // handle stays where it is, so a chain saved and loaded again is built the same each time.
    const b2Vec2 start = Pos.GetStart();
    b2Vec2 end = Pos.GetEnd();
    if (!((end - start).Length() > w)) end.x += w;
    const b2Vec2 d = end - start;
    const float distance = d.Length();
    const float halfLength = distance / 2.0f;
    const b2Vec2 middle = start + 0.5f * d;
    const float thetaDeg = radiansToDegrees(std::atan2(d.y, d.x));
    const float thetaRad = std::atan2(d.y, d.x);
    const int n = linkCount(distance, w, intersections.Get());

    m_startHeldBody = m_endHeldBody = nullptr;
    anchorBodyStart = resolveHolder(objectStart, objectStartShift, start, thetaDeg, anchorStartSkin,
                                    m_startHolder, m_pendingStart);
    // Marks the body as belonging to another entity: removing must not destroy it, and draw puts
    // no anchor skin on it.
    if (m_startHolder) m_startHeldBody = anchorBodyStart;
    // Link i sits i widths from the start, so none lies on the start itself. With start (0,0), end
    // (200,0), width 20 and 9 links they stand at 20, 40 and so on to 180, one width short of the
    // end.
    for (int i = 1; i <= n; ++i) {
        const b2Vec2 at =
            start + (w * static_cast<float>(i)) * b2Vec2(std::cos(thetaRad), std::sin(thetaRad));
        b2Body* link = nullptr;
        b2BodyDef linkDef;
        b2Fixture* linkShape = nullptr;
        CircleDef linkShapeDef;
        createCircleShape(this, link, linkDef, linkShape, linkShapeDef, at, thetaDeg, w / 2.0f, 0,
                          density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                          linearDamping.Get(), OBJECT_CATEGORY, 0, 0xFFFF);
        // A link that was not created is left out, so Update and draw can use each entry without a
        // null check.
        if (link) linkList.push_back(link);
    }
    anchorBodyEnd =
        resolveHolder(objectEnd, objectEndShift, end, thetaDeg, anchorEndSkin, m_endHolder, m_pendingEnd);
    if (m_endHolder) m_endHeldBody = anchorBodyEnd;

    PhysicsWorld* world = PhysicsWorld::main();
    if (world && !linkList.empty() && anchorBodyStart && anchorBodyEnd) {
        b2World& physics = world->world();
        auto join = [&](b2Body* a, b2Body* b) {
            b2DistanceJointDef def;
            // The rest length is the distance between the two centres now, so a chain starts
            // without tension. With a frequency of 0 the joint stays rigid at that length.
            def.Initialize(a, b, a->GetPosition(), b->GetPosition());
            if (frequency.Get() > 0.0f) {
                // Box2D's distance joint is soft only with a stiffness and room between its limits.
                b2LinearStiffness(def.stiffness, def.damping, frequency.Get(), dampingRatio.Get(), a, b);
                def.minLength = 0.0f;
                def.maxLength = b2_maxFloat;
            }
            b2Joint* joint = physics.CreateJoint(&def);
            BodyOwner::entity(this).attachTo(joint);
            distanceJointList.push_back(joint);
        };
        // The order of the list gives each index its meaning. Entry 0 ties link 0 to the start,
        // entry k ties link k to link k - 1, and the last one ties the last link to the end, so 9
        // links have 10 joints.
        join(linkList.front(), anchorBodyStart);
        for (std::size_t k = 1; k < linkList.size(); ++k)
            join(linkList[k], linkList[k - 1]);
        join(linkList.back(), anchorBodyEnd);

        // Each link gets a helper body at the start anchor, pinned there by a revolute joint and
        // tied to the link by a prismatic one. The three lists get one entry per link, in link
        // order, and breakLink counts on that.
        if (strong.Get() != 0) {
            for (b2Body* link : linkList) {
                b2BodyDef attachmentDef;
                attachmentDef.type = b2_dynamicBody;
                attachmentDef.position = anchorBodyStart->GetPosition();
                BodyOwner::entity(this).attachTo(attachmentDef);
                b2Body* attachment = physics.CreateBody(&attachmentDef);
                // The helper has no fixture to take a mass from, so it is given that of its link.
                setMassAt(*attachment, link->GetMass(), link->GetInertia(), link->GetPosition());
                attachementBodyList.push_back(attachment);

                b2RevoluteJointDef pin;
                pin.Initialize(attachment, anchorBodyStart, attachment->GetPosition());
                pin.enableMotor = false;
                b2Joint* revolute = physics.CreateJoint(&pin);
                BodyOwner::entity(this).attachTo(revolute);
                revoluteJointList.push_back(revolute);

                b2PrismaticJointDef slide;
                slide.Initialize(attachment, link, link->GetPosition(), b2Vec2(0.0f, 0.0f));
                const float dy = link->GetPosition().y - anchorBodyStart->GetPosition().y;
                // The limits must be in rising order, but the sign of dy depends on whether the
                // link is above or below the start. For dy = -5 the pair is 0.05 and -5, which
                // sorting turns into -5 to 0.05.
                float lower = -0.01f * dy;
                float upper = dy;
                sortPair(lower, upper);
                slide.enableLimit = true;
                slide.lowerTranslation = lower;
                slide.upperTranslation = upper;
                b2Joint* prismatic = physics.CreateJoint(&slide);
                BodyOwner::entity(this).attachTo(prismatic);
                prismaticJointList.push_back(prismatic);
            }
        }
    }

    // Half the chain plus half a link, so the box covers the outer links: 200 px with 20 px links
    // at scale 1 gives 110.
    b2Vec2 half(halfLength + skinWidth(linkSkin) * scaling.Get() / 2.0f, h / 2.0f);
    // As a sensor the box pushes nothing; the contacts with force are those of the links.
    shapeDef.fixture.isSensor = true;
    createBoxShape(this, body, bodyDef, shape, shapeDef, middle, -thetaDeg, half, 0, 0.0f, 0.0f, 0.0f, 0.0f,
                   0.0f, OBJECT_CATEGORY, 0, 0xFFFF);
    Length = half;
    // The culling square reaches three times the larger half size from the middle, which leaves
    // room for a swinging chain: 330 px for a half of 110. It is computed only here and does not
    // follow the links.
    const float r = 3.0f * std::max(half.x, half.y);
    minXY = middle - b2Vec2(r, r);
    maxXY = middle + b2Vec2(r, r);
    center = body ? body->GetPosition() : pixelsToMetres(middle);
    // The number of links as built. Breaking does not lower it, since links stay and only joints
    // go.
    nLinkList = static_cast<int>(linkList.size());
    triggered = 0;
    return 1;
}

// To be called once all entities are read. Puts back the names that resolveHolder cleared and
// rebuilds the chain, which looks them up again; a name still unknown becomes pending once more.
// Without pending names nothing is rebuilt.
void TChain::resolveLinks() {
    if (m_pendingStart.empty() && m_pendingEnd.empty()) return;
    if (!m_pendingStart.empty()) objectStart.Set(m_pendingStart);
    if (!m_pendingEnd.empty()) objectEnd.Set(m_pendingEnd);
    Init();
}

void TChain::Update() {
    // Comes first because jointBefore compares against the start anchor, which may have gone since
    // the last step.
    forgetDeadHolders();
    const TLayer* layer = entityContext().mainLayer;
    const b2Body* previous = nullptr;
    for (std::size_t i = 0; i < linkList.size(); ++i) {
        b2Body* link = linkList[i];
        // A sleeping link is neither tested nor pushed, but it still serves as the neighbour for
        // the next link's gap.
        if (!link->IsAwake()) {
            previous = link;
            continue;
        }
        // Only a joint that still holds the link to the one before it is tested: after a break
        // the two sides part freely, and the later joints have moved down in the list.
        const int joint = breakingForce.Get() > 0.0f ? jointBefore(i) : -1;
        if (joint >= 0) {
            const int index = static_cast<int>(i);
            // The gap test leaves out links near both ends: with 9 links only indexes 2 to 7 are
            // measured. It catches links pulled apart even when the joint's load stays under the
            // limit.
            if (previous && defaultDiameter > 0.0f && index > 1 && index < nLinkList - 1 &&
                b2Distance(previous->GetPosition(), link->GetPosition()) > defaultDiameter) {
                // Zero switches the gap test off until the next Init, so a chain breaks by
                // stretching once per build. Breaking by load goes on.
                defaultDiameter = 0.0f;
                breakLink(joint);
                // The break has changed the joint lists, so the walk ends here; the remaining
                // links are handled at the next step.
                return;
            }
            if (breakingLoad(*distanceJointList[static_cast<std::size_t>(joint)]) > breakingForce.Get()) {
                breakLink(joint);
                return;
            }
        }
        // applyLevelGravity reaches only an entity's main body, so the links are pushed here.
        // Passing false lets a resting chain fall asleep.
        if (layer) {
            const float mass = link->GetMass();
            link->ApplyForce(b2Vec2(layer->GravityX * mass, layer->GravityY * mass), link->GetWorldCenter(),
                             false);
        }
        previous = link;
    }
}

// Finds the joint by its two bodies, in either order, because positions in the list shift after a
// break. Gives -1 when that joint is gone, and for link 0 also when the start was released, since
// no joint has a null body.
int TChain::jointBefore(std::size_t i) const {
    const b2Body* link = linkList[i];
    const b2Body* before = i == 0 ? anchorBodyStart : linkList[i - 1];
    for (std::size_t k = 0; k < distanceJointList.size(); ++k) {
        b2Joint* joint = distanceJointList[k];
        if ((joint->GetBodyA() == link && joint->GetBodyB() == before) ||
            (joint->GetBodyA() == before && joint->GetBodyB() == link))
            return static_cast<int>(k);
    }
    return -1;
}

// Cuts the chain at one distance joint. In an intact strong chain, index 3 takes the joint between
// links 3 and 2, the attachment joints of link 3 and then those of link 2. The higher index is
// erased first, so index - 1 still points at the right entry. Lists too short, such as the empty
// ones of a chain that is not strong, are skipped. The helper bodies stay until removing.
int TChain::breakLink(int index) {
    if (index < 0) return 0;
    const auto at = static_cast<std::size_t>(index);
    bool broke = false;
    for (auto* list : {&distanceJointList, &revoluteJointList, &prismaticJointList}) {
        if (at >= list->size()) continue;
        TJointDestructor::Add((*list)[at]);
        list->erase(list->begin() + index);
        broke = true;
    }
    // One sound per break, however many joints went.
    if (broke) chainBreakAudio.PlayAudio(0);
    if (index >= 1) {
        // The links on both sides of the break lose their attachments.
        for (auto* list : {&revoluteJointList, &prismaticJointList}) {
            if (at - 1 >= list->size()) continue;
            TJointDestructor::Add((*list)[at - 1]);
            list->erase(list->begin() + (index - 1));
        }
    }
    return 0;
}

// Breaks the chain near its middle, once per build: Init clears `triggered`. A breaking force of 0
// makes the chain unbreakable here as in Update.
int TChain::trigger() {
    if (triggered != 0 || !(breakingForce.Get() > 0.0f)) return 0;
    // With 9 links this is joint 5, between links 5 and 4; with a single link it is joint 1, the
    // one to the end.
    breakLink(nLinkList / 2 + 1);
    triggered = 1;
    return 0;
}

// Plays the chain's sound when something solid starts or stops touching it. Water, other chains
// and the two holders are ignored, as a holder's contact with its own chain would sound again and
// again.
int TChain::ProcessContactPoint(const ContactPoint& point) {
    if (!point.shape2 || point.shape2->IsSensor()) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    if (!other || other->OType == OTYPE_WATER || other->OType == OTYPE_CHAIN) return 0;
    // Done before the comparison, so that an anchor pointer from a body already gone is not
    // matched.
    forgetDeadHolders();
    if (isHolderBody(other->GetBody())) return 0;
    if (point.State == e_contactAdded || point.State == e_contactRemoved) chainAudio.PlayAudio(0);
    return 0;
}

void TChain::moveObject(b2Vec2 positionMetres) {
    if (body) center = body->GetPosition();
    const b2Vec2 start = pixelsToMetres(Pos.GetStart());
    const b2Vec2 end = pixelsToMetres(Pos.GetEnd());
    // The pick happens only while no handle is held, so a fast drag cannot jump to another one.
    // The tests run from centre to end and the later hit wins: on a short chain an end point beats
    // the centre that overlaps it.
    if (selectedHandle == 0) {
        if (b2Distance(positionMetres, center) < CENTRE_HANDLE_PX / pixelsPerMetreX) selectedHandle = 1;
        if (b2Distance(positionMetres, start) < END_HANDLE_PX / pixelsPerMetreX) selectedHandle = 2;
        if (b2Distance(positionMetres, end) < END_HANDLE_PX / pixelsPerMetreX) selectedHandle = 3;
    }
    switch (selectedHandle) {
    case 1: {
        // The shift is taken in pixels and added to both ends, which keeps the length and
        // direction. Only the box body moves here; the links get their places from Pos in Init.
        const b2Vec2 shiftPx = metresToPixels(positionMetres) - metresToPixels(center);
        if (body) body->SetTransform(positionMetres, body->GetAngle());
        Pos.Set(Pos.GetStart() + shiftPx, Pos.GetEnd() + shiftPx);
        center = positionMetres;
        break;
    }
    case 2:
        Pos.SetStart(metresToPixels(positionMetres));
        break;
    case 3:
        Pos.SetEnd(metresToPixels(positionMetres));
        break;
    default:
        break;
    }
}

// Deliberately empty: the direction of a chain follows from its two end points.
void TChain::rotate(float) {}

void TChain::cullingBatch() {
    const EntityContext& context = entityContext();
    // A fully transparent chain is skipped in play but kept in the editor, where its handles must
    // stay visible.
    if (!(opacity.Get() > 0.0f || context.levelEditorActive)) return;
    // The selected chain is drawn even when its square is off screen, as its handles may have been
    // dragged beyond it.
    if (!TCS::frustrumCullingRectangle(minXY, maxXY) && context.selectedEntity != this) return;
    addToDrawList(forefront.Get() == 1 ? DrawPass::After : DrawPass::Before);
}

void TChain::drawBefore() {
    draw();
}

void TChain::drawAfter() {
    draw();
}

void TChain::draw() {
    const EntityContext& context = entityContext();
    setOpacity(opacity.Get(), 3, 1);
    const float scaleX = scaling.Get() * context.zoomScaleX;
    const float scaleY = scaling.Get() * context.zoomScaleY;
    // Declared outside the loop: the last link has no successor to point at and keeps the angle of
    // the one before. A single link stays at 0.
    float rotation = 0.0f;
    for (std::size_t i = 0; i < linkList.size(); ++i) {
        const b2Vec2 here = linkList[i]->GetPosition();
        if (i + 1 < linkList.size()) {
            const b2Vec2 next = linkList[i + 1]->GetPosition() - here;
            rotation = -radiansToDegrees(std::atan2(next.y, next.x));
        }
        platform::setTransform(rotation, scaleX, scaleY);
        drawSkinAt(linkSkin, here);
    }
    // The anchors take the angle of the box body, not that of the neighbouring link.
    platform::setTransform(body ? -radiansToDegrees(body->GetAngle()) : 0.0f, scaleX, scaleY);
    // The chain's own anchors sit at the ends it was built with.
    if (anchorBodyStart && !m_startHeldBody) drawSkinAt(anchorStartSkin, anchorBodyStart->GetPosition());
    if (anchorBodyEnd && !m_endHeldBody) drawSkinAt(anchorEndSkin, anchorBodyEnd->GetPosition());
    if (!context.levelEditorActive) return;
    // Handles are drawn without rotation and without the chain's own scaling, so they keep their
    // size when the chain is scaled.
    platform::setTransform(0.0f, context.zoomScaleX, context.zoomScaleY);
    TColor::applyBARGB(4, 0.5f, 255, 64, 32);
    for (const b2Vec2& handle : {Pos.GetStart(), Pos.GetEnd()}) {
        const b2Vec2 at = pixelsToMetres(handle);
        // Circles 20 px across, moved back by 10 to centre them. The radius equals END_HANDLE_PX,
        // so what is seen is what can be picked; change both together.
        drawEllipse(at.x * worldScaleX - 10.0f * context.zoomScaleX,
                    at.y * worldScaleY - 10.0f * context.zoomScaleY, 20.0f * context.zoomScaleX,
                    20.0f * context.zoomScaleY, 1);
    }
    TColor::applyBARGB(4, 0.5f, 32, 64, 255);
    // Likewise 30 px across, matching CENTRE_HANDLE_PX.
    drawEllipse(center.x * worldScaleX - 15.0f * context.zoomScaleX,
                center.y * worldScaleY - 15.0f * context.zoomScaleY, 30.0f * context.zoomScaleX,
                30.0f * context.zoomScaleY, 1);
    platform::setHandle(0.0f, 0.0f);
}

// Of the rows offered, the breaking force is read at each Update, while strong, the holders,
// intersections, damping ratio and frequency have an effect only through Init.
void TChain::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POINTS_ROW);
    scaling.Add(4, SCALING_ROW);
    strong.Add(8, 0);
    objectStart.Add(8, 0);
    objectStartShift.Add(8, 1, 0);
    objectEnd.Add(8, 0);
    objectEndShift.Add(8, 1, 0);
    for (const TOI* row : {static_cast<const TOI*>(&intersections), static_cast<const TOI*>(&dampingRatio),
                           static_cast<const TOI*>(&frequency), static_cast<const TOI*>(&breakingForce)})
        row->Add(8, 0);
    for (const TOI* row : {static_cast<const TOI*>(&opacity), static_cast<const TOI*>(&animationSpeed),
                           static_cast<const TOI*>(&linkSkin), static_cast<const TOI*>(&anchorStartSkin),
                           static_cast<const TOI*>(&anchorEndSkin), static_cast<const TOI*>(&forefront)})
        row->Add(3, 0);
    addMaterialRows(*this);
    chainBreakAudio.Add(5, 0);
    chainAudio.Add(5, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
    TB2Object::shift.Add(7, 1, 0);
}
