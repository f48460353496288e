/*
 * Carries the behaviour shared by level entities and the static operations that run them as a
 * group. An entity made through `createEntity` is filled by a walk over its property wrappers,
 * initialised, then appended to one global list. `UpdateAll` steps that list, and
 * `cullingBatchAll` lets entities enter three draw lists, which the draw functions run through
 * until `clearDrawList` empties them. Leaving has two stages: `removeFromLevel` detaches the
 * entity from lists, body, tweens and links at once, while `releaseRemoved` frees it later, so a
 * walk can remove entities it is visiting. Positions are kept as pairs of step values that drawing
 * blends.
 */
#include "entities/b2_object.hpp"

#include "entities/entity_context.hpp"
#include "entities/entity_list.hpp"
#include "entities/entity_text.hpp"
#include "entities/tweens/tween.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/reflect/type_builder.hpp"
#include "shell/draw/color.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/core/tweener.hpp"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace {

// Serves both directions: radians times this give degrees, and degrees divided by it give the
// radians Box2D takes, so 90 / 57.3 is about 1.571.
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// `objects` takes shared pointers and so shares ownership of the entities. The three draw vectors
// hold bare pointers, so an entity has to be erased from them before it is freed.
struct Lists {
    EntityList<TB2Object> objects;
    std::vector<TB2Object*> drawBefore;
    std::vector<TB2Object*> draw;
    std::vector<TB2Object*> drawAfter;
};

// Built on first use, so code running during static initialisation can reach the lists whatever
// the order of the translation units.
Lists& lists() {
    static Lists all;
    return all;
}

std::vector<TB2Object*>& drawListFor(DrawPass pass) {
    switch (pass) {
    case DrawPass::Before:
        return lists().drawBefore;
    case DrawPass::After:
        return lists().drawAfter;
    case DrawPass::Normal:
        break;
    }
    return lists().draw;
}

std::string title(const char* key) {
    return localisedText(key);
}

} // namespace

// Each wrapper gets `this` and joins `m_properties` while it is constructed. That order follows
// the member declarations in the class, not this initialiser list, so moving a member there
// changes the order in which properties are saved and walked. The numbers are default, minimum and
// maximum: `scaling` starts at 1 and stays within 0 to 40.
TB2Object::TB2Object()
    : name(this, "", "name", title("name")), life(this, 100, -1, 1000, "life", title("life")), Pos(this),
      angle(this, 0.0f, -720.0f, 720.0f, "angle", title("angle")),
      opacity(this, 1.0f, 0.0f, 1.0f, "opacity", title("opacity")),
      scaling(this, 1.0f, 0.0f, 40.0f, "scaling", title("scaling")),
      dangerLevel(this, NO_DANGER, NO_DANGER, HIGH_DANGER, "dangerLevel", title("dangerLevel")),
      preventJump(this, 0, 0, 1, "preventJump", title("preventJump")),
      ungrippable(this, 0, 0, 1, "ungrippable", title("ungrippable")),
      shift(this, b2Vec2(0.0f, 0.0f), b2Vec2(-256.0f, -256.0f), b2Vec2(256.0f, 256.0f), "shift",
            title("shiftX"), title("shiftY")),
      fixedRotation(this, 0, 0, 1, "fixedRotation", title("fixedRotation")),
      density(this, 0.0f, 0.0f, 1000.0f, "density", title("density")),
      friction(this, 0.0f, 0.0f, 10.0f, "friction", title("friction")),
      restitution(this, 0.0f, 0.0f, 10.0f, "restitution", title("restitution")),
      linearDamping(this, 0.0f, 0.0f, 200.0f, "linearDamping", title("linearDamping")),
      angularDamping(this, 0.0f, 0.0f, 200.0f, "angularDamping", title("angularDamping")),
      animationSpeed(this, 1000, 0, 360000, "animationSpeed", title("animationSpeed")),
      animationTween(this, 2, 0, 2, "animationTween", "[AT] " + title("animationTween")),
      animationEase(this, 0, 0, 2, "animationEase", "[AE] " + title("animationEase")),
      animationFunction(this, 0, 0, 10, "animationFunction", "[AF] " + title("animationFunction")),
      shootFactor(this, 1.0f, 0.0f, 64.0f, "shootFactor", title("shootFactor")),
      splashFactor(this, 1.0f, 0.0f, 1024.0f, "splashFactor", title("splashFactor")),
      buoyancyForce(this, 1.0f, -1024.0f, 1024.0f, "buoyancyForce", title("buoyancyForce")),
      XBuoyancyAtom(this, 4, 0, 64, "xBuoyancyAtom", title("xBuoyancyAtom")),
      YBuoyancyAtom(this, 4, 0, 64, "yBuoyancyAtom", title("yBuoyancyAtom")) {
    // Wrappers of derived types are constructed after this body has run, so the indices below this
    // count are exactly the base ones. `RemoveSuper` relies on that.
    m_baseProperties = m_properties.size();
}

