// Cost of one full fixed step of a busy level: 4 golfers, 40 golf balls, 200 props, a pond,
// 20 trigger buttons and 60 creatures (bunnies, snails, rabbits, birds, fish) on a bumpy terrain
// polygon, stepped as the level does (tweens, physics step with the contact stream, contact
// delivery, entity updates with the creatures' rays and machines, deferred destruction). A second
// benchmark casts only the creatures' rays on the same scene, giving their share of the step.
// Goal: below 4 ms per step.

#include "creatures/bird.hpp"
#include "creatures/bunny.hpp"
#include "creatures/fish.hpp"
#include "creatures/rabbit.hpp"
#include "creatures/snail.hpp"
#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/b2_object.hpp"
#include "entities/entities_file.hpp"
#include "entities/entity_factory.hpp"
#include "entities/entity_context.hpp"
#include "entities/tweens/tween.hpp"
#include "mechanisms/trigger_button.hpp"
#include "platform/clock.hpp"
#include "platform/embedded_files.hpp"
#include "players/golf_ball.hpp"
#include "players/player.hpp"
#include "players/player_hooks.hpp"
#include "props/simple_prop.hpp"
#include "props/water.hpp"
#include "shell/app/entity_types.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/physics/body_destructor.hpp"
#include "shell/physics/joint_destructor.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/layer.hpp"
#include "support/builtin_assets.hpp"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds one crowded scene in memory and times either its whole fixed step or just the rays its
// creatures cast. `BusyLevel` owns the scene: its constructor puts world and layer in the global
// slots, loads the terrain, then adds the entities and steps until they have settled. Both
// benchmarks build their own `BusyLevel` before the timed loop, so set-up is not measured. Its
// destructor empties the global tables again, because the benchmark library may call a benchmark
// function several times in one process.
constexpr int STEP_MS = 17;
constexpr float LEVEL_W = 6000.0f;
constexpr float LEVEL_H = 1200.0f;

// `world` and `layer` are also reachable through global pointers, so two of these must not be
// alive at once: the second would replace the pointers and the first destructor would clear them.
struct BusyLevel {
    platform::ManualClock clock{1000};
    std::unique_ptr<PhysicsWorld> world;
    TLayer layer;
    // Shared ownership keeps an entity's memory valid even after the level has removed it. The raw
    // pointers in `walkers` and `steerers` rely on this, so `kept` must not be trimmed during a
    // run.
    std::vector<std::shared_ptr<TB2Object>> kept;
    std::vector<TWalker*> walkers;
    std::vector<TSteerer*> steerers;
    int steps = 0;

    // Height of the ground at `x`; y grows downwards. The sine moves it between 1075 and 1125,
    // always above the level's bottom at 1200.
    float floorY(float x) const { return 1100.0f - 25.0f * std::sin(0.014f * x); }
    // Subtracts the height because up is towards smaller y: above(400, 40) has its floor at about
    // 1115.8 and gives y of about 1075.8.
    b2Vec2 above(float x, float height) const { return b2Vec2(x, floorY(x) - height); }

