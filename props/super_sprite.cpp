/*
 * Shows a picture in the level as a plain image, as a textured rectangle that can repeat and
 * scroll, or as a backdrop that fills the view, and lets a trigger start or pause its frame
 * animation. Init turns the properties into a body, a texture span and scroll tweens. For drawing,
 * `cullingBatchAll` walks the shared list, sorted by `zOrdering`, and files the sprites to show
 * into group lists; `drawGroup` then draws one group. Culling only appends, so `clearDrawList` has
 * to run before the next culling pass, or sprites would be drawn twice.
 */
#include "props/super_sprite.hpp"

#include "entities/assets/skin.hpp"
#include "entities/assets/skin_editor.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "props/free_body.hpp"
#include "shell/draw/color.hpp"
#include "shell/draw/extended2d_driver.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

// Converts between body metres, y up, and level pixels, y down. Each conversion here therefore
// also negates y: a body at (10, 5) m stands at pixel (120, -60).
constexpr float PIXELS_PER_METRE = 12.0f;
constexpr int POSITION_ROW = 7999990;
constexpr int SIZE_ROW = 7999992;
constexpr int ANGLE_ROW = 7999994;
constexpr std::uint16_t OBJECT_CATEGORY = 0x08;

std::string title(const char* key) {
    return localisedText(key);
}

// The draw lists hold plain pointers and own nothing. They stay valid between culling and drawing
// because `Remove` erases the sprite from every group.
std::array<std::vector<TSuperSprite*>, TSuperSprite::GROUPS>& groups() {
    static std::array<std::vector<TSuperSprite*>, TSuperSprite::GROUPS> lists;
    return lists;
}

// The frame size of a skin, texels ((0, 0) without one).
b2Vec2 frameSize(const std::shared_ptr<TSkin>& skin) {
    return skin ? b2Vec2(static_cast<float>(skin->width), static_cast<float>(skin->Height))
                : b2Vec2(0.0f, 0.0f);
}

// Starts a frame animation that was set up without starting, else pauses or resumes it.
void toggle(TTween& tween) {
    if (tween.GetStatut() == TWEEN_IDLE)
        tween.Start();
    else
        tween.SwitchPause();
}

} // namespace

