/*
 * Pulls a player's camera from its target to a fixed view point while that target is inside a
 * rectangular zone, and lets players look around by hand in split screen. `Init` builds a sensor
 * box for the zone and a circle for the view point, and resets every player to `Outside`.
 * `shiftView` receives the camera position by reference, handles looking around first and
 * otherwise offers the position to the zones in list order. `shiftForPlayer` then runs one phase
 * and three tweens per player. For dragging, `selectedHandle` tells whether the view point or the
 * zone moves.
 */
#include "props/point_of_view.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/input/input.hpp"
#include "props/free_body.hpp"
#include "shell/draw/color.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/level/level.hpp"
#include "shell/level/level_hooks.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/geometry.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

// Physics is in metres with y up, properties are in pixels with y down: (2, -3) metres is (24, 36)
// pixels.
constexpr float PIXELS_PER_METRE = 12.0f;
constexpr float DEGREES_PER_RADIAN = 180.0f / std::numbers::pi_v<float>;
constexpr int POSITION_ROW = 7999990;
constexpr int SIZE_ROW = 7999992;
constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
constexpr int DRAG_BUTTON = 2;
// The glides: once, ease in, the regular curve.
constexpr int GLIDE_EASE = 0;
constexpr int GLIDE_FUNCTION = 4;
// Screen pixels one look-around key or stick step moves the camera.
constexpr float LOOK_STEP_PX = 16.0f;
constexpr int KEYBOARD_AND_MOUSE = 5;
constexpr int KEYBOARD = 0;
// Smallest side the editor's moving and resizing leave, pixels.
constexpr float MINIMUM_SIDE_PX = 16.0f;

std::string title(const char* key) {
    return localisedText(key);
}

// A glide that was started but not yet stepped counts as running, so a leaving camera is not taken
// for one that has arrived.
bool running(const TTween& tween) {
    return tween.GetStatut() == TWEEN_START_PENDING || tween.GetStatut() == TWEEN_PLAYING;
}

// May a look-around step of sign `delta` be taken against the border flag `border` (1: the
// positive side was reached, so only negative steps; −1 the other way round)?
bool allowed(float delta, int border) {
    if (delta == 0.0f) return false;
    if (border == 1) return delta < 0.0f;
    if (border == -1) return delta > 0.0f;
    return true;
}

// Looking around with button 2 held.
void lookAround(int i, TB2Object& player, float fx, float fy, int btn2) {
    if (player.cameraView == 0) {
        player.cameraView = 1;
        if (controlType[static_cast<std::size_t>(i)] == KEYBOARD_AND_MOUSE) {
            // Both readings are thrown away, so that mouse movement from before the button was
            // held does not make the camera jump.
            platform::mouseXSpeed();
            platform::mouseYSpeed();
        }
    }
    // The bottom border (`_cameraViewY` 1) lets the camera go up only: positive y in metres.
    const int borderX = player._cameraViewX;
    const int borderY = -player._cameraViewY;
    const auto stepX = [&](float dx) {
        if (allowed(dx, borderX)) player.cameraViewX += dx;
    };
    const auto stepY = [&](float dy) {
        if (allowed(dy, borderY)) player.cameraViewY += dy;
    };
    const std::size_t row = static_cast<std::size_t>(i);
    const int type = controlType[row];
    if (type == KEYBOARD_AND_MOUSE) {
        // Dividing by the factors turns screen pixels into metres at the current zoom. At zoom 1,
        // 24 pixels to the right are 24 / 12 = 2 metres. `fy` is negative, so 24 pixels down
        // become -2 metres.
        stepX(static_cast<float>(platform::mouseXSpeed()) / fx);
        stepY(static_cast<float>(platform::mouseYSpeed()) / fy);
    } else if (type == KEYBOARD) {
        // `fy` is negated once more to make up positive: at zoom 1 a step is 16 / 12, about 1.33
        // metres.
        if (platform::keyDown(inputUp[row][kKeyColumn])) stepY(LOOK_STEP_PX / -fy);
        if (platform::keyDown(inputDown[row][kKeyColumn])) stepY(LOOK_STEP_PX / fy);
        if (platform::keyDown(inputRight[row][kKeyColumn])) stepX(LOOK_STEP_PX / fx);
        if (platform::keyDown(inputLeft[row][kKeyColumn])) stepX(-LOOK_STEP_PX / fx);
    } else if (btn2 == 2) {
        // The aim is in degrees and points away from the step. At zoom 1, angle 0 moves the camera
        // about 1.33 metres to the left, and angle 90 moves it as far up.
        const float a = analogAim[row] / DEGREES_PER_RADIAN;
        stepX(-std::cos(a) * LOOK_STEP_PX / fx);
        stepY(-std::sin(a) * LOOK_STEP_PX / fy);
    }
}

} // namespace

