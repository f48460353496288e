// The golfer's swing: the shot state, the charged power, the aim, the shot sensor's queue and
// the shot itself.
#include "players/player.hpp"

#include "entities/entity_context.hpp"
#include "entities/level_parameters.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "platform/gfx/draw2d.hpp"
#include "players/golf_ball_type.hpp"
#include "shell/input/control_hooks.hpp"
#include "shell/level/level.hpp"

#include <box2d/b2_body.h>

#include <cmath>

namespace {

constexpr float kDegToRad = b2_pi / 180.0f;

bool noGravity() {
    return menuLevelParameters().noGravity != 0;
}

bool autoShoot() {
    return menuLevelParameters().autoShoot != 0;
}

float now() {
    return static_cast<float>(platform::millisecs());
}

// A keyboard-and-mouse player shoots only while the cursor shows the level's own images.
bool cursorOverLevel() {
    // Without a connected cursor hook nothing can forbid the shot, so it is allowed.
    const ControlHooks& hooks = controlHooks();
    if (!hooks.cursorImage) return true;
    const ControlHooks::CursorImage image = hooks.cursorImage();
    return image.name == "MouseTarget" || image.name == "MouseMove";
}

} // namespace

// Starts the charge: the value swings between maxPower and 0 and back until stopped. The tween
// object is created once and then reused, and maxPower and powerSpeed are read afresh on each
// start.
void TPlayer::ResetPowerTween(int start) {
    if (!powerTween) powerTween = TTween::New();
    powerTween->Initialize(platform::ObjectRef(this), {}, maxPower.Get(), 0.0f, powerSpeed.Get(),
                           TWEEN_PINGPONG, 0, 0, start, 0.0);
}

// Turns the falling tween value into power in eighths of the maximum. With maxPower 80 and a tween
// value of 45, the step is 10 and floor(35 / 10) is 3, so the power is 10 + 30 = 40. The weakest
// shot is one step, here 10.
int TPlayer::shotPower(float tweenValue) const {
    const float max = maxPower.Get();
    if (!(max > 0.0f)) return 0;
    const float step = max / 8.0f;
    float p = std::ceil(step + step * std::floor((max - tweenValue) / step));
    // At tween value 0 the formula gives nine steps, 90 in the example, so it is cut to the
    // maximum.
    if (p > max || autoShoot()) p = max;
    return static_cast<int>(p);
}

// Runs the swing as a state machine in shootTime: holding the button charges, releasing it fires,
// and the next call returns to idle. The same field holds a clock time after a hit, when
// shootObject stores the end of the pause there.
void TPlayer::shootControl() {
    if (shootTime == SHOOT_FIRE) shootTime = SHOOT_IDLE;
    // Opening the menu ends a charge without a shot: the button state the menu keeps from
    // before it opened would otherwise release the swing by itself once it closes.
    if (menuWindowOpen()) {
        if (powerTween && powerTween->isPlaying()) powerTween->Stop();
        if (shootTime == SHOOT_CHARGING) shootTime = SHOOT_IDLE;
        return;
    }
    const std::size_t i = static_cast<std::size_t>(index());
    bool shootHeld = false;
    if (controlType[i] == 5) {
        if (!cursorOverLevel()) {
            // Leaving the level's own cursor drops the charge without a shot.
            shootTime = SHOOT_IDLE;
            return;
        }
        shootHeld = mousePrimaryDown != 0;
    } else {
        // Returns before the release is noticed, so a running charge is kept while inputBtn2 is
        // held.
        if (held(inputBtn2)) return;
        shootHeld = held(inputBtn0);
    }
    if (!shootHeld) {
        // The tween is stopped before the state becomes SHOOT_FIRE, because shootObject reads the
        // power from it.
        if (powerTween->isPlaying()) powerTween->Stop();
        if (shootTime == SHOOT_CHARGING) shootTime = SHOOT_FIRE;
        return;
    }
    // The tween runs while the button is held, even if the pause after the last shot still blocks
    // charging below.
    if (!powerTween->isPlaying()) ResetPowerTween(1);
    if (shootTime < now() && (shootTime > 1.0f || autoShoot())) shootTime = SHOOT_CHARGING;
}

void TPlayer::processShootingList() {
    // Taken first: a shot may kill this player, which empties the queue.
    std::vector<std::weak_ptr<TB2Object>> queue;
    queue.swap(shootingList);
    for (const std::weak_ptr<TB2Object>& link : queue) {
        // The queue holds weak links, so a target destroyed since it was queued is skipped.
        if (std::shared_ptr<TB2Object> target = link.lock()) shootObject(*target);
        // A shot that cost this player its body ends the round of hits; shootObject needs a living
        // shooter.
        if (!body) break;
    }
}