TSuperSprite::TSuperSprite()
    : superSpriteSkin(this, "Ace Of Spade", "superSpriteSkin", title("superSprite")),
      beginFrame(this, 0, 0, 256, "beginFrame", title("beginFrame")),
      endFrame(this, -1, -1, 256, "endFrame", title("endFrame") + " (-1)"),
      autoStart(this, 1, 0, 1, "autoStart", title("autoStart")),
      triggerType(this, TRIGGER_NORMAL, 0, 2, "triggerType", "[TT] " + title("triggerType")),
      pause(this, 0, 0, 3600000, "pause", title("pause")),
      group(this, 2, 0, 4, "group", "[G] " + title("group")),
      zOrdering(this, 0, 0, 1000, "zOrdering", title("zOrdering")),
      parallax(this, 0, 0, 1, "parallax", title("parallax")),
      UVTex(this, b2Vec2(0.0f, 0.0f), b2Vec2(-64.0f, -64.0f), b2Vec2(64.0f, 64.0f), "repeat", title("uTex"),
            title("vTex")),
      speed(this, b2Vec2(1.0f, 1.0f), b2Vec2(-5.0f, -5.0f), b2Vec2(5.0f, 5.0f), "speed", title("speedX"),
            title("speedY")),
      color(this, 255, 255, 255, 1.0f, 3, "color"),
      shiftUV(this, b2Vec2(0.0f, 0.0f), b2Vec2(-4096.0f, -4096.0f), b2Vec2(4096.0f, 4096.0f), "shiftUV",
              title("shiftU"), title("shiftV")),
      mirror(this, 0, 0, 3, "mirror", "[M] " + title("mirror")),
      translationX(this, 0.0f, -1000.0f, 1000.0f, "translationX", title("translationX")),
      translationY(this, 0.0f, -1000.0f, 1000.0f, "translationY", title("translationY")), size(this) {
    animationTween.Init(2, 0, 0);
    animationEase.Init(0, 0, 0);
    animationFunction.Init(0, 0, 0);
    // The zero density matters beyond physics: Init makes a sprite without density a sensor, so a
    // new one is pure decoration until it is given a density.
    for (T_Float* zero : {&density, &friction, &restitution, &linearDamping, &angularDamping, &shootFactor,
                          &splashFactor, &buoyancyForce})
        zero->Init(0.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(0, 0, 0);
    YBuoyancyAtom.Init(0, 0, 0);
    ungrippable.Init(1, 0, 0);
}

std::shared_ptr<TSuperSprite> TSuperSprite::Create(xmlNode* element, const b2Vec2* position,
                                                   const b2Vec2* sizePx) {
    auto sprite = createEntity<TSuperSprite>(element, [position, sizePx](TSuperSprite& made) {
        if (position) made.Pos.Set(*position);
        // A size is taken only together with a position; given alone it is ignored.
        if (position && sizePx) made.size.Set(*sizePx);
    });
    if (!sprite) return nullptr;
    superSpriteList().append(sprite);
    // Sorting has to follow the append, because a sort made earlier could not place a sprite that
    // was not yet in the list.
    sprite->sortList();
    return sprite;
}

EntityList<TSuperSprite>& TSuperSprite::superSpriteList() {
    static EntityList<TSuperSprite> list;
    return list;
}

const std::vector<TSuperSprite*>& TSuperSprite::groupList(int g) {
    static const std::vector<TSuperSprite*> none;
    return g >= 0 && g < GROUPS ? groups()[static_cast<std::size_t>(g)] : none;
}

int TSuperSprite::zOrderCompare(const TSuperSprite& a, const TSuperSprite& b) {
    // Gives 1 only when `a` is strictly higher, so two sprites with the same `zOrdering` compare
    // as 0 both ways round.
    return a.zOrdering.Get() > b.zOrdering.Get() ? 1 : 0;
}

void TSuperSprite::sortList() {
    superSpriteList().mergeSort(
        [](const TSuperSprite& a, const TSuperSprite& b) { return zOrderCompare(a, b); });
}

void TSuperSprite::dropScrollTweens() {
    for (std::shared_ptr<TTween>* tween : {&translationXTween, &translationYTween}) {
        if (*tween) (*tween)->Remove();
        tween->reset();
    }
}

void TSuperSprite::Remove() {
    removeFromLevel();
    RemoveSuper();
    dropScrollTweens();
    for (TOI* own : std::initializer_list<TOI*>{
             &superSpriteSkin, &beginFrame, &endFrame, &autoStart, &triggerType, &pause, &group, &zOrdering,
             &parallax, &UVTex, &speed, &color, &shiftUV, &mirror, &translationX, &translationY, &size})
        own->Remove();
    shape = nullptr;
    insideVertices.clear();
    UVPoly.clear();
    for (auto& list : groups())
        std::erase(list, this);
    superSpriteList().remove(this);
}

void TSuperSprite::Update() {
    updateFreeBody(*this);
}

TSuperSprite::Mode TSuperSprite::mode() const {
    // Parallax wins over the other settings. Otherwise one non-zero component of size or repeat is
    // enough for Rectangle: size (0, 0) with repeat (2, 0) is already a rectangle, and its missing
    // sizes come from the frame in Init.
    if (parallax.Get() == 1) return Mode::Parallax;
    const b2Vec2 s = size.Get();
    const b2Vec2 r = UVTex.Get();
    return s.x != 0.0f || s.y != 0.0f || r.x != 0.0f || r.y != 0.0f ? Mode::Rectangle : Mode::Image;
}

int TSuperSprite::Init() {
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    nodeName = "SuperSprite";
    OType = OTYPE_SUPER_SPRITE;
    oldSize = size.Get();

    const std::shared_ptr<TSkin> picture = superSpriteSkin.Get();
    const int frames = picture && picture->image ? picture->image->frameCount() : 0;
    // The frame limits follow the picture: 8 frames allow indices up to 7, and a missing picture
    // allows only 0. They are set before the values are read for the animation.
    beginFrame.maxValor = std::max(frames - 1, 0);
    endFrame.maxValor = std::max(frames - 1, 0);
    superSpriteSkin.setAnimationTween(animationSpeed.Get(), beginFrame.Get(), endFrame.Get(),
                                      animationTween.Get(), animationEase.Get(), animationFunction.Get(),
                                      autoStart.Get(), pause.Get());

    const b2Vec2 frame = frameSize(picture);
    // The texture span in texels, repeat count times frame size. A repeat of 0 leaves 0 here,
    // which the code below replaces for an image or rectangle and `drawSuperSprite` for a
    // backdrop.
    GUVTex = b2Vec2(UVTex.Get().x * frame.x, UVTex.Get().y * frame.y);
    const Mode shown = mode();
    b2Vec2 half;
    if (shown == Mode::Parallax || !picture) {
        if (!icon) icon = TSkinEditor::FindSkinFromName("Ace Of Spade");
        const b2Vec2 iconSize = frameSize(icon);
        half = b2Vec2(iconSize.x / 2.0f, iconSize.y / 2.0f);
    } else {
        const b2Vec2 s = size.Get();
        const float w = s.x != 0.0f ? s.x : frame.x;
        const float h = s.y != 0.0f ? s.y : frame.y;
        // No repeat on an axis means natural scale, one texel per pixel. A 64-texel frame on a
        // width of 200 gets a span of 200, about 3.1 copies, while a repeat of 2 gives 128 texels
        // stretched over the same 200 pixels.
        if (GUVTex.x == 0.0f) GUVTex.x = w;
        if (GUVTex.y == 0.0f) GUVTex.y = h;
        // `shift` trims the body: width 64 with a shift of 8 gives a half width of 28. In
        // Rectangle mode the picture is drawn on the body's corners, so it shrinks too; in Image
        // mode the whole frame is still drawn.
        half = b2Vec2((w - shift.Get().x) / 2.0f, (h - shift.Get().y) / 2.0f);
    }

    UVPoly.clear();
    dropScrollTweens();
    if (shown != Mode::Image) {
        // The sprite itself is the target: a tween without one never takes its value.
        const auto scroll = [this](float seconds, float extent) -> std::shared_ptr<TTween> {
            if (seconds == 0.0f) return nullptr;
            // The sign sets the direction and the magnitude the duration. With a 64-texel frame, 2
            // runs from 0 to 64 in 2000 ms and -2 from 64 to 0. Moving by exactly one frame lets
            // the loop restart without a visible jump where the texture repeats.
            const float from = seconds > 0.0f ? 0.0f : extent;
            const float to = seconds > 0.0f ? extent : 0.0f;
            return TTween::Create(platform::ObjectRef(this), {}, from, to, std::fabs(seconds) * 1000.0,
                                  TWEEN_LOOP, 0, 0, 1, 0.0);
        };
        translationXTween = scroll(translationX.Get(), frame.x);
        translationYTween = scroll(translationY.Get(), frame.y);
    }
    // `zOrdering` may have changed since the last Init, and culling relies on the list order.
    sortList();

    // Without density the fixture is only a sensor and pushes nothing. It is still created,
    // because culling drops a sprite without a shape unless it is a backdrop, and Rectangle mode
    // takes its corners from it.
    const bool solid = density.Get() > 0.0f;
    shapeDef.fixture.isSensor = !solid;
    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), half, fixedRotation.Get(),
                   density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                   linearDamping.Get(), OBJECT_CATEGORY, 0, solid ? 0xFFFF : 0);
    insideVertices.clear();
    if (shape && shape->GetType() == b2Shape::e_polygon) {
        const auto* polygon = static_cast<const b2PolygonShape*>(shape->GetShape());
        insideVertices.assign(polygon->m_vertices, polygon->m_vertices + polygon->m_count);
    }
    initSpacialCoordinates();
    return 1;
}

