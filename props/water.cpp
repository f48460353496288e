/*
 * Simulates a rectangle of water: a row of wave heights for the surface, lift and drag for bodies
 * inside it, and splashes where they enter. `Init` builds a sensor box and sizes the wave arrays;
 * contacts then reach `ProcessContactPoint`, which pushes the body and dents `currentWave`.
 * `Update` advances the waves one step into `resultWave`, and `drawAfter` has `processPoly` turn
 * those heights into quads at most once per step. `center` is in metres with y up, while sizes,
 * wave spacing and quads are in pixels with y down, so the methods convert between the two.
 */
#include "props/water.hpp"

#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/level_parameters.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/particle.hpp"
#include "entities/assets/skin.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/draw/extended2d_driver.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/core/program_settings.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr std::uint16_t STATIC_OBJECT_CATEGORY = 0x08;
constexpr int POSITION_ROW = 7999990;
constexpr int SIZE_ROW = 7999992;
// Sample points of a body slower than this (m/s and degrees per second) put it to sleep.
constexpr float SLEEP_LINEAR_SPEED = 0.005f;
constexpr float SLEEP_ANGULAR_SPEED_DEG = 2.0f;
constexpr float DEGREES_PER_RADIAN = 180.0f / std::numbers::pi_v<float>;
// Smallest side the editor's moving and resizing leave, pixels.
constexpr float MINIMUM_SIDE_PX = 16.0f;
// A contact whose normal points up this much or more, seen from a body, is a floor under it.
constexpr float FLOOR_NORMAL_Y = 0.7f;

std::string title(const char* key) {
    return localisedText(key);
}

T_Color::Titles causticTitles() {
    return T_Color::Titles{title("causticRed"), title("causticGreen"), title("causticBlue"),
                           title("causticAlpha"), title("causticBlend")};
}

// Width and height of a shape for buoyancy, metres: twice the half extents of a polygon's
// oriented box, 1.5 times a circle's radius; nothing for other shapes.
bool buoyancyExtent(const b2Fixture* fixture, float& width, float& height) {
    if (!fixture) return false;
    if (fixture->GetType() == b2Shape::e_polygon) {
        const b2Vec2 half = TCS::orientedHalfExtents(fixture);
        width = 2.0f * half.x;
        height = 2.0f * half.y;
        return true;
    }
    if (fixture->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
        // The sample grid in `applyBuoyancy` is centred on the body's origin, so a circle set off
        // from it gets a larger square. A centred circle of radius 1 gives a side of 1.5.
        width = height = 1.5f * (circle->m_radius + circle->m_p.Length());
        return true;
    }
    return false;
}

// Whether `body` rests on something solid below it (a golfer on a pool's floor).
bool standsOnFloor(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        // Sensors, the water's own box among them, are no floor. Box2D also keeps no manifold
        // points for a sensor contact, so its world normal would not be filled in.
        if (!contact->IsTouching() || !contact->IsEnabled() || contact->GetFixtureA()->IsSensor() ||
            contact->GetFixtureB()->IsSensor())
            continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // The normal points from the first shape to the second: seen from the body, up.
        const float up = contact->GetFixtureB()->GetBody() == &body ? manifold.normal.y : -manifold.normal.y;
        // A limit of 0.7 accepts floors sloping up to about 45 degrees.
        if (up > FLOOR_NORMAL_Y) return true;
    }
    return false;
}

} // namespace

