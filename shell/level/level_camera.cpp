/*
 * Draws the running level through its cameras and keeps zoom, scroll and drawing origin in step
 * for the code that culls and converts coordinates. refreshViewPort counts the active players and
 * sizes a camera; draw uses that count to choose between player cameras with an inset and one free
 * camera. Every camera passes through drawCamera, where moveViewport first sets zoom and scroll,
 * then culling fills the draw lists and the layers are painted back to front. ViewState and the
 * entity context hold copies of the zoom, so it changes through setZoomFactor, and scroll changes
 * are followed by shareMainLayer.
 */
#include "shell/level/level.hpp"

#include "entities/b2_object.hpp"
#include "entities/entity_context.hpp"
#include "entities/level_parameters.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/particle.hpp"
#include "platform/clock.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/input/input.hpp"
#include "shell/draw/color.hpp"
#include "shell/input/control.hpp"
#include "shell/physics/cs.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/level/layer_visibility.hpp"
#include "shell/level/level_hooks.hpp"
#include "shell/tiles/map_text.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/core/tweener.hpp"
#include "shell/draw/view_state.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <numbers>

int objectVisibility = 1;

namespace {

// Level pixels per physics metre at zoom 1: a body at x = 10 m lies at pixel 120, or at 240 with
// zoom 2. The y axis uses the negative factor, since physics y grows upwards and screen y
// downwards.
constexpr float kPixelsPerMetre = 12.0f;
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

bool editorActive() {
    const LevelHooks& hooks = levelHooks();
    return hooks.editorActive && hooks.editorActive();
}

// Compares pointers against a list fetched anew on each call, so a changed set of players is
// noticed at once. Without the hook nobody counts as a player.
bool isPlayer(const TB2Object* object) {
    const LevelHooks& hooks = levelHooks();
    if (!object || !hooks.players) return false;
    const std::vector<TB2Object*> players = hooks.players();
    return std::find(players.begin(), players.end(), object) != players.end();
}

// The drawing origin, kept in step with the view state the culling and conversions read.
void setOrigin(float x, float y) {
    // Both copies must change together: culling against a stale ViewState origin would judge
    // objects at places other than where they are drawn.
    platform::setOrigin(x, y);
    ViewState::current().originX = x;
    ViewState::current().originY = y;
}

// Origin of level drawing: the level's (0, 0) moved by the main layer's scroll.
void setLevelOrigin(const TLayer& main) {
    // The scroll is negated: with ScrollX 100 the origin is -100, so level pixel 100 appears at
    // screen x 0.
    setOrigin(static_cast<float>(-main.ScrollX), static_cast<float>(-main.ScrollY));
}

// Has to follow each change of the main layer's scroll, because the view state holds copies and
// not a reference to the layer.
void shareMainLayer(const TLayer& main) {
    ViewState& view = ViewState::current();
    view.scrollX = main.ScrollX;
    view.scrollY = main.ScrollY;
    view.maxLevelW = static_cast<float>(main.maxLevelW);
    view.maxLevelH = static_cast<float>(main.maxLevelH);
}

// The debug panel's `debugDrawActive`: any of its draw options or its details is on.
bool debugDrawOn(const TLevel&) {
    return entityContext().debugDrawActive;
}

void drawTileLayer(const TLevel& level, const std::shared_ptr<TLayer>& layer, int shown) {
    // Written as "not greater than 0", the alpha test skips negative and NaN values as well as
    // fully transparent layers.
    if (!layer || shown == 0 || !(layer->Color.alpha > 0.0f)) return;
    // The layer's colour, alpha and blend stay set after this function; drawCamera puts its saved
    // state back after the tile layers.
    TLevel::setLayerState(layer->Color);
    TileView view;
    view.scaleX = zoomScaleX;
    view.scaleY = zoomScaleY;
    view.viewX = static_cast<float>(TCS::viewportX());
    view.viewY = static_cast<float>(TCS::viewportY());
    view.viewW = static_cast<float>(TCS::viewportWidth());
    view.viewH = static_cast<float>(TCS::viewportHeight());
    layer->draw(view, platform::millisecs(), !debugDrawOn(level));
}

void callLayer(const std::function<void(int)>& hook, int layer) {
    if (hook) hook(layer);
}

// The indicator of one object: its compass skin at its screen position held inside the view,
// turned towards it from the player.
void drawIndicator(TB2Object& object, const b2Vec2& from, const TLayer& main) {
    const LevelHooks& hooks = levelHooks();
    if (!hooks.compassSkin || !object.body) return;
    const LevelHooks::CompassSkin skin = hooks.compassSkin(object);
    if (!skin.image) return;
    const float sx = zoomScaleX, sy = zoomScaleY;
    const float vx = static_cast<float>(TCS::viewportX()), vy = static_cast<float>(TCS::viewportY());
    const float vw = static_cast<float>(TCS::viewportWidth()), vh = static_cast<float>(TCS::viewportHeight());
    // Half the icon's drawn size, used as a margin so that the whole icon and not just its centre
    // stays inside the view.
    const float hw = skin.image->width() / 2.0f * sx;
    const float hh = skin.image->height() / 2.0f * sy;
    const b2Vec2 at = object.body->GetPosition();
    float px = at.x * kPixelsPerMetre * sx;
    // The origin is minus the scroll, so the visible level pixels start at ScrollX + vx. With
    // scroll 100, vx 0, width 800 and hw 16, the icon's centre is held within 116 to 884; an
    // object at 100 m and zoom 1 (pixel 1200) is shown at 884. The maximum comes last, so in a
    // view narrower than the icon the left margin wins.
    px = std::min(px, main.ScrollX + vx + vw - hw);
    px = std::max(px, main.ScrollX + vx + hw);
    float py = at.y * (-kPixelsPerMetre * sy);
    py = std::min(py, main.ScrollY + vy + vh - hh);
    py = std::max(py, main.ScrollY + vy + hh);
    // The y difference is taken the other way round because screen y points down. An object to the
    // right of the player gives 0 degrees, one straight above gives -90.
    const float angle = std::atan2(from.y - at.y, at.x - from.x) * kDegreesPerRadian;
    platform::setTransform(angle, sx, sy);
    platform::setColor(255, 255, 255);
    platform::setAlpha(1.0f);
    platform::setBlend(platform::ALPHABLEND);
    platform::drawImage(*skin.image, px, py, skin.frame);
}

bool outOfView(TB2Object& object) {
    const LevelHooks& hooks = levelHooks();
    // Without an inView hook each object counts as out of view, so the compass and the inset
    // camera show rather than hide it.
    return !(hooks.inView && hooks.inView(object));
}

} // namespace

