// Particle and sound emitters on a real world: the sound of an event-0 emitter plays at each
// Init, an event-1 emitter waits to be asked by name (the win box's jingles, names in any case),
// music comes back only for event-0 music emitters, a density makes a falling solid, the
// preview emitter is never saved, and removing an emitter ends its particles and sound.
#include "entities/entities_file.hpp"
#include "entities/entity_factory.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/particles/particle_defaults.hpp"
#include "props/audio_emitter.hpp"
#include "props/particles_emitter.hpp"
#include "shell/app/entity_types.hpp"
#include "shell/physics/cs.hpp"
#include "support/entity_world.hpp"
#include "support/temp_folder.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace {

using entity_world::EntityWorldTest;

// Runs particle and audio emitters as live entities in a physics world and checks what they play,
// collide with, save and queue for drawing. The suite registers the entity types and loads the
// built-in skins and sounds once; after that each test makes its own emitters. A test sets
// properties first and then calls `Init`, a static jingle or music call, or a world step, so the
// outcome can be tied to that one trigger. Loops over cases empty the entity list and step the
// world before the next case, since the jingle calls search the emitters by name.
class EmittersTest : public EntityWorldTest {
  protected:
    static void SetUpTestSuite() {
        registerEntityTypes(EntityFactory::instance());
        loadBuiltIns({"Particle Emitter", "Audio Emitter"}, {"Default", "Tap"});
    }
    void SetUp() override {
        EntityWorldTest::SetUp();
        // The music switch is static and shared by the tests, so it is set again before each one.
        T_Audio::SetMusicPlay(1);
    }

    // Silences the emitter straight after `Create`, so a later `isPlaying` of 1 comes from a call
    // the test makes. `Init` is not called here: a test that needs its effect calls it itself.
    std::shared_ptr<TAudioEmitter> sound(const std::string& name, int event, int kind = SOUND_EFFECT) {
        const b2Vec2 at(100.0f, 100.0f);
        auto made = TAudioEmitter::Create(nullptr, &at);
        EXPECT_TRUE(made);
        made->audio.StopAudio();
        made->name.Set(name);
        made->event.Set(event);
        made->audio.SetMusic(kind);
        return made;
    }
};

TEST_F(EmittersTest, AnEvent0SoundPlaysAtEachInitAndAnEvent1SoundWaits) {
    auto ambient = sound("birds", 0);
    auto jingle = sound("Win Jingle", 1);
    ambient->Init();
    jingle->Init();
    EXPECT_EQ(ambient->audio.isPlaying(), 1);
    EXPECT_EQ(jingle->audio.isPlaying(), 0) << "silent during play";
    // Ten steps run the entity updates as well, so the jingle is shown to wait beyond its `Init`.
    step(10);
    EXPECT_EQ(jingle->audio.isPlaying(), 0);
}