TWater::TWater()
    : causticSkin(this, "Surface Caustic", "causticSkin", title("caustic")),
      UTex(this, 0.0f, 0.0f, 100.0f, "UTex", title("uTex")),
      VTex(this, 0.0f, 0.0f, 100.0f, "VTex", title("vTex")),
      causticColor(this, 255, 255, 255, 0.38f, 4, "causticColor", causticTitles()),
      splashParticleSettings(this, "Splash", "splashParticle", title("splashParticle")),
      hardSplashAudio(this, "Hard Splash", 0.8f, SOUND_EFFECT, 1.0f, 1.0f, "hardSplashAudio",
                      title("hardSplashAudio")),
      mediumSplashAudio(this, "Medium Splash", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "mediumSplashAudio",
                        title("mediumSplashAudio")),
      smallSplashAudio(this, "Small Splash", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "smallSplashAudio",
                       title("smallSplashAudio")),
      waveDamping(this, 1.25f, 0.1f, 10.0f, "waveDamping", title("waveDamping")),
      waveFactor(this, 3.0f, -1000.0f, 1000.0f, "waveFactor", title("waveFactor")),
      waveSize(this, 4.0f, 0.0f, 100.0f, "waveSize", title("waveSize")),
      waveMaxHeight(this, 25.0f, 0.0f, 200.0f, "waveMaxHeight", title("waveMaxHeight")),
      size(this, b2Vec2(64.0f, 64.0f), b2Vec2(0.0f, 0.0f)),
      viscosity(this, 0.998f, 0.0f, 10.0f, "viscosity", title("viscosity")),
      color(this, 140, 200, 255, 1.0f, 5, "color"), color2(this, 80, 150, 255, 0.4f, 4, "color2"),
      jumpTime(this, 4, 0, 32, "jumpTime", title("jumpTime")) {
    animationSpeed.Init(2000, 0, 0);
    fixedRotation.Init(1, 0, 0);
}

std::shared_ptr<TWater> TWater::Create(xmlNode* element, const b2Vec2* position, const b2Vec2* sizePx) {
    return createEntity<TWater>(element, [position, sizePx](TWater& water) {
        // A null position or size leaves that property as it is.
        if (position) water.Pos.Set(*position);
        if (sizePx) water.size.Set(*sizePx);
    });
}

void TWater::Remove() {
    removeFromLevel();
    RemoveSuper();
    pointArray.clear();
    currentWave.clear();
    previousWave.clear();
    resultWave.clear();
    Poly.clear();
    // With a count of 0, `Update`, `checkSplash` and `processPoly` return before they index the
    // emptied arrays.
    nWave = 0;
    shape = nullptr;
    // Lists the properties the constructor sets up with this water as owner; one added there needs
    // its entry here as well.
    for (TOI* own : std::initializer_list<TOI*>{
             &causticSkin, &UTex, &VTex, &causticColor, &splashParticleSettings, &hardSplashAudio,
             &mediumSplashAudio, &smallSplashAudio, &waveDamping, &waveFactor, &waveSize, &waveMaxHeight,
             &size, &viscosity, &color, &color2, &jumpTime})
        own->Remove();
}

float TWater::waveSpacing(float waveSizePx, float widthPx) {
    // Zero, negative or NaN wave size means water without waves. The 0 returned here becomes a
    // count of 0 in `waveCount`, and `drawAfter` then shows plain rectangles.
    if (!(waveSizePx > 0.0f)) return 0.0f;
    float spacing = std::max(waveSizePx, MINIMUM_WAVE_SIZE_PX);
    const float width = std::max(widthPx, 0.0f);
    // A wide water gets its points spread out rather than more of them than the cap.
    if (width / spacing + 1.0f > static_cast<float>(MAX_WAVE_POINTS))
        spacing = width / static_cast<float>(MAX_WAVE_POINTS - 1);
    return spacing;
}

int TWater::waveCount(float waveSizePx, float widthPx) {
    const float spacing = waveSpacing(waveSizePx, widthPx);
    if (spacing <= 0.0f) return 0;
    // Points sit at both ends of the gaps, hence the + 1: 64 px at a spacing of 4 gives 17 points
    // and 16 quads. A width that is no multiple is rounded down, and `processPoly` widens the last
    // quad to cover the rest.
    const int count = static_cast<int>(std::max(widthPx, 0.0f) / spacing) + 1;
    return std::clamp(count, 1, MAX_WAVE_POINTS);
}