    BusyLevel() {
        prepareBuiltinAssets();
        registerPlayerTypes();
        registerEntityTypes(EntityFactory::instance());
        // The world has to exist and be the main one before the terrain and entities below are
        // created.
        world = std::make_unique<PhysicsWorld>(LEVEL_W, LEVEL_H);
        PhysicsWorld::setMain(world.get());
        layer.maxLevelW = static_cast<int>(LEVEL_W);
        layer.maxLevelH = static_cast<int>(LEVEL_H);
        entityContext().mainLayer = &layer;
        std::string file = "<?xml version=\"1.0\"?>\n<Entities>\n  <GroundEdges>\n";
        // 121 vertices, 50 pixels apart from x = 0 to 6000, sampled from `floorY`, so the terrain
        // agrees with the heights that `above` gives.
        for (int i = 0; i <= 120; ++i) {
            const float x = 50.0f * static_cast<float>(i);
            file += "    <E x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(floorY(x)) + "\"/>\n";
        }
        // The two bottom corners, right then left, continue the outline in the same direction and
        // turn the floor line into a solid polygon.
        file +=
            "    <E x=\"6000\" y=\"1200\"/>\n    <E x=\"0\" y=\"1200\"/>\n  </GroundEdges>\n</Entities>\n";
        const std::string path =
            (std::filesystem::temp_directory_path() / "kelvoran_busy_level.xml").string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before `loadEntities` reads it. A named stream would need closing first.
        std::ofstream(path) << file;
        EntitiesFile::loadEntities(layer, path);
        std::filesystem::remove(path);
        layer.GravityY = -96.0f;

        // The pond, on the ground at the right end, deep enough for the fish.
        const b2Vec2 pondAt(5400.0f, 950.0f);
        const b2Vec2 pondSize(1000.0f, 400.0f);
        kept.push_back(TWater::Create(nullptr, &pondAt, &pondSize));
        for (int p = 1; p <= 4; ++p) {
            // Golfers are numbered from 1 but the input tables from 0, hence p - 1. The golfers
            // start at x = 400, 1500, 2600 and 3700.
            controlType[static_cast<std::size_t>(p - 1)] = 0;
            const b2Vec2 at = above(400.0f + 1100.0f * static_cast<float>(p - 1), 40.0f);
            kept.push_back(TPlayer::Create(nullptr, p, &at));
        }
        for (int b = 0; b < 40; ++b) {
            const b2Vec2 at = above(150.0f + 120.0f * static_cast<float>(b), 60.0f);
            auto ball = TGolfBall::Create(nullptr, &at);
            ball->forceEnable.Set(1);
            // Drops the tweens that target this ball, so the first step has none to run on it.
            TTween::removeTarget(ball.get());
            kept.push_back(ball);
        }
        // Forty props of each of the five kinds, from x = 100 to 4876. The heights cycle through
        // 120, 160 and 200, so neighbours start at different levels and fall onto each other.
        for (int i = 0; i < 200; ++i) {
            const b2Vec2 at =
                above(100.0f + 24.0f * static_cast<float>(i), 120.0f + 40.0f * static_cast<float>(i % 3));
            switch (i % 5) {
            case 0:
                kept.push_back(TBall::Create(nullptr, &at));
                break;
            case 1:
                kept.push_back(TCube::Create(nullptr, &at));
                break;
            case 2:
                kept.push_back(TDomino::Create(nullptr, &at));
                break;
            case 3:
                kept.push_back(TSpikeBall::Create(nullptr, &at));
                break;
            default:
                kept.push_back(TAnvil::Create(nullptr, &at));
                break;
            }
        }
        for (int i = 0; i < 20; ++i) {
            const b2Vec2 at = above(230.0f + 240.0f * static_cast<float>(i), 8.0f);
            kept.push_back(TTriggerButton::Create(nullptr, &at));
        }
        // Twelve creatures of each kind. The fish ignore `x`: they are the ones with i = 4, 9, ...
        // 59, which gives x = 5010 to 5835 at a fixed y of 1000.
        for (int i = 0; i < 60; ++i) {
            const float x = 200.0f + 80.0f * static_cast<float>(i % 60);
            std::shared_ptr<TEnemyType> creature;
            switch (i % 5) {
            case 0:
                creature = TBunny::Create(nullptr, ptr(above(x, 30.0f)));
                break;
            case 1:
                creature = TSnail::Create(nullptr, ptr(above(x, 30.0f)));
                break;
            case 2:
                creature = TRabbit::Create(nullptr, ptr(above(x, 30.0f)), 0);
                break;
            case 3:
                creature = TBird::Create(nullptr, ptr(above(x, 400.0f)));
                break;
            default:
                creature =
                    TFish::Create(nullptr, ptr(b2Vec2(4950.0f + 15.0f * static_cast<float>(i), 1000.0f)));
                break;
            }
            // The casts sort the creatures by how they cast rays; one that is neither type is
            // still stepped but adds nothing to `castCreatureRays`.
            if (auto* walker = dynamic_cast<TWalker*>(creature.get())) walkers.push_back(walker);
            if (auto* steerer = dynamic_cast<TSteerer*>(creature.get())) steerers.push_back(steerer);
            kept.push_back(creature);
        }
        // Lets everything fall and come to rest before timing. The timed part therefore starts
        // with `steps` at 120.
        for (int i = 0; i < 120; ++i)
            step();
    }