void TLevel::setZoomFactor(float z) {
    platform::setScale(z, z);
    // The scale is read back from the platform into the shared zoom variables before
    // computeWorldScale runs and before the copies are made, so that they all describe the scale
    // really in use.
    platform::getScale(zoomScaleX, zoomScaleY);
    computeWorldScale();
    ViewState::current().zoomScaleX = zoomScaleX;
    ViewState::current().zoomScaleY = zoomScaleY;
    entityContext().zoomScaleX = zoomScaleX;
    entityContext().zoomScaleY = zoomScaleY;
}

void TLevel::changeGlobalZoomFactor(float d) {
    TLevel* self = level();
    if (!self || !self->mainLayer) return;
    TLayer& main = *self->mainLayer;
    // Half the screen, cut to whole pixels. Example: width 800, scroll 0 and zoom 1 give cx = 400;
    // d = 8 makes the zoom 1.25, and the new scroll is 400 * 1.25 - 400 = 100, which leaves level
    // point 400 in the centre.
    const int centreX = map_text::truncateToInt(virtualWidth / 2.0f);
    const int centreY = map_text::truncateToInt(virtualHeight / 2.0f);
    // The level point at the screen centre before the change stays there after it.
    const float cx = (centreX + main.ScrollX) / zoomScaleX;
    const float cy = (centreY + main.ScrollY) / zoomScaleY;
    self->globalZoomFactor += d / 32.0f;
    if (self->globalZoomFactor > MAXIMAL_ZOOM_FACTOR) self->globalZoomFactor = MAXIMAL_ZOOM_FACTOR;
    if (self->globalZoomFactor < MINIMAL_ZOOM_FACTOR) self->globalZoomFactor = MINIMAL_ZOOM_FACTOR;
    // Zero is a reset and not a step of no size; it comes after the limits and replaces their
    // result.
    if (d == 0.0f) self->globalZoomFactor = DEFAULT_GLOBAL_ZOOM_FACTOR;
    setZoomFactor(self->globalZoomFactor);
    // Needs the new zoomScaleX and zoomScaleY, so it must stay after setZoomFactor, while cx and
    // cy must be computed before it.
    main.ScrollTo(map_text::truncateToInt(cx * zoomScaleX - virtualWidth / 2.0f),
                  map_text::truncateToInt(cy * zoomScaleY - virtualHeight / 2.0f));
    shareMainLayer(main);
}

