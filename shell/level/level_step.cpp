/*
 * Advances the level by one step and handles what steers it: pause, timer, result, active players
 * and the ball's respawn. Update() sets up and steps the physics world, then delivers the buffered
 * contacts and updates the objects, and leaves the release of removed objects to the end. Pause
 * lives in physicsSettings and is read anew at each step, while timerHeld remembers whether the
 * timer was stopped by it. Results from play and from the timer both pass through gameWin().
 */
#include "shell/level/level.hpp"

#include "entities/b2_object.hpp"
#include "entities/entity_context.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/level_parameters.hpp"
#include "entities/particles/particle.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/tweens/tween.hpp"
#include "shell/input/control_hooks.hpp"
#include "shell/physics/body_destructor.hpp"
#include "shell/gui/gui_cursor.hpp"
#include "shell/physics/joint_destructor.hpp"
#include "shell/level/level_hooks.hpp"
#include "shell/core/log.hpp"
#include "shell/physics/physics_world.hpp"

#include <box2d/b2_world.h>

namespace {

// The level timer ends a timed level by calling this method of the level by name.
const TTween::MethodNames kGameOverAtEnd{"", "", "gameOver"};

// Length of the time attack count, ms (about 16.7 hours).
constexpr float kTimeAttackMs = 60000000.0f;

// The pause and the open menu hold the level timer while it counts, and give back only what
// they held: a timer a result stopped, or one not started yet, stays as it is.
void holdTimer(TLevel& level, bool hold) {
    TTween* timer = level.levelTimer.get();
    if (!timer) return;
    if (hold) {
        // Update() asks for the hold at every step and SwitchPause toggles, so only a playing
        // timer may be switched; a second hold would otherwise set it running again.
        if (timer->GetStatut() == TWEEN_PLAYING) {
            timer->SwitchPause();
            level.timerHeld = true;
        }
    } else if (level.timerHeld) {
        // The timer may have been stopped while held, so it is switched back only if still paused.
        // The flag is dropped either way.
        if (timer->GetStatut() == TWEEN_PAUSED) timer->SwitchPause();
        level.timerHeld = false;
    }
}

} // namespace

unsigned TLevel::debugDrawFlags(const TSettings& settings) {
    // Reduces any non-zero setting to 1 so that it cannot spill into another flag's bit. Shapes
    // and AABBs alone give 1 + 8 = 9.
    const auto on = [](int value) { return value != 0 ? 1u : 0u; };
    return on(settings.drawShapes) * 1 + on(settings.drawJoints) * 2 + on(settings.drawCoreShapes) * 4 +
           on(settings.drawAABBs) * 8 + on(settings.drawOBBs) * 16 + on(settings.drawPairs) * 32 +
           on(settings.drawCOMs) * 64;
}

void TLevel::Update() {
    TLevel* self = level();
    if (!self) return;
    LevelHooks& hooks = levelHooks();
    TSettings& settings = self->physicsSettings;

    if (self->activePlayerCount == 0 && self->mainLayer)
        callHook(hooks.debuggerTriggerMove, self->mainLayer->ScrollX, self->mainLayer->ScrollY);

    // At 60 Hz a step lasts 1/60 s; a rate of zero or less gives a step of no length instead of a
    // division by zero.
    float dt = settings.hz > 0.0f ? 1.0f / settings.hz : 0.0f;
    if (settings.pause != 0) {
        // The request is used up here, so one step of full length runs and the next paused call is
        // back to zero.
        if (settings.singleStep != 0)
            settings.singleStep = 0;
        else
            dt = 0.0f;
    }
    const unsigned flags = debugDrawFlags(settings);
    callHook(hooks.setDebugDrawFlags, flags);
    entityContext().physicsPaused = settings.pause != 0;
    entityContext().drawContactPoints = settings.drawContactPoints != 0;

    PhysicsWorld* world = mainWorld();
    if (world) {
        world->world().SetWarmStarting(settings.enableWarmStarting != 0);
        world->world().SetContinuousPhysics(settings.enableTOI != 0);
        // The step empties the contact buffer first, then fills it.
        world->step(dt, settings.velocityIterations, settings.positionIterations);
    }

    // Both causes are joined into one decision, so closing the menu does not release the timer
    // while the pause is still on.
    holdTimer(*self, settings.pause != 0 || menuWindowOpen());
    // A single step leaves pause set: bodies move, but contacts are not delivered and objects are
    // not updated.
    if (settings.pause == 0) {
        if (world) world->deliverContacts();
        TB2Object::UpdateAll();
    }

    callHook(hooks.refreshTimerGUI);
    T_Audio::checkAll();
    // Particles advance at half the step rate, paused or not.
    if (self->particleStepToggle == 0) {
        TEmitter::updateAll();
        TParticle::updateAll();
        self->particleStepToggle = 1;
    } else {
        self->particleStepToggle = 0;
    }
    updateScrollPosition();

    // Box2D destroys a body's joints along with the body, so the joint pass comes before the body
    // pass. Removed objects are released last, after this step's updates and both passes.
    TJointDestructor::Validate();
    TBodyDestructor::Validate();
    TB2Object::releaseRemoved();
}