TPointOfView::TPointOfView()
    : pointOfViewSkin(this, "Point Of View", "pointOfViewSkin", title("pointOfViewSkin")),
      size(this, b2Vec2(256.0f, 256.0f), b2Vec2(0.0f, 0.0f), std::nullopt, title("xSize"), title("ySize")),
      zoomFactor(this, 1.0f, 0.125f, 20.0f, "zoomFactor", title("zoomFactor")),
      zoomSpeed(this, 400.0f, 0.0f, 60000.0f, "zoomSpeed", title("zoomSpeed")),
      translationSpeed(this, 400.0f, 0.0f, 60000.0f, "translationSpeed", title("translationSpeed")),
      viewPos(this, b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f), std::nullopt, title("xPos"), title("yPos"),
              "xView", "yView") {
    opacity.Init(0.0f, 0.0f, 0.0f);
    animationSpeed.Init(500, 0, 0);
    friction.Init(0.1f, 0.0f, 0.0f);
    restitution.Init(0.5f, 0.0f, 0.0f);
    angularDamping.Init(0.8f, 0.0f, 0.0f);
    shootFactor.Init(0.0f, 0.0f, 0.0f);
    splashFactor.Init(0.95f, 0.0f, 0.0f);
    buoyancyForce.Init(20.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(4, 0, 0);
    YBuoyancyAtom.Init(4, 0, 0);
    // Each player gets tweens from the start, because `shiftForPlayer` dereferences them without a
    // null check.
    for (std::size_t i = 0; i < PLAYERS; ++i) {
        positioningXTween[i] = TTween::New();
        positioningYTween[i] = TTween::New();
        zoomingTween[i] = TTween::New();
    }
}

std::shared_ptr<TPointOfView> TPointOfView::Create(xmlNode* element, const b2Vec2* position,
                                                   const b2Vec2* sizePx) {
    auto zone = createEntity<TPointOfView>(element, [position, sizePx](TPointOfView& made) {
        // The view point starts at the centre of the zone, until it is moved on its own.
        if (position) {
            made.Pos.Set(*position);
            made.viewPos.Set(*position);
        }
        if (sizePx) made.size.Set(*sizePx);
    });
    if (zone) pointOfViewList().append(zone);
    return zone;
}

EntityList<TPointOfView>& TPointOfView::pointOfViewList() {
    static EntityList<TPointOfView> list;
    return list;
}

bool TPointOfView::zooms() const {
    // A factor of exactly 1 means the zone leaves the zoom alone: no zoom glide is started and the
    // player's zoom factor is not written.
    return zoomFactor.Get() != 1.0f;
}

// Forgets where every player stood. Someone still in the zone counts as outside and gets a fresh
// entry glide on the next placement. Removed tweens are replaced at once, which keeps the pointers
// non-null.
void TPointOfView::dropGlides() {
    for (std::size_t i = 0; i < PLAYERS; ++i) {
        inside[i] = 0;
        phase[i] = Phase::Outside;
        for (std::shared_ptr<TTween>* glide :
             {&positioningXTween[i], &positioningYTween[i], &zoomingTween[i]}) {
            if (*glide) (*glide)->Remove();
            *glide = TTween::New();
        }
    }
}

void TPointOfView::releaseViewBody() {
    if (!viewBody) return;
    PhysicsWorld* world = PhysicsWorld::main();
    // Only a body of the present main world goes into its queue. The pointers are cleared in
    // either case, so later steps see that there is no view body.
    if (world && viewBody->GetWorld() == &world->world()) world->destructionQueue().addBody(viewBody);
    viewBody = nullptr;
    viewShape = nullptr;
}

void TPointOfView::Remove() {
    dropGlides();
    releaseViewBody();
    removeFromLevel();
    RemoveSuper();
    for (TOI* own : std::initializer_list<TOI*>{&pointOfViewSkin, &size, &zoomFactor, &zoomSpeed,
                                                &translationSpeed, &viewPos})
        own->Remove();
    shape = nullptr;
    selectedHandle = 0;
    pointOfViewList().remove(this);
}

// Only the view point follows its body; the zone's `center` is not touched here. A glide takes
// `viewCenter` as it stands when the glide starts, so a view point that moves later does not
// redirect it.
void TPointOfView::Update() {
    if (!viewBody || viewBody->GetType() == b2_staticBody) return;
    viewCenter = viewBody->GetPosition();
    viewBodyAngle = -viewBody->GetAngle() * DEGREES_PER_RADIAN;
    applyLevelGravity(*viewBody, viewCenter);
}

int TPointOfView::Init() {
    // The old bodies and glides are let go before anything is rebuilt, as the creation calls below
    // overwrite the pointers. Fresh definitions keep settings of the previous build from leaking
    // into the new one.
    handBodyToDestruction();
    releaseViewBody();
    dropGlides();
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    viewBodyDef = b2BodyDef();
    viewShapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    nodeName = "PointOfView";
    OType = OTYPE_POINT_OF_VIEW;
    // The zone stays upright: its box is built with angle 0, and the test for being inside
    // compares x and y separately.
    unRotable = 1;
    // The base that `Resize` adds to, renewed by each rebuild.
    oldSize = size.Get();
    pointOfViewSkin.setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);
    // A rebuild in the middle of a drag keeps the grabbed handle; without the button held the grip
    // is released.
    if (!platform::mouseDown(DRAG_BUTTON)) selectedHandle = 0;

    // A sensor with mask 0 touches nothing. Entering the zone is found by comparing coordinates in
    // `shiftForPlayer`, not through contacts.
    shapeDef.fixture.isSensor = true;
    b2Vec2 half(size.Get().x / 2.0f, size.Get().y / 2.0f);
    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), 0.0f, half, 0, 0.0f, friction.Get(),
                   restitution.Get(), angularDamping.Get(), linearDamping.Get(), OBJECT_CATEGORY, 0, 0);
    if (body) center = body->GetPosition();

    const std::shared_ptr<TSkin> icon = pointOfViewSkin.Get();
    const float iconWidth = icon ? static_cast<float>(icon->width) : 0.0f;
    // The circle follows the icon: width 32, shift 0 and scaling 1 give a radius of 16. With a
    // density other than 0 it also gets the full collision mask.
    const float radius = (iconWidth - shift.Get().x) * scaling.Get() / 2.0f;
    createCircleShape(this, viewBody, viewBodyDef, viewShape, viewShapeDef, viewPos.Get(), angle.Get(),
                      radius, fixedRotation.Get(), density.Get(), friction.Get(), restitution.Get(),
                      angularDamping.Get(), linearDamping.Get(), OBJECT_CATEGORY, 0,
                      density.Get() == 0.0f ? 0 : 0xFFFF);
    // Read here because `Update` skips static bodies and would leave the old position in place.
    if (viewBody) {
        viewCenter = viewBody->GetPosition();
        viewBodyAngle = -viewBody->GetAngle() * DEGREES_PER_RADIAN;
    }
    initSpacialCoordinates();
    return 1;
}