void TLevel::refreshViewPort() {
    TLevel* self = level();
    if (!self) return;
    const LevelHooks& hooks = levelHooks();
    // The count is stored first because the camera size below depends on it, and draw and
    // updateScrollPosition go by this stored value until the next refresh.
    self->activePlayerCount = hooks.activePlayers ? hooks.activePlayers() : 0;
    callHook(hooks.showParInterface, self->activePlayerCount);
    const bool editorVisible = hooks.editorWindowVisible && hooks.editorWindowVisible();
    const CameraRect size = CameraLayout::cameraSize(virtualWidth, virtualHeight, self->levelSplitScreen,
                                                     self->activePlayerCount, editorVisible);
    self->cameraWidth = size.width;
    self->cameraHeight = size.height;
    if (self->levelSplitScreen == 1) {
        callHook(hooks.resetPlayerZooms);
        // Only the stored factor is reset here; the drawing scale follows when moveViewport next
        // places a camera without a target.
        self->globalZoomFactor = DEFAULT_GLOBAL_ZOOM_FACTOR;
    }
}

void TLevel::draw() {
    TLevel* self = level();
    if (!self) return;
    if (self->activePlayerCount != 0) {
        drawPlayersCameras();
        // The inset comes after the player cameras so that it lies on top of them, and because its
        // visibility test relies on the view the last of them left behind.
        drawFirstGolfBallCamera();
    } else {
        drawCamera(nullptr, 0, 0, map_text::truncateToInt(virtualWidth),
                   map_text::truncateToInt(virtualHeight));
    }
}

void TLevel::drawPlayersCameras() {
    TLevel* self = level();
    const LevelHooks& hooks = levelHooks();
    if (!self || !hooks.players) return;
    const std::vector<TB2Object*> players = hooks.players();
    // One entry per player, including null ones and those without a body, because the index of
    // each returned camera is used on the players list. Leaving entries out would shift the
    // indices and aim cameras at the wrong player.
    std::vector<CameraPlayer> walk;
    walk.reserve(players.size());
    for (TB2Object* player : players)
        walk.push_back(
            {player && hooks.playerNumber ? hooks.playerNumber(*player) : 0, player && player->body});
    for (const PlayerCamera& camera : CameraLayout::playerCameras(
             walk, self->levelSplitScreen, editorActive(), self->cameraWidth, self->cameraHeight))
        drawCamera(players[static_cast<std::size_t>(camera.index)], camera.rect.x, camera.rect.y,
                   camera.rect.width, camera.rect.height);
}

void TLevel::drawFirstGolfBallCamera() {
    TLevel* self = level();
    const LevelHooks& hooks = levelHooks();
    if (!self || golfBallCamera == 0 || self->levelGolfBallCameraMode == 0 || !hooks.golfBalls) return;
    const std::vector<TB2Object*> balls = hooks.golfBalls();
    if (balls.empty() || !balls.front()) return;
    TB2Object& ball = *balls.front();
    if (!ball.body || !(ball.getOpacity() > 0.0f)) return;
    const std::optional<CameraRect> rect =
        CameraLayout::ballCamera(self->activePlayerCount, self->cameraWidth, self->cameraHeight,
                                 insetCameraWidth, insetCameraHeight, virtualWidth, virtualHeight);
    if (!rect) return;
    // With one player the inset appears only while the ball is out of that player's view; with
    // other counts the rectangle from ballCamera alone decides.
    if (self->activePlayerCount == 1) {
        if (!self->mainLayer) return;
        // The ball's culling query runs in the player's view, the last camera drawn.
        float ox = 0, oy = 0;
        // drawCamera has already put the outer origin back, so the level origin is set just for
        // this query and then undone.
        platform::getOrigin(ox, oy);
        setLevelOrigin(*self->mainLayer);
        const bool visible = !outOfView(ball);
        setOrigin(ox, oy);
        // Wherever the view sits, even against the level's left edge, a ball out of it shows.
        if (visible) return;
    }
    drawCamera(&ball, rect->x, rect->y, rect->width, rect->height);
}

