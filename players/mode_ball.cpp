/*
 * Runs a ball that switches between two forms. Update compares the speed with the kind's
 * thresholds and starts a skin animation; the frame reached, not the start of the animation, later
 * flips State. Contacts steer this by renewing waitingTime and by clearing allowChangeState, which
 * Update sets again at its end. Life and death set State directly.
 */
#include "players/mode_ball.hpp"

#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "players/player_type.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace {

float now() {
    return static_cast<float>(platform::millisecs());
}

// Looks at where the animation is heading, not whether it has arrived. After WakeMeUp the target
// is no longer 0, so Update does not start the same change again on each step.
bool animationEndsAt(const T_Skin& skin, int frame) {
    const TTween* tween = skin.animationTween.get();
    // A skin never animated shows frame 0 at rest.
    return tween ? tween->finish == static_cast<float>(frame) : frame == 0;
}

} // namespace

// The rules are kept by reference, so the object passed in must outlive the ball.
TModeBall::TModeBall(const ModeBallRules& rules) : m_rules(rules) {
    dangerLevel.Init(LOW_DANGER, 0, 0);
    restitution.Init(0.49f, 0.0f, 0.0f);
    linearDamping.Init(0.0f, 0.0f, 0.0f);
    shootFactor.Init(1.0f, 0.0f, 0.0f);
}

int TModeBall::Init() {
    sensorShape = nullptr;
    return TGolfBall::Init();
}

void TModeBall::buildBody() {
    TGolfBall::buildBody();
    // With the default factors, a widthRadius of 20 gives a body circle of 10 and a sensor of 20.
    sensorShape = addSensorCircle(sensorShapeDef, m_rules.sensorFactor * bodyRadius());
}

void TModeBall::createShapes() {
    TGolfBall::createShapes();
    sensorShape = sensorShapeDef.createFixture(body);
}

void TModeBall::showSkin(T_Skin& from, T_Skin& to) {
    float begin = 0.0f;
    float finish = 0.0f;
    int type = TWEEN_PROGRESSIVE;
    int ease = 0;
    int function = 0;
    int state = TWEEN_IDLE;
    double startTime = 0.0;
    const int frame = from.animationTween ? from.currentFrame : 0;
    if (const TTween* tween = from.animationTween.get()) {
        begin = tween->begin;
        finish = tween->finish;
        type = tween->tweenType;
        ease = tween->easeType;
        function = tween->functionType;
        state = tween->State;
        startTime = tween->startTime;
    }
    to.setAnimationTween(animationSpeed.Get(), static_cast<int>(begin), static_cast<int>(finish), type, ease,
                         function, 1, 0);
    if (!to.animationTween) to.animationTween = TTween::New();
    // A pinned frame makes no running tween; the values still tell what the mode reads.
    to.animationTween->begin = begin;
    to.animationTween->finish = finish;
    to.currentFrame = frame;
    // A listed tween also takes over state and start time, so the animation continues from the
    // same moment instead of starting over.
    if (to.animationTween->isListed()) {
        to.animationTween->State = state;
        to.animationTween->startTime = startTime;
    }
}

void TModeBall::WakeMeUp() {
    T_Skin& skin = skinShown();
    // Starts from the frame now shown, so a change begun halfway through the opposite one does not
    // jump. State is left to Update.
    skin.setAnimationTween(animationSpeed.Get(), skin.getCurrentFrame(), m_rules.activeFrame,
                           TWEEN_PROGRESSIVE, 1, 7, 1, 0);
    waitingTime = now();
    if (T_Audio* audio = wakeAudio()) playSound(*audio);
}

void TModeBall::ToNormality() {
    T_Skin& skin = skinShown();
    skin.setAnimationTween(animationSpeed.Get(), skin.getCurrentFrame(), 0, TWEEN_PROGRESSIVE, 0, 0, 1, 0);
    if (T_Audio* audio = normalAudio()) playSound(*audio);
}

void TModeBall::lifeAnimation() {
    TGolfBall::lifeAnimation();
    State = NORMAL_MODE;
    pinFrame(0);
}

void TModeBall::deathAnimation() {
    TGolfBall::deathAnimation();
    State = m_rules.deathMode;
    if (m_rules.deadFrame >= 0) pinFrame(m_rules.deadFrame);
}

void TModeBall::Update() {
    if (!body) return;
    storeSpacialCoordinates();
    // A dying ball stores its coordinates but skips the mode logic, so State keeps the deathMode
    // set by deathAnimation.
    if (death != 0) return;
    applyLayerGravity();
    T_Skin& skin = skinShown();
    const float speed = body->GetLinearVelocity().Length();
    if (State == NORMAL_MODE) {
        if (allowChangeState == 1 && speed > m_rules.velocityChangeState && animationEndsAt(skin, 0))
            WakeMeUp();
        // Frame 4 is the border both ways: from 4 the ball is active, below 4 it is normal again,
        // even if the animation turns back midway.
        if (skin.getCurrentFrame() > 3) State = m_rules.activeMode;
        body->SetAwake(true); // a normal mode ball never sleeps
    } else if (State == m_rules.activeMode) {
        if (skin.getCurrentFrame() < 4) {
            State = NORMAL_MODE;
            body->SetAwake(true);
        }
        // With the default rules and a last impact at 5000 ms, a ball slower than 10 changes back
        // only after 7000 ms. Speeds from 10 to 20 start no change in either direction, which
        // prevents flicker.
        if (speed < m_rules.minVelocityChangeState && animationEndsAt(skin, m_rules.activeFrame) &&
            now() > waitingTime + m_rules.revertStateTime)
            ToNormality();
    }
    // Re-armed in the step, drawn or not: a field's contact withdraws it again before the next
    // update while the ball stays in the field.
    allowChangeState = 1;
}

int TModeBall::ProcessContactPoint(const ContactPoint& point) {
    const BodyOwner owner = BodyOwner::of(point.shape2);
    // A ball or player whose body is being removed is not called into.
    if (owner.isLeavingEntity()) return 0;
    TB2Object* other = dynamic_cast<TB2Object*>(owner.activeEntity());
    const bool sensor = point.shape1->IsSensor() || point.shape2->IsSensor();
    if (sensor) {
        if (specialFieldType(other) > LAST_CALM_FIELD_TYPE) allowChangeState = 0;
    } else if (point.State == e_contactAdded) {
        hitEffects(point);
        // Each new solid impact on an awake ball restarts the wait before it may change back.
        if (body && body->IsAwake()) waitingTime = now();
    }
    const bool worldOwned =
        BodyOwner::of(point.shape2->GetBody()).isWorldBoundary() || owner.isWorldBoundary();
    // Sensor contacts get here too, so a kind that must react only to solid hits has to filter
    // them with stopsOn.
    if (State == m_rules.activeMode && !worldOwned && body) activeModeContact(other, point);
    // The list is checked at this point because the active mode's handling has already run on the
    // same entity.
    if (auto* player = dynamic_cast<TPlayerType*>(other); player && TB2Object::isListed(player))
        setTouchedByPlayer(*player);
    return 0;
}

bool TModeBall::stopsOn(const ContactPoint& point) {
    return !point.shape1->IsSensor() && !point.shape2->IsSensor();
}

void TModeBall::Remove() {
    TGolfBall::Remove();
    sensorShape = nullptr;
}
