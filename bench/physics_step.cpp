// Cost of the game's physics step over a plain Box2D step of the same world: 500 balls and 100
// crates piled on a bumpy edge-chain floor. The game step adds the contact stream (callbacks,
// buffer, the walk for sleeping and sensor contacts), the boundary test and the delivery of every
// point to both entities (which do nothing with it). Both worlds are built and warmed up the same
// way and evolve identically, so each pair of figures is measured on the same scene. "Falling"
// times the first four seconds after the drop (impacts, then the pile settling); "Awake" a resting
// pile whose bodies are kept awake; "Settled" a resting pile fast asleep (stepped until its last
// body sleeps), where Box2D does almost nothing and the game still reports every resting contact
// each step. With --benchmark_repetitions the ratios are those of the medians.

#include "shell/physics/circle_def.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/edge_chain_def.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_entity.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/physics/polygon_def.hpp"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr int BALLS = 500;
constexpr int CRATES = 100;
constexpr int MAX_SETTLING_STEPS = 5000;

class QuietEntity : public PhysicsEntity {
  public:
    long long contacts = 0;
    b2BodyDef bodyDef;
    b2Fixture* shape = nullptr;
    PolygonDef polygonDef;
    CircleDef circleDef;
    EdgeChainDef edgeDef;

    float angleValue() const override { return 0.0f; }
    int dangerLevelValue() const override { return 0; }
    int ProcessContactPoint(const ContactPoint&) override {
        ++contacts;
        return 0;
    }
    void boundaryViolation() override {}
};

int awakeBodies(b2World& world) {
    int n = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->IsAwake()) ++n;
    return n;
}

struct Scene {
    std::unique_ptr<PhysicsWorld> world;
    std::deque<QuietEntity> entities;
};

std::unique_ptr<Scene> buildScene(bool sleeping, bool gameStep, int warmUpSteps, bool untilAsleep = false) {
    auto scene = std::make_unique<Scene>();
    const float w = 1600.0f, h = 900.0f;
    scene->world = std::make_unique<PhysicsWorld>(w, h);
    PhysicsWorld::setMain(scene->world.get());
    b2World& world = scene->world->world();
    world.SetGravity(b2Vec2(0.0f, -10.0f));
    world.SetAllowSleeping(sleeping);

    // A bumpy floor of 64 segments, as a terrain polygon would be.
    QuietEntity& floor = scene->entities.emplace_back();
    floor.OType = 100;
    std::vector<b2Vec2> ground;
    for (int i = 0; i <= 64; ++i) {
        const float x = w * i / 64.0f;
        ground.emplace_back(x, -(h - 60.0f + 20.0f * std::sin(i * 0.7f)));
    }
    createEdgeShape(&floor, floor.body, floor.bodyDef, floor.shape, floor.edgeDef, {0, 0}, 0, ground, 0, 0.0f,
                    0.5f, 0.0f, 0.0f, 0.0f, 0x80, 0, 0xFFFF);

    for (int i = 0; i < BALLS + CRATES; ++i) {
        QuietEntity& e = scene->entities.emplace_back();
        const b2Vec2 position(40.0f + (i % 50) * 30.0f, 100.0f + (i / 50) * 30.0f);
        if (i % 6 == 5) {
            b2Vec2 half(8, 8);
            createBoxShape(&e, e.body, e.bodyDef, e.shape, e.polygonDef, position, 0.0f, half, 0, 1.0f, 0.5f,
                           0.1f, 0.0f, 0.0f, 0x08, 0, 0xFFFF);
        } else {
            createCircleShape(&e, e.body, e.bodyDef, e.shape, e.circleDef, position, 0.0f, 6.0f, 0, 1.0f,
                              0.5f, 0.1f, 0.0f, 0.0f, 0x02, 0, 0xFFFF);
        }
    }
    if (!gameStep) world.SetContactListener(nullptr);
    // A pile meant to sleep is stepped on until its last body has gone to sleep (the whole pile is
    // one island, which sleeps only once every body in it has rested long enough), so that the
    // timed steps all see the same, settled scene.
    const auto warming = [&](int i) {
        return i < warmUpSteps || (untilAsleep && i < MAX_SETTLING_STEPS && awakeBodies(world) > 0);
    };
    for (int i = 0; warming(i); ++i) {
        if (gameStep) {
            scene->world->step(STEP, 10, 8);
            scene->world->deliverContacts();
        } else {
            world.Step(STEP, 10, 8);
        }
    }
    return scene;
}

void physicsStep(benchmark::State& state, bool sleeping, bool gameStep) {
    auto scene = buildScene(sleeping, gameStep, 300, sleeping);
    PhysicsWorld& world = *scene->world;
    for (auto _ : state) {
        if (gameStep) {
            world.step(STEP, 10, 8);
            world.deliverContacts();
        } else {
            world.world().Step(STEP, 10, 8);
        }
    }
    state.counters["contacts"] = world.world().GetContactCount();
    state.counters["awake"] = awakeBodies(world.world());
    if (gameStep) state.counters["points"] = world.contactBuffer().contactCount;
    PhysicsWorld::setMain(nullptr);
}

void droppedPile(benchmark::State& state, bool gameStep) {
    constexpr int STEPS = 240;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = buildScene(true, gameStep, 0);
        state.ResumeTiming();
        for (int i = 0; i < STEPS; ++i) {
            if (gameStep) {
                scene->world->step(STEP, 10, 8);
                scene->world->deliverContacts();
            } else {
                scene->world->world().Step(STEP, 10, 8);
            }
        }
        state.PauseTiming();
        PhysicsWorld::setMain(nullptr);
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * STEPS);
}

void BM_PlainStep_Falling(benchmark::State& s) {
    droppedPile(s, false);
}
void BM_GameStep_Falling(benchmark::State& s) {
    droppedPile(s, true);
}
void BM_PlainStep_Awake(benchmark::State& s) {
    physicsStep(s, false, false);
}
void BM_GameStep_Awake(benchmark::State& s) {
    physicsStep(s, false, true);
}
void BM_PlainStep_Settled(benchmark::State& s) {
    physicsStep(s, true, false);
}
void BM_GameStep_Settled(benchmark::State& s) {
    physicsStep(s, true, true);
}

BENCHMARK(BM_PlainStep_Falling)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GameStep_Falling)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainStep_Awake)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_GameStep_Awake)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_PlainStep_Settled)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_GameStep_Settled)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Prints the usual table and keeps each benchmark's time per step for the ratios: the median
// when the runs are repeated (--benchmark_repetitions), else the single run's.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> cpuTime;
    std::set<std::string> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median") continue;
            const std::string name = run.run_name.function_name;
            if (!aggregate && medians.count(name)) continue;
            if (aggregate) medians.insert(name);
            cpuTime[name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    std::printf("\n");
    for (const char* regime : {"Falling", "Awake", "Settled"}) {
        const auto plain = reporter.cpuTime.find(std::string("BM_PlainStep_") + regime);
        const auto game = reporter.cpuTime.find(std::string("BM_GameStep_") + regime);
        if (plain == reporter.cpuTime.end() || game == reporter.cpuTime.end() || plain->second <= 0.0)
            continue;
        std::printf("game step / plain Box2D step (%s): %.3f (goal: at most 1.3)\n", regime,
                    game->second / plain->second);
    }
    benchmark::Shutdown();
    return 0;
}
