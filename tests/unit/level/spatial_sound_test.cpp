// Spatial sound as the game sets it up: a level with one golfer and sound emitters around it,
// loaded and stepped by the level, which listens for its own players once initialised; no
// listener is installed by the test.

#include "level_test_support.hpp"
#include "unit/level/shipped_levels.hpp"

#include "entities/assets/audio_listeners.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_channel.hpp"
#include "props/audio_emitter.hpp"

#include <cmath>
#include <sstream>

namespace {

using level_test::LevelTest;

constexpr float kPixelsPerMetre = 12.0f;
// The golfer's place in the level, pixels.
constexpr float kGolferX = 2400.0f;
constexpr float kGolferY = 300.0f;

struct EmitterCase {
    float offsetMetres; ///< right of the golfer (negative: left)
    float volume;       ///< the distance volume
    float pan;
};

// Full volume beside the golfer, 75 % at 20 m, silent from 80 m on; panned by the offset.
const EmitterCase kCases[] = {
    {0.0f, 1.0f, 0.0f},     {20.0f, 0.75f, 0.25f},  {-20.0f, 0.75f, -0.25f}, {80.0f, 0.0f, 1.0f},
    {-80.0f, 0.0f, -1.0f},  {149.0f, 0.0f, 1.0f},   {-149.0f, 0.0f, -1.0f},
};

class SpatialSound : public LevelTest {
  protected:
    std::vector<int> winners;

    void SetUp() override {
        // Whatever another test left: the level's own initialisation must install its listeners.
        setSoundListenerSource({});
        LevelTest::SetUp();
        level_test::prepareShippedLevels();
        level_test::prepareShippedLevelPlay(winners);
        ASSERT_TRUE(platform::setAudioDriver("null"));
        T_Audio::SetMasterVolume(1.0f);
        T_Audio::SetMusicPlay(1);
        createDefaultAudios();
        // A wide, empty level without gravity: everyone stays where the file puts them.
        writeLevel("Echoes", {150, 20, 0, 1});
        std::ostringstream entities;
        entities << "<?xml version=\"1.0\"?>\n<Entities>\n  <Gravity x=\"0.0\" y=\"0.0\"/>\n"
                 << "  <Player number=\"1\" x=\"" << kGolferX << "\" y=\"" << kGolferY << "\"/>\n";
        for (const EmitterCase& c : kCases)
            entities << "  <AudioEmitter x=\"" << kGolferX + c.offsetMetres * kPixelsPerMetre << "\" y=\""
                     << kGolferY << "\"/>\n";
        entities << "</Entities>\n";
        folder.write("maps/Echoes/entities.xml", entities.str());
    }

    void TearDown() override {
        T_Audio::deleteAllT_Audio();
        LevelTest::TearDown();
    }

    static TAudioEmitter* emitterAt(float xPixels) {
        for (TB2Object* entity : TB2Object::objects())
            if (auto* emitter = dynamic_cast<TAudioEmitter*>(entity))
                if (std::fabs(emitter->Pos.Get().x - xPixels) < 0.5f) return emitter;
        return nullptr;
    }
};

TEST_F(SpatialSound, EffectsFadeAndPanAroundTheOnlyGolfer) {
    load("Echoes");
    ASSERT_EQ(level->activePlayerCount, 1);
    for (int i = 0; i < 3; ++i)
        TLevel::Update();
    for (const EmitterCase& c : kCases) {
        SCOPED_TRACE("emitter " + std::to_string(c.offsetMetres) + " m from the golfer");
        TAudioEmitter* emitter = emitterAt(kGolferX + c.offsetMetres * kPixelsPerMetre);
        ASSERT_NE(emitter, nullptr);
        T_Audio& sound = emitter->audio;
        ASSERT_EQ(sound.isPlaying(), 1) << "the emitter's looping sound plays";
        EXPECT_NEAR(sound.distanceVolume, c.volume, 1e-3f);
        EXPECT_NEAR(sound.GetOutputVolume(), c.volume, 1e-3f) << "volume 1 x distance x master 1";
        EXPECT_NEAR(sound.GetPan(), c.pan, 1e-3f);
        ASSERT_TRUE(sound.channel);
        EXPECT_NEAR(sound.channel->pan(), c.pan, 1e-3f);
    }
}

TEST_F(SpatialSound, WithoutAnActivePlayerTheCameraListens) {
    load("Echoes");
    EXPECT_FALSE(TLevel::soundListeners().useViewCentre);
    ASSERT_EQ(TLevel::soundListeners().players.size(), 1u);
    TLevel::switchPlayer(0);
    ASSERT_EQ(level->activePlayerCount, 0);
    const SoundListeners listeners = TLevel::soundListeners();
    EXPECT_TRUE(listeners.useViewCentre);
    TLevel::Update();
    // Every emitter is heard from the camera: none is panned.
    for (const EmitterCase& c : kCases) {
        TAudioEmitter* emitter = emitterAt(kGolferX + c.offsetMetres * kPixelsPerMetre);
        ASSERT_NE(emitter, nullptr);
        EXPECT_FLOAT_EQ(emitter->audio.GetPan(), 0.0f);
    }
}

} // namespace