TEST_F(EmittersTest, TheWinBoxFindsItsJinglesByNameInAnyCase) {
    struct Case {
        const char* name;
        const char* asked;
        int played;
    };
    // `played` is both the expected return value of `playJingle` and the jingle's expected state.
    // The lose jingle is matched as "Loose Jingle", with a double o: "lose jingle" is not found
    // and gives 0.
    const Case cases[] = {{"Win Jingle", TAudioEmitter::kWinJingle, 1},
                          {"WIN JINGLE", TAudioEmitter::kWinJingle, 1},
                          {"win jingle", TAudioEmitter::kLoseJingle, 0},
                          {"Loose Jingle", TAudioEmitter::kLoseJingle, 1},
                          {"lose jingle", TAudioEmitter::kLoseJingle, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TB2Object::removeAll();
        step();
        auto music = sound("theme", 0, SOUND_MUSIC);
        // The music is started by hand because the helper leaves it silent. Without a playing
        // theme, the last check could not tell a pause from music that had not begun.
        music->audio.PlayAudio(0);
        ASSERT_EQ(music->audio.isPlaying(), 1);
        auto jingle = sound(c.name, 1);
        EXPECT_EQ(TAudioEmitter::playJingle(c.asked), c.played);
        EXPECT_EQ(jingle->audio.isPlaying(), c.played);
        EXPECT_EQ(music->audio.isPlaying(), c.played == 1 ? 0 : 1) << "the music pauses for a jingle";
    }
}

// The two emitters that stay silent each differ from the theme in one condition: "wind" has event
// 0 but is an effect, while "win jingle" is music but has event 1.
TEST_F(EmittersTest, MusicComesBackOnlyForEvent0MusicEmitters) {
    auto music = sound("theme", 0, SOUND_MUSIC);
    auto effect = sound("wind", 0, SOUND_EFFECT);
    auto waiting = sound("win jingle", 1, SOUND_MUSIC);
    TAudioEmitter::playAllLevelMusic();
    EXPECT_EQ(music->audio.isPlaying(), 1);
    EXPECT_EQ(effect->audio.isPlaying(), 0);
    EXPECT_EQ(waiting->audio.isPlaying(), 0);
}

TEST_F(EmittersTest, ADensityMakesAFallingSolidOtherwiseItTouchesNothing) {
    for (float density : {0.0f, 2.0f}) {
        SCOPED_TRACE(density);
        TB2Object::removeAll();
        step();
        const b2Vec2 at(300.0f, 100.0f);
        auto particles = TParticlesEmitter::Create(nullptr, &at);
        auto audio = TAudioEmitter::Create(nullptr, &at);
        for (TB2Object* e : std::initializer_list<TB2Object*>{particles.get(), audio.get()}) {
            e->density.Set(density);
            // `Init` gives the fixture the density set just before. The height is read after it,
            // so the comparison covers the steps alone.
            e->Init();
            const float y = e->GetBody()->GetPosition().y;
            step(20);
            ASSERT_TRUE(e->GetShape());
            const b2Filter filter = e->GetShape()->GetFilterData();
            EXPECT_EQ(filter.categoryBits, 0x08);
            if (density == 0.0f) {
                EXPECT_TRUE(e->GetShape()->IsSensor());
                // In Box2D a mask of 0 matches no category, so the sensor does not even report
                // overlaps.
                EXPECT_EQ(filter.maskBits, 0);
                EXPECT_EQ(e->GetBody()->GetPosition().y, y);
            } else {
                EXPECT_FALSE(e->GetShape()->IsSensor());
                EXPECT_EQ(filter.maskBits, 0xFFFF);
                // World y points up, so a falling body's y gets smaller.
                EXPECT_LT(e->GetBody()->GetPosition().y, y) << "falls";
            }
        }
    }
}

TEST_F(EmittersTest, ThePreviewEmitterIsNeverSaved) {
    TempFolder folder;
    const b2Vec2 at(40.0f, 40.0f);
    auto preview = TParticlesEmitter::Create(nullptr, &at);
    preview->name.Set(TParticlesEmitter::kPreviewName);
    auto kept = TParticlesEmitter::Create(nullptr, &at);
    kept->name.Set("smoke");
    // Leaving the preview out still counts as a successful save, hence the 1. Finding "smoke"
    // below shows that the file has content, so the missing preview name means something.
    ASSERT_EQ(EntitiesFile::saveEntities(folder.file("entities.xml")), 1);
    const std::string text = TempFolder::read(folder.file("entities.xml"));
    EXPECT_NE(text.find("smoke"), std::string::npos);
    EXPECT_EQ(text.find(TParticlesEmitter::kPreviewName), std::string::npos);
}

TEST_F(EmittersTest, EmittersAreInvisibleInPlayAndDrawnInTheEditor) {
    const b2Vec2 at(40.0f, 40.0f);
    auto particles = TParticlesEmitter::Create(nullptr, &at);
    auto audio = TAudioEmitter::Create(nullptr, &at);
    EXPECT_EQ(particles->opacity.Get(), 0.0f);
    EXPECT_EQ(audio->opacity.Get(), 0.0f);
    // The emitters at (40, 40) lie inside this view, so the empty lists that follow are not due to
    // their position.
    TCS::SetViewportCulling(0.0f, 0.0f, 1024.0f, 768.0f);
    TB2Object::clearDrawList();
    particles->cullingBatch();
    audio->cullingBatch();
    EXPECT_TRUE(TB2Object::drawListOf(DrawPass::Normal).empty());
    EXPECT_TRUE(TB2Object::drawListOf(DrawPass::After).empty());
    entityContext().levelEditorActive = true;
    particles->cullingBatch();
    audio->cullingBatch();
    EXPECT_EQ(TB2Object::drawListOf(DrawPass::Normal), std::vector<TB2Object*>{particles.get()});
    EXPECT_EQ(TB2Object::drawListOf(DrawPass::After), std::vector<TB2Object*>{audio.get()})
        << "over everything";
    // The lists hold raw pointers, so they are emptied before the emitters go out of scope.
    TB2Object::clearDrawList();
}

TEST_F(EmittersTest, RemovingAnEmitterStopsItsSound) {
    auto ambient = sound("birds", 0);
    ambient->Init();
    ASSERT_EQ(ambient->audio.isPlaying(), 1);
    ambient->life.Set(0);
    // A life of 0 takes the emitter out of the level in the next step. `ambient` still owns the
    // object, so this pointer stays valid for the check afterwards.
    T_Audio* audio = &ambient->audio;
    step();
    EXPECT_EQ(audio->isPlaying(), 0);
}

} // namespace
