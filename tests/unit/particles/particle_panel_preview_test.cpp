// The particle panel's preview emitter on the real emitter pool: it is held through a handle,
// so once the editor has closed or a level load has rebuilt the pool, moving or ending the
// preview never touches the emitter another owner now runs. And the panel's restart of the
// placed emitters reaches every particle-emitter entity, and only those.

#include "entities/b2_object.hpp"
#include "entities/object_kind.hpp"
#include "entities/properties/emitter_property.hpp"
#include "entities/properties/particle_catalogue_link.hpp"

#include "particle_fixture.hpp"

namespace {

using particle_test::ParticleTest;

/// An entity running one emitter through its emitter property.
class Carrier : public TB2Object {
  public:
    T_Emitter trail{this, "Panel Trail", "Panel Spark", "trail", "Emitter", "Particle"};

    explicit Carrier(int kind) { OType = kind; }
    void Remove() override {
        trail.Remove();
        RemoveSuper();
    }
    void Update() override {}
    int Init() override { return 1; }
    void cullingBatch() override {}
    b2Fixture* GetShape() override { return nullptr; }
};

class PanelPreview : public ParticleTest {
  protected:
    std::shared_ptr<TEmitterSettings> trail;

    void SetUp() override {
        ParticleTest::SetUp();
        TParticleEditor::Init();
        trail = placedEmitter(10, 20);
        trail->name = "Panel Trail";
        TEmitterEditor::getInstance().addNewNamedObject(trail, trail->name, 0);
        auto spark = longLivedParticle();
        spark->name = "Panel Spark";
        TParticleEditor::getInstance().addNewNamedObject(spark, spark->name, 0);
    }
    void TearDown() override {
        TParticleEditor::deactivateEditor();
        setParticleCatalogueLink({});
        ParticleTest::TearDown();
    }

    // Another owner's emitter, started the way entities start theirs.
    static EmitterHandle otherOwnersEmitter() {
        EmitterHandle handle;
        TEmitter::setupEmitter(nullptr, handle, "Panel Trail", "Panel Spark");
        return handle;
    }
};

TEST_F(PanelPreview, AfterTheEditorClosesThePreviewNeverMovesOrEndsTheEmitterThatReusedIt) {
    TParticleEditor::createPreviewEmitter("Panel Trail", "Panel Spark");
    ASSERT_TRUE(TParticleEditor::previewEmitter().isLive());
    TEmitter* previewed = TParticleEditor::previewEmitter().get();
    TParticleEditor::deactivateEditor();
    step();
    EXPECT_FALSE(TParticleEditor::previewEmitter().isLive());

    EmitterHandle other = otherOwnersEmitter();
    ASSERT_TRUE(other.isLive());
    // The pool hands out the emitter the preview gave back: the case a plain reference gets wrong.
    ASSERT_EQ(other.get(), previewed);
    EXPECT_EQ(TParticleEditor::previewEmitter().get(), nullptr);

    TParticleEditor::setPreviewEmitterPosition(500, 600);
    TParticleEditor::moveEmitter(300, 200);
    EXPECT_EQ(other.get()->emitterSettings.X.startValue, 10.0f);
    EXPECT_EQ(other.get()->emitterSettings.Y.endValue, 20.0f);
    TParticleEditor::deactivateEditor();
    step();
    EXPECT_TRUE(other.isLive());
}

TEST_F(PanelPreview, AfterALevelLoadThePreviewHoldsNothingOfTheNewPoolAndStartsAgain) {
    TParticleEditor::createPreviewEmitter("Panel Trail", "Panel Spark");
    ASSERT_TRUE(TParticleEditor::previewEmitter().isLive());
    TEmitter::restart(60); // what a level load does
    EXPECT_EQ(TParticleEditor::previewEmitter().get(), nullptr);

    EmitterHandle other = otherOwnersEmitter();
    ASSERT_TRUE(other.isLive());
    TParticleEditor::setPreviewEmitterPosition(500, 600);
    TParticleEditor::deactivateEditor();
    step();
    EXPECT_TRUE(other.isLive());
    EXPECT_EQ(other.get()->emitterSettings.X.startValue, 10.0f);
    EXPECT_EQ(TEmitter::liveCount(), 1);

    TParticleEditor::createPreviewEmitter("Panel Trail", "Panel Spark");
    ASSERT_TRUE(TParticleEditor::previewEmitter().isLive());
    EXPECT_NE(TParticleEditor::previewEmitter().get(), other.get());
    EXPECT_EQ(TEmitter::liveCount(), 2);
    TParticleEditor::setPreviewEmitterPosition(500, 600);
    EXPECT_EQ(TParticleEditor::previewEmitter().get()->emitterSettings.X.startValue, 500.0f);
    EXPECT_EQ(TParticleEditor::previewEmitter().get()->emitterSettings.Y.startValue, 600.0f);
    EXPECT_EQ(other.get()->emitterSettings.X.startValue, 10.0f);
}

TEST_F(PanelPreview, TheRestartOfThePlacedEmittersReachesParticleEmitterEntitiesOnly) {
    auto placed = std::make_shared<Carrier>(OTYPE_PARTICLES_EMITTER);
    auto secondPlaced = std::make_shared<Carrier>(OTYPE_PARTICLES_EMITTER);
    auto otherKind = std::make_shared<Carrier>(OTYPE_WATER);
    auto removed = std::make_shared<Carrier>(OTYPE_PARTICLES_EMITTER);
    removed->Remove();
    ASSERT_NE(placed->trail.emitter, nullptr);
    ASSERT_NE(otherKind->trail.emitter, nullptr);
    step(100);

    // A change in the panel changes the catalogue preset; the restart takes it.
    trail->quantity = 77;
    TParticleEditor::resetAllEmitters();
    for (const auto& carrier : {placed, secondPlaced}) {
        ASSERT_NE(carrier->trail.emitter, nullptr);
        EXPECT_EQ(carrier->trail.emitter->emitterSettings.quantity, 77.0f);
        EXPECT_EQ(carrier->trail.emitter->startTime, static_cast<float>(clock.now()));
    }
    ASSERT_NE(otherKind->trail.emitter, nullptr);
    EXPECT_EQ(otherKind->trail.emitter->emitterSettings.quantity, 10.0f);
    EXPECT_EQ(removed->trail.emitter, nullptr);
    EXPECT_EQ(TEmitter::liveCount(), 3);
}

} // namespace