float TSuperSprite::scrollValue(const std::shared_ptr<TTween>& tween) {
    return tween ? tween->getCurrentValue() : 0.0f;
}

void TSuperSprite::cullingBatchAll() {
    const bool editor = entityContext().levelEditorActive;
    superSpriteList().walk([editor](TSuperSprite& sprite) {
        const bool backdrop = sprite.parallax.Get() == 1;
        // Comes before the opacity test, so a fully transparent backdrop keeps its icon in the
        // editor.
        if (editor && backdrop) sprite.addToDrawList(DrawPass::After);
        if (!(sprite.color.Get().alpha > 0.0f)) return;
        // A backdrop skips the view test: its body is only icon-sized, and the picture must stay
        // when that spot leaves the view.
        if (!backdrop && !(sprite.shape && TCS::frustrumCullingPolygon(sprite.center, sprite.shape, 1)))
            return;
        const int g = sprite.group.Get();
        if (g >= 0 && g < GROUPS) groups()[static_cast<std::size_t>(g)].push_back(&sprite);
    });
}

void TSuperSprite::clearDrawList() {
    for (auto& list : groups())
        list.clear();
}

void TSuperSprite::drawGroup(int g) {
    if (g < 0 || g >= GROUPS) return;
    // A copy: drawing never changes the lists, but a sprite removed meanwhile must not be touched.
    const std::vector<TSuperSprite*> sprites = groups()[static_cast<std::size_t>(g)];
    for (TSuperSprite* sprite : sprites)
        sprite->drawSuperSprite();
}

