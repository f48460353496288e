// Entities running emitters through their emitter property: particles follow the entity's body,
// and an entity ending its emitter never ends the emitter of another.

#include "entities/b2_object.hpp"
#include "entities/particles/particle_link.hpp"
#include "entities/properties/emitter_property.hpp"
#include "entities/properties/particle_catalogue_link.hpp"
#include "entities/properties/particle_settings_property.hpp"

#include "particle_fixture.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <numbers>

namespace {

using particle_test::ParticleTest;

/// An entity carrying an emitter and a particle preset, with a body in a test world.
class Carrier : public TB2Object {
  public:
    // The emitter starts while this property is constructed, so both named presets must already be
    // in the catalogues when a carrier is made.
    T_Emitter trail{this, "Carrier Trail", "Carrier Spark", "trail", "Emitter", "Particle"};
    T_ParticleSettings dust{this, "Carrier Spark", "dust", "Dust"};

    void Remove() override {
        trail.Remove();
        dust.Remove();
        RemoveSuper();
    }
    void Update() override {}
    int Init() override { return 1; }
    void cullingBatch() override {}
    b2Fixture* GetShape() override { return nullptr; }
};

/// A carrier whose `Remove` only leaves the level, without ending its emitter itself.
class Leaver : public Carrier {
  public:
    // Skips trail.Remove, so whatever ends the emitter must come from leaving the level itself.
    void Remove() override { removeFromLevel(); }
};

class EmitterProperty : public ParticleTest {
  protected:
    b2World world{b2Vec2(0.0f, 0.0f)};
    std::shared_ptr<TEmitterSettings> trail;

    // The link and both presets have to be in place before a test makes its first carrier, whose
    // properties look them up by name.
    void SetUp() override {
        ParticleTest::SetUp();
        installParticleLink();
        trail = placedEmitter(0, 0);
        trail->name = "Carrier Trail";
        // The catalogue shares this object with the fixture: a test that changes trail afterwards
        // changes what the next carrier starts with.
        TEmitterEditor::getInstance().addNewNamedObject(trail, trail->name, 0);
        auto spark = longLivedParticle();
        spark->name = "Carrier Spark";
        TParticleEditor::getInstance().addNewNamedObject(spark, spark->name, 0);
    }
    void TearDown() override {
        setParticleCatalogueLink({});
        ParticleTest::TearDown();
    }