std::pair<int, int> TWater::dentRange(int k, int count) {
    // The range is half open. With 17 points, k = 8 dents 6 to 10, k = 1 dents 0 to 2 and k = 15
    // dents 14 to 16, so a hit near or beyond an end still moves three points.
    int first = k - 2;
    int last = k + 3;
    if (k < 2) {
        first = 0;
        last = 3;
    } else if (k >= count - 3) {
        first = count - 3;
        last = count;
    }
    // Very short rows cut the range down: two points and k = 0 give 0 to 2 instead of 0 to 3. The
    // inner `max` keeps the clamp's upper bound from falling below its lower one.
    return {std::clamp(first, 0, std::max(count, 0)), std::clamp(last, 0, std::max(count, 0))};
}

SplashKind TWater::splashKind(float factor, float strength) {
    // The entity's factor caps the kind before strength counts: below 0.5 only Small is possible,
    // below 1 at most Medium. A strength of 10 is thus Small, Medium or Hard for factors 0.4, 0.8
    // and 1.
    if (factor < 0.5f) return SplashKind::Small;
    if (factor < 1.0f) return strength > 4.0f ? SplashKind::Medium : SplashKind::Small;
    if (strength > 9.0f) return SplashKind::Hard;
    return strength > 4.0f ? SplashKind::Medium : SplashKind::Small;
}

float TWater::splashScale(SplashKind kind) {
    switch (kind) {
    case SplashKind::Hard:
        return 0.8f;
    case SplashKind::Medium:
        return 0.65f;
    case SplashKind::Small:
        break;
    }
    return 0.45f;
}

int TWater::Init() {
    // `Init` can run again on a live water, so the old body is given up before the definitions and
    // the fixture pointer are reset and a new box is made.
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    nodeName = "Water";
    OType = OTYPE_WATER;
    unRotable = 1;
    oldSize = size.Get();
    b2Vec2 half(size.Get().x / 2.0f, size.Get().y / 2.0f);
    pointArray.clear();

    causticSkin.setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);
    // A span of 0 stands for the water's own size, which maps one texel to one pixel.
    GUTex = UTex.Get() == 0.0f ? size.Get().x : UTex.Get();
    GVTex = VTex.Get() == 0.0f ? size.Get().y : VTex.Get();

    // Spacing and count come from the same inputs and belong together: `checkSplash` turns a
    // position into an index with the spacing and `processPoly` lays the points out with it.
    m_waveStepPx = waveSpacing(waveSize.Get(), size.Get().x);
    nWave = waveCount(waveSize.Get(), size.Get().x);
    currentWave.assign(static_cast<std::size_t>(nWave), 0.0f);
    previousWave.assign(static_cast<std::size_t>(nWave), 0.0f);
    resultWave.assign(static_cast<std::size_t>(nWave), 0.0f);
    // One quad between each pair of neighbouring points, so a single point gives none.
    Poly.assign(static_cast<std::size_t>(std::max(nWave - 1, 0)), {});
    processedOnce = 0;

    // A sensor reports contacts without pushing bodies out, which lets them sink in. The flag has
    // to be set before the shape is created from this definition.
    shapeDef.fixture.isSensor = true;
    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), 0.0f, half, fixedRotation.Get(),
                   density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                   linearDamping.Get(), STATIC_OBJECT_CATEGORY, 0, 0xFFFF);
    if (body) {
        center = body->GetPosition();
        // Box2D angles are radians, counter-clockwise with y up; drawing gets degrees of the
        // opposite sign.
        bodyAngle = -body->GetAngle() * DEGREES_PER_RADIAN;
    } else {
        center = pixelsToMetres(Pos.Get());
    }
    return 1;
}

