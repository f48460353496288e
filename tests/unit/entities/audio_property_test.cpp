// Sound properties on the silent driver: kinds and the music switch, rates, spatial volume and
// pan, what they write, and level-load clearing.
#include "entities/entity_context.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/sound_catalogue_link.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_channel.hpp"
#include "platform/audio/sound.hpp"
#include "test_entities.hpp"
#include "xml_helpers.hpp"

#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <map>

namespace {

// Plays the part of a catalogue entry behind a TAudio pointer; the link functions cast it back.
// The cleared flag only records that the remove function was called, so the sound itself stays
// usable.
struct FakeAudio {
    std::string name;
    std::shared_ptr<const platform::Sound> sound;
    bool builtIn = false;
    bool cleared = false;
};

class AudioProperty : public ::testing::Test {
  protected:
    void SetUp() override {
        registerTestEntityTypes();
        resetEntityWorld();
        // A failed assertion here ends SetUp and keeps the test body from running, but TearDown
        // still runs.
        ASSERT_TRUE(platform::setAudioDriver("null"));
        // 800 samples at 8000 a second last a tenth of a second. The loop flag keeps such a short
        // sound from ending by itself before isPlaying() is asked.
        platform::PcmData pcm{1, 8000, std::vector<std::int16_t>(800, 1000)};
        auto sound = platform::Sound::fromPcm(pcm, platform::kSoundLoop);
        for (auto [name, builtIn] :
             {std::pair{"Default", true}, std::pair{"Bell", false}, std::pair{"Theme", false}})
            sounds[name] = std::make_shared<FakeAudio>(FakeAudio{name, sound, builtIn, false});
        // The returned handle shares ownership with the map entry while pointing to it as a
        // TAudio.
        setSoundCatalogueLink({[this](const std::string& name) -> std::shared_ptr<TAudio> {
                                   for (auto& [key, entry] : sounds)
                                       if (equalsIgnoringCase(key, name))
                                           return std::shared_ptr<TAudio>(
                                               entry, reinterpret_cast<TAudio*>(entry.get()));
                                   return nullptr;
                               },
                               [](const TAudio& a) { return reinterpret_cast<const FakeAudio&>(a).name; },
                               [](const TAudio& a) { return reinterpret_cast<const FakeAudio&>(a).sound; },
                               [](const TAudio& a) { return reinterpret_cast<const FakeAudio&>(a).builtIn; },
                               [](TAudio& a) { reinterpret_cast<FakeAudio&>(a).cleared = true; }});
        // Master volume and the music switch are static, shared by every sound property, so they
        // are set before and after each test to keep one test from affecting the next.
        T_Audio::SetMasterVolume(1.0f);
        T_Audio::SetMusicPlay(1);
    }
    void TearDown() override {
        // Clearing reaches the sounds through the link, so it has to come before the link is
        // emptied. The link in turn has to go before the fixture, which its functions capture.
        T_Audio::deleteAllT_Audio();
        setSoundCatalogueLink({});
        T_Audio::SetMasterVolume(1.0f);
        T_Audio::SetMusicPlay(1);
        resetEntityWorld();
    }