float TSuperSprite::parallaxSpan(float repeat, float viewExtent, float zoom, float initSpan) {
    // Texels shown across the view. For a view of 800 at zoom 2, repeat 0 gives 400, the natural
    // scale; repeat -2 gives 200, the picture enlarged twice. A positive repeat returns
    // `initSpan`, a fixed number of copies whatever the zoom.
    if (repeat == 0.0f) return viewExtent / zoom;
    if (repeat < 0.0f) return viewExtent / (std::fabs(repeat) * zoom);
    return initSpan;
}

std::array<float, 16> TSuperSprite::parallaxPoly(float vw, float vh, float u0, float v0, float u1, float v1,
                                                 int mirrorValue) {
    // The texture corners stay in order; mirroring moves the positions.
    std::array<b2Vec2, 4> at{b2Vec2(0, 0), b2Vec2(vw, 0), b2Vec2(vw, vh), b2Vec2(0, vh)};
    switch (mirrorValue) {
    case 1:
        at = {b2Vec2(vw, vh), b2Vec2(0, vh), b2Vec2(0, 0), b2Vec2(vw, 0)};
        break;
    case 2:
        at = {b2Vec2(vw, 0), b2Vec2(0, 0), b2Vec2(0, vh), b2Vec2(vw, vh)};
        break;
    case 3:
        at = {b2Vec2(0, vh), b2Vec2(vw, vh), b2Vec2(vw, 0), b2Vec2(0, 0)};
        break;
    default:
        break;
    }
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    std::array<float, 16> poly{};
    for (std::size_t i = 0; i < 4; ++i) {
        poly[i * 4 + 0] = at[i].x;
        poly[i * 4 + 1] = at[i].y;
        poly[i * 4 + 2] = uv[i][0];
        poly[i * 4 + 3] = uv[i][1];
    }
    return poly;
}

std::array<float, 16> TSuperSprite::rectanglePoly(const std::array<b2Vec2, 4>& corners, float u0, float v0,
                                                  float u1, float v1, int mirrorValue) {
    // Corners are expected in this order. `order` picks which corner comes next in the polygon,
    // while `uv` is indexed by the corner itself, not by the position in the polygon. Row 1 flips
    // both axes, row 2 left and right, row 3 top and bottom; a value outside 0 to 3 uses row 0.
    enum { BL, BR, TR, TL };
    struct Row {
        int order[4];   // corners in polygon order
        float uv[4][2]; // texture of BL, BR, TR, TL
    };
    const Row rows[4] = {
        {{BL, BR, TR, TL}, {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}}},
        {{TR, TL, BL, BR}, {{u1, v0}, {u0, v0}, {u0, v1}, {u1, v1}}},
        {{BR, BL, TL, TR}, {{u1, v1}, {u0, v1}, {u0, v0}, {u1, v0}}},
        {{TL, TR, BR, BL}, {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}},
    };
    const Row& row = rows[mirrorValue >= 0 && mirrorValue <= 3 ? mirrorValue : 0];
    std::array<float, 16> poly{};
    for (std::size_t i = 0; i < 4; ++i) {
        const int corner = row.order[i];
        poly[i * 4 + 0] = corners[static_cast<std::size_t>(corner)].x;
        poly[i * 4 + 1] = corners[static_cast<std::size_t>(corner)].y;
        poly[i * 4 + 2] = row.uv[corner][0];
        poly[i * 4 + 3] = row.uv[corner][1];
    }
    return poly;
}

void TSuperSprite::processUVPoly2() {
    // A quad needs exactly four corners. Without a body or with another count the polygon is
    // emptied, and the caller then draws nothing.
    if (!body || insideVertices.size() != 4) {
        UVPoly.clear();
        return;
    }
    std::array<b2Vec2, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) {
        const b2Vec2 world = b2Mul(body->GetTransform(), insideVertices[i]);
        corners[i] = b2Vec2(world.x * PIXELS_PER_METRE, -world.y * PIXELS_PER_METRE);
    }
    const float u0 = -shiftUV.Get().x + scrollValue(translationXTween);
    const float v0 = -shiftUV.Get().y + scrollValue(translationYTween);
    const std::array<float, 16> poly =
        rectanglePoly(corners, u0, v0, u0 + GUVTex.x, v0 + GUVTex.y, mirror.Get());
    UVPoly.assign(poly.begin(), poly.end());
}