void TWater::Update() {
    // Stands before the early return because buoyancy also works on water without waves, and a
    // player left in the list would get no further push.
    m_playersPushed.clear(); // the delivery of this step is over
    if (nWave <= 0) return;
    processedOnce = 0;
    const float damping = waveDamping.Get();
    const float limit = waveMaxHeight.Get();
    // The two end points are left out, so their `resultWave` stays 0 and the surface is pinned at
    // both sides. A dent made there in `currentWave` lasts until the next copy below.
    for (int i = 1; i <= nWave - 2; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Neighbours are read from `currentWave` and only the point's own value from `resultWave`,
        // so the loop's direction does not matter. A fresh dent of 8 on flat water with damping
        // 1.25 gives (8 + 8) / 4 * 1.25 = 5 in its middle and 2.5 at its rim and just outside it.
        float r =
            (resultWave[at] + (currentWave[at - 1] + currentWave[at + 1] - 3.0f * previousWave[at]) / 4.0f) *
            damping;
        // Too high a wave is halved first and cut only if that is not enough: with a limit of 25,
        // 40 becomes 20 while 60 becomes 30 and then 25.
        if (std::fabs(r) > limit) r /= 2.0f;
        if (std::fabs(r) > limit) r = std::copysign(limit, r);
        resultWave[at] = r;
    }
    // The old current heights must be saved before they are overwritten, since the next step
    // subtracts them.
    previousWave = currentWave;
    currentWave = resultWave;
}

float TWater::topMetres() const {
    // Metres with y up, so the surface is the centre plus half the height.
    return center.y + size.Get().y / 2.0f / pixelsPerMetreY;
}

void TWater::applyBuoyancy(TB2Object& entity, int columns, int rows, float force) {
    b2Body* b = entity.GetBody();
    if (!b) return;
    const b2Vec2 position = b->GetPosition();
    float width = 0.0f;
    float height = 0.0f;
    if (!buoyancyExtent(entity.GetShape(), width, height)) return;
    const b2Vec2 push(0.0f, force);
    // Depth of the body's origin below the surface in metres, negative while it is above.
    // `checkSplash` reads it afterwards to leave out bodies that are already deep.
    entity.isUnderwater = topMetres() - position.y;
    // A plain multiplier on velocity, so lower values slow a body more, 1 has no effect and values
    // above 1 speed it up.
    const float factor = viscosity.Get();

    if (isPlayerKind(entity.OType) && menuLevelParameters().noGravity == 0) {
        // Once per step: a golfer's push (downwards by default) taken at each of its two contact
        // points would press it into the pool floor too hard to walk. It sinks a golfer; one
        // standing on the floor already is not pressed into it.
        if (std::find(m_playersPushed.begin(), m_playersPushed.end(), b) != m_playersPushed.end()) return;
        m_playersPushed.push_back(b);
        b->SetLinearVelocity(factor * b->GetLinearVelocity());
        b->SetAngularVelocity(factor * b->GetAngularVelocity());
        // A push that is not downwards is applied on the floor too. The slowing above happens in
        // both cases.
        if (!(force < 0.0f && standsOnFloor(*b))) b->ApplyForce(push, position, false);
        return;
    }
    // No sample points in a direction: no buoyancy at all (and nothing to divide by).
    if (columns > 0 && rows > 0) {
        // Sample points are the centres of a grid of cells over the extent: a width of 2 m in two
        // columns gives local x of -0.5 and 0.5.
        const float dx = width / static_cast<float>(columns);
        const float dy = height / static_cast<float>(rows);
        const float top = topMetres();
        const bool keepPoints = entityContext().drawContactPoints;
        for (int i = 0; i < columns; ++i) {
            for (int j = 0; j < rows; ++j) {
                const b2Vec2 local((static_cast<float>(i) + 0.5f) * dx - width / 2.0f,
                                   (static_cast<float>(j) + 0.5f) * dy - height / 2.0f);
                const b2Vec2 q = b->GetWorldPoint(local);
                // A point exactly at the top counts as above.
                if (!(q.y < top)) continue;
                // Drag and lift apply once for each submerged point, so both grow as the body
                // sinks and with a finer grid. Four points at viscosity 0.998 leave about 0.992 of
                // the velocity.
                b->SetLinearVelocity(factor * b->GetLinearVelocity());
                b->SetAngularVelocity(factor * b->GetAngularVelocity());
                // Pushing at the sample point rather than the centre turns a body that is only
                // partly under water. The last argument keeps the force from waking it.
                b->ApplyForce(push, q, false);
                if (keepPoints) pointArray.push_back(q);
            }
        }
    }
    // Players get this far only in levels without gravity and are not put to sleep. Sleeping
    // clears a body's velocity and pending forces, and `ProcessContactPoint` passes over sleeping
    // bodies, so the object lies still until something wakes it.
    if (!isPlayerKind(entity.OType) &&
        std::fabs(b->GetAngularVelocity() * DEGREES_PER_RADIAN) < SLEEP_ANGULAR_SPEED_DEG &&
        b->GetLinearVelocity().Length() < SLEEP_LINEAR_SPEED)
        b->SetAwake(false); // a floating object comes to rest
}