    std::map<std::string, std::shared_ptr<FakeAudio>> sounds;
};

TEST_F(AudioProperty, TheMusicSwitchSilencesMusicAndOnlyInterfaceSoundsPlayAsInterface) {
    // The fourth argument is the kind: 0 for an effect, 1 for music, 2 for an interface sound. The
    // two numbers after it are the lowest and highest rate.
    T_Audio effect(nullptr, "Bell", 1.0f, 0, 1.0f, 1.0f, "bell");
    T_Audio theme(nullptr, "Theme", 1.0f, 1, 1.0f, 1.0f, "theme");
    T_Audio click(nullptr, "Bell", 1.0f, 2, 1.0f, 1.0f, "click");
    T_Audio::SetMusicPlay(0);
    effect.PlayAudio(1);
    theme.PlayAudio(1);
    EXPECT_EQ(effect.isPlaying(), 1);
    EXPECT_EQ(theme.isPlaying(), 0);
    // Stops the effect first, so that the next check can show that PlayAudioGUI does not start it.
    T_Audio::stopAllT_Audio(0);
    effect.PlayAudioGUI(1);
    click.PlayAudioGUI(1);
    EXPECT_EQ(effect.isPlaying(), 0);
    EXPECT_EQ(click.isPlaying(), 1);
    EXPECT_FLOAT_EQ(click.GetOutputVolume(), 1.0f);

    // The first half showed that music does not start while switched off; this half covers music
    // already playing when the switch changes.
    T_Audio::SetMusicPlay(1);
    theme.PlayAudio(1);
    EXPECT_EQ(theme.isPlaying(), 1);
    T_Audio::SetMusicPlay(0);
    EXPECT_EQ(theme.isPlaying(), 0) << "switching music off stops it";
}

TEST_F(AudioProperty, RatesChangeOnlyForARangeOtherThanOne) {
    T_Audio plain(nullptr, "Bell", 1.0f, 2, 1.0f, 1.0f, "a");
    // 1.7 is a marker outside the property's range of 1 to 1. If playing set any rate at all, the
    // marker would be gone.
    plain.channel->setRate(1.7f);
    plain.PlayAudioGUI(1);
    EXPECT_FLOAT_EQ(plain.channel->rate(), 1.7f);
    T_Audio varied(nullptr, "Bell", 1.0f, 2, 0.8f, 1.2f, "b");
    // The rate is picked anew on each play, so several plays are needed to test the bounds. The
    // upper bound itself is excluded.
    for (int i = 0; i < 20; ++i) {
        varied.PlayAudioGUI(1);
        EXPECT_GE(varied.channel->rate(), 0.8f);
        EXPECT_LT(varied.channel->rate(), 1.2f);
    }
    // Out-of-range settings are limited and not refused: 9 becomes 5, and a pan of -3 becomes -1.
    varied.setMinRate(9.0f);
    EXPECT_FLOAT_EQ(varied.minRate, 5.0f);
    varied.SetPan(-3.0f);
    EXPECT_FLOAT_EQ(varied.GetPan(), -1.0f);
}

TEST_F(AudioProperty, EffectsFadeWithDistanceAndPanWithOneListener) {
    b2World world(b2Vec2(0.0f, 0.0f));
    auto crate = TestCrate::Create(nullptr);
    b2BodyDef def;
    def.position.Set(100.0f, 0.0f);
    crate->body = world.CreateBody(&def);
    T_Audio sound(crate.get(), "Bell", 0.8f, 0, 1.0f, 1.0f, "bell");
    T_Audio::SetMasterVolume(0.5f);
    entityContext().activePlayerCount = 1;

    struct Case {
        std::vector<b2Vec2> players;
        float output, pan, channelPan;
    };
    // The expected output is own volume times falloff times master volume. The falloff fits 1 -
    // distance / 80 for the nearest player: 20 away gives 0.75, 40 gives 0.5, 10 gives 0.875, and
    // 100 gives 0. Pan fits the horizontal offset over 80, limited to 1, so 40 gives 0.5. The
    // order of cases matters: the last expects a pan field of 1, left over from the case before
    // it, while the channel is centred.
    const Case cases[] = {
        {{{100.0f, 20.0f}}, 0.8f * 0.75f * 0.5f, 0.0f, 0.0f},
        {{{60.0f, 0.0f}}, 0.8f * 0.5f * 0.5f, 0.5f, 0.5f},
        {{{0.0f, 0.0f}}, 0.0f, 1.0f, 1.0f},
        {{{90.0f, 0.0f}, {300.0f, 0.0f}}, 0.8f * 0.875f * 0.5f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        entityContext().playerPositions = [&c] { return c.players; };
        sound.checkSpacialCoordinance();
        EXPECT_NEAR(sound.GetOutputVolume(), c.output, 1e-5f);
        EXPECT_NEAR(sound.GetPan(), c.pan, 1e-5f) << "with two players the field keeps its value";
        EXPECT_NEAR(sound.channel->pan(), c.channelPan, 1e-5f);
    }

    // The camera is 40 away straight along y, so the volume halves and the pan returns to the
    // centre.
    entityContext().levelEditorActive = true;
    entityContext().viewCentre = [] { return b2Vec2(100.0f, 40.0f); };
    sound.checkSpacialCoordinance();
    EXPECT_NEAR(sound.GetOutputVolume(), 0.8f * 0.5f * 0.5f, 1e-5f) << "the editor listens from the camera";
    EXPECT_NEAR(sound.GetPan(), 0.0f, 1e-5f);
    // The world is local and frees its bodies at the end of this test, while the entity list holds
    // the crate until TearDown. The pointer must not outlast the body.
    crate->body = nullptr;
}

TEST_F(AudioProperty, OnlyDifferingSettingsAreWritten) {
    // The constructor's values are the defaults that saving compares against, so an untouched
    // property writes nothing.
    T_Audio sound(nullptr, "Bell", 0.5f, 0, 1.0f, 1.0f, "ring");
    EXPECT_EQ(savedText(sound), "<E/>");
    sound.SetVolume(0.25f);
    EXPECT_EQ(savedText(sound), "<E><ring volume=\"0.25\"/></E>");
    // The volume of 2.0 is limited to 1.0, yet still written because the default is 0.5. The name
    // is saved in the catalogue's spelling, and numbers get two decimals.
    XmlDoc doc = parseXml("<RING name='theme' volume='2.0' minRate='0.5' music='1'/>");
    sound.loadFromXml(rootOf(doc));
    EXPECT_FLOAT_EQ(sound.GetVolume(), 1.0f);
    EXPECT_EQ(savedText(sound), "<E><ring name=\"Theme\" volume=\"1.00\" music=\"1\" minRate=\"0.50\"/></E>");
}

TEST_F(AudioProperty, ASoundTheCatalogueLacksKeepsItsNameAndStaysSilent) {
    // The missing name is itself the default here, which is why nothing is written until another
    // name is set.
    T_Audio sound(nullptr, "Missing", 1.0f, 0, 1.0f, 1.0f, "ring");
    EXPECT_EQ(sound.channel, nullptr);
    sound.PlayAudio(1);
    EXPECT_EQ(sound.isPlaying(), 0);
    EXPECT_EQ(savedText(sound), "<E/>");
    sound.setInspectorName("Gone");
    EXPECT_EQ(savedText(sound), "<E><ring name=\"Gone\"/></E>") << "saving keeps the name";
    // getName() reports the sound fallen back to, not the stored text, so it is no guide to what
    // will be saved.
    EXPECT_EQ(sound.getName(), "Default");
    setSoundCatalogueLink({});
    T_Audio unlinked(nullptr, "Bell", 1.0f, 0, 1.0f, 1.0f, "ring");
    unlinked.setInspectorName("Bell2");
    EXPECT_EQ(savedText(unlinked), "<E><ring name=\"Bell2\"/></E>");
}

TEST_F(AudioProperty, LevelLoadClearsLevelSoundsButRemovingOnePropertyDoesNot) {
    auto first = std::make_unique<T_Audio>(nullptr, "Bell", 1.0f, 0, 1.0f, 1.0f, "a");
    auto second = std::make_unique<T_Audio>(nullptr, "Bell", 1.0f, 0, 1.0f, 1.0f, "b");
    auto builtIn = std::make_unique<T_Audio>(nullptr, "Default", 1.0f, 2, 1.0f, 1.0f, "c");
    // Bell is still used by the second property, so removing the first only takes it off the list,
    // leaving two entries.
    first->Remove();
    EXPECT_FALSE(sounds["Bell"]->cleared);
    EXPECT_EQ(T_Audio::soundPropertyList().size(), 2u);
    // The list is emptied while the three property objects still exist, so each is destroyed later
    // without being listed.
    T_Audio::deleteAllT_Audio();
    EXPECT_TRUE(sounds["Bell"]->cleared);
    EXPECT_FALSE(sounds["Default"]->cleared);
    EXPECT_TRUE(T_Audio::soundPropertyList().empty());
}

} // namespace