// The cell is shared with whoever holds `presence()` and can outlive the entity. An entity that
// `createEntity` drops because `Init` gave 0 never passes through `removeFromLevel`, so its cell
// is emptied here.
TB2Object::~TB2Object() {
    // Links never lead to a destroyed entity, even one that never left a level.
    *m_presence = nullptr;
}

// Clears the entity's own state and gives up its body, but leaves the lists, tweens and links
// alone; those belong to `removeFromLevel`.
void TB2Object::RemoveSuper() {
    nodeName.clear();
    OType = 0;
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    // Only the base wrappers: entity types clear their own fields in their Remove.
    for (std::size_t i = 0; i < m_baseProperties && i < m_properties.size(); ++i)
        m_properties[i]->Remove();
    oneSide = passDown = unSelectable = unRotable = 0;
    oldScaling = 0.0f;
    isUnderwater = 0.0f;
    center = oldCenter = b2Vec2(0.0f, 0.0f);
    oldBodyAngle = bodyAngle = 0.0f;
    cameraViewX = cameraViewY = 0.0f;
    _cameraViewX = _cameraViewY = cameraView = 0;
    oldZoomFactor = currentZoomFactor = defaultZoomFactor = 0.0f;
}

void TB2Object::draw() {}
void TB2Object::drawBefore() {}
void TB2Object::drawAfter() {}

int TB2Object::trigger() {
    return 0;
}

int TB2Object::unTrigger() {
    return 0;
}

void TB2Object::Reset() {}

bool TB2Object::isBodyRebuiltAtRunTime() const {
    return false;
}

void TB2Object::resolveLinks() {}

// Old and current values are made equal, so the first frames after `Init` do not blend from a
// stale position. Without a body nothing changes, the zoom factor included.
void TB2Object::initSpacialCoordinates() {
    if (!body) return;
    center = body->GetPosition();
    // The sign flips because Box2D angles grow counter-clockwise with y up, while drawing has y
    // down: a body angle of pi/2 becomes -90 degrees.
    bodyAngle = -body->GetAngle() * kDegreesPerRadian;
    oldCenter = center;
    oldBodyAngle = bodyAngle;
    oldZoomFactor = currentZoomFactor;
}

// The copy to the old values must come before the body is read, or both would hold the new
// position. A second call within one step makes the pair equal and loses the interpolation.
// Without a body the copy still happens, so the entity is drawn standing still.
void TB2Object::storeSpacialCoordinates() {
    oldCenter = center;
    oldBodyAngle = bodyAngle;
    oldZoomFactor = currentZoomFactor;
    if (!body) return;
    center = body->GetPosition();
    bodyAngle = -body->GetAngle() * kDegreesPerRadian;
}

void TB2Object::interpolateSpacialCoordinates(float& angleOut, float& x, float& y) {
    const EntityContext& context = entityContext();
    interpolateSpacialCoordinates(
        angleOut, x, y,
        InterpolationInputs{context.stepTween, context.physicsPaused, zoomScaleX, zoomScaleY});
}

void TB2Object::interpolateSpacialCoordinates(float& angleOut, float& x, float& y,
                                              const InterpolationInputs& inputs) const {
    interpolateSpacialValues(oldCenter, center, oldBodyAngle, bodyAngle, inputs, angleOut, x, y);
}