void TSuperSprite::drawSuperSprite() {
    const TColor& c = color.Get();
    TColor::applyBARGB(c.blend, c.alpha, c.red, c.green, c.blue);
    setOpacity(c.alpha, c.blend, 0);
    const std::shared_ptr<TSkin> picture = superSpriteSkin.Get();
    if (!picture || !picture->image) return;
    platform::Image* image = picture->image.get();
    const int frame = superSpriteSkin.getCurrentFrame();
    const float zx = entityContext().zoomScaleX;
    const float zy = entityContext().zoomScaleY;

    switch (mode()) {
    case Mode::Parallax: {
        platform::setTransform(0.0f, 1.0f, 1.0f);
        float ox = 0.0f, oy = 0.0f;
        platform::getOrigin(ox, oy);
        const float vx = static_cast<float>(TCS::viewportX());
        const float vy = static_cast<float>(TCS::viewportY());
        const float vw = static_cast<float>(TCS::viewportWidth());
        const float vh = static_cast<float>(TCS::viewportHeight());
        const b2Vec2 frameSpan = frameSize(picture);
        // Replaces the span from Init at every draw, because it depends on the present view size
        // and zoom.
        GUVTex.x = parallaxSpan(UVTex.Get().x, vw, zx, UVTex.Get().x * frameSpan.x);
        GUVTex.y = parallaxSpan(UVTex.Get().y, vh, zy, UVTex.Get().y * frameSpan.y);
        // Dividing by the zoom turns the camera offset from screen pixels into texels. At speed 1
        // and zoom 2, an origin 200 pixels left of the viewport corner adds 100 texels; speed 0.5
        // adds 50, so the backdrop lags behind, and speed 0 keeps it fixed on the screen.
        const float u0 = -(shiftUV.Get().x + scrollValue(translationXTween)) - (ox - vx) * speed.Get().x / zx;
        const float v0 = -(shiftUV.Get().y + scrollValue(translationYTween)) - (oy - vy) * speed.Get().y / zy;
        const std::array<float, 16> poly =
            parallaxPoly(vw, vh, u0, v0, u0 + GUVTex.x, v0 + GUVTex.y, mirror.Get());
        UVPoly.assign(poly.begin(), poly.end());
        // The polygon is in screen pixels from the viewport corner, hence the moved origin and the
        // unit scale. Both are put back afterwards, or what is drawn next would lose the camera
        // offset and zoom.
        platform::setOrigin(vx, vy);
        drawImagePolygon(UVPoly, image, frame);
        platform::setOrigin(ox, oy);
        platform::setTransform(0.0f, zx, zy);
        break;
    }
    case Mode::Image: {
        float angleDeg = 0.0f, x = 0.0f, y = 0.0f;
        interpolateSpacialCoordinates(angleDeg, x, y);
        const int m = mirror.Get();
        // A negative scale flips the image. The values mean the same as in the polygon modes: 1
        // both axes, 2 horizontal, 3 vertical.
        const float sx = m == 1 || m == 2 ? -zx : zx;
        const float sy = m == 1 || m == 3 ? -zy : zy;
        platform::setTransform(angleDeg, sx, sy);
        platform::drawImage(*image, x, y, frame);
        break;
    }
    case Mode::Rectangle: {
        platform::setTransform(0.0f, zx, zy);
        const bool moving = body && body->GetType() != b2_staticBody;
        // A static body without scrolling reuses its stored polygon instead of computing it at
        // each draw. Init empties `UVPoly`, so the first draw after a rebuild computes it from the
        // new corners and span.
        if (moving || UVPoly.empty() || translationX.Get() != 0.0f || translationY.Get() != 0.0f)
            processUVPoly2();
        if (!UVPoly.empty()) drawImagePolygon(UVPoly, image, frame);
        break;
    }
    }
}

void TSuperSprite::drawAfter() {
    if (!entityContext().levelEditorActive || parallax.Get() != 1 || !body) return;
    if (!icon) icon = TSkinEditor::FindSkinFromName("Ace Of Spade");
    if (!icon || !icon->image) return;
    const float zx = entityContext().zoomScaleX;
    const float zy = entityContext().zoomScaleY;
    platform::setTransform(bodyAngle, zx, zy);
    TColor::applyBARGB(3, 0.75f, 255, 255, 255);
    const b2Vec2 at = body->GetPosition();
    platform::drawImage(*icon->image, at.x * PIXELS_PER_METRE * zx, -at.y * PIXELS_PER_METRE * zy, 0);
}

