/*
 * Places players according to the level they arrive from. Each point compares its homeLevel with
 * the name of the level just left, and its objectType with a player's number. Matching works from
 * both sides: Create pushes players that are already loaded to the new point, and
 * searchAllStartingPoint lets a caller look a point up in the shared list. In capture mode a point
 * with objectType 0 instead calls the registered rabbit maker from Init.
 */
#include "players/starting_point.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "players/marker_defaults.hpp"
#include "players/player_type.hpp"
#include "shell/level/level.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"

#include <box2d/b2_body.h>

namespace {

// Without a level instance the name is empty, so it then matches the points whose homeLevel is
// empty, which is also the default.
std::string levelJustLeft() {
    const TLevel* level = TLevel::ExistingInstance();
    return level ? level->previousLevelName : std::string();
}

} // namespace

TStartingPoint::TStartingPoint()
    : startingPointSkin(this, "Position Badge", "startingPointSkin", localisedText("startingPointSkin")),
      homeLevel(this, "", "homeLevel", "[MAP] " + localisedText("homeLevel")),
      objectType(this, 0, 0, 4, "objectType", "[OT]" + localisedText("objectType")) {
    setMarkerDefaults(*this);
}

TStartingPoint::~TStartingPoint() = default;

std::shared_ptr<TStartingPoint> TStartingPoint::Create(xmlNode* element, const b2Vec2* position) {
    if (!element && !position) return nullptr;
    auto point =
        createEntity<TStartingPoint>(element, [position](TStartingPoint& p) { p.Pos.Set(*position); });
    if (point) startingPointList().append(point);
    // Players loaded before the point are placed now (the point was not yet listed in its Init).
    if (point && !entityContext().levelEditorActive && point->objectType.Get() != 0) point->movePlayer();
    return point;
}

EntityList<TStartingPoint>& TStartingPoint::startingPointList() {
    static EntityList<TStartingPoint> list;
    return list;
}

// The name is read once, so every point in the search is compared with the same level.
TStartingPoint* TStartingPoint::searchAllStartingPoint(int n) {
    const std::string left = levelJustLeft();
    return startingPointList().find([&](const TStartingPoint& point) {
        return point.homeLevel.Get() == left && point.objectType.Get() == n;
    });
}

namespace {

// Returns a reference to a function-local static, so the setter can assign through it and
// registration does not depend on the initialisation order of globals.
TStartingPoint::CaptureRabbitMaker& captureRabbitMaker() {
    static TStartingPoint::CaptureRabbitMaker maker = nullptr;
    return maker;
}

} // namespace

void TStartingPoint::setCaptureRabbitMaker(CaptureRabbitMaker maker) {
    captureRabbitMaker() = maker;
}

int TStartingPoint::Init() {
    // Init can run again on a live point. The old body goes to the destruction queue instead of
    // being destroyed here, and the pointer is dropped so that the new body can take its place.
    if (body) {
        if (PhysicsWorld* world = PhysicsWorld::main()) world->destructionQueue().addBody(body);
        body = nullptr;
    }
    // The old fixture belongs to the old body, so its pointer must not outlive it.
    shape = nullptr;
    nodeName = "StartingPoint";
    OType = OTYPE_STARTING_POINT;
    oldScaling = scaling.Get();
    startingPointSkin.setAnimationTween(animationSpeed.Get(), 0, -1, TWEEN_LOOP, 0, 0, 1, 0);
    const std::shared_ptr<TSkin> skin = startingPointSkin.Get();
    const float s = scaling.Get();
    // Half extents in pixels, taken from the frame less the shift: a width of 64 with shift 4 and
    // scaling 0.5 gives (64 - 4) * 0.5 / 2 = 15. A missing skin counts as a frame of size 0.
    b2Vec2 half(((skin ? static_cast<float>(skin->width) : 0.0f) - shift.Get().x) * s / 2.0f,
                ((skin ? static_cast<float>(skin->Height) : 0.0f) - shift.Get().y) * s / 2.0f);
    // The closing zeros are the collision group and the mask; with both at 0, Box2D's default
    // filter lets the fixture collide with nothing.
    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), half, 0, 0.0f, 0.0f, 0.0f,
                   0.0f, 0.0f, 0x08, 0, 0);
    initSpacialCoordinates();
    // In capture the rabbit a point of no player holds a rabbit; the editor edits the point only.
    const EntityContext& context = entityContext();
    if (objectType.Get() == 0 && context.gameMode == 2 && !context.levelEditorActive && captureRabbitMaker())
        captureRabbitMaker()(Pos.Get());
    return 1;
}

void TStartingPoint::movePlayer() {
    // The body supplies the angle handed to the players, so a point without one moves nobody.
    if (!body || homeLevel.Get() != levelJustLeft()) return;
    for (TPlayerType* player : TPlayerType::playerList().items()) {
        // There is no early exit: each listed player with a body and the right number is moved.
        if (!player->body || player->getNumber() != objectType.Get()) continue;
        player->moveObject(center);
        // Body angles are in radians and counterclockwise, so the value is converted to degrees
        // and its sign flipped: a quarter turn of pi / 2 becomes -90.
        player->rotate(-body->GetAngle() * 180.0f / b2_pi);
    }
}

void TStartingPoint::Remove() {
    TTween::removeTarget(this);
    removeFromLevel();
    shape = nullptr;
    startingPointList().remove(this);
    startingPointList().releaseRemoved();
}

void TStartingPoint::cullingBatch() {
    // The badge is drawn in the level editor only; in play the point never enters the draw list.
    if (!entityContext().levelEditorActive || !shape) return;
    if (TCS::frustrumCullingPolygon(center, shape, 1) != 0) addToDrawList(DrawPass::After);
}

void TStartingPoint::drawAfter() {
    setOpacity(1.0f, 3, 1);
    const float s = scaling.Get();
    platform::setTransform(bodyAngle, s, s);
    // The centre is in metres with y up and the drawing in pixels with y down, so (10, -5) is
    // drawn at (120, 60).
    if (const std::shared_ptr<TSkin> image = startingPointSkin.Get(); image && image->image)
        platform::drawImage(*image->image, center.x * 12.0f, -center.y * 12.0f,
                            startingPointSkin.getCurrentFrame());
}

void TStartingPoint::inspectObject() {
    name.Add(1, 0);
    Pos.Add(4, 7999990);
    angle.Add(4, 7999994);
    scaling.Add(4, 7999993);
    homeLevel.Add(6, 0);
    objectType.Add(8, 0);
    startingPointSkin.Add(3, 0);
}