// The result is in `x` and `y`, metres; the return value is 0 on every path. Entities that are not
// players, or have no valid player number, leave the camera as it was. Numbers start at 1, the
// tables at 0.
int TPointOfView::shiftView(TB2Object& object, float& x, float& y) {
    if (!isPlayerKind(object.OType)) return 0;
    const LevelHooks& hooks = levelHooks();
    const int number = hooks.playerNumber ? hooks.playerNumber(object) : 0;
    if (number < 1 || number > PLAYERS) return 0;
    const int i = number - 1;
    const float fx = PIXELS_PER_METRE * entityContext().zoomScaleX;
    const float fy = -PIXELS_PER_METRE * entityContext().zoomScaleY;

    const TLevel* level = TLevel::ExistingInstance();
    const bool splitScreen = level && level->levelSplitScreen != 0;
    const int btn2 = inputBtn2[static_cast<std::size_t>(i)][kHeldColumn];
    if (btn2 != 0 && splitScreen) {
        // The first frame starts from the camera's present place, and later frames build on the
        // stored one. The zones are not asked meanwhile, so their phases wait until the button is
        // released.
        if (object.cameraView == 0) {
            object.cameraViewX = x;
            object.cameraViewY = y;
        }
        lookAround(i, object, fx, fy, btn2);
        x = object.cameraViewX;
        y = object.cameraViewY;
        return 0;
    }
    object.cameraView = 0;
    // A zone that returns true ends the search. One that already holds the player returns false,
    // so zones later in the list are still asked, and they see the `x` and `y` it has changed.
    for (TPointOfView* zone : pointOfViewList().items())
        if (zone->shiftForPlayer(i, object, x, y)) break;
    return 0;
}