void TLevel::moveViewport(TB2Object* target, int x, int y, int w, int h) {
    TLevel* self = level();
    if (!self || !self->mainLayer) return;
    TLayer& main = *self->mainLayer;
    const CameraRect rect{x, y, w, h};
    ViewPlacement view;
    // A target that has lost its body is handled like no target: the current scroll is kept within
    // the level's limits at the global zoom.
    if (!target || !target->body) {
        setZoomFactor(self->globalZoomFactor);
        view = CameraLayout::limitScroll(main.ScrollX, main.ScrollY, zoomScaleX, zoomScaleY, rect,
                                         main.maxLevelW, main.maxLevelH);
    } else {
        // The drawn view lies between the last two steps, at the frame's left-over fraction.
        if (ticker) entityContext().stepTween = ticker->getTween();
        // At 0 the view sits on the previous step and at 1 on the current one: between x = 10 and
        // x = 12, a fraction of 0.25 gives 10.5. Without a ticker the last stored fraction is
        // used.
        const float t = entityContext().stepTween;
        // The zoom comes before placeView, which turns the metre position into a scroll with the
        // resulting scale.
        setZoomFactor(lerpValue(target->oldZoomFactor, target->currentZoomFactor, t));
        const b2Vec2 position = target->body->GetPosition();
        float viewX = lerpValue(target->oldCenter.x, position.x, t);
        float viewY = lerpValue(target->oldCenter.y, position.y, t);
        callHook(levelHooks().shiftView, *target, viewX, viewY);
        view = CameraLayout::placeView(viewX, viewY, zoomScaleX, zoomScaleY, rect, main.maxLevelW,
                                       main.maxLevelH);
        target->_cameraViewX = view.limitX;
        target->_cameraViewY = view.limitY;
    }
    main.ScrollTo(view.scrollX, view.scrollY);
    // Parallax: every layer follows the main scroll by its own factors (1.0 keeps the main one).
    const int mainX = main.ScrollX, mainY = main.ScrollY;
    // The main layer is in this list too, so its scroll was copied beforehand: the foreground
    // layer, which comes after it, still follows the same values as the background.
    for (const auto& layer : {self->backgroundLayer, self->mainLayer, self->foregroundLayer})
        if (layer) layer->scrollForCamera(mainX, mainY, x, y);
    shareMainLayer(main);
    // Stored only for targets in the player list, so the free camera leaves the players' saved
    // scroll alone.
    if (target && isPlayer(target))
        callHook(levelHooks().storeBackupScroll, *target, main.ScrollX, main.ScrollY);
}

