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

/// The particle pool of the running level.
struct ParticlePool {
    std::unique_ptr<TParticle[]> storage; ///< every pooled particle; rebuilt by `Init`
    int size = 0;                         ///< number of particles in `storage`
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