void TWater::checkSplash(TB2Object* entity, float x, float y, float vy) {
    (void)y;
    if (nWave <= 0 || m_waveStepPx <= 0.0f) return;
    float factor = 1.0f;
    if (entity) {
        factor = entity->splashFactor.Get();
        // A contact that begins far below the surface, such as with a body already submerged,
        // makes no splash.
        if (entity->isUnderwater > MAX_SPLASH_DEPTH) return;
    }
    const float left = center.x - size.Get().x / 2.0f / pixelsPerMetreX;
    // Index of the wave point at or right of the hit, counted from the left edge: 30 px in at a
    // spacing of 4 gives 7.5, so 8. It stays a double until clamped, because converting an
    // out-of-range value to int is undefined.
    const double slot = std::ceil((x - left) / (m_waveStepPx / pixelsPerMetreX));
    // Far outside the rectangle the index only needs to land beyond either end.
    const int k = static_cast<int>(std::clamp(slot, -4.0, static_cast<double>(nWave) + 4.0));
    // Direction is dropped, so a body coming up from below dents the surface just like one falling
    // in. The cap also limits the sound: with `waveMaxHeight` at 9 or less no splash can be Hard.
    const float strength = std::min(std::fabs(vy / pixelsPerMetreY * factor), waveMaxHeight.Get());
    if (!(strength > 0.5f)) return;

    const SplashKind kind = splashKind(factor, strength);
    const std::shared_ptr<TParticleSettings> preset = splashParticleSettings.Get();
    // Spawned on the surface line above or below the contact, not at the contact's own height.
    // Without a preset there is no particle, but the sound and the dent still follow.
    TParticle* particle =
        preset ? TParticle::SpawnParticle(*preset, x * pixelsPerMetreX, -topMetres() * pixelsPerMetreY)
               : nullptr;
    if (particle) {
        const TColor& tint = color.Get();
        // Colour and scale go into both the start values and the particle's present state, so the
        // two agree from its first frame.
        particle->particleSettings.redColor.startValue = static_cast<float>(tint.red);
        particle->particleSettings.greenColor.startValue = static_cast<float>(tint.green);
        particle->particleSettings.blueColor.startValue = static_cast<float>(tint.blue);
        particle->RED = static_cast<std::uint8_t>(tint.red);
        particle->green = static_cast<std::uint8_t>(tint.green);
        particle->blue = static_cast<std::uint8_t>(tint.blue);
        particle->particleSettings.xScale.startValue = splashScale(kind);
        particle->xScale = splashScale(kind);
    }
    switch (kind) {
    case SplashKind::Hard:
        hardSplashAudio.PlayAudio(0);
        break;
    case SplashKind::Medium:
        mediumSplashAudio.PlayAudio(0);
        break;
    case SplashKind::Small:
        smallSplashAudio.PlayAudio(0);
        break;
    }
    // Heights are set, not added, so splashes at one spot do not pile up; the later one replaces
    // the earlier. Only `currentWave` changes, so the drawn surface moves from the next `Update`
    // on.
    const auto [first, last] = dentRange(k, nWave);
    for (int i = first; i < last; ++i)
        currentWave[static_cast<std::size_t>(i)] = strength;
}

