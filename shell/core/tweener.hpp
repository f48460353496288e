#pragma once
// The fixed-step clock of the main loop: how many 1000/hz ms steps a frame owes, and the
// fraction of a step left over, which is the interpolation weight of every drawn position.

/// The fixed-step clock. The main loop calls `Update` once per frame, then runs `FrameTicks`
/// steps, calling `UpdateExecutionTime` once per step; drawing interpolates with `Tween`.
class tTweener {
  public:
    double UpdateFrequency = 0.0; ///< steps per second given to `Create`
    double UpdateTime = 0.0;      ///< length of one step (ms): 1000 / `UpdateFrequency`
    double Ticker = 0.0;          ///< clock time (ms since start) up to which steps have run
    int FrameTicks = 0;           ///< steps due in the current frame
    double Tween = 0.0;           ///< fraction of a step left over in the current frame
    int fpscounter = 0;           ///< frames counted in the current one-second window
    int fps = 0;                  ///< frames counted in the last complete window
    int fpstime = 0;              ///< clock time (ms) at which the current window started
    int fpsdiff = 0;              ///< ms since `fpstime` as of the last `GetFps`

    /// Every field 0, except `fpstime` := now.
    tTweener();

    /// Sets the step rate to `hz` steps per second and starts the clock one step behind now,
    /// so the first frame owes one step; `fpstime` := now. Returns this clock.
    tTweener* Create(float hz);

    /// Computes `FrameTicks` and `Tween` for this frame from the time elapsed since `Ticker`
    /// (at most 200 ms counted). Once per frame, before the steps run.
    void Update();

    /// Advances `Ticker` by one step length. Once per executed step.
    void UpdateExecutionTime();

    /// `FrameTicks`.
    int getFrameTicks() const { return FrameTicks; }
    /// `Tween` as a float.
    float getTween() const { return static_cast<float>(Tween); }

    /// Counts this frame and returns the number of frames of the last complete one-second
    /// window (0 during the first second). Once per frame by the debug panel.
    int GetFps();

    /// `UpdateFrequency`.
    double GetUpdateFrequency() const { return UpdateFrequency; }
    /// `UpdateTime`.
    double GetUpdateTime() const { return UpdateTime; }
    /// Sets `UpdateFrequency` alone (`UpdateTime` is not recomputed).
    void SetUpdateFrequency(double frequency) { UpdateFrequency = frequency; }
    /// Sets `UpdateTime`.
    void SetUpdateTime(double time) { UpdateTime = time; }

    /// a + t × (b − a), computed in extended precision: the drawn value between the previous
    /// step's `a` and the current step's `b` at weight `t` (normally `Tween`).
    float TweenValues(float a, float b, float t) const;
};

/// a + t × (b − a) in extended precision, the same as `tTweener::TweenValues`.
float lerpValue(float a, float b, float t);

/// The fixed-step clock of the frames; null until the start-up has finished.
extern tTweener* ticker;