    template <class T = Carrier>
    std::shared_ptr<T> carrierAt(float xMetres, float yMetres, float angleRad = 0.0f) {
        // The emitter is already running here but the body is not set yet; no step may come
        // between this line and the assignment of the body.
        auto carrier = std::make_shared<T>();
        b2BodyDef def;
        def.position.Set(xMetres, yMetres);
        def.angle = angleRad;
        // The world owns the body and the carrier only points to it.
        carrier->body = world.CreateBody(&def);
        return carrier;
    }
};

TEST_F(EmitterProperty, AnEntityLeavingTheLevelTakesItsEmittersWithIt) {
    auto leaver = carrierAt<Leaver>(1.0f, 1.0f);
    auto stays = carrierAt(2.0f, 2.0f);
    step(50);
    ASSERT_EQ(TEmitter::liveCount(), 2);
    TEmitter* kept = stays->trail.Get().get();
    leaver->Remove();
    EXPECT_EQ(TEmitter::liveCount(), 1);
    // The count alone could hide the wrong emitter being ended; the address shows that the
    // survivor belongs to the other carrier.
    EXPECT_EQ(TEmitter::firstLive(), kept);
    leaver.reset();
    // The leaver is destroyed by now, so these updates would reach a dead owner if its emitter
    // were still in the live list.
    for (int i = 0; i < 3; ++i)
        step(50);
    EXPECT_EQ(TEmitter::liveCount(), 1);
}

TEST_F(EmitterProperty, ParticlesStartWhereTheBodyIs) {
    trail->parentAngle = 1;
    auto carrier = carrierAt(10.0f, -5.0f, std::numbers::pi_v<float> / 2);
    ASSERT_TRUE(carrier->trail.Get());
    for (int i = 0; i < 5; ++i)
        step(50);
    ASSERT_GT(TParticle::liveCount(), 0);
    for (TParticle* p = TParticle::firstLive(); p; p = p->nextParticle) {
        // Metres become pixels at 12 to the metre with y turned over: 10 gives 120, and -5 gives
        // 60. The body's quarter turn arrives as 90 degrees.
        EXPECT_FLOAT_EQ(p->xPosition, 120.0f);
        EXPECT_FLOAT_EQ(p->yPosition, 60.0f);
        EXPECT_NEAR(p->particleSettings.angleSpawnEmitter, 90.0f, 1e-3f);
    }
    // The body moves: new particles follow it.
    carrier->body->SetTransform(b2Vec2(0.0f, 2.0f), 0.0f);
    step(200);
    // The first live particle is a new one, so it shows the moved body: x 0 stays 0, and y 2 gives
    // -24. Older particles keep the place where they were released.
    EXPECT_FLOAT_EQ(TParticle::firstLive()->xPosition, 0.0f);
    EXPECT_FLOAT_EQ(TParticle::firstLive()->yPosition, -24.0f);
}

TEST_F(EmitterProperty, AnEntityEndsOnlyItsOwnEmitter) {
    // With a pool of one, the second carrier can only get the emitter that the first one used.
    TEmitter::restart(1);
    trail->explosion = 1;
    trail->tweenType = 0;
    auto first = carrierAt(1.0f, -1.0f);
    TEmitter* pooled = first->trail.emitter.get();
    ASSERT_TRUE(pooled);
    step(); // the explosion ends the first carrier's run
    EXPECT_EQ(TEmitter::freeCount(), 1);

    trail->explosion = 0;
    trail->tweenType = 2;
    auto second = carrierAt(2.0f, -2.0f);
    ASSERT_EQ(second->trail.emitter.get(), pooled);
    // The first carrier still remembers the emitter whose run has ended. Its removal must not
    // touch the second run, which now uses the same object; the step afterwards would show an end
    // that was only delayed.
    first->Remove();
    first.reset();
    EXPECT_EQ(TEmitter::liveCount(), 1);
    step();
    EXPECT_EQ(TEmitter::liveCount(), 1);

    second->Remove();
    EXPECT_EQ(TEmitter::freeCount(), 1);
}

TEST_F(EmitterProperty, AnEntityOfThePreviousLevelLeavesTheNewPoolsAlone) {
    auto old = carrierAt(1.0f, -1.0f);
    ASSERT_TRUE(old->trail.emitter);
    // Rebuilds both pools while the old entity still holds its emitter, as happens when entities
    // of one level are removed after the next has loaded.
    TEmitter::restart(60);
    TParticle::restart(2000);
    auto current = carrierAt(2.0f, -2.0f);
    EXPECT_EQ(TEmitter::liveCount(), 1);
    old->Remove();
    old.reset();
    EXPECT_EQ(TEmitter::liveCount(), 1);
    step();
    EXPECT_TRUE(current->trail.emitter->isLive());
    current->Remove();
    EXPECT_EQ(TEmitter::freeCount(), 60);
}

TEST_F(EmitterProperty, NamesResolveThroughTheCatalogues) {
    auto carrier = carrierAt(0.0f, 0.0f);
    ASSERT_TRUE(carrier->dust.Get());
    EXPECT_EQ(carrier->dust.Get()->name, "Carrier Spark");
    carrier->dust.Set("No Such Preset");
    EXPECT_EQ(carrier->dust.Get()->name, "default");
    EXPECT_EQ(carrier->trail.emitter->emitterSettings.name, "Carrier Trail");
    carrier->trail.setInspectorEmitter("Unknown");
    EXPECT_EQ(carrier->trail.emitter->emitterSettings.name, "default");
    // Changing the preset replaces the running emitter instead of adding one, so the count stays
    // at 1.
    EXPECT_EQ(TEmitter::liveCount(), 1);
    carrier->Remove();
    EXPECT_EQ(TEmitter::liveCount(), 0);
}

} // namespace