// Per player the phase goes from `Outside` to `Inside` to `Leaving` and back to `Outside`, or from
// `Leaving` straight to `Inside` on a return. `x` and `y` come in as the camera's target and go
// out as its position. `inside` stays 1 during `Leaving` and drops to 0 only once the glide back
// has ended.
bool TPointOfView::shiftForPlayer(int i, TB2Object& player, float& x, float& y) {
    const std::size_t k = static_cast<std::size_t>(i);
    TTween& gx = *positioningXTween[k];
    TTween& gy = *positioningYTween[k];
    TTween& gz = *zoomingTween[k];
    const platform::ObjectRef self(this);
    const double glideMs = translationSpeed.Get();
    const double zoomMs = zoomSpeed.Get();
    // Half the side in metres on either side of the centre: 256 pixels reach 128 / 12, about 10.67
    // metres. A target exactly on the edge is outside.
    const bool in = std::fabs(center.x - x) < size.Get().x / 2.0f / PIXELS_PER_METRE &&
                    std::fabs(center.y - y) < size.Get().y / 2.0f / PIXELS_PER_METRE;
    const auto glide = [&](TTween& tween, float from, float to, double ms) {
        tween.Initialize(self, {}, from, to, ms, TWEEN_PROGRESSIVE, GLIDE_EASE, GLIDE_FUNCTION, 1, 0.0);
    };
    const auto glideIn = [&](float fromX, float fromY, float fromZoom) {
        glide(gx, fromX, viewCenter.x, glideMs);
        glide(gy, fromY, viewCenter.y, glideMs);
        // The factor is relative to the player's own default: factor 2 with a default of 1.5
        // glides to 3.
        if (zooms()) glide(gz, fromZoom, zoomFactor.Get() * player.defaultZoomFactor, zoomMs);
    };

    switch (phase[k]) {
    case Phase::Outside:
        if (!in) return false;
        // The camera stays on the player for this frame; the glide starts with the next step.
        phase[k] = Phase::Inside;
        inside[k] = 1;
        glideIn(x, y, player.currentZoomFactor);
        return true;
    case Phase::Inside:
        if (in) {
            // The tweens are only read here, not stepped, and the incoming target is replaced by
            // their value.
            x = gx.getCurrentValue();
            y = gy.getCurrentValue();
            if (zooms()) player.currentZoomFactor = gz.getCurrentValue();
            return false;
        }
        // Leaving, also in the middle of the entry glide: a new glide from where the camera
        // stands, so nothing jumps.
        glide(gx, gx.getCurrentValue(), x, glideMs);
        glide(gy, gy.getCurrentValue(), y, glideMs);
        // Stepped once by hand, so the values read below already belong to the new glides in this
        // same frame.
        gx.Update();
        gy.Update();
        x = gx.getCurrentValue();
        y = gy.getCurrentValue();
        if (zooms()) {
            glide(gz, gz.getCurrentValue(), player.defaultZoomFactor, zoomMs);
            gz.Update();
            player.currentZoomFactor = gz.getCurrentValue();
        }
        phase[k] = Phase::Leaving;
        return true;
    case Phase::Leaving:
        if (in) {
            // Back in before the glide back ended: towards the view point again from here.
            glideIn(gx.getCurrentValue(), gy.getCurrentValue(), player.currentZoomFactor);
            x = gx.getCurrentValue();
            y = gy.getCurrentValue();
            phase[k] = Phase::Inside;
            return true;
        }
        // Only the two position glides decide when leaving is over; the zoom glide has no say.
        if (running(gx) || running(gy)) {
            // The glide back heads for the moving target.
            gx.finish = x;
            gy.finish = y;
            x = gx.getCurrentValue();
            y = gy.getCurrentValue();
            if (zooms()) {
                gz.finish = player.defaultZoomFactor;
                player.currentZoomFactor = gz.getCurrentValue();
            }
            return true;
        }
        // The glide back ended, whether or not a placement saw its last step.
        phase[k] = Phase::Outside;
        inside[k] = 0;
        // Set outright, because a `zoomSpeed` longer than `translationSpeed` leaves the zoom glide
        // unfinished at this point. `x` and `y` keep the target's position.
        if (zooms()) player.currentZoomFactor = player.defaultZoomFactor;
        return true;
    }
    return false;
}