    // Gives a temporary an address for the `Create` calls. There is a single slot, so the next
    // call overwrites the previous position: use the pointer at once and never two in one
    // expression.
    const b2Vec2* ptr(b2Vec2 v) {
        scratch = v;
        return &scratch;
    }
    b2Vec2 scratch{0.0f, 0.0f};

    // Entities go first, then the queued joints and bodies, and the world last, since bodies and
    // joints live inside it.
    ~BusyLevel() {
        kept.clear();
        TB2Object::removeAll();
        TJointDestructor::Validate();
        TBodyDestructor::Validate();
        TB2Object::releaseRemoved();
        TTween::removeAll();
        world.reset();
        PhysicsWorld::setMain(nullptr);
        entityContext().mainLayer = nullptr;
        clearInputTables();
    }

    // The golfers walk back and forth and jump now and then.
    void drive() {
        // 90 steps right, then 90 left; the jump button is held for the first 10 of every 120
        // steps. At step 120 they walk left and jump.
        const bool right = (steps / 90) % 2 == 0;
        for (std::size_t p = 0; p < 4; ++p) {
            inputRight[p][kHeldColumn] = right ? 1 : 0;
            inputLeft[p][kHeldColumn] = right ? 0 : 1;
            inputBtn1[p][kHeldColumn] = (steps % 120) < 10 ? 1 : 0;
        }
    }

    // The order matters: input and clock before what reads them, contacts after the physics step
    // that produced them, and destruction after the updates that may ask for it. Joints go before
    // bodies because Box2D destroys a body's joints along with it, which would leave a queued
    // joint dangling.
    void step() {
        drive();
        clock.advance(STEP_MS);
        TTween::UpdateAll();
        world->step(1.0f / 60.0f, 10, 8);
        world->deliverContacts();
        TB2Object::UpdateAll();
        TJointDestructor::Validate();
        TBodyDestructor::Validate();
        TB2Object::releaseRemoved();
        ++steps;
    }

    // What the creatures' updates spend on rays in one step.
    void castCreatureRays() {
        // Walkers whose rules don't let them jump are passed over, as is a creature that has lost
        // its body.
        for (TWalker* walker : walkers)
            if (walker->body && walker->rules.jumps) walker->cast3Ray();
        for (TSteerer* steerer : steerers)
            if (steerer->body) steerer->castRays();
    }
};

void BM_BusyLevelStep(benchmark::State& state) {
    BusyLevel level;
    for (auto _ : state)
        level.step();
    // Read after the loop, so it counts the entities still present at the end.
    state.counters["entities"] = static_cast<double>(TB2Object::Count());
}

void BM_BusyLevelCreatureRays(benchmark::State& state) {
    BusyLevel level;
    int n = 0;
    for (auto _ : state) {
        level.castCreatureRays();
        // Keep the scene alive as it is in the full step.
        if (++n % 60 == 0) {
            // One untimed step for every 60 ray passes moves the creatures on, so the rays are not
            // cast from one frozen pose throughout.
            state.PauseTiming();
            level.step();
            state.ResumeTiming();
        }
    }
}

BENCHMARK(BM_BusyLevelStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BusyLevelCreatureRays)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
