#pragma once
// The program's general timer and animator. A tween moves one value from `begin` to `finish`
// over `duration` milliseconds along an easing curve, writes it by name into number fields of
// its target, and calls the target's start, per-step and end methods by name. Every listed
// tween is advanced by `TTween::UpdateAll`, once per fixed step of the main loop.
//
// Times are milliseconds of the platform clock (platform::millisecs), read afresh at each use,
// held as doubles so that hours into a session they still resolve single milliseconds.

#include "platform/reflect/object_ref.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

/// What happens at the end of a run.
enum TweenType : int {
    TWEEN_PROGRESSIVE = 0, ///< finished; `UpdateAll` removes it at its next pass
    TWEEN_PINGPONG = 1,    ///< `begin` and `finish` swap, then as a loop
    TWEEN_LOOP = 2,        ///< plays again, at once or after `delayTime`
    TWEEN_STAY = 3         ///< finished; stays in the list, no longer advanced
};

/// Tween states (`TTween::State`).
enum TweenState : int {
    TWEEN_START_PENDING = 0, ///< the next update calls the start method and applies `begin`
    TWEEN_FINISHED = 1,
    TWEEN_PLAYING = 2,
    TWEEN_STOPPED = 3,
    TWEEN_PAUSED = 4,
    TWEEN_IDLE = 5,    ///< set up without auto start
    TWEEN_WAITING = 6, ///< waiting `delayTime` between two runs
    TWEEN_REMOVED = 7  ///< out of the global list
};

/// A tween. Made by `Create` or `New`; the global list and any owner share it.
class TTween : public std::enable_shared_from_this<TTween> {
    struct Key {
        explicit Key() = default;
    };

  public:
    /// The start, per-step and end method names; an empty name means no call.
    using MethodNames = std::array<std::string, 3>;
    /// Arguments of a method called by name, converted to its parameter types.
    using Arguments = std::vector<std::string>;

    platform::ObjectRef obj;             ///< target (not owned; may be empty)
    std::vector<std::string> properties; ///< names of the target's fields that receive the value
    float begin = 0.0f;                  ///< value at the start (swapped at each ping-pong end)
    float finish = 0.0f;                 ///< value at the end
    double duration = 0.0;               ///< length of one run (ms)
    float overshoot = 0.0f;              ///< overshoot of the back curve; set by owners only
    float amplitude = 0.0f;              ///< amplitude of the elastic curve; set by owners only
    float period = 0.0f;                 ///< period of the elastic curve (ms); set by owners only
    int tweenType = 0;                   ///< `TweenType` code
    int easeType = 0;                    ///< 0 in, 1 out, 2 in-out
    int functionType = 0;                ///< easing function 0-10
    MethodNames invokeFuncs;             ///< [0] start, [1] each playing step, [2] end
    Arguments firstArgs;                 ///< arguments of the start method
    Arguments secondArgs;                ///< arguments of the per-step method
    Arguments thirdArgs;                 ///< arguments of the end method
    int State = TWEEN_IDLE;              ///< `TweenState` code
    double startTime = 0.0;              ///< clock time (ms) at which the current run starts
    double remainingTime = 0.0;          ///< `duration` minus the time elapsed, as of the last update
    double delayTime = 0.0;              ///< delay of the first start and between runs (ms)
    float currentValue = 0.0f;           ///< the value last applied
    double pauseTime = 0.0;              ///< `startTime` minus the clock when paused (ms)

    /// A new idle tween: no target, every number 0, `State` 5, not in the global list.
    /// Use `New` (the tween must be shared for `Initialize` to list it).
    explicit TTween(Key) {}
    /// A new idle tween, not in the global list; `Initialize` sets it up and lists it.
    static std::shared_ptr<TTween> New();

