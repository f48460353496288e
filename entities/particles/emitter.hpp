#pragma once
// TEmitter: a live particle emitter, and the emitter pool. The level rebuilds the pool at every
// load (`restart`). Starting an emitter takes a free one, copies an emitter preset and a particle
// preset into its own records and gives it a particle-count tween that writes `particleN` by
// name; each emitter update releases the particles the tween has counted since the last one.
// An emitter that ends goes back to the free pool; owners keep an `EmitterHandle`, which lets
// go of the emitter once it is reused.
//
// The global option `qualityRendering` 0 switches the system off: nothing starts or advances
// and `RemoveEmitter` no longer frees emitters; the pool keeps its state until the option
// returns to 1 or the next level load.

#include "entities/particles/emitter_handle.hpp"
#include "entities/particles/emitter_settings.hpp"
#include "entities/particles/particle_settings.hpp"

#include <cstdint>
#include <memory>
#include <string_view>

class TB2Object;
class TTween;

/// A live or pooled emitter.
class TEmitter : public std::enable_shared_from_this<TEmitter> {
  public:
    TParticleSettings particleSettings;   ///< own particle preset; receives each particle's direction
    TEmitterSettings emitterSettings;     ///< own emitter preset, with the parent entity
    TEmitter* nextEmitter = nullptr;      ///< link in the free pool or in the live list
    float startTime = 0.0f;               ///< clock (ms) at which the current run started
    float duration = 0.0f;                ///< length of the run, ms (randomised `lifeTime`)
    float particuleQuantity = 0.0f;       ///< particles of the run (randomised `quantity`)
    int particleN = 0;                    ///< particles due so far; written by name by the tween
    int oldparticleN = 0;                 ///< particles released so far
    std::shared_ptr<TTween> emitterTween; ///< the particle-count tween

    TEmitter() = default;
    TEmitter(const TEmitter&) = delete;
    TEmitter& operator=(const TEmitter&) = delete;

    /// Registers the by-name field "particleN" that the particle-count tween writes. `Init`
    /// calls it; calling it again changes nothing.
    static void registerType();

    // Pool and lists.

    /// Ends every live emitter (`erase`) and discards the pool, then `Init` with `n`. Level
    /// loads call it with 60 before the entities are created.
    static void restart(int n);
    /// Empties the live list and the free pool and puts `n` new emitters into the free pool;
    /// the live count becomes 0. Handles to the old emitters become empty.
    static void Init(int n);
    /// Starts an emitter of `emitterPreset` and `particlePreset` for `parent` (may be null): a
    /// free emitter receives copies of both presets with randomised start values, its run's
    /// duration and quantity, and a particle-count tween; it joins the front of the live list.
    /// An empty handle while `qualityRendering` is 0 or when the pool is empty.
    static EmitterHandle SpawnEmitter(const TEmitterSettings& emitterPreset,
                                      const TParticleSettings& particlePreset, TB2Object* parent);
    /// Restarts the owner's emitter: nothing at all when the pool is empty; otherwise the
    /// emitter of `variable` (when it is still this owner's) is ended, both presets are looked
    /// up by name in the catalogues (unknown names give default presets) and `variable`
    /// receives a new emitter for `parent` (empty when particles are off or the pool is empty).
    /// No other emitter is touched.
    static void setupEmitter(TB2Object* parent, EmitterHandle& variable, std::string_view emitterName,
                             std::string_view particleName);
    /// Ends the owner's emitter: an empty or reused handle and an emitter without tween are left
    /// alone; otherwise its tween is removed and marked finished and, while particles are on,
    /// the emitter returns to the free pool at once. No other emitter is touched.
    static void RemoveEmitter(const EmitterHandle& emitter);
    /// Ends every live emitter whose parent is `parent`: an entity that leaves the level takes
    /// its emitters with it. `Init` installs it as an entity removal listener.
    static void endEmittersOf(TB2Object& parent);
    /// Advances every live emitter, newest first; an emitter that ends returns to the front of
    /// the free pool and its tween is removed. Nothing while `qualityRendering` is 0. The level
    /// calls it every second fixed step.
    static void updateAll();
    /// `resetStartTime` of every live emitter. The level load calls it last.
    static void resetAllStartTime();
    /// Number of live emitters.
    static int liveCount();
    /// Number of emitters in the free pool.
    static int freeCount();
    /// The newest live emitter (the live list goes on through `nextEmitter`); null when none.
    static TEmitter* firstLive();

    // One emitter.

    /// Advances this emitter: releases the particles due (all at once for an explosion) and
    /// restarts its channels after its duration. 1 while it goes on, 0 when it has ended.
    int Update();
    /// Releases one particle at emitter time `t` (ms) from the channels of the emitter preset.
    void spawnNewParticle(float t);
    /// `startTime` := now.
    void resetStartTime();
    /// Discards the emitter: removes and drops its tween, clears its preset records and link and
    /// zeroes its numbers.
    void erase();
    /// True while the emitter is in the live list.
    bool isLive() const { return m_live; }

  private:
    friend class EmitterHandle;
    static void release(TEmitter* emitter);
    // Ends this emitter's run and gives it back to the pool (see RemoveEmitter).
    void end();

    std::uint64_t m_run = 0; // serial of the current run; handles compare against it
    bool m_live = false;
    TB2Object* m_parentBeingBuilt = nullptr; // parent not yet held as a shared object
};