// Blending is done in metres and the result is then scaled to pixels, with y negated because
// screen y points down. At 12 pixels per metre and zoom 1, a paused centre of (2, 3) gives (24,
// -36). The angle is blended as a plain number without wrapping at 360; Box2D lets body angles run
// on past a full turn, so neighbouring steps stay close.
void interpolateSpacialValues(const b2Vec2& oldCenter, const b2Vec2& center, float oldAngle, float angle,
                              const InterpolationInputs& inputs, float& angleOut, float& x, float& y) {
    const float scaleX = pixelsPerMetreX * inputs.zoomScaleX;
    const float scaleY = -pixelsPerMetreY * inputs.zoomScaleY;
    if (inputs.paused) {
        angleOut = angle;
        x = center.x * scaleX;
        y = center.y * scaleY;
        return;
    }
    const float t = inputs.stepTween;
    angleOut = lerpValue(oldAngle, angle, t);
    x = lerpValue(oldCenter.x, center.x, t) * scaleX;
    y = lerpValue(oldCenter.y, center.y, t) * scaleY;
}

void TB2Object::saveToXML(xmlNode* parent) {
    xmlNode* element = addXmlChild(parent, nodeName);
    invokeObjectMethod(*this, element, "saveToXML");
}

float TB2Object::GetBuoyancyForce() {
    return buoyancyForce.Get();
}

float TB2Object::getOpacity() {
    return opacity.Get();
}

// `Pos` is in level pixels with y down, so (2, 3) metres is stored as (24, -36). The body receives
// the metres directly, not a value read back from `Pos`. `oldCenter` stays as it was, so while
// physics runs drawing still blends from the previous position.
void TB2Object::moveObject(b2Vec2 positionMetres) {
    if (!body) return;
    Pos.Set(b2Vec2(positionMetres.x * pixelsPerMetreX, -positionMetres.y * pixelsPerMetreY));
    // This stores the body's angle in `angle`, with the body's own sign, unlike `bodyAngle`. The
    // body is still at its old place here; the next line moves it, using the angle after clamping.
    rotate(body->GetAngle() * kDegreesPerRadian);
    body->SetTransform(positionMetres, angle.Get() / kDegreesPerRadian);
    center = positionMetres;
}

// Works from the scale at the last `Init`, so successive calls during one drag do not add up: from
// 1.0, a delta of 5 gives 1.5 and a later delta of 10 gives 2.0. Only the x part counts.
void TB2Object::Resize(b2Vec2 deltaMetres) {
    scaling.Set(oldScaling + deltaMetres.x / 10.0f);
}

// The angle is read back after `Set`, so the body turns to the clamped value and agrees with the
// stored one: 800 leaves both at 720 degrees.
void TB2Object::rotate(float angleDeg) {
    angle.Set(angleDeg);
    if (body) body->SetTransform(body->GetPosition(), angle.Get() / kDegreesPerRadian);
}

void TB2Object::setOpacity(float alpha, int blend, int useLayerColour) {
    const float effective = effectiveOpacity(alpha);
    const TLayer* layer = entityContext().mainLayer;
    // Without a main layer there is no colour to take, so the request falls back to setting blend
    // and alpha alone.
    if (useLayerColour != 0 && layer)
        TColor::applyBARGB(blend, effective, layer->Color.red, layer->Color.green, layer->Color.blue);
    else
        TColor::applyAB(blend, effective);
}

void TB2Object::inspectObject() {}

int TB2Object::HandleMessage(TMessage&) {
    return 1;
}

float TB2Object::angleValue() const {
    return angle.Get();
}

int TB2Object::dangerLevelValue() const {
    return dangerLevel.Get();
}

void TB2Object::boundaryViolation() {
    // Directly, whatever the limits: life 0 is the way to end an entity from inside a step.
    life.v = 0;
}

// The editor test comes first and wins when both modes are on. There an alpha of 0.1 is raised to
// 0.25, which keeps faint entities visible for editing; debug drawing replaces the alpha
// altogether, even 0.
float TB2Object::effectiveOpacity(float alpha) {
    const EntityContext& context = entityContext();
    if (context.levelEditorActive) return alpha >= 0.25f ? alpha : 0.25f;
    if (context.debugDrawActive) return 0.35f;
    return alpha;
}

int TB2Object::invokeObjectMethod(TB2Object& object, xmlNode* element, std::string_view methodName) {
    const std::string method = lowerAscii(methodName);
    // The name is resolved to one function pointer before the loop, so the strings are compared
    // once per walk and not once per wrapper. The lambdas capture nothing, which is what lets them
    // convert to this pointer type.
    void (*call)(TOI&, xmlNode*) = nullptr;
    if (method == "loadfromxml")
        call = [](TOI& p, xmlNode* e) { p.loadFromXml(e); };
    else if (method == "savetoxml")
        call = [](TOI& p, xmlNode* e) { p.saveToXML(e); };
    else if (method == "setinspectorvalor")
        call = [](TOI& p, xmlNode* e) { p.readPlacement(e); };
    else if (method == "remove")
        call = [](TOI& p, xmlNode*) { p.Remove(); };
    if (!call) return 0;
    // The list only holds the entity's own wrappers, so a field that links to another entity is
    // never part of the walk.
    for (TOI* property : object.m_properties)
        call(*property, element);
    return static_cast<int>(object.m_properties.size());
}