int TWater::ProcessContactPoint(const ContactPoint& point) {
    // Other sensors are passed over, so overlapping waters do not act on each other.
    if (!point.shape2 || point.shape2->IsSensor()) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    if (!other) return 0;
    b2Body* otherBody = other->GetBody();
    if (!otherBody || !otherBody->IsAwake()) return 0;
    if (point.State == e_contactAdded) {
        // Buoyancy goes first because it refreshes `isUnderwater`, which `checkSplash` tests. Only
        // a new contact splashes; a persisting one is just pushed again.
        applyBuoyancy(*other, other->XBuoyancyAtom.Get(), other->YBuoyancyAtom.Get(),
                      other->GetBuoyancyForce());
        checkSplash(other, point.position.x, point.position.y, point.velocity.y);
    } else if (point.State == e_contactPersisted) {
        applyBuoyancy(*other, other->XBuoyancyAtom.Get(), other->YBuoyancyAtom.Get(),
                      other->GetBuoyancyForce());
    }
    return 0;
}

void TWater::processPoly() {
    // Drawing again before the next `Update` reuses the finished quads.
    if (nWave <= 0 || processedOnce == 1) return;
    processedOnce = 1;
    const float w = size.Get().x;
    const float h = size.Get().y;
    const float cx = center.x * pixelsPerMetreX;
    const float cy = -center.y * pixelsPerMetreY;
    const float left = cx - w / 2.0f;
    const float top = cy - h / 2.0f;
    const float bottom = cy + h / 2.0f;
    const float right = cx + w / 2.0f;
    const float limit = cy + h;
    // The caustic picture lies on the flat rectangle and does not follow the waves.
    UVPoly = {left,  top,    0.0f,  0.0f,  right, top,    GUTex, 0.0f,
              right, bottom, GUTex, GVTex, left,  bottom, 0.0f,  GVTex};
    const float factor = waveFactor.Get();
    for (int i = 1; i <= nWave - 1; ++i) {
        const float x1 = right - m_waveStepPx * static_cast<float>(i - 1);
        // Quads run from right to left, and the last one ends exactly at the left edge. At 70 px
        // and a spacing of 4 there are 17 quads, the last 6 px wide instead of 4.
        const float x2 = i == nWave - 1 ? left : right - m_waveStepPx * static_cast<float>(i);
        // Point 0 is the leftmost, so the index counts down as i grows. Each quad's second height
        // is the next one's first, which leaves no step between them. With a positive
        // `waveFactor`, positive heights push the surface down the screen.
        const float y1 = std::min(top + resultWave[static_cast<std::size_t>(nWave - i)] * factor, limit);
        const float y2 = std::min(top + resultWave[static_cast<std::size_t>(nWave - i - 1)] * factor, limit);
        Poly[static_cast<std::size_t>(i - 1)] = {x1, y1, x2, y2, x2, bottom, x1, bottom};
    }
}

void TWater::cullingBatch() {
    // Outside the editor the alpha of `color` alone decides: at 0 the second colour and the
    // caustic are not drawn either.
    if (!(color.Get().alpha > 0.0f || entityContext().levelEditorActive)) return;
    if (TCS::frustrumCullingPolygon(center, shape, 0)) addToDrawList(DrawPass::After);
}

