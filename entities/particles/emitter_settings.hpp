#pragma once
// TEmitterSettings: an emitter preset. It says how many particles an emitter releases, over how
// long, where and in which directions. Presets live in the emitter catalogue; a live emitter
// owns a private copy into which a preset is copied when it starts.

#include "entities/particles/psev.hpp"

#include <memory>
#include <string>

class TB2Object;

/// An emitter preset. A new record holds the "new" values: empty name, every number 0, every
/// channel a new `TPSEV`.
class TEmitterSettings {
  public:
    std::string name;                      ///< catalogue name
    float lifeTime = 0.0f;                 ///< duration of one run, ms
    float lifeTimeVariance = 0.0f;         ///< ± random added to `lifeTime` at start, ms
    int tweenType = 0;                     ///< particle-count tween: 0 progressive, 1 ping-pong, 2 loop
    int tweenEaseType = 0;                 ///< ease kind of the particle-count tween
    int tweenFunctionType = 0;             ///< easing function of the particle-count tween
    int autoStart = 0;                     ///< the particle-count tween starts at once
    float quantity = 0.0f;                 ///< particles released per run
    float quantityVariance = 0.0f;         ///< ± random added to `quantity` at start
    int explosion = 0;                     ///< all particles at the first update, then the end
    std::weak_ptr<TB2Object> parentObject; ///< entity whose body carries the emitter (live copies)
    TPSEV X;                               ///< horizontal spawn offset, pixels
    float XRandom = 0.0f;                  ///< ± random added to the horizontal offset per particle
    TPSEV Y;                               ///< vertical spawn offset, pixels (y down)
    float YRandom = 0.0f;                  ///< ± random added to the vertical offset per particle
    TPSEV Arc;                             ///< half-width of the spread of the direction, degrees
    TPSEV angle;                           ///< emission direction, degrees (0 up, clockwise)
    float angleRandom = 0.0f;              ///< ± random added to the direction per particle
    int parentAngle = 0;                   ///< the parent body's angle replaces the direction
    int lockArc = 0;                       ///< `Arc` keeps its start value
    int lockXPosition = 0;                 ///< `X` keeps its start value
    int lockYPosition = 0;                 ///< `Y` keeps its start value
    int lockAngle = 0;                     ///< `angle` keeps its start value
    int cycle = 0;                         ///< cycle count, edited and stored only
    int doNotSave = 0;                     ///< built-in: kept by resets, never written to a level

    /// A new preset with the default values: name "default", lifeTime 1000, loop tween (2)
    /// started at once, quantity 10, `lockArc` 1, every channel 0 → 0 out linear.
    static std::shared_ptr<TEmitterSettings> getDefault();
    /// Copies `source` into `destination`: the name and parent are shared, numbers copied and
    /// each channel copied into the destination's own. `cycle` and `doNotSave` of the
    /// destination stay as they are.
    static void copyEmitterSettings(const TEmitterSettings& source, TEmitterSettings& destination);
};