// Returns the first match in declaration order. The concrete type decides which name is compared,
// so a wrapper class unrelated to these five is not found until it gets its own line. `T_Pos`
// answers to two names, one per axis.
TOI* TB2Object::findProperty(std::string_view node) const {
    for (TOI* property : m_properties) {
        if (auto* p = dynamic_cast<T_Int*>(property); p && equalsIgnoringCase(p->nodeName, node)) return p;
        if (auto* p = dynamic_cast<T_Float*>(property); p && equalsIgnoringCase(p->nodeName, node)) return p;
        if (auto* p = dynamic_cast<T_String*>(property); p && equalsIgnoringCase(p->nodeName, node)) return p;
        if (auto* p = dynamic_cast<T_b2vec2*>(property); p && equalsIgnoringCase(p->nodeName, node)) return p;
        if (auto* p = dynamic_cast<T_Pos*>(property);
            p && (equalsIgnoringCase(p->nodeXName, node) || equalsIgnoringCase(p->nodeYName, node)))
            return p;
    }
    return nullptr;
}

// Placement comes from the element's own attributes, so that walk gets the element itself; then
// each child element is offered to every wrapper. `createEntity` calls this before `Init`, which
// can therefore build from the loaded values.
void TB2Object::loadFromElement(xmlNode* element) {
    invokeObjectMethod(*this, element, "setInspectorValor");
    forEachXmlElement(element, [this](xmlNode* child) { invokeObjectMethod(*this, child, "loadFromXml"); });
    readOwnData(element);
}

void TB2Object::readOwnData(xmlNode*) {}

void TB2Object::removeFromLevel() {
    lists().objects.remove(this);
    // The draw lists hold bare pointers, so the entity is erased from all three whichever pass it
    // was put in; `std::erase` also drops repeated entries.
    for (DrawPass pass : {DrawPass::Before, DrawPass::Normal, DrawPass::After})
        std::erase(drawListFor(pass), this);
    handBodyToDestruction();
    leaveLinksAndTweens();
}

namespace {
std::vector<TB2Object::RemovalListener>& removalListeners() {
    static std::vector<TB2Object::RemovalListener> listeners;
    return listeners;
}
} // namespace

