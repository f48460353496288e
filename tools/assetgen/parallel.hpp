#pragma once
// Runs independent jobs on all cores. Each job must only touch its own outputs, so the results
// do not depend on which thread ran what.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace assetgen {

/// Calls job(i) for every i in [0, count) on up to hardware_concurrency threads; returns when all
/// calls have finished.
inline void parallelFor(std::size_t count, const std::function<void(std::size_t)>& job) {
    const unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < count; i = next++) job(i);
        });
    }
    for (auto& th : pool) th.join();
}

} // namespace assetgen