void TPointOfView::cullingBatch() {
    if (!(opacity.Get() > 0.0f || entityContext().levelEditorActive || selectedHandle != 0)) return;
    // One visible part is enough, since zone, connecting line and icon are drawn together.
    const bool zoneSeen = shape && TCS::frustrumCullingPolygon(center, shape, 0);
    const bool pointSeen = viewShape && TCS::frustrumCullingCircle(viewCenter, viewShape);
    if (zoneSeen || pointSeen) addToDrawList(DrawPass::After);
}

void TPointOfView::drawAfter() {
    const EntityContext& context = entityContext();
    const float zx = context.zoomScaleX;
    const float zy = context.zoomScaleY;
    const float fx = PIXELS_PER_METRE * zx;
    const float fy = -PIXELS_PER_METRE * zy;
    const float s = scaling.Get();
    platform::setTransform(0.0f, zx * s, zy * s);
    const b2Vec2 v(viewCenter.x * fx, viewCenter.y * fy);
    const std::shared_ptr<TSkin> icon = pointOfViewSkin.Get();
    float alpha = opacity.Get();
    if (context.levelEditorActive) {
        const b2Vec2 c(center.x * fx, center.y * fy);
        // The end points already contain the zoom, so the scale has to be 1 for the line. Scale
        // and line width are shared drawing state and are put back afterwards.
        platform::setScale(1.0f, 1.0f);
        TColor::applyBARGB(3, 0.35f, 175, 230, 200);
        const float width = platform::getLineWidth();
        platform::setLineWidth(8.0f * zx);
        platform::drawLine(c.x, c.y, v.x, v.y);
        platform::setLineWidth(width);
        platform::setScale(zx * s, zy * s);
        TColor::applyBARGB(3, 0.25f, 175, 220, 200);
        float handleX = 0.0f, handleY = 0.0f;
        // With the handle at zero the rectangle starts at its top left corner. The old handle is
        // restored for the icon drawn below.
        platform::getHandle(handleX, handleY);
        platform::setHandle(0.0f, 0.0f);
        // The centre is in screen pixels, so half the side is zoomed as well: 256 wide at zoom 0.5
        // starts 64 pixels left of it.
        platform::drawRect(c.x - size.Get().x / 2.0f * zx, c.y - size.Get().y / 2.0f * zy, size.Get().x,
                           size.Get().y);
        platform::setHandle(handleX, handleY);
        alpha = pointOfViewSkin.skinName() == "Point Of View" ? 1.0f : opacity.Get();
    }
    // Colour and transform are set again because the editor drawing above has changed both.
    TColor::applyBARGB(3, alpha, 255, 255, 255);
    platform::setTransform(viewBodyAngle, zx * s, zy * s);
    if (icon && icon->image) platform::drawImage(*icon->image, v.x, v.y, pointOfViewSkin.getCurrentFrame());
}