    /// A new tween set up as `Initialize` does, appended to the global list.
    static std::shared_ptr<TTween> Create(platform::ObjectRef target, std::vector<std::string> fields,
                                          float beginValue, float finishValue, double durationMs, int type,
                                          int ease, int function, int autoStart, double delayMs,
                                          MethodNames methods = {}, Arguments startArgs = {},
                                          Arguments stepArgs = {}, Arguments endArgs = {});
    /// Sets this tween up from the arguments (`currentValue` := `beginValue`, `delayTime` :=
    /// `delayMs`). With `autoStart` non-zero: `State` 0, starting at now + `delayMs`, with
    /// `remainingTime` := `durationMs`; otherwise `State` 5 and `remainingTime` 0. Appends it to
    /// the global list when it is not listed. Overshoot, amplitude, period and pause time are kept.
    std::shared_ptr<TTween> Initialize(platform::ObjectRef target, std::vector<std::string> fields,
                                       float beginValue, float finishValue, double durationMs, int type,
                                       int ease, int function, int autoStart, double delayMs,
                                       MethodNames methods = {}, Arguments startArgs = {},
                                       Arguments stepArgs = {}, Arguments endArgs = {});

    /// One pass over the global list in order: finished progressive tweens are removed, finished
    /// stay tweens skipped, every other tween updated. Tweens removed during the pass before
    /// their turn are skipped; tweens added during the pass are visited in it. Once per step.
    static void UpdateAll();
    /// `Remove` on every listed tween. Called by the level load before a level is built.
    static void removeAll();
    /// `Remove` on every listed tween whose target is `target`: a tween does not keep its target
    /// alive, so an owner calls this before destroying an object that tweens may still aim at.
    static void removeTarget(const void* target);
    /// Number of tweens in the global list.
    static int Count();

    /// Advances this tween by one step (start, per-step and end handling). A method it calls
    /// that stops, pauses, ends, removes or sets up this same tween ends the update there.
    void Update();
    /// `currentValue` := `value` and every named field of the target receives it (an integer
    /// field its whole part); nothing at all without a target.
    void modifyProperties(float value);
    /// `currentValue` := `value`, nothing else.
    void setCurrentValue(float value) { currentValue = value; }
    /// The value last applied.
    float getCurrentValue() const { return currentValue; }
    /// `State` 7 and out of the global list.
    void Remove();
    /// `State` 0 from now (no delay); the next update calls the start method and applies `begin`.
    void Start();
    /// `State` 2 from now: a run starts without start method, `begin` not applied first.
    void Play();
    /// `State` 3; stays listed, fields keep their values.
    void Stop();
    /// Pauses (`State` 4), or resumes a paused tween where it stood.
    void SwitchPause();
    /// `State`.
    int GetStatut() const { return State; }
    /// True in States 0, 1 and 2 (a finished tween counts as playing).
    bool isPlaying() const { return State < TWEEN_STOPPED; }
    /// `remainingTime` (ms).
    double GetRemainingTime() const { return remainingTime; }
    /// `State` 1, `remainingTime` 0, then the end method; `finish` is not applied.
    void ForceEnding();
    /// Calls the start (1), per-step (2) or end (3) method with its arguments; a missing name,
    /// method or target does nothing, missing arguments are passed as 0.
    void invokeObjectMethod(int kind);

    /// True while this tween is in the global list.
    bool isListed() const { return m_listIndex != notListed; }

  private:
    static constexpr std::size_t notListed = static_cast<std::size_t>(-1);

    void setUp(platform::ObjectRef target, std::vector<std::string> fields, float beginValue,
               float finishValue, double durationMs, int type, int ease, int function, int autoStart,
               double delayMs, MethodNames methods, Arguments startArgs, Arguments stepArgs,
               Arguments endArgs);
    void endOfRun();
    void appendToList();
    void leaveList();
    static void compactList();
    static void afterWalk();

    std::size_t m_listIndex = notListed; // slot in the global list
    unsigned m_changes = 0;              // bumped by every operation that sets the state
};
