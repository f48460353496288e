// Cost of one fixed step of a playing level: four golfers and 40 golf balls on a bumpy terrain
// polygon, stepped as the level does (tweens, physics step with the contact stream, contact
// delivery to the players and balls, their updates, deferred destruction), against a plain Box2D
// step of a copy of the same bodies in a world with the same gravity. The golfers walk back and
// forth and jump so that contacts begin and end; the balls are kept rolling. Goal: below 1.5 ms
// per step.

#include "entities/assets/catalogue_url.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/b2_object.hpp"
#include "entities/entities_file.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_factory.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/clock.hpp"
#include "platform/embedded_files.hpp"
#include "players/golf_ball.hpp"
#include "players/player.hpp"
#include "players/player_hooks.hpp"
#include "shell/app/entity_types.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/physics/body_destructor.hpp"
#include "shell/physics/joint_destructor.hpp"
#include "shell/physics/physics_builders.hpp"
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

// Both benchmarks build the same Scene, whose constructor fills the shared globals (main world,
// main layer, input tables, entity registry) and runs 120 warm-up steps before any timing. One
// then times Scene::step, which writes the keys, runs the tweens and physics, delivers contacts
// and destroys what was queued. The other takes a snapshot of the warmed-up bodies with plainCopy
// and times a bare Box2D step on it. The gap between the two figures is therefore what the game
// code adds to the solver.
constexpr int PLAYERS = 4;
constexpr int BALLS = 40;
constexpr int STEP_MS = 17;

// Only one Scene may live at a time and it must stay where it was built: the globals point at its
// world and layer until the destructor clears them.
struct Scene {
    platform::ManualClock clock{1000};
    std::unique_ptr<PhysicsWorld> world;
    TLayer layer;
    std::vector<std::shared_ptr<TPlayer>> players;
    std::vector<std::shared_ptr<TGolfBall>> balls;
    int steps = 0;
    bool floorLoaded = false;

    Scene() {
        prepareBuiltinAssets();
        registerPlayerTypes();
        // Every type the level file names, the terrain polygon included.
        registerEntityTypes(EntityFactory::instance());
        world = std::make_unique<PhysicsWorld>(4000.0f, 1200.0f);
        PhysicsWorld::setMain(world.get());
        layer.GravityY = -96.0f;
        layer.maxLevelW = 4000;
        layer.maxLevelH = 1200;
        entityContext().mainLayer = &layer;
        // A bumpy terrain polygon across the level, read from an entities file.
        std::string file = "<?xml version=\"1.0\"?>\n<Entities>\n  <GroundEdges>\n";
        // 81 points, 50 pixels apart from x 0 to 4000, with y between 1075 and 1125; the two
        // corners at y 1200 then close the shape below the surface.
        for (int i = 0; i <= 80; ++i)
            file += "    <E x=\"" + std::to_string(50 * i) + "\" y=\"" +
                    std::to_string(1100.0f - 25.0f * std::sin(0.7f * static_cast<float>(i))) + "\"/>\n";
        file +=
            "    <E x=\"4000\" y=\"1200\"/>\n    <E x=\"0\" y=\"1200\"/>\n  </GroundEdges>\n</Entities>\n";
        const std::string path =
            (std::filesystem::temp_directory_path() / "kelvoran_players_step.xml").string();
        // The temporary stream is closed at the end of this statement, so the load below reads a
        // complete file.
        std::ofstream(path) << file;
        EntitiesFile::loadEntities(layer, path);
        std::filesystem::remove(path);
        // Must be taken before any golfer or ball exists, since exactly one object is expected at
        // this point.
        floorLoaded = TB2Object::Count() == 1;
        layer.GravityY = -96.0f;
        for (int p = 1; p <= PLAYERS; ++p) {
            controlType[static_cast<std::size_t>(p - 1)] = 0;
            // Player numbers start at 1 but table slots at 0; the golfers stand at x 600, 1400,
            // 2200 and 3000.
            const b2Vec2 at(600.0f + 800.0f * static_cast<float>(p - 1), 900.0f);
            players.push_back(TPlayer::Create(nullptr, p, &at));
        }
        for (int b = 0; b < BALLS; ++b) {
            // Ball 0 starts at x 200 and ball 39 at 3710, in five staggered heights from 700 to
            // 740.
            const b2Vec2 at(200.0f + 90.0f * static_cast<float>(b),
                            700.0f + 10.0f * static_cast<float>(b % 5));
            auto ball = TGolfBall::Create(nullptr, &at);
            ball->forceEnable.Set(1);
            TTween::removeTarget(ball.get());
            balls.push_back(ball);
        }
        // Two simulated seconds, so that the timing does not include the first fall onto the
        // terrain.
        for (int i = 0; i < 120; ++i)
            step();
    }