// Applies one swing to one target: checks the stroke limit, turns power and aim into an impulse,
// plays the effects and starts the pause.
void TPlayer::shootObject(TB2Object& target) {
    if (!target.body || &target == this) return;
    auto* targetPlayer = dynamic_cast<TPlayerType*>(&target);
    const float factor = target.shootFactor.Get();
    // Without power or with a player that takes no shot there is nothing to apply (and the
    // impulse would not be a number).
    if (!(maxPower.Get() > 0.0f) || (targetPlayer && factor == 0.0f)) return;

    const bool ball = dynamic_cast<TGolfBallType*>(&target) != nullptr;
    if (ball && entityContext().gameMode != TLevel::CAPTURE_THE_RABBIT) {
        const LevelParameters& parameters = menuLevelParameters();
        // With several active players, one who has used up the strokes is refused: at parTime 10
        // and 10 strokes the ball stays put, the death sound plays and no stroke is added.
        if (activePlayer() > 1 && parameters.par != 0 && parameters.parTime <= golfBallHit) {
            golfBallHit = parameters.parTime;
            if (deathAudio.isPlaying() == 0) deathAudio.PlayAudio(0);
            refreshParPad(getNumber(), golfBallHit);
            return;
        }
        addPar(getNumber(), 1);
    }

    const float max = maxPower.Get();
    const float p = static_cast<float>(shotPower(powerTween->getCurrentValue()));
    const float a = static_cast<float>(arcAngle);
    // An arcAngle of 90 points straight up, 180 right and 0 left. At 180 with factor 1 and power
    // 50, x is 50 and y is 0; at 90, x is 0 and y is -50, which the impulse below flips to
    // upwards.
    const float x = factor * p * std::sin(-(a + 90.0f) * kDegToRad);
    float y = factor * p * std::cos((a + 90.0f) * kDegToRad);
    // Takes the factor out of the vertical part again, so for players it scales only the sideways
    // push. A zero factor has already returned above.
    if (targetPlayer) y /= factor;

    // Only the top power step counts as a full hit: with maxPower 120 the limit is 110, which 120
    // passes and the next step, 105, does not.
    if (ball && p > max - max / 12.0f) {
        swingMaxHitAudio.PlayAudio(0);
        EmitterHandle swing;
        TEmitter::setupEmitter(this, swing, swingEmitterName.Get(), swingParticleName.Get());
        // The sparks fly to the side the player faces.
        if (TEmitter* emitter = swing.get()) {
            const float d = static_cast<float>(direction == 0 ? 1 : direction);
            emitter->emitterSettings.X.startValue *= d;
            emitter->emitterSettings.X.endValue *= d;
            emitter->emitterSettings.Y.startValue *= swingSparkYFactor();
            emitter->emitterSettings.Y.endValue *= swingSparkYFactor();
        }
    } else {
        swingHitAudio.PlayAudio(0);
    }
    target.body->ApplyLinearImpulse(b2Vec2(x, -y), target.body->GetPosition(), true);
    shootTime = now() + static_cast<float>(shootPause.Get());
    if (target.OType == OTYPE_BIRD || target.OType == OTYPE_BUNNY || target.OType == OTYPE_RABBIT)
        target.Reset();
}

// Sets arcAngle from one source: the mouse for control type 5, else an analog stick if it gives a
// value, else the up and down keys.
void TPlayer::arcControl() {
    const int ng = noGravity() ? 1 : 0;
    const std::size_t i = static_cast<std::size_t>(index());
    if (controlType[i] == 5) {
        center = body->GetPosition();
        bodyAngle = -body->GetAngle() / kDegToRad;
        const float zoom = currentZoomFactor;
        // Converts the body position to screen pixels, so it can be compared with the mouse: at x
        // 10, zoom 1 and scroll 40 this is 120 - 40 = 80. The y axis is flipped because the
        // world's points up.
        const float px = center.x * 12.0f * zoom - static_cast<float>(backupScrollX);
        const float py = -center.y * 12.0f * zoom - static_cast<float>(backupScrollY);
        float mx = 0.0f;
        float my = 0.0f;
        if (controlHooks().virtualMouse) {
            std::tie(mx, my) = controlHooks().virtualMouse();
        } else {
            mx = platform::virtualMouseX();
            my = platform::virtualMouseY();
        }
        // The swapped arguments make 0 degrees point up and 90 right; adding 90 gives arcAngle's
        // scale, where up is 90.
        const float a = std::atan2(mx - px, -(my - py)) / kDegToRad;
        arcAngle = static_cast<int>(a + 90.0f);
        if (!boundsMouseAim()) return;
        // With gravity the aim stays in the upper half, so a cursor below and right of the player,
        // at 225, becomes 180. Without gravity the limits lie outside what the formula can give.
        if (arcAngle > 180 + 90 * ng) arcAngle = 180 + 90 * ng;
        if (arcAngle < -180 * ng) arcAngle = -180 * ng;
        return;
    }
    if (analogAim[i] != kNoAnalogAim) {
        arcAngle = static_cast<int>(analogAim[i]);
        return;
    }
    if (ng == 1 && !held(inputBtn1)) return;
    // Keeps the key aim on the side the player faces: 90 to 180 facing right, 0 to 90 facing left.
    // Without gravity each range grows by 90 degrees, down to straight below.
    const auto bound = [this, ng] {
        if (direction >= 0) {
            if (arcAngle > 180 + 90 * ng) arcAngle = 180 + 90 * ng;
            if (arcAngle < 90) arcAngle = 90;
        } else {
            if (arcAngle > 90) arcAngle = 90;
            if (arcAngle < -90 * ng) arcAngle = -90 * ng;
        }
    };
    // The sign makes up raise the aim on both sides, since 90 is the lower end of the right range
    // and the upper end of the left one.
    const int sign = direction >= 0 ? 1 : -1;
    if (held(inputUp)) {
        arcAngle -= sign * ArcSpeed;
        bound();
    }
    if (held(inputDown)) {
        arcAngle += sign * ArcSpeed;
        bound();
    }
}