void TLevel::switchPause() {
    TLevel* self = level();
    if (!self) return;
    LevelHooks& hooks = levelHooks();
    // When the panel is connected its check box decides the state, which keeps the two in
    // agreement; otherwise the setting itself is flipped.
    if (hooks.togglePauseBox)
        self->physicsSettings.pause = hooks.togglePauseBox() != 0 ? 1 : 0;
    else
        self->physicsSettings.pause = self->physicsSettings.pause != 0 ? 0 : 1;
}

void TLevel::resetTimer() {
    TLevel* self = level();
    if (!self) return;
    if (!self->levelTimer) self->levelTimer = TTween::New();
    // Forgets a hold on the previous run, so that the next release does not act on the new one.
    self->timerHeld = false;
    TTween& timer = *self->levelTimer;
    const LevelParameters& parameters = menuLevelParameters();
    const platform::ObjectRef target(self);
    // Time attack takes precedence when a time limit is set as well, and counts up from 0.
    if (parameters.timeAttack != 0) {
        timer.Initialize(target, {}, 0.0f, kTimeAttackMs, kTimeAttackMs, TWEEN_PROGRESSIVE, 0, 0, 0, 0.0,
                         kGameOverAtEnd);
    } else if (parameters.timeLimit != 0) {
        // Counts down to 0: 2 minutes 30 seconds give (2 * 60 + 30) * 1000 = 150000 ms, used as
        // both start value and duration.
        const float ms =
            (static_cast<float>(parameters.timeMinute) * 60.0f + static_cast<float>(parameters.timeSecond)) *
            1000.0f;
        timer.Initialize(target, {}, ms, 0.0f, ms, TWEEN_PROGRESSIVE, 0, 0, 0, 0.0, kGameOverAtEnd);
    } else {
        // An untimed level still gets a timer object, but one that is stopped and names no method
        // to call at its end.
        timer.Initialize(target, {}, 0.0f, 0.0f, 0.0, TWEEN_PROGRESSIVE, 0, 0, 0, 0.0);
        timer.Stop();
    }
}

void TLevel::gameWin(int winner) {
    TLevel* self = level();
    if (!self) return;
    LevelHooks& hooks = levelHooks();
    // A box already showing keeps the first result, and the timer its state.
    const bool shownBefore = hooks.winBoxVisible && hooks.winBoxVisible();
    // Without this hook the value stays 0: the timer runs on, yet a non-zero winner is still
    // logged below.
    const int opened = hooks.showWinBox ? hooks.showWinBox(winner) : 0;
    if (opened != 0 && self->levelTimer) self->levelTimer->Stop();
    // The result goes to the log once per level, at the level its default filter keeps (a ball
    // resting in a hole asks again at every step until a win box shows). A ball sunk past the
    // par is a game over, whoever shot it.
    if (self->loggedWinner != 0 || shownBefore) return;
    if (opened == 2) {
        // 0 means nothing logged yet, so a game over without a winner is stored as -1 to block
        // further messages.
        self->loggedWinner = winner != 0 ? winner : -1;
        logMessage("Level " + self->currentLevelName + " lost: game over" +
                       (winner != 0 ? " (player " + std::to_string(winner) + ")" : std::string()),
                   1);
    } else if (winner != 0) {
        self->loggedWinner = winner;
        logMessage("Level " + self->currentLevelName + " won by player " + std::to_string(winner), 1);
    }
}

