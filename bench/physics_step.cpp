// Cost of the game's physics step over a plain Box2D step of the same world: 500 balls and 100
// crates piled on a bumpy edge-chain floor. The game step adds the contact stream (callbacks,
// buffer, the walk for sleeping and sensor contacts), the boundary test and the delivery of every
// point to both entities (which do nothing with it). Both worlds are built and warmed up the same
// way and evolve identically, so each pair of figures is measured on the same scene. The two are
// timed interleaved, a plain step then a game step, so that whatever else the machine does weighs
// on both alike; each regime reports the median time of each and the ratio of the medians.
// "Falling" times the first four seconds after the drop (impacts, then the pile settling), one
// drop after the other; "Awake" a resting pile whose bodies are kept awake; "Settled" a resting
// pile fast asleep (stepped until its last body sleeps), where Box2D does almost nothing and the
// game still reports every resting contact each step; "Sensors" the awake pile under eight sensor
// fields, whose contacts the game evaluates after each step; "OneSided" the awake pile resting on
// six one-sided platforms, whose rule runs on every update of their contacts.

#include "shell/physics/circle_def.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/edge_chain_def.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_entity.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/physics/polygon_def.hpp"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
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

enum class Extra { None, Sensors, OneSided };

struct Scene {
    std::unique_ptr<PhysicsWorld> world;
    std::deque<QuietEntity> entities;
    bool gameStep = false;

    void step() {
        if (gameStep) {
            world->step(STEP, 10, 8);
            world->deliverContacts();
        } else {
            world->world().Step(STEP, 10, 8);
        }
    }
};

std::unique_ptr<Scene> buildScene(bool sleeping, bool gameStep, int warmUpSteps, bool untilAsleep = false,
                                  Extra extra = Extra::None) {
    auto scene = std::make_unique<Scene>();
    scene->gameStep = gameStep;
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

    if (extra == Extra::Sensors) {
        // Eight fields lying over the pile.
        for (int i = 0; i < 8; ++i) {
            QuietEntity& field = scene->entities.emplace_back();
            field.polygonDef.fixture.isSensor = true;
            b2Vec2 half(90.0f, 60.0f);
            createBoxShape(&field, field.body, field.bodyDef, field.shape, field.polygonDef,
                           b2Vec2(100.0f + i * 200.0f, h - 120.0f), 0.0f, half, 0, 0.0f, 0.0f, 0.0f, 0.0f,
                           0.0f, 0x08, 0, 0xFFFF);
        }
    } else if (extra == Extra::OneSided) {
        // Six platforms the pile falls onto from above (so both worlds evolve alike).
        for (int i = 0; i < 6; ++i) {
            QuietEntity& platform = scene->entities.emplace_back();
            platform.oneSide = 1;
            b2Vec2 half(110.0f, 6.0f);
            createBoxShape(&platform, platform.body, platform.bodyDef, platform.shape, platform.polygonDef,
                           b2Vec2(140.0f + i * 260.0f, 600.0f), 0.0f, half, 0, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f,
                           0x08, 0, 0xFFFF);
        }
    }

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
    for (int i = 0; warming(i); ++i)
        scene->step();
    return scene;
}

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The median time per step of each world and their ratio, as counters.
void reportInterleaved(benchmark::State& state, const std::vector<double>& plain,
                       const std::vector<double>& game) {
    const double p = median(plain), g = median(game);
    state.counters["plain_us"] = p * 1e6;
    state.counters["game_us"] = g * 1e6;
    state.counters["ratio"] = p > 0.0 ? g / p : 0.0;
}

void physicsStep(benchmark::State& state, bool sleeping, Extra extra) {
    auto plainScene = buildScene(sleeping, false, 300, sleeping, extra);
    auto gameScene = buildScene(sleeping, true, 300, sleeping, extra);
    std::vector<double> plain, game;
    for (auto _ : state) {
        PhysicsWorld::setMain(plainScene->world.get());
        auto t0 = Clock::now();
        plainScene->step();
        auto t1 = Clock::now();
        PhysicsWorld::setMain(gameScene->world.get());
        gameScene->step();
        auto t2 = Clock::now();
        plain.push_back(secondsOf(t1 - t0));
        game.push_back(secondsOf(t2 - t1));
    }
    reportInterleaved(state, plain, game);
    state.counters["contacts"] = gameScene->world->world().GetContactCount();
    state.counters["awake"] = awakeBodies(gameScene->world->world());
    state.counters["points"] = gameScene->world->contactBuffer().contactCount;
    PhysicsWorld::setMain(nullptr);
}

void droppedPile(benchmark::State& state) {
    constexpr int STEPS = 240;
    std::vector<double> plain, game;
    for (auto _ : state) {
        for (bool gameStep : {false, true}) {
            state.PauseTiming();
            auto scene = buildScene(true, gameStep, 0);
            state.ResumeTiming();
            const auto t0 = Clock::now();
            for (int i = 0; i < STEPS; ++i)
                scene->step();
            (gameStep ? game : plain).push_back(secondsOf(Clock::now() - t0) / STEPS);
            state.PauseTiming();
            PhysicsWorld::setMain(nullptr);
            scene.reset();
            state.ResumeTiming();
        }
    }
    reportInterleaved(state, plain, game);
}

void BM_Falling(benchmark::State& s) {
    droppedPile(s);
}
void BM_Awake(benchmark::State& s) {
    physicsStep(s, false, Extra::None);
}
void BM_Settled(benchmark::State& s) {
    physicsStep(s, true, Extra::None);
}
void BM_Sensors(benchmark::State& s) {
    physicsStep(s, false, Extra::Sensors);
}
void BM_OneSided(benchmark::State& s) {
    physicsStep(s, false, Extra::OneSided);
}

BENCHMARK(BM_Falling)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_Awake)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_Settled)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_Sensors)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_OneSided)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Prints the usual table and keeps each regime's ratio of the medians.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> ratio;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const auto it = run.counters.find("ratio");
            if (it != run.counters.end()) ratio[run.run_name.function_name] = it->second.value;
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
    for (const auto& [name, value] : reporter.ratio)
        std::printf("game step / plain Box2D step (%s, ratio of the medians): %.3f (goal: at most 1.3)\n",
                    name.substr(3).c_str(), value);
    benchmark::Shutdown();
    return 0;
}