int TSuperSprite::trigger() {
    const int type = triggerType.Get();
    TTween* frames = superSpriteSkin.animationTween.get();
    if (type == TRIGGER_NONE || !frames || !frames->isListed() || beginFrame.Get() == endFrame.Get())
        return 0;
    const bool running = frames->isPlaying();
    // `autoStart` describes the state at rest, and only an animation still in that state is
    // toggled. With 0, the first call starts it; a second call finds it running and does nothing,
    // so repeated triggers cannot flip it back.
    if ((autoStart.Get() == 0 && !running) || (autoStart.Get() == 1 && running)) toggle(*frames);
    return 0;
}

int TSuperSprite::unTrigger() {
    const int type = triggerType.Get();
    TTween* frames = superSpriteSkin.animationTween.get();
    if (type == TRIGGER_NONE || !frames || !frames->isListed() || beginFrame.Get() == endFrame.Get())
        return 0;
    const bool running = frames->isPlaying();
    // A normal trigger acts only while held: release toggles the animation back to its rest state,
    // if it has left it. A switch keeps the new state by rewriting `autoStart`: from 0, a press
    // starts the frames and release sets 1, so the next press pauses them and its release sets 0.
    // A later Init reads the rewritten value.
    if (type == TRIGGER_NORMAL) {
        if ((autoStart.Get() == 1 && !running) || (autoStart.Get() == 0 && running)) toggle(*frames);
    } else if (type == TRIGGER_SWITCH) {
        // The state reached becomes the reference: the next press toggles it back.
        if (autoStart.Get() == 1 && !running)
            autoStart.Set(0);
        else if (autoStart.Get() == 0 && running)
            autoStart.Set(1);
    }
    return 0;
}

void TSuperSprite::moveObject(b2Vec2 positionMetres) {
    Pos.Set(b2Vec2(positionMetres.x * PIXELS_PER_METRE, -positionMetres.y * PIXELS_PER_METRE));
    // The body is moved directly, without a rebuild, and takes its angle in radians. `Pos` is set
    // as well, since the next Init places the body from it, and `center` because culling tests it.
    if (body) body->SetTransform(positionMetres, angle.Get() * std::numbers::pi_v<float> / 180.0f);
    center = positionMetres;
    size.fitInBoundaries(Pos.Get(), 0.0f);
}

void TSuperSprite::Resize(b2Vec2 deltaMetres) {
    // `oldSize` is the size at the last Init, so the delta counts from there and not from the
    // previous call. From (100, 50), deltas of (5, 0) and then (6, 0) give widths 120 and 124, not
    // 144. The body keeps its old shape until Init runs again.
    size.Set(oldSize + 4.0f * deltaMetres);
    size.fitInBoundaries(Pos.Get(), 0.0f);
}

void TSuperSprite::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    size.Add(4, SIZE_ROW);
    angle.Add(4, ANGLE_ROW);
    for (const TOI* row :
         std::initializer_list<const TOI*>{&group, &zOrdering, &mirror, &translationX, &translationY})
        row->Add(8, 0);
    for (const TOI* row : std::initializer_list<const TOI*>{&superSpriteSkin, &beginFrame, &endFrame,
                                                            &autoStart, &triggerType, &pause})
        row->Add(3, 0);
    UVTex.Add(3, 1, 0);
    shiftUV.Add(3, 1, 0);
    parallax.Add(3, 0);
    speed.Add(3, 1, 0);
    for (const TOI* row : std::initializer_list<const TOI*>{&animationSpeed, &animationTween, &animationEase,
                                                            &animationFunction, &color})
        row->Add(3, 0);
    for (const TOI* row : std::initializer_list<const TOI*>{&density, &friction, &restitution, &linearDamping,
                                                            &angularDamping})
        row->Add(2, 0);
    for (const TOI* row : std::initializer_list<const TOI*>{&shootFactor, &splashFactor, &buoyancyForce,
                                                            &XBuoyancyAtom, &YBuoyancyAtom})
        row->Add(6, 0);
    for (const TOI* row : std::initializer_list<const TOI*>{&ungrippable, &preventJump, &fixedRotation})
        row->Add(7, 0);
    shift.Add(7, 1, 0);
}
