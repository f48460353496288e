// Cost of water per fixed step. "Waves" times one wave step plus the rebuild of the surface
// polygons (the once-per-step drawing preparation) for a level-wide water (1200 px) at a wave size
// of 4 px and at a wave size of 0.001 px, which the 1 px minimum turns into 1201 points (without
// it, 1.2 million points rebuilt every step; wider waters stop at the cap of 2048). "Pool" times whole level
// steps (physics, contact delivery with buoyancy, entity updates) of a pool holding floating
// crates and sunken anvils, after they have settled.

#include "props/water.hpp"
#include "entities/b2_object.hpp"
#include "entities/entity_context.hpp"
#include "props/simple_prop.hpp"
#include "shell/tiles/layer.hpp"
#include "shell/physics/physics_world.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr float LEVEL_W = 1200.0f;
constexpr float LEVEL_H = 600.0f;

struct Level {
    TLayer layer;
    std::unique_ptr<PhysicsWorld> world;

    Level() {
        layer.maxLevelW = static_cast<int>(LEVEL_W);
        layer.maxLevelH = static_cast<int>(LEVEL_H);
        layer.GravityY = -96.0f;
        entityContext().mainLayer = &layer;
        world = std::make_unique<PhysicsWorld>(LEVEL_W, LEVEL_H);
        PhysicsWorld::setMain(world.get());
    }
    ~Level() {
        TB2Object::removeAll();
        world->destructionQueue().validateBodies();
        PhysicsWorld::setMain(nullptr);
        entityContext() = EntityContext();
    }
    void step() {
        world->step(STEP, 10, 8);
        world->deliverContacts();
        TB2Object::UpdateAll();
        world->destructionQueue().validateBodies();
        TB2Object::releaseRemoved();
    }
};

void BM_Waves(benchmark::State& state) {
    Level level;
    const float waveSize = static_cast<float>(state.range(0)) / 1000.0f;
    const b2Vec2 position(LEVEL_W / 2.0f, 500.0f);
    const b2Vec2 size(LEVEL_W, 200.0f);
    auto water = TWater::Create(nullptr, &position, &size);
    water->waveSize.Set(waveSize);
    water->Init();
    water->currentWave[static_cast<std::size_t>(water->nWave / 2)] = 20.0f;
    for (auto _ : state) {
        water->Update();
        water->processPoly();
        benchmark::DoNotOptimize(water->Poly.data());
    }
    state.counters["wavePoints"] = static_cast<double>(water->nWave);
}
BENCHMARK(BM_Waves)->Arg(4000)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Pool(benchmark::State& state) {
    Level level;
    const b2Vec2 position(LEVEL_W / 2.0f, 450.0f);
    const b2Vec2 size(LEVEL_W, 300.0f);
    TWater::Create(nullptr, &position, &size);
    const int crates = static_cast<int>(state.range(0));
    for (int i = 0; i < crates; ++i) {
        const b2Vec2 at(20.0f + static_cast<float>(i % 30) * 38.0f,
                        250.0f - static_cast<float>(i / 30) * 40.0f);
        if (i % 4 == 3)
            TAnvil::Create(nullptr, &at);
        else
            TCube::Create(nullptr, &at);
    }
    for (int i = 0; i < 600; ++i)
        level.step();
    for (auto _ : state)
        level.step();
    state.counters["bodies"] = static_cast<double>(crates);
}
BENCHMARK(BM_Pool)->Arg(30)->Arg(120)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
