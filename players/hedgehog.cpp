/*
 * Drives a ball that walks, curls and uncurls, with the skin's animation tween serving as the
 * state. Contacts set playerNear and may curl the ball; the next Update turns it if stuck, lets
 * moveControl choose between rolling, slowing, resting and walking, and then clears playerNear.
 * Timers hold clock milliseconds, and the base ball supplies the body, ownership and life cycle
 * that the overrides here extend.
 */
#include "players/hedgehog.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "players/player_type.hpp"
#include "shell/core/random.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

namespace {

float now() {
    return static_cast<float>(platform::millisecs());
}

int randomDirection() {
    return randomInt(0, 1) == 0 ? -1 : 1;
}

} // namespace

THedgehog::THedgehog() {
    golfBallSkin.Init("Neutral Hedgehog", localisedText("golfBall"));
}

std::shared_ptr<THedgehog> THedgehog::Create(xmlNode* element, const b2Vec2* position) {
    return createKind<THedgehog>(element, position);
}

std::array<T_Skin*, 5> THedgehog::kindSkins() {
    return {&neutralHedgehogSkin, &redHedgehogSkin, &blueHedgehogSkin, &greenHedgehogSkin,
            &purpleHedgehogSkin};
}

int THedgehog::Init() {
    sensorShape = nullptr;
    // An empty backup makes the first directionControl only record the position, so a new hedgehog
    // does not turn at once.
    positionBackup.reset();
    TGolfBall::Init();
    directionTime = now();
    return 1;
}

void THedgehog::buildBody() {
    // The base call comes first because the sensor is attached to the body it builds.
    TGolfBall::buildBody();
    sensorShape = addSensorCircle(sensorShapeDef, 2.0f * bodyRadius());
}

void THedgehog::createShapes() {
    TGolfBall::createShapes();
    sensorShape = sensorShapeDef.createFixture(body);
}

void THedgehog::showSkin(T_Skin&, T_Skin& skin) {
    skin.setAnimationTween(animationSpeed.Get(), 0, 0, TWEEN_LOOP, 0, 0, 1, 0);
}

void THedgehog::resetGolfBallSettings() {
    TGolfBall::resetGolfBallSettings();
    direction = randomDirection();
    playerNear = 0;
}

void THedgehog::walkCycle() {
    skinShown().setAnimationTween(animationSpeed.Get(), 0, WALK_LAST_FRAME, TWEEN_LOOP, 0, 0, 1, 0);
}

void THedgehog::lifeAnimation() {
    TGolfBall::lifeAnimation();
    walkCycle();
    waitingTime = 0.0f;
}

void THedgehog::deathAnimation() {
    TGolfBall::deathAnimation();
    // Pinned after the base call so that the dead frame is what remains.
    pinFrame(DEAD_FRAME);
}

void THedgehog::Update() {
    if (!body) return;
    storeSpacialCoordinates();
    // A dying hedgehog neither walks nor falls by the layer's gravity; its body drifts.
    if (death != 0) return;
    const b2Vec2 v = body->GetLinearVelocity();
    directionControl();
    moveControl(v);
    // Cleared only after moveControl has used it; contacts must set it again for the next step.
    playerNear = 0;
    applyLayerGravity();
}

void THedgehog::directionControl() {
    const b2Vec2 position = body->GetPosition();
    // The match is exact, so even slow movement counts as moving. A resting hedgehog matches on
    // every step, and the hold-off limits it to one turn a second.
    if (positionBackup && positionBackup->x == position.x) changeDirection(maxWaitingTime);
    positionBackup = position;
}

void THedgehog::changeDirection(float delayMs) {
    const float t = now();
    // After a turn at 5000 with a delay of 1000, calls up to and including 6000 are ignored and
    // 6001 may turn again.
    if (!(t > directionTime)) return;
    direction = -direction;
    directionTime = t + delayMs;
    if (body) body->ApplyForce(b2Vec2(4.0f * static_cast<float>(direction), 0.0f), body->GetPosition(), true);
}

void THedgehog::setRollingMode(int mode) {
    const int from = mode != 0 ? CURL_OPEN_FRAME : CURL_CLOSED_FRAME;
    const int to = mode != 0 ? CURL_CLOSED_FRAME : CURL_OPEN_FRAME;
    skinShown().setAnimationTween(animationSpeed.Get(), from, to, TWEEN_PROGRESSIVE, 0, 0, 1, 0);
}