void TWater::drawAfter() {
    const EntityContext& context = entityContext();
    platform::setTransform(bodyAngle, context.zoomScaleX, context.zoomScaleY);
    const float w = size.Get().x;
    const float h = size.Get().y;
    if (context.levelEditorActive || nWave <= 0) {
        // The position is worked out in zoomed pixels here, while width and height are passed
        // unscaled and left to the transform set above.
        const float x = center.x * worldScaleX - w / 2.0f * context.zoomScaleX;
        const float y = center.y * worldScaleY - h / 2.0f * context.zoomScaleY;
        const TColor& first = color.Get();
        // The alpha floor of 0.25 keeps a fully transparent water visible and selectable by eye in
        // the editor.
        TColor::applyBARGB(first.blend, std::max(first.alpha, 0.25f), first.red, first.green, first.blue);
        platform::drawRect(x, y, w, h);
        const TColor& second = color2.Get();
        TColor::applyBARGB(second.blend, second.alpha, second.red, second.green, second.blue);
        platform::drawRect(x, y, w, h);
        if (context.selectedEntity == this && nWave > 0) {
            // Every second wave column, so the designer sees the wave spacing.
            TColor::applyBARGB(4, 0.04f, 255, 255, 255);
            const float right = x + w * context.zoomScaleX;
            const float columnWidth = w / static_cast<float>(nWave);
            for (int i = 1; i <= nWave - 1; i += 2)
                platform::drawRect(right - m_waveStepPx * static_cast<float>(i) * context.zoomScaleX, y,
                                   columnWidth, h);
        }
    } else {
        processPoly();
        const bool caustic = waterCaustic != 0 && causticColor.Get().alpha > 0.0f;
        // `color2` is laid over `color`, and the caustic goes on top of both.
        for (const T_Color* layer : {&color, &color2}) {
            const TColor& tint = layer->Get();
            TColor::applyBARGB(tint.blend, tint.alpha, tint.red, tint.green, tint.blue);
            for (const std::array<float, 8>& quad : Poly)
                if (TCS::frustrumCullingWave(quad, m_waveStepPx)) platform::drawPoly(quad);
        }
        const std::shared_ptr<TSkin> picture = causticSkin.Get();
        if (caustic && picture && picture->image) {
            const TColor& tint = causticColor.Get();
            TColor::applyBARGB(tint.blend, tint.alpha, tint.red, tint.green, tint.blue);
            drawImagePolygon(UVPoly, picture->image.get(), causticSkin.getCurrentFrame());
        }
    }
    if (context.drawContactPoints) {
        TColor::applyBARGB(3, 1.0f, 255, 80, 0);
        platform::setTransform(0.0f, 1.0f, 1.0f);
        // The transform is now 1, so the zoom has to be put into the marker's side by hand.
        const float side = 2.0f * context.zoomScaleX;
        for (const b2Vec2& p : pointArray)
            platform::drawRect(p.x * worldScaleX - side / 2.0f, p.y * worldScaleY - side / 2.0f, side, side);
    }
    // Cleared whether or not the markers were shown, so each drawing has only the points gathered
    // since the last one.
    pointArray.clear();
}

void TWater::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    size.Add(4, SIZE_ROW);
    animationSpeed.Add(3, 0);
    causticSkin.Add(3, 0);
    UTex.Add(3, 0);
    VTex.Add(3, 0);
    causticColor.Add(3, 0);
    splashParticleSettings.Add(3, 0);
    color.Add(3, 0);
    color2.Add(2, 0);
    waveDamping.Add(8, 0);
    waveFactor.Add(8, 0);
    waveSize.Add(8, 0);
    waveMaxHeight.Add(8, 0);
    jumpTime.Add(8, 0);
    viscosity.Add(8, 0);
    hardSplashAudio.Add(5, 0);
    mediumSplashAudio.Add(5, 0);
    smallSplashAudio.Add(5, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
}

void TWater::moveObject(b2Vec2 positionMetres) {
    // The property holds pixels with y down, the body metres with y up, hence the changed sign.
    // Property, body and `center` must move together, since waves, buoyancy and drawing all work
    // from `center`.
    Pos.Set(b2Vec2(positionMetres.x * pixelsPerMetreX, -positionMetres.y * pixelsPerMetreY));
    if (body) body->SetTransform(positionMetres, angle.Get() / DEGREES_PER_RADIAN);
    center = positionMetres;
    size.fitInBoundaries(Pos.Get(), MINIMUM_SIDE_PX);
}

void TWater::Resize(b2Vec2 deltaMetres) {
    // Counted from the size at the last `Init`, not from the present one, so repeated calls do not
    // add up: from 64 px a delta of 2 gives 72 each time, before fitting. Fixture and wave arrays
    // keep their old extent until `Init` runs again.
    size.Set(oldSize + 4.0f * deltaMetres);
    size.fitInBoundaries(Pos.Get(), MINIMUM_SIDE_PX);
}

// Turning is ignored, in line with `unRotable`: the surface line and the wave columns are worked
// out for an upright rectangle.
void TWater::rotate(float) {}