void TLevel::drawCamera(TB2Object* target, int x, int y, int w, int h) {
    TLevel* self = level();
    if (!self) return;
    const LevelHooks& hooks = levelHooks();
    float originX = 0, originY = 0;
    // Kept for the end of the method: the origin switches several times below between the level's
    // (0, 0) for objects and the camera's corner for tile layers.
    platform::getOrigin(originX, originY);
    // Must come first, since culling and drawing below depend on the zoom and scroll it sets for
    // this camera.
    moveViewport(target, x, y, w, h);
    TCS::SetViewportCulling(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                            static_cast<float>(h));
    TColor saved;
    saved.backup();

    const bool objects = !(editorActive() && objectVisibility == 0);
    const TLayer* main = self->mainLayer.get();
    const auto levelOrigin = [&] {
        if (main) setLevelOrigin(*main);
    };

    // Culling runs once per camera, under the level origin and before anything is drawn, because
    // the passes below draw from its results. Sprite and particle layer 0 go behind the background
    // tiles.
    if (objects) {
        levelOrigin();
        TB2Object::cullingBatchAll();
        callHook(hooks.cullSprites);
        TParticle::cullingBatchAll();
        callLayer(hooks.drawSpriteLayer, 0);
        TParticle::drawLayer(0);
    }

    // Tile layers start at the camera's corner; their scroll was already set per layer in
    // moveViewport, so the level origin would shift them a second time.
    setOrigin(static_cast<float>(x), static_cast<float>(y));
    drawTileLayer(*self, self->backgroundLayer, bgLayerVisible);
    drawTileLayer(*self, self->mainLayer, mgLayerVisible);
    saved.applyBackup();

    if (objects) {
        levelOrigin();
        callLayer(hooks.drawSpriteLayer, 1);
        TParticle::drawLayer(1);
        TB2Object::DrawBeforeAll();
        callLayer(hooks.drawSpriteLayer, 2);
        TB2Object::DrawAll();
        TParticle::drawLayer(2);
        callLayer(hooks.drawSpriteLayer, 3);
        TB2Object::DrawAfterAll();
        TParticle::drawLayer(3);
        // The entity list can go after its three passes, but the particle and sprite lists are
        // needed until layer 4 has been drawn over the foreground. Entries left in place would
        // carry over into the next camera.
        TB2Object::clearDrawList();
        saved.applyBackup();
    }

    setOrigin(static_cast<float>(x), static_cast<float>(y));
    drawTileLayer(*self, self->foregroundLayer, fgLayerVisible);
    saved.applyBackup();

    if (objects) {
        levelOrigin();
        callLayer(hooks.drawSpriteLayer, 4);
        TParticle::drawLayer(4);
        TParticle::clearDrawList();
        callHook(hooks.clearSpriteDrawList);
        drawCollisionPoint();
        if (target && isPlayer(target)) drawCompass(target);
    }

    // Runs once per camera, while this camera's viewport, zoom and scroll are still in force.
    TControl::triggerMouse();
    callHook(hooks.debuggerUpdate, target, x, y, w, h);
    callHook(hooks.drawMouseJoint);

    if (debugDrawOn(*self)) {
        TColor::applyAB(platform::LIGHTBLEND, 0.3f);
        if (PhysicsWorld* world = mainWorld()) callHook(hooks.drawDebugWorld, world->world());
        saved.applyBackup();
    }

    // The whole virtual screen becomes the viewport again before the frame is drawn, as its lines
    // run along the very edge of the camera's rectangle. Later drawing is then no longer bound to
    // this camera.
    TCS::SetViewportCulling(0.0f, 0.0f, virtualWidth, virtualHeight);
    drawCameraBorder(x, y, w, h);
    saved.applyBackup();
    setOrigin(originX, originY);
}

void TLevel::drawCameraBorder(int x, int y, int w, int h) {
    // Line width, handle and origin are put back at the end. Colour, alpha, blend and the unit
    // transform stay changed, so the caller has to restore what it still needs.
    const float width = platform::getLineWidth();
    float originX = 0, originY = 0, handleX = 0, handleY = 0;
    platform::getOrigin(originX, originY);
    platform::getHandle(handleX, handleY);
    platform::setOrigin(0.0f, 0.0f);
    platform::setHandle(0.0f, 0.0f);
    platform::setLineWidth(2.0f);
    platform::setColor(40, 40, 40);
    platform::setBlend(platform::ALPHABLEND);
    platform::setAlpha(1.0f);
    platform::setTransform(0.0f, 1.0f, 1.0f);
    const float left = static_cast<float>(x), top = static_cast<float>(y);
    // The far edges are sums: a camera at x 400 with width 400 gets its right line at 800.
    const float right = static_cast<float>(x + w), bottom = static_cast<float>(y + h);
    platform::drawLine(left, top, right, top);
    platform::drawLine(right, top, right, bottom);
    platform::drawLine(right, bottom, left, bottom);
    platform::drawLine(left, bottom, left, top);
    platform::setLineWidth(width);
    platform::setHandle(handleX, handleY);
    platform::setOrigin(originX, originY);
}

void TLevel::setLayerState(const LayerColor& colour) {
    // Applies the layer's whole colour first; the branches below then override parts of it, so
    // this call must stay in front. In the debug case 0.35 replaces the layer's own alpha and is
    // not multiplied with it.
    TColor::Create(colour.red, colour.green, colour.blue, colour.alpha, colour.blend).applyBackup();
    const TLevel* self = level();
    if (self && debugDrawOn(*self)) {
        platform::setAlpha(0.35f);
        platform::setBlend(platform::ALPHABLEND);
    } else if (qualityRendering != 0) {
        platform::setBlend(colour.blend);
    } else {
        platform::setBlend(platform::MASKBLEND);
    }
}