void TB2Object::addRemovalListener(RemovalListener listener) {
    auto& listeners = removalListeners();
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

// The presence cell doubles as the mark that the entity has already left. It is emptied before the
// listeners run, so links read null by then and a listener that removes the same entity again
// returns at once.
void TB2Object::leaveLinksAndTweens() {
    if (!*m_presence) return;
    *m_presence = nullptr;
    // Tweens name their target by the address of the whole object (or of the type they were
    // made with): both are dropped, so none writes into the entity or calls it once it is freed.
    const void* whole = dynamic_cast<const void*>(this);
    TTween::removeTarget(whole);
    if (whole != static_cast<const void*>(this)) TTween::removeTarget(this);
    for (RemovalListener listener : removalListeners())
        listener(*this);
}

// Does not check for duplicates: culling for a second view without `clearDrawList` in between
// would draw the entity twice.
void TB2Object::addToDrawList(DrawPass pass) {
    drawListFor(pass).push_back(this);
}

void TB2Object::moveToEndOfObjectList() {
    lists().objects.moveToEnd(this);
}

// The first argument is the one that moves: with the order A, B, calling this on A with B gives B,
// A.
void TB2Object::moveBeforeInObjectList(TB2Object& other) {
    lists().objects.moveBefore(&other, this);
}

bool TB2Object::isListed(const TB2Object* entity) {
    return lists().objects.contains(entity);
}

void TB2Object::listBeforeInit(std::shared_ptr<TB2Object> entity) {
    appendToObjectList(std::move(entity));
}

void TB2Object::sortObjectList(int (*compare)(TB2Object& a, TB2Object& b)) {
    lists().objects.mergeSort(compare);
}

void TB2Object::sortObjectListByPartialKey(std::optional<int> (*keyOf)(const TB2Object& entity)) {
    lists().objects.mergeSortByPartialKey(keyOf);
}

void TB2Object::appendToObjectList(std::shared_ptr<TB2Object> entity) {
    lists().objects.append(std::move(entity));
}

// Only a life of exactly 0 removes an entity, so -1 goes on updating. The test precedes `Update`,
// so an entity whose life drops to 0 in its own `Update` is removed on the next call.
void TB2Object::UpdateAll() {
    lists().objects.walk([](TB2Object& entity) {
        if (entity.life.Get() == 0)
            entity.Remove();
        else
            entity.Update();
    });
    // Freed only once the walk is over, because an `Update` may have removed its own entity and
    // still be running on it.
    releaseRemoved();
}

void TB2Object::SaveAllToXML(xmlNode* parent) {
    lists().objects.walk([parent](TB2Object& entity) { entity.saveToXML(parent); });
}

void TB2Object::cullingBatchAll() {
    lists().objects.walk([](TB2Object& entity) { entity.cullingBatch(); });
}

void TB2Object::removeAll() {
    lists().objects.walk([](TB2Object& entity) { entity.Remove(); });
    releaseRemoved();
}

// Loops over a copy, as the two passes below do, so a draw call that changes the list does not
// invalidate the iteration. The copy holds bare pointers, so `releaseRemoved` must not run until
// the loop ends.
void TB2Object::DrawBeforeAll() {
    for (TB2Object* entity : std::vector<TB2Object*>(lists().drawBefore))
        entity->drawBefore();
}

void TB2Object::DrawAll() {
    for (TB2Object* entity : std::vector<TB2Object*>(lists().draw))
        entity->draw();
}

void TB2Object::DrawAfterAll() {
    for (TB2Object* entity : std::vector<TB2Object*>(lists().drawAfter))
        entity->drawAfter();
}

TB2Object* TB2Object::FindB2ObjectFromName(std::string_view text) {
    return lists().objects.find([text](const TB2Object& entity) { return entity.name.Get() == text; });
}

int TB2Object::Count() {
    return lists().objects.count();
}

void TB2Object::clearDrawList() {
    lists().drawBefore.clear();
    lists().draw.clear();
    lists().drawAfter.clear();
}

std::vector<TB2Object*> TB2Object::objects() {
    return lists().objects.items();
}

// Hands out the live list by reference, so its contents change with culling and clearing;
// `objects` returns a separate vector instead.
const std::vector<TB2Object*>& TB2Object::drawListOf(DrawPass pass) {
    return drawListFor(pass);
}

void TB2Object::releaseRemoved() {
    lists().objects.releaseRemoved();
}

// Tweens find fields by these strings, so renaming a member must not change its string. Only plain
// number members are listed; the `b2Vec2` centres are not reachable this way.
void TB2Object::registerType() {
    static std::once_flag once;
    std::call_once(once, [] {
        platform::registerType<TB2Object>("TB2Object")
            .field("oldScaling", &TB2Object::oldScaling)
            .field("isUnderwater", &TB2Object::isUnderwater)
            .field("oldBodyAngle", &TB2Object::oldBodyAngle)
            .field("bodyAngle", &TB2Object::bodyAngle)
            .field("cameraViewX", &TB2Object::cameraViewX)
            .field("cameraViewY", &TB2Object::cameraViewY)
            .field("_cameraViewX", &TB2Object::_cameraViewX)
            .field("_cameraViewY", &TB2Object::_cameraViewY)
            .field("cameraView", &TB2Object::cameraView)
            .field("oldZoomFactor", &TB2Object::oldZoomFactor)
            .field("currentZoomFactor", &TB2Object::currentZoomFactor)
            .field("defaultZoomFactor", &TB2Object::defaultZoomFactor);
    });
}

// Without a main world the count is 0, so the limit test in `createEntity` passes. That test runs
// before the body is built: at 1975 proxies an entity is still made, even if its fixtures then
// take the world beyond 1976.
int TB2Object::mainWorldProxyCount() {
    PhysicsWorld* world = PhysicsWorld::main();
    return world ? world->world().GetProxyCount() : 0;
}

void TB2Object::handBodyToDestruction() {
    // Bodies go after the step; a body of another world (none is the main one) is left to it.
    releaseBody();
}