// Handles one drag in steps. A position on the icon only selects the view point, and the following
// calls move it. Anywhere else the zone moves, while the view point stays where it is.
void TPointOfView::moveObject(b2Vec2 positionMetres) {
    const float radians = angle.Get() / DEGREES_PER_RADIAN;
    if (selectedHandle == 1) {
        viewPos.Set(b2Vec2(positionMetres.x * PIXELS_PER_METRE, -positionMetres.y * PIXELS_PER_METRE));
        if (viewBody) viewBody->SetTransform(positionMetres, radians);
        // Updated by hand, as `Update` does not refresh it for a static body.
        viewCenter = positionMetres;
        return;
    }
    const std::shared_ptr<TSkin> icon = pointOfViewSkin.Get();
    // Half the icon in metres: an icon 48 pixels wide can be grabbed within 2 metres of its
    // centre.
    const float reach = (icon ? static_cast<float>(icon->width) : 0.0f) / 2.0f / PIXELS_PER_METRE;
    if (isWithinDistance(positionMetres, viewCenter, reach)) {
        selectedHandle = 1;
        return;
    }
    Pos.Set(b2Vec2(positionMetres.x * PIXELS_PER_METRE, -positionMetres.y * PIXELS_PER_METRE));
    if (body) body->SetTransform(positionMetres, radians);
    center = positionMetres;
    size.fitInBoundaries(Pos.Get(), MINIMUM_SIDE_PX);
}

void TPointOfView::Resize(b2Vec2 deltaMetres) {
    // Counts from the size at the last `Init`, so repeated calls during one drag do not add up.
    // From 256, a delta of 8 gives 288 and a following delta of 10 gives 296, before fitting.
    size.Set(oldSize + 4.0f * deltaMetres);
    size.fitInBoundaries(Pos.Get(), MINIMUM_SIDE_PX);
}

void TPointOfView::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    size.Add(4, SIZE_ROW);
    opacity.Add(3, 0);
    animationSpeed.Add(3, 0);
    pointOfViewSkin.Add(3, 0);
    // Uses the same row number as `Pos`, but under a different first argument.
    viewPos.Add(8, POSITION_ROW);
    for (const TOI* row : std::initializer_list<const TOI*>{&translationSpeed, &zoomFactor, &zoomSpeed})
        row->Add(8, 0);
    for (const TOI* row : std::initializer_list<const TOI*>{&density, &friction, &restitution, &linearDamping,
                                                            &angularDamping})
        row->Add(2, 0);
    for (const TOI* row : std::initializer_list<const TOI*>{&shootFactor, &splashFactor, &buoyancyForce,
                                                            &XBuoyancyAtom, &YBuoyancyAtom})
        row->Add(6, 0);
    for (const TOI* row : std::initializer_list<const TOI*>{&ungrippable, &preventJump, &fixedRotation})
        row->Add(7, 0);
    shift.Add(7, 0, 0);
}