void TLevel::drawCollisionPoint() {
    TLevel* self = level();
    const LevelHooks& hooks = levelHooks();
    PhysicsWorld* world = mainWorld();
    if (!self || !world || self->physicsSettings.drawContactPoints == 0 || !hooks.drawPoint) return;
    const ContactBuffer& buffer = world->contactBuffer();
    // Only the first contactCount entries are read; the buffer's size is not the number of current
    // points.
    for (int i = 0; i < buffer.contactCount; ++i) {
        const ContactPoint& point = buffer.contactPoints[static_cast<std::size_t>(i)];
        // New contacts are green, lasting ones blue and slightly smaller, ended ones red; points
        // in another state are not drawn.
        if (point.State == e_contactAdded)
            hooks.drawPoint(point.position, 5.0f, 76, 242, 76);
        else if (point.State == e_contactPersisted)
            hooks.drawPoint(point.position, 4.0f, 76, 76, 242);
        else if (point.State == e_contactRemoved)
            hooks.drawPoint(point.position, 5.0f, 242, 76, 76);
    }
}

void TLevel::drawCompass(TB2Object* player) {
    TLevel* self = level();
    const LevelHooks& hooks = levelHooks();
    if (!self || golfBallCompass == 0 || !player || !player->body || !self->mainLayer) return;
    const TLayer& main = *self->mainLayer;
    const b2Vec2 from = player->body->GetPosition();
    // Clears the rotation and scale drawIndicator leaves behind, so that they do not carry over
    // into later drawing.
    const auto endGroup = [] { platform::setTransform(0.0f, 1.0f, 1.0f); };
    if (hooks.golfBalls) {
        // Balls are shown whatever their opacity, whereas holes and targets with opacity 0 are
        // left out.
        for (TB2Object* ball : hooks.golfBalls())
            if (ball && ball->body && outOfView(*ball)) drawIndicator(*ball, from, main);
        endGroup();
    }
    if (hooks.golfHoles) {
        for (TB2Object* hole : hooks.golfHoles())
            if (hole && hole->body && hole->getOpacity() != 0.0f && outOfView(*hole))
                drawIndicator(*hole, from, main);
        endGroup();
    }
    if (hooks.roundTargets) {
        const bool noGravity = menuLevelParameters().noGravity != 0;
        for (TB2Object* target : hooks.roundTargets()) {
            if (!target || !target->body || target->getOpacity() == 0.0f || !outOfView(*target)) continue;
            // Targets meant only for zero gravity get no indicator in a level with gravity; when
            // noGravity is set they are shown like the others.
            if (!noGravity && hooks.zeroGravityOnly && hooks.zeroGravityOnly(*target)) continue;
            drawIndicator(*target, from, main);
        }
        endGroup();
    }
}

void TLevel::updateScrollPosition() {
    TLevel* self = level();
    if (!self) return;
    const LevelHooks& hooks = levelHooks();
    // The editor's scroll takes precedence over the keys, even while no main layer exists.
    if (editorActive()) {
        callHook(hooks.editorScroll);
        return;
    }
    if (self->activePlayerCount != 0 || !self->mainLayer) return;
    const auto held = [](const ControlTable& control) { return platform::keyDown(control[0][kKeyColumn]); };
    TLayer& main = *self->mainLayer;
    // Each key is tested by itself, so two give a diagonal move and opposite ones cancel out. The
    // scroll may pass the level's edge here; moveViewport applies the limits when the free camera
    // is next drawn.
    if (held(inputUp)) main.ScrollY -= kFreeCameraStep;
    if (held(inputDown)) main.ScrollY += kFreeCameraStep;
    if (held(inputLeft)) main.ScrollX -= kFreeCameraStep;
    if (held(inputRight)) main.ScrollX += kFreeCameraStep;
    shareMainLayer(main);
}

bool TLevel::isSpecialObject(const TB2Object* object) {
    return object && (object->OType == OTYPE_LEVEL_BOX || object->OType == OTYPE_DIALOG_BOX);
}