    ~Scene() {
        TB2Object::removeAll();
        // Joints go before bodies, because Box2D frees a body's joints along with it and a queued
        // joint pointer would then dangle. Both queues are emptied while the world still exists.
        TJointDestructor::Validate();
        TBodyDestructor::Validate();
        TB2Object::releaseRemoved();
        TTween::removeAll();
        world.reset();
        PhysicsWorld::setMain(nullptr);
        entityContext().mainLayer = nullptr;
        clearInputTables();
    }

    // The golfers' keys: walking right then left, a jump now and then.
    void drive() {
        // Steps 0 to 89 walk right, 90 to 179 left, and so on.
        const bool right = (steps / 90) % 2 == 0;
        for (int p = 0; p < PLAYERS; ++p) {
            inputRight[static_cast<std::size_t>(p)][kHeldColumn] = right ? 1 : 0;
            inputLeft[static_cast<std::size_t>(p)][kHeldColumn] = right ? 0 : 1;
            // Held for the first 10 of every 120 steps, then released so that the next press
            // counts as new.
            inputBtn1[static_cast<std::size_t>(p)][kHeldColumn] = (steps % 120) < 10 ? 1 : 0;
        }
        if (steps % 60 == 0)
            for (auto& ball : balls)
                if (ball->body)
                    ball->body->SetLinearVelocity(b2Vec2(((steps / 60) % 2 == 0) ? 8.0f : -8.0f, 4.0f));
    }

    void step() {
        drive();
        // Tweens follow this clock in whole milliseconds, while physics advances by exactly 1/60
        // s.
        clock.advance(STEP_MS);
        TTween::UpdateAll();
        world->step(1.0f / 60.0f, 10, 8);
        // Runs after the step has returned, when the Box2D world is no longer locked and handlers
        // may change bodies.
        world->deliverContacts();
        TB2Object::UpdateAll();
        TJointDestructor::Validate();
        TBodyDestructor::Validate();
        TB2Object::releaseRemoved();
        ++steps;
    }

    // A plain world holding copies of every body with the same gravity.
    std::unique_ptr<b2World> plainCopy() const {
        // Only bodies and fixtures are carried over, not joints or game objects. Bodies start
        // awake, as the definition's default is kept.
        auto plain = std::make_unique<b2World>(b2Vec2(0.0f, -96.0f));
        for (const b2Body* b = world->world().GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef def;
            def.type = b->GetType();
            def.position = b->GetPosition();
            def.angle = b->GetAngle();
            def.linearVelocity = b->GetLinearVelocity();
            def.angularVelocity = b->GetAngularVelocity();
            def.fixedRotation = b->IsFixedRotation();
            def.linearDamping = b->GetLinearDamping();
            def.angularDamping = b->GetAngularDamping();
            def.allowSleep = b->IsSleepingAllowed();
            b2Body* copy = plain->CreateBody(&def);
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fixture;
                // CreateFixture clones the shape, so the copy shares no memory with the original
                // world.
                fixture.shape = f->GetShape();
                fixture.density = f->GetDensity();
                fixture.friction = f->GetFriction();
                fixture.restitution = f->GetRestitution();
                fixture.isSensor = f->IsSensor();
                fixture.filter = f->GetFilterData();
                copy->CreateFixture(&fixture);
            }
        }
        return plain;
    }
};

void BM_GameStep(benchmark::State& state) {
    Scene scene;
    // After this call the timing loop below runs no iterations, so no return is needed.
    if (!scene.floorLoaded) state.SkipWithError("the terrain polygon did not load");
    for (auto _ : state)
        scene.step();
}

void BM_PlainBox2DStep(benchmark::State& state) {
    Scene scene;
    if (!scene.floorLoaded) state.SkipWithError("the terrain polygon did not load");
    std::unique_ptr<b2World> plain = scene.plainCopy();
    // Starting at 0 gives the same push as the Scene's count of 120 after warm-up: both are even
    // multiples of 60, so the first velocity is +8.
    int steps = 0;
    for (auto _ : state) {
        // There are no ball objects here, so balls are recognised as dynamic bodies whose first
        // listed fixture is a circle.
        if (steps % 60 == 0)
            for (b2Body* b = plain->GetBodyList(); b; b = b->GetNext())
                if (b->GetType() == b2_dynamicBody && b->GetFixtureList() &&
                    b->GetFixtureList()->GetShape()->GetType() == b2Shape::e_circle)
                    b->SetLinearVelocity(b2Vec2(((steps / 60) % 2 == 0) ? 8.0f : -8.0f, 4.0f));
        plain->Step(1.0f / 60.0f, 10, 8);
        ++steps;
    }
}

// At least two seconds are measured per benchmark; in this unit the goal reads as 1500.
BENCHMARK(BM_GameStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_PlainBox2DStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
