// The creature life cycle over the five kinds on a real world with an injected clock: death frame,
// respawn where `Init` put it after `respawnTime`, −1 stays dead, `Reset` while dead ignored, the
// creatures option with `forceEnable`, removal during a pending respawn; drowning and suffocation;
// degenerate sizes; the weak danger list.
#include "creatures_fixture.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entities_file.hpp"
#include "platform/gfx/image.hpp"
#include "props/simple_prop.hpp"
#include "shell/physics/physics_builders.hpp"
#include "support/temp_folder.hpp"

#include <box2d/b2_polygon_shape.h>
#include <libxml/parser.h>

#include <cmath>

namespace {

using namespace creatures_test;

// Each round of a looping test removes its creature, through life 0 or removeAll, and then runs a
// step, so the next one starts in a level without it.
class LifeCycleTest : public CreaturesTest {};

// In pixels, at (600, 960). It has to be converted to metres before it is compared with a body's
// position.
const b2Vec2 kStart(600.0f, FLOOR_TOP_PX - 40.0f);

// Follows one full cycle for each kind: kill, death frame, wait, and return to the place where the
// creature was initialised.
TEST_F(LifeCycleTest, AKilledCreatureShowsItsLastFrameAndComesBackWhereItStartedAfterRespawnTime) {
    for (const Kind& kind : fiveKinds()) {
        SCOPED_TRACE(kind.name);
        auto creature = kind.make(kStart);
        ASSERT_TRUE(creature);
        ASSERT_TRUE(creature->body);
        step(10);
        // Pushed far away before it dies: the respawn must bring it back.
        creature->body->SetTransform(pixelsToMetres(b2Vec2(1500.0f, 300.0f)), 0.0f);
        // Reset kills a living creature. With a respawn time set this goes through a tween, so
        // death is read only after the next step.
        creature->Reset();
        step();
        ASSERT_EQ(creature->death, 1);
        const std::shared_ptr<TSkin> skin = creature->creatureSkin().Get();
        ASSERT_TRUE(skin);
        EXPECT_EQ(creature->creatureSkin().currentFrame, kind.lastFrame);
        // Frames count from 0, so a last frame of 8 needs a skin with at least 9 frames.
        EXPECT_LT(kind.lastFrame, skin->image->frameCount()) << "the death frame is a frame of the skin";
        ASSERT_TRUE(creature->body) << "a dead creature keeps drifting with its body";
        int steps = 0;
        // The cap of 400 steps turns a creature that never returns into a failed assertion instead
        // of an endless loop.
        while (creature->death == 1 && steps < 400) {
            step();
            ++steps;
        }
        ASSERT_EQ(creature->death, 0);
        // Counting starts one step after Reset, and death changes only on whole steps, so the
        // measured time may be off by up to three steps.
        EXPECT_NEAR(steps * STEP_MS, 2000, 3 * STEP_MS) << "default respawnTime";
        const b2Vec2 at = creature->body->GetPosition();
        const b2Vec2 start = pixelsToMetres(kStart);
        // Half a metre is 6 pixels, which leaves room for a little movement after the respawn,
        // while the spot it was pushed to lies 75 metres away in x.
        EXPECT_NEAR(at.x, start.x, 0.5f);
        EXPECT_NEAR(at.y, start.y, 0.5f);
        creature->life.Set(0);
        step();
    }
}

// Covers two rules together: −1 means no return, and Reset has no effect on a creature that is
// already dead.
TEST_F(LifeCycleTest, RespawnTimeMinusOneStaysDeadAndResetWhileDeadIsIgnored) {
    for (const Kind& kind : fiveKinds()) {
        SCOPED_TRACE(kind.name);
        auto creature = kind.make(kStart);
        ASSERT_TRUE(creature);
        intProperty(*creature, "respawnTime").Set(-1);
        creature->Reset();
        EXPECT_EQ(creature->death, 1) << "no tween: dead at once";
        // Counted after the first kill, so a second Reset that started another respawn would show
        // up as an extra tween.
        const int tweens = TTween::Count();
        creature->Reset();
        EXPECT_EQ(TTween::Count(), tweens) << "a dead creature cannot be killed again";
        step(400);
        EXPECT_EQ(creature->death, 1) << "never comes back";
        // With a normal respawn time restored, a further Reset still does nothing, which shows
        // that being dead is what blocks it and not the −1.
        intProperty(*creature, "respawnTime").Set(2000);
        creature->Reset();
        EXPECT_EQ(TTween::Count(), tweens) << "still dead: still ignored";
        creature->life.Set(0);
        step();
    }
}

// Puts three creatures of a kind in one level with the option off: one plain, one forced in the
// file and one placed by code.
TEST_F(LifeCycleTest, TheCreaturesOptionDecidesAtInitUnlessForced) {
    TempFolder folder;
    for (const Kind& kind : fiveKinds()) {
        SCOPED_TRACE(kind.name);
        // Set before the load, because each creature decides at Init whether it gets a body.
        menuLevelParameters().creatures = 0;
        const std::string xml = "<?xml version=\"1.0\"?>\n<Entities>\n  <" + kind.name +
                                " x=\"300\" y=\"900\"/>\n  <" + kind.name +
                                " x=\"500\" y=\"900\"><forceEnable>1</forceEnable></" + kind.name +
                                ">\n</Entities>\n";
        folder.write("level.xml", xml);
        ASSERT_EQ(EntitiesFile::loadEntities(layer, (folder.path() / "level.xml").string()), 1);
        const auto all = TB2Object::objects();
        ASSERT_EQ(all.size(), 2u);
        // Objects are listed in file order, so the plain creature at x 300 comes first and the
        // forced one at x 500 second.
        auto* off = dynamic_cast<TEnemyType*>(all[0]);
        auto* forced = dynamic_cast<TEnemyType*>(all[1]);
        ASSERT_TRUE(off && forced);
        EXPECT_FALSE(off->body) << "option off: no body, but kept in the level";
        EXPECT_TRUE(forced->body) << "forceEnable 1 lives anyway";
        EXPECT_EQ(off->death, 0);
        // Placed in the editor: forced with default and minimum 1, so nothing is written.
        auto placed = kind.make(b2Vec2(700.0f, 900.0f));
        ASSERT_TRUE(placed->body);
        EXPECT_EQ(placed->forceEnable.Get(), 1);
        // Setting 0 is raised to the minimum of 1, so a placed creature cannot be unforced.
        placed->forceEnable.Set(0);
        EXPECT_EQ(placed->forceEnable.Get(), 1) << "minimum 1";
        ASSERT_EQ(EntitiesFile::saveEntities((folder.path() / "saved.xml").string()), 1);
        const std::string saved = TempFolder::read((folder.path() / "saved.xml").string());
        // The first and last match are at the same position when the flag is not repeated, so the
        // placed creature cannot have written a second one.
        EXPECT_EQ(saved.find("<forceEnable>1</forceEnable>"), saved.rfind("<forceEnable>1</forceEnable>"))
            << "only the creature forced in the file writes the flag";
        // Reset of a switched-off creature brings it back at once.
        off->Reset();
        EXPECT_TRUE(off->body);
        EXPECT_EQ(off->death, 0);
        TB2Object::removeAll();
        step();
        // The option is shared by all tests, so it is switched on again; the next round turns it
        // off itself.
        menuLevelParameters().creatures = 1;
    }
}

TEST_F(LifeCycleTest, ACreatureRemovedWhileItsRespawnIsPendingIsNeverCalledAgain) {
    for (const Kind& kind : fiveKinds()) {
        SCOPED_TRACE(kind.name);
        // Taken before the creature exists, so the later comparison covers every tween it started
        // and not just the respawn.
        const int before = TTween::Count();
        auto creature = kind.make(kStart);
        ASSERT_TRUE(creature);
        creature->Reset();
        step();
        ASSERT_EQ(creature->death, 1);
        EXPECT_GT(TTween::Count(), before);
        creature->life.Set(0);
        step();
        // The test's own shared pointer keeps the object alive after its removal, which makes it
        // valid to ask about its address and to read its fields below.
        EXPECT_FALSE(TB2Object::isListed(creature.get()));
        EXPECT_EQ(TTween::Count(), before) << "the respawn tween went with the creature";
        // Held by the test only: past the respawn time nothing has brought it back.
        step(200);
        EXPECT_EQ(creature->death, 1);
        EXPECT_FALSE(creature->body);
        creature.reset();
    }
}

// Calls reduceVelocity directly instead of stepping the world, so gravity and contacts cannot
// alter the speed that is measured.
TEST_F(LifeCycleTest, DeadCreaturesAreDampedByAirDamping) {
    const struct {
        float airDamping;
        float factorAfterOneStep;
    } rows[] = {{1.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.airDamping);
        auto bird = TBird::Create(nullptr, &kStart);
        bird->airDamping.Set(row.airDamping);
        // With −1 the kill takes effect inside Reset, so the bird is already dead when the
        // velocity is set, without a step in between.
        intProperty(*bird, "respawnTime").Set(-1);
        bird->Reset();
        bird->body->SetLinearVelocity(b2Vec2(4.0f, 2.0f));
        bird->reduceVelocity();
        // The velocity is multiplied by airDamping: 0.5 turns (4, 2) into (2, 1), 1 keeps it and 0
        // stops the bird.
        EXPECT_NEAR(bird->body->GetLinearVelocity().x, 4.0f * row.factorAfterOneStep, 1e-5f);
        EXPECT_NEAR(bird->body->GetLinearVelocity().y, 2.0f * row.factorAfterOneStep, 1e-5f);
        bird->life.Set(0);
        step();
    }
}

// Drowning (air breathers under water) and suffocation (the fish out of water).
TEST_F(LifeCycleTest, DrowningAndSuffocationTable) {
    // Kinds 0 to 3 die in water and kind 4, the fish, dies in air. An apneaTime of 0 switches this
    // death off, so those rows survive even in the wrong element.
    const struct {
        int kind;        // index into fiveKinds()
        bool underwater; // held in water every step
        float apneaTime; // ms
        bool dies;
    } rows[] = {
        {0, true, 1500.0f, true},  {0, false, 1500.0f, false}, {0, true, 0.0f, false},
        {1, true, 1000.0f, true},  {2, true, 1200.0f, true},   {2, true, 0.0f, false},
        {3, true, 6000.0f, true},  {3, false, 1000.0f, false}, {4, false, 2000.0f, true},
        {4, true, 1000.0f, false}, {4, false, 0.0f, false},
    };
    const auto kinds = fiveKinds();
    for (const auto& row : rows) {
        const Kind& kind = kinds[static_cast<std::size_t>(row.kind)];
        SCOPED_TRACE(kind.name + (row.underwater ? " in water, apnea " : " in air, apnea ") +
                     std::to_string(row.apneaTime));
        auto creature = kind.make(kStart);
        floatProperty(*creature, "apneaTime").Set(row.apneaTime);
        const int start = clock.now();
        int diedAfter = -1;
        // Watches for 1500 ms beyond the apnea time, so a survivor has been observed well past the
        // moment when it would have died.
        const int limit = static_cast<int>(row.apneaTime) + 1500;
        while (clock.now() - start < limit) {
            // What a water does during contact delivery: the depth of the creature in it.
            creature->isUnderwater = row.underwater ? 1.0f : 0.0f;
            step();
            if (creature->death == 1) {
                diedAfter = clock.now() - start;
                break;
            }
        }
        if (row.dies) {
            ASSERT_NE(diedAfter, -1);
            // Death may not come early, and at most four steps late: with 1500 ms, between 1500
            // and 1500 + 4 * STEP_MS.
            EXPECT_GE(diedAfter, static_cast<int>(row.apneaTime));
            EXPECT_LE(diedAfter, static_cast<int>(row.apneaTime) + 4 * STEP_MS);
        } else {
            EXPECT_EQ(diedAfter, -1);
        }
        creature->life.Set(0);
        step();
    }
}

TEST_F(LifeCycleTest, AShiftAsLargeAsTheFrameOrScalingZeroStillGivesAUsableBody) {
    for (const Kind& kind : fiveKinds()) {
        for (bool scalingZero : {false, true}) {
            SCOPED_TRACE(kind.name + (scalingZero ? " scaling 0" : " shift 60"));
            auto creature = kind.make(kStart);
            if (scalingZero)
                creature->scaling.Set(0.0f);
            else
                creature->shift.Set(b2Vec2(60.0f, 60.0f));
            // The new shift or scaling reaches the collision shape only through another Init,
            // which builds it again.
            ASSERT_EQ(creature->Init(), 1);
            ASSERT_TRUE(creature->shape);
            const auto* box = static_cast<const b2PolygonShape*>(creature->shape->GetShape());
            float halfX = 0.0f;
            float halfY = 0.0f;
            // The largest distance of a corner from the body's origin on each axis is taken as the
            // half size of the box.
            for (int i = 0; i < box->m_count; ++i) {
                halfX = std::max(halfX, std::fabs(box->m_vertices[i].x));
                halfY = std::max(halfY, std::fabs(box->m_vertices[i].y));
            }
            // Converts metres to pixels at 12 per metre; the 0.01 absorbs rounding when the box is
            // exactly the minimum size.
            EXPECT_GE(halfX * 12.0f, TEnemyType::MINIMUM_HALF_SIZE_PX - 0.01f);
            EXPECT_GE(halfY * 12.0f, TEnemyType::MINIMUM_HALF_SIZE_PX - 0.01f);
            step(30);
            // A degenerate shape can turn the simulated position into NaN or infinity, so it is
            // checked after the body has moved for 30 steps.
            EXPECT_TRUE(std::isfinite(creature->body->GetPosition().x));
            creature->life.Set(0);
            step();
        }
    }
}

// Shows that a danger the bunny has noted stops counting once its entity is gone.
TEST_F(LifeCycleTest, ARemovedDangerIsSkippedByTheDangerList) {
    auto bunny = TBunny::Create(nullptr, &kStart);
    const b2Vec2 left(kStart.x - 30.0f, kStart.y);
    auto spikes = TSpikeBall::Create(nullptr, &left);
    ASSERT_TRUE(spikes && spikes->shape);
    spikes->dangerLevel.Set(HIGH_DANGER);
    // The contact goes to the bunny's sensor shape and not its body, which is how the spikes get
    // onto its danger list.
    bunny->ProcessContactPoint(contact(bunny->sensorShape, spikes->shape, b2Vec2(-1.0f, 0.0f)));
    ASSERT_EQ(bunny->dangerList.size(), 1u);
    int dangerLeft = 0;
    int dangerRight = 0;
    bunny->spotDangerDirection(dangerLeft, dangerRight);
    EXPECT_EQ(dangerLeft, 1);
    spikes->Remove();
    // Removal takes the spikes out of the level, and this drops the test's own reference, so the
    // test no longer keeps them alive.
    spikes.reset();
    // Cleared because the first call left dangerLeft at 1, which would otherwise look like a
    // danger found by the second.
    dangerLeft = dangerRight = 0;
    bunny->spotDangerDirection(dangerLeft, dangerRight);
    EXPECT_EQ(dangerLeft, 0) << "a removed entity is no danger any more";
    EXPECT_EQ(dangerRight, 0);
}

} // namespace