void TLevel::gameOver() {
    gameWin(0);
}

int TLevel::timerEnded() {
    gameOver();
    return 0;
}

// Chooses who plays: -1 follows the table of teams, 0 disables everyone, 1 to 4 keeps the players
// up to that number, and other values respawn each player without a body. Having a body counts as
// being in play, so players already in the wanted state are left alone.
void TLevel::switchPlayer(int n) {
    TLevel* self = level();
    if (!self) return;
    LevelHooks& hooks = levelHooks();
    if (hooks.players) {
        const std::array<int, 4> table = hooks.teamTable ? hooks.teamTable() : std::array<int, 4>{};
        std::array<int, 4> replaced = table;
        // Players without a team get their own number as team. With n = 3, a table of {2, 0, 1, 0}
        // becomes {2, 2, 1, 4} here and {2, 2, 1, 0} below, where 0 keeps the fourth out.
        for (int i = 0; i < 4; ++i)
            if (replaced[static_cast<std::size_t>(i)] == 0) replaced[static_cast<std::size_t>(i)] = i + 1;
        if (n >= 1 && n <= 4) {
            std::array<int, 4> teams{};
            for (int i = 0; i < n; ++i)
                teams[static_cast<std::size_t>(i)] = replaced[static_cast<std::size_t>(i)];
            callHook(hooks.setTeamTable, teams);
        }
        for (TB2Object* player : hooks.players()) {
            if (!player) continue;
            const int number = hooks.playerNumber ? hooks.playerNumber(*player) : 0;
            const bool hasBody = player->body != nullptr;
            bool respawn = false;
            bool disable = false;
            if (n == -1) {
                const bool plays =
                    number >= 1 && number <= 4 && table[static_cast<std::size_t>(number - 1)] > 0;
                respawn = plays && !hasBody;
                disable = !plays && hasBody;
            } else if (n == 0) {
                disable = hasBody;
            } else if (n >= 1 && n <= 4) {
                respawn = number <= n && !hasBody;
                disable = number > n && hasBody;
            } else {
                respawn = !hasBody;
            }
            if (respawn) callHook(hooks.respawnPlayer, *player);
            if (disable) callHook(hooks.disablePlayer, *player);
        }
    }
    setupDefaultMouseCursor();
    refreshViewPort();
}

// Puts the first ball back at the cost of one stroke for player 1, only while exactly one player
// is active. Returns 1 when done, and 0 with nothing changed when there is no ball or it is dead.
int TLevel::respawnGolfBall() {
    if (!level()) return 0;
    LevelHooks& hooks = levelHooks();
    const int active = hooks.activePlayers ? hooks.activePlayers() : 0;
    if (active != 1 || !hooks.golfBalls) return 0;
    const std::vector<TB2Object*> balls = hooks.golfBalls();
    if (balls.empty() || !balls.front()) return 0;
    TB2Object& ball = *balls.front();
    if (hooks.ballIsDead && hooks.ballIsDead(ball)) return 0;
    callHook(hooks.resetBall, ball);
    callHook(hooks.addPar, 1, 1);
    return 1;
}

// Depends on the number of active players, so switchPlayer() calls it after its respawns and
// disables.
void TLevel::setupDefaultMouseCursor() {
    LevelHooks& hooks = levelHooks();
    const int active = hooks.activePlayers ? hooks.activePlayers() : 0;
    const bool debugger = hooks.debuggerVisible && hooks.debuggerVisible();
    if (active == 0 || debugger)
        GuiCursor::setImage("ToolBarLook", "MouseMove");
    else
        GuiCursor::setImage("AquaLook", "MouseTarget");
}
