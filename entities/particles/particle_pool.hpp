#pragma once
// State shared by the particle pool's update and drawing halves: the pool storage, the free
// pool, the live list and the ten draw lists. Private to the particle sources.

#include "entities/particles/particle.hpp"

#include <array>
#include <memory>
#include <vector>

namespace particle_detail {

/// One layer's draw list; `created` is set by the first particle it receives.
struct DrawList {
    std::vector<TParticle*> particles;
    bool created = false;
};

/// Room for a level's particles, made as they are first needed: a level that shows few
/// particles never touches (so never makes resident) the room of the others.
class ParticleStorage {
  public:
    ParticleStorage() = default;
    ParticleStorage(const ParticleStorage&) = delete;
    ParticleStorage& operator=(const ParticleStorage&) = delete;
    ~ParticleStorage() { reset(0); }

    /// Drops every particle made and reserves room for `capacity` (none made yet).
    void reset(int capacity);
    /// A particle made in the next free place, or null when all `capacity` are made.
    TParticle* makeNext();
    int capacity() const { return capacity_; }
    int made() const { return made_; }

  private:
    TParticle* items_ = nullptr;
    int capacity_ = 0;
    int made_ = 0;
};

/// The particle pool of the running level.
struct ParticlePool {
    ParticleStorage storage;              ///< every pooled particle; rebuilt by `Init`
    TParticle* freeHead = nullptr;        ///< free pool, taken and given at the front
    TParticle* liveHead = nullptr;        ///< live list, newest first
    int liveCount = 0;
    int freeCount = 0;
    std::array<DrawList, TParticle::layerCount> normal; ///< per layer
    std::array<DrawList, TParticle::layerCount> mask;   ///< per layer
};

/// The one pool.
ParticlePool& pool();

} // namespace particle_detail