bool THedgehog::curled() {
    const TTween* tween = skinShown().animationTween.get();
    // Curling runs from 4 to 8, so this holds during the curl and after it. Uncurling begins at 8
    // and walking at 0, so both give false from their first frame.
    return tween && tween->begin == static_cast<float>(CURL_OPEN_FRAME);
}

void THedgehog::moveControl(const b2Vec2& v) {
    // Walking at 1 m/s stays under the 2 m/s limit, so it does not curl the hedgehog up.
    if (std::fabs(v.x) > 2.0f || std::fabs(v.y) > 0.5f) {
        if (!curled()) setRollingMode(1);
        waitingTime = 0.0f;
        return;
    }
    if (playerNear != 0) {
        // Each step near a player removes 5% of the sideways speed, 1.0 to 0.95 to 0.9025, and
        // leaves falling untouched.
        body->SetLinearVelocity(b2Vec2(0.95f * v.x, v.y));
        waitingTime = 0.0f;
        return;
    }
    const float t = now();
    // Zero means no rest has begun. The first slow step at 10000 sets 11000, and fast movement or
    // a near player resets it.
    if (waitingTime == 0.0f) waitingTime = t + maxWaitingTime;
    T_Skin& skin = skinShown();
    const int f = skin.getCurrentFrame();
    if (curled()) {
        if (t > waitingTime) {
            setRollingMode(0);
            direction = std::fabs(v.x) >= 0.25f ? (v.x > 0.0f ? 1 : -1) : randomInt(0, 1);
            // The random pick gives 0 or 1, and 0 stands for left.
            if (direction == 0) direction = -1;
        }
    } else if (f < CURL_OPEN_FRAME) {
        body->SetLinearVelocity(b2Vec2(1.0f * static_cast<float>(direction), v.y));
    }
    const TTween* tween = skin.animationTween.get();
    // Walking starts only once the uncurl has played back to frame 4. Until then the frame is not
    // below 4, so no walking speed is set.
    if (tween && tween->begin == static_cast<float>(CURL_CLOSED_FRAME) &&
        tween->finish == static_cast<float>(CURL_OPEN_FRAME) && f == CURL_OPEN_FRAME)
        walkCycle();
}

void THedgehog::setTouchedByPlayer(TPlayerType& player) {
    if (player.getNumber() == touchedByPlayer) {
        // An already curled ball is left alone, since restarting the tween would replay the curl
        // on every contact.
        if (!curled()) setRollingMode(1);
        return;
    }
    if (T_Skin* skin = claimBy(player)) {
        activeGolfBallSkin = skin;
        setRollingMode(1);
    }
}

int THedgehog::ProcessContactPoint(const ContactPoint& point) {
    hitEffects(point, true);
    // shape1 is not examined, so a player who reaches only the sensor circle also touches the
    // ball.
    TB2Object* other = dynamic_cast<TB2Object*>(BodyOwner::activeEntityOf(point.shape2));
    if (auto* player = dynamic_cast<TPlayerType*>(other)) {
        setTouchedByPlayer(*player);
        playerNear = 1;
    } else if (specialFieldType(other) == PLAYER_DIRECTION_FIELD) {
        changeDirection(maxWaitingTime);
    }
    return 0;
}

void THedgehog::draw() {
    setOpacity(opacity.Get(), 3, 1);
    float drawAngle = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    interpolateSpacialCoordinates(drawAngle, x, y);
    T_Skin& skin = skinShown();
    if (entityContext().levelEditorActive) skin.currentFrame = 0;
    const int f = skin.getCurrentFrame();
    const float s = scaling.Get();
    // Only the closed ball and the dead frame turn with the body. Lower frames stay upright and
    // are mirrored by a negative x scale when facing left.
    if (f > 7)
        platform::setTransform(drawAngle, s, s);
    else
        platform::setTransform(0.0f, s * static_cast<float>(direction < 0 ? -1 : 1), s);
    if (const std::shared_ptr<TSkin> image = skin.Get(); image && image->image)
        platform::drawImage(*image->image, x, y, f);
}

void THedgehog::Remove() {
    TGolfBall::Remove();
    sensorShape = nullptr;
    positionBackup.reset();
}
