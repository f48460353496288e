// The sound property: playing by kind, the music switch and master volume, rates, spatial
// placement against the listeners, saving, removal that leaves the shared sound alone, and the
// interface sounds. The silent "null" driver keeps time like an audible one.
#include "catalogue_fixtures.hpp"

#include "entities/assets/audio.hpp"
#include "entities/assets/audio_editor.hpp"
#include "entities/assets/audio_listeners.hpp"
#include "entities/b2_object.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/properties/audio_property.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/audio/audio_channel.hpp"
#include "platform/reflect/object_ref.hpp"

#include <box2d/b2_world.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using catalogue_test::CatalogueTest;
using catalogue_test::registerEmbedded;
using catalogue_test::wavBytes;

// An entity with one sound and, when placed, a static body.
class SoundEntity : public TB2Object {
  public:
    // The property gets the entity as its parent and "sound" as its node name. It reads the
    // entity's body for its position, so an entity without a body is never placed in space.
    T_Audio sound;
    // Counts the calls of Init, which is how the reset test sees that an entity was rebuilt.
    int inits = 0;

    explicit SoundEntity(const std::string& soundName = "Effect", float volume = 1.0f,
                         int kind = SOUND_EFFECT)
        : sound(this, soundName, volume, kind, 1.0f, 1.0f, "sound") {}
    // The sound goes first, so that it lets go of its channel and its parent while the entity is
    // still whole.
    void Remove() override {
        sound.Remove();
        RemoveSuper();
    }
    void Update() override {}
    int Init() override {
        ++inits;
        return 1;
    }
    void cullingBatch() override {}
    b2Fixture* GetShape() override { return nullptr; }
};

class SoundProperty : public CatalogueTest {
  protected:
    // The order matters: the base class prepares the catalogue, the bytes are registered under
    // their embedded name, and then loadAudio can find them by the "incbin::" prefix. The five
    // names share the same bytes, so tests tell them apart by name and not by what they contain.
    void SetUp() override {
        CatalogueTest::SetUp();
        // Looping sounds, so that a started channel is still playing when it is checked.
        registerEmbedded("test\\snd\\loop.ogg", wavBytes(22050));
        for (const char* name : {"Default", "Effect", "Music", "Click", "Other"})
            ASSERT_EQ(TAudioEditor::loadAudio(name, "incbin::test\\snd\\loop.ogg", 1, 1), 1);
        // Unlike the others, this sound comes from a file of the level, which gives the lifetime
        // tests one sound of each origin.
        writeLevelFile("hum.wav", wavBytes(22050));
        ASSERT_EQ(TAudioEditor::loadAudio("Level Hum", "hum.wav", 1, 0), 1);
    }

    // An entity with its body at (x, y) metres.
    std::shared_ptr<SoundEntity> placed(float x, float y, const std::string& soundName = "Effect",
                                        float volume = 1.0f, int kind = SOUND_EFFECT) {
        // A b2BodyDef is static unless told otherwise, and no test steps the world, so a body
        // stays put until a test moves it with SetTransform. The world owns the body.
        auto entity = std::make_shared<SoundEntity>(soundName, volume, kind);
        b2BodyDef def;
        def.position.Set(x, y);
        entity->body = world.CreateBody(&def);
        return entity;
    }

    static SoundListeners onePlayerAt(float x, float y) {
        SoundListeners listeners;
        listeners.players.push_back(b2Vec2(x, y));
        return listeners;
    }

    // As a member of the fixture the world outlives the entities that are local to a test, so
    // their body pointers stay valid until they are destroyed.
    b2World world{b2Vec2(0.0f, -10.0f)};
};

// ---------------------------------------------------------------- spatial placement

struct SpatialCase {
    // `what` also becomes the test's name, and the two floats are the expected results. With one
    // player the volume falls by 1/80 for each metre of distance and stops at 0, and the pan is
    // the horizontal offset divided by 80, held between -1 and 1.
    const char* what;
    b2Vec2 sound;
    float distanceVolume;
    float pan;
};

class SpatialTable : public SoundProperty, public ::testing::WithParamInterface<SpatialCase> {};

TEST_P(SpatialTable, OnePlayerAtTheOrigin) {
    const SpatialCase& c = GetParam();
    // Volume 0.8 and master 0.5 differ from 1 so that a factor left out shows. At 20 m the output
    // is 0.8 * 0.5 * 0.75 = 0.3.
    T_Audio::SetMasterVolume(0.5f);
    auto entity = placed(c.sound.x, c.sound.y, "Effect", 0.8f);
    entity->sound.checkSpacialCoordinance(onePlayerAt(0.0f, 0.0f));
    EXPECT_NEAR(entity->sound.distanceVolume, c.distanceVolume, 1e-5f);
    EXPECT_NEAR(entity->sound.GetPan(), c.pan, 1e-5f);
    EXPECT_NEAR(entity->sound.GetOutputVolume(), 0.8f * 0.5f * c.distanceVolume, 1e-5f);
    ASSERT_TRUE(entity->sound.channel);
    // The property's own numbers are not enough: the placement must also have been passed on to
    // the channel.
    EXPECT_NEAR(entity->sound.channel->volume(), entity->sound.GetOutputVolume(), 1e-5f);
    EXPECT_NEAR(entity->sound.channel->pan(), c.pan, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Distances, SpatialTable,
                         ::testing::Values(SpatialCase{"at the player", {0, 0}, 1.0f, 0.0f},
                                           SpatialCase{"20 m right", {20, 0}, 0.75f, 0.25f},
                                           SpatialCase{"20 m left", {-20, 0}, 0.75f, -0.25f},
                                           SpatialCase{"40 m right plays half right", {40, 0}, 0.5f, 0.5f},
                                           SpatialCase{"20 m above", {0, 20}, 0.75f, 0.0f},
                                           SpatialCase{"80 m right is silent", {80, 0}, 0.0f, 1.0f},
                                           SpatialCase{"100 m left is silent", {-100, 0}, 0.0f, -1.0f}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so the rest is dropped: "20 m right" becomes "20mright". Two
                             // texts that differ only in spaces or signs would clash.
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST_F(SoundProperty, TwoPlayersCentreTheChannelAndTheNearestSetsTheVolume) {
    auto entity = placed(0.0f, 0.0f);
    entity->sound.SetPan(0.3f);
    SoundListeners listeners;
    // The nearer player is 10 m away, which gives 1 - 10/80 = 0.875. The other, at 100 m, would
    // give silence, so neither an average nor the first entry would pass.
    listeners.players = {b2Vec2(-100.0f, 0.0f), b2Vec2(10.0f, 0.0f)};
    entity->sound.checkSpacialCoordinance(listeners);
    EXPECT_NEAR(entity->sound.distanceVolume, 0.875f, 1e-5f);
    EXPECT_FLOAT_EQ(entity->sound.channel->pan(), 0.0f);
    // Centring touches the channel alone; the property keeps the pan it was given.
    EXPECT_FLOAT_EQ(entity->sound.GetPan(), 0.3f);
}

TEST_F(SoundProperty, TheViewCentreListensInTheEditorOrWithoutActivePlayers) {
    auto entity = placed(30.0f, 0.0f);
    // The player stands on the sound and would give full volume. The view centre is 40 m from it
    // and gives 0.5, so the result shows which of the two was used.
    SoundListeners listeners = onePlayerAt(30.0f, 0.0f);
    listeners.useViewCentre = true;
    listeners.viewCentre = b2Vec2(30.0f, 40.0f);
    entity->sound.SetPan(0.7f);
    entity->sound.checkSpacialCoordinance(listeners);
    EXPECT_NEAR(entity->sound.distanceVolume, 0.5f, 1e-5f);
    // The view centre is straight above the sound, so the horizontal offset is 0. Here the
    // property's own pan is overwritten, unlike with two players.
    EXPECT_FLOAT_EQ(entity->sound.GetPan(), 0.0f);
}

TEST_F(SoundProperty, NoListenerGivesFullVolumeAndTheInstalledSourceIsAsked) {
    auto entity = placed(30.0f, 0.0f);
    entity->sound.checkSpacialCoordinance();
    EXPECT_FLOAT_EQ(entity->sound.distanceVolume, 1.0f);
    EXPECT_FLOAT_EQ(entity->sound.GetPan(), 0.0f);
    // Without an argument the check asks the installed source. The sound is 40 m to the left of
    // that player, hence half volume and a pan of -0.5.
    setSoundListenerSource([] { return onePlayerAt(70.0f, 0.0f); });
    entity->sound.checkSpacialCoordinance();
    EXPECT_NEAR(entity->sound.distanceVolume, 0.5f, 1e-5f);
    EXPECT_NEAR(entity->sound.GetPan(), -0.5f, 1e-5f);
}

TEST_F(SoundProperty, AnEffectWithoutBodyKeepsItsPlacement) {
    SoundEntity entity;
    // Without a body there is no position to measure from, so values set by hand must survive a
    // check with a player present.
    entity.sound.SetDistanceVolume(0.4f);
    entity.sound.SetPan(-0.2f);
    entity.sound.checkSpacialCoordinance(onePlayerAt(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(entity.sound.distanceVolume, 0.4f);
    EXPECT_FLOAT_EQ(entity.sound.GetPan(), -0.2f);
}

TEST_F(SoundProperty, PlayingAnEffectPlacesItAtOnceAndCheckAllFollowsItsBody) {
    setSoundListenerSource([] { return onePlayerAt(0.0f, 0.0f); });
    auto entity = placed(20.0f, 0.0f);
    EXPECT_EQ(entity->sound.isPlaying(), 0);
    entity->sound.PlayAudio(0);
    EXPECT_EQ(entity->sound.isPlaying(), 1);
    // No check was called by the test: PlayAudio itself asked the listener source, so the sound
    // does not start at a wrong volume. 20 m give 0.75.
    EXPECT_NEAR(entity->sound.GetOutputVolume(), 0.75f, 1e-5f);
    entity->body->SetTransform(b2Vec2(40.0f, 0.0f), 0.0f);
    T_Audio::checkAll();
    EXPECT_NEAR(entity->sound.GetOutputVolume(), 0.5f, 1e-5f);
    EXPECT_NEAR(entity->sound.channel->pan(), 0.5f, 1e-5f);
    // A sound that does not play is left alone.
    entity->sound.StopAudio();
    entity->body->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
    T_Audio::checkAll();
    // At the player's position the volume would be 1. The value from 40 m stays, because checkAll
    // skips a sound that is not playing.
    EXPECT_NEAR(entity->sound.GetOutputVolume(), 0.5f, 1e-5f);
}

// ---------------------------------------------------------------- kinds, music switch, master volume

struct KindCase {
    // `gui` chooses between PlayAudioGUI and PlayAudio, and `plays` is whether a channel runs
    // afterwards.
    int kind;
    int musicPlay;
    bool gui;
    bool plays;
};

TEST_F(SoundProperty, WhatPlaysByKindAndMusicSwitch) {
    // With PlayAudio the music switch holds back music alone. With PlayAudioGUI a switched-off
    // music holds back effects as well, and just the interface kind still plays.
    const KindCase cases[] = {
        {SOUND_EFFECT, 1, false, true}, {SOUND_MUSIC, 1, false, true},  {SOUND_INTERFACE, 1, false, true},
        {SOUND_EFFECT, 0, false, true}, {SOUND_MUSIC, 0, false, false}, {SOUND_INTERFACE, 0, false, true},
        {SOUND_EFFECT, 1, true, true},  {SOUND_MUSIC, 1, true, true},   {SOUND_INTERFACE, 1, true, true},
        {SOUND_EFFECT, 0, true, false}, {SOUND_MUSIC, 0, true, false},  {SOUND_INTERFACE, 0, true, true},
    };
    for (const KindCase& c : cases) {
        T_Audio::SetMusicPlay(c.musicPlay);
        T_Audio sound(nullptr, "Music", 0.5f, c.kind, 1.0f, 1.0f, "audio");
        if (c.gui)
            sound.PlayAudioGUI(0);
        else
            sound.PlayAudio(0);
        EXPECT_EQ(sound.isPlaying(), c.plays ? 1 : 0)
            << "kind " << c.kind << ", music " << c.musicPlay << (c.gui ? ", interface play" : ", play");
    }
}

TEST_F(SoundProperty, SwitchingMusicOffStopsMusicOnly) {
    T_Audio music(nullptr, "Music", 1.0f, SOUND_MUSIC, 1.0f, 1.0f, "audio");
    T_Audio effect(nullptr, "Effect", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "audio");
    music.PlayAudio(0);
    effect.PlayAudio(0);
    // A value above 1 is stored as 1, and the music goes on. The switch to 0 then stops a channel
    // that is already running, not just later plays.
    T_Audio::SetMusicPlay(5);
    EXPECT_EQ(T_Audio::GetMusicPlay(), 1);
    T_Audio::SetMusicPlay(0);
    EXPECT_EQ(music.isPlaying(), 0);
    EXPECT_EQ(effect.isPlaying(), 1);
}

TEST_F(SoundProperty, MasterVolume) {
    T_Audio::SetMasterVolume(2.0f);
    EXPECT_FLOAT_EQ(T_Audio::GetMasterVolume(), 1.0f);
    T_Audio::SetMasterVolume(-1.0f);
    EXPECT_FLOAT_EQ(T_Audio::GetMasterVolume(), 0.0f);
    {
        // The inner block matters: both properties are destroyed at its end, which empties the
        // property list for the last check.
        T_Audio music(nullptr, "Music", 0.8f, SOUND_MUSIC, 1.0f, 1.0f, "audio");
        music.PlayAudio(0);
        EXPECT_EQ(music.isPlaying(), 0) << "nothing plays at master volume 0";

        // The play refused at volume 0 was not kept for later, so the sound has to be started
        // again.
        T_Audio::SetMasterVolume(1.0f);
        music.PlayAudio(0);
        ASSERT_EQ(music.isPlaying(), 1);
        // A playing channel takes a new master volume at the next check.
        T_Audio::setAllMasterVolume(0.25f);
        EXPECT_FLOAT_EQ(T_Audio::GetMasterVolume(), 0.25f);
        T_Audio::checkAll();
        // 0.8 * 0.25 = 0.2. The channel gets the new value from checkAll.
        EXPECT_NEAR(music.GetOutputVolume(), 0.2f, 1e-6f);
        EXPECT_NEAR(music.channel->volume(), 0.2f, 1e-6f);

        // An interface play ends at volume x master.
        T_Audio click(nullptr, "Click", 0.5f, SOUND_INTERFACE, 1.0f, 1.0f, "audio");
        click.PlayAudioGUI(1);
        // 0.5 * 0.25 = 0.125.
        EXPECT_NEAR(click.GetOutputVolume(), 0.125f, 1e-6f);
    }
    // With no sound property left the master volume does not change.
    ASSERT_TRUE(T_Audio::soundPropertyList().empty());
    T_Audio::setAllMasterVolume(0.9f);
    EXPECT_FLOAT_EQ(T_Audio::GetMasterVolume(), 0.25f);
}

TEST_F(SoundProperty, VolumeZeroOrNoChannelNeverPlays) {
    T_Audio silent(nullptr, "Effect", 0.0f, SOUND_INTERFACE, 1.0f, 1.0f, "audio");
    silent.PlayAudio(1);
    silent.PlayAudioGUI(1);
    EXPECT_EQ(silent.isPlaying(), 0);
    // Neither the name nor the default exists: no channel, and later plays do nothing.
    T_Audio missing(nullptr, "Nowhere", 1.0f, SOUND_INTERFACE, 1.0f, 1.0f, "audio");
    // The constructor does not replace an unknown name, although SetUp has loaded "Default": both
    // pointers stay null, and the plays below must cope with that. The fallback happens in Get.
    EXPECT_EQ(missing.audio, nullptr);
    EXPECT_EQ(missing.channel, nullptr);
    missing.PlayAudio(1);
    missing.PlayAudioGUI(1);
    EXPECT_EQ(missing.isPlaying(), 0);
    // Get falls back to the catalogue's "Default".
    ASSERT_TRUE(missing.Get());
    EXPECT_EQ(missing.getName(), "Default");
}

TEST_F(SoundProperty, StopAndPauseAllByKind) {
    T_Audio music(nullptr, "Music", 1.0f, SOUND_MUSIC, 1.0f, 1.0f, "audio");
    T_Audio effect(nullptr, "Effect", 1.0f, SOUND_INTERFACE, 1.0f, 1.0f, "audio");
    music.PlayAudio(0);
    effect.PlayAudio(0);
    // The argument 1 limits the call to music, and 0 takes in the other kinds too. stopAllT_Audio
    // below reads it the same way.
    T_Audio::pauseAllT_Audio(1);
    EXPECT_TRUE(music.channel->isPaused());
    EXPECT_EQ(effect.isPlaying(), 1);
    music.UnPauseAudio();
    EXPECT_EQ(music.isPlaying(), 1);
    T_Audio::pauseAllT_Audio(0);
    EXPECT_EQ(music.isPlaying() + effect.isPlaying(), 0);
    // Both sounds are set running again, so that the next call can show that it leaves the effect
    // alone.
    music.UnPauseAudio();
    effect.UnPauseAudio();
    T_Audio::stopAllT_Audio(1);
    EXPECT_EQ(music.isPlaying(), 0);
    EXPECT_EQ(effect.isPlaying(), 1);
    T_Audio::stopAllT_Audio(0);
    EXPECT_EQ(effect.isPlaying(), 0);
}

// ---------------------------------------------------------------- rates

TEST_F(SoundProperty, NormalRatesLeaveTheChannelRateAlone) {
    T_Audio sound(nullptr, "Effect", 1.0f, SOUND_INTERFACE, 1.0f, 1.0f, "audio");
    // Set directly on the channel, behind the property's back. A range of 1 to 1 must not write to
    // the channel, or this 2 would become 1 at the first play.
    sound.channel->setRate(2.0f);
    for (int i = 0; i < 5; ++i)
        sound.PlayAudio(1);
    EXPECT_FLOAT_EQ(sound.channel->rate(), 2.0f);
}

TEST_F(SoundProperty, EachPlayDrawsARateInTheRange) {
    // Twenty draws must stay in the range and must not all be equal. The small allowance at the
    // top is for float rounding; the test does not depend on particular random numbers.
    T_Audio sound(nullptr, "Effect", 1.0f, SOUND_INTERFACE, 0.8f, 1.2f, "audio");
    std::set<float> seen;
    for (int i = 0; i < 20; ++i) {
        sound.PlayAudio(1);
        const float rate = sound.channel->rate();
        EXPECT_GE(rate, 0.8f);
        EXPECT_LE(rate, 1.2f + 1e-6f);
        seen.insert(rate);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(SoundProperty, RatesAreClampedAndZeroNeverReachesTheChannel) {
    T_Audio sound(nullptr, "Effect", 1.0f, SOUND_INTERFACE, 1.0f, 1.0f, "audio");
    // Rates are held between 0 and 5. The setter also sends its clamped value straight to the
    // channel, without a draw, so 9 arrives as 5.
    sound.setMinRate(9.0f);
    EXPECT_FLOAT_EQ(sound.minRate, 5.0f);
    EXPECT_FLOAT_EQ(sound.channel->rate(), 5.0f);
    sound.setMaxRate(-1.0f);
    EXPECT_FLOAT_EQ(sound.maxRate, 0.0f);
    // The maximum is now 0, which the property stores as it is, while the channel gets 1 in its
    // place.
    EXPECT_FLOAT_EQ(sound.channel->rate(), 1.0f);
    sound.setMinRate(0.0f);
    EXPECT_FLOAT_EQ(sound.minRate, 0.0f);
    EXPECT_FLOAT_EQ(sound.channel->rate(), 1.0f);
    // A range of 0 to 0 draws 0 at every play: the channel plays at normal speed.
    sound.PlayAudio(1);
    EXPECT_FLOAT_EQ(sound.channel->rate(), 1.0f);
    EXPECT_EQ(sound.isPlaying(), 1);
}

TEST_F(SoundProperty, PanAndVolumeAreClamped) {
    T_Audio sound(nullptr, "Effect", 1.0f, SOUND_MUSIC, 1.0f, 1.0f, "audio");
    // The pan is held between -1 and 1 and the volume at 1 or less. SetMusic holds the kind
    // between 0 and 2, the range of the three kinds.
    sound.SetPan(-3.0f);
    EXPECT_FLOAT_EQ(sound.GetPan(), -1.0f);
    EXPECT_FLOAT_EQ(sound.channel->pan(), -1.0f);
    sound.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(sound.GetVolume(), 1.0f);
    sound.SetMusic(7);
    EXPECT_EQ(sound.music, 2);
    sound.SetMusic(-1);
    EXPECT_EQ(sound.music, 0);
}

// ---------------------------------------------------------------- entities file

TEST_F(SoundProperty, SavesOnlyWhatDiffersFromTheDefaults) {
    struct Case {
        const char* what;
        std::function<void(T_Audio&)> change;
        // Written as name=value in the order in which the attributes stand in the element, since
        // the comparison is between whole vectors.
        std::vector<std::string> attributes; // empty: no element
    };
    // Numbers are saved with two decimals, so 0.5 reads "0.50". In the last case the name "other"
    // is found whatever its case and is saved in the catalogue's spelling, "Other".
    const Case cases[] = {
        {"defaults", [](T_Audio&) {}, {}},
        {"volume only", [](T_Audio& s) { s.SetVolume(0.5f); }, {"volume=0.50"}},
        {"name only", [](T_Audio& s) { s.setName("Music"); }, {"name=Music"}},
        {"an unknown name is kept for saving", [](T_Audio& s) { s.setName("Nowhere"); }, {"name=Nowhere"}},
        {"all",
         [](T_Audio& s) {
             s.setName("other");
             s.SetVolume(0.25f);
             s.SetMusic(1);
             s.setMinRate(0.5f);
             s.setMaxRate(1.5f);
         },
         {"name=Other", "volume=0.25", "music=1", "minRate=0.50", "maxRate=1.50"}},
    };
    for (const Case& c : cases) {
        // The constructor's values are the defaults that saving compares with. Changing one here
        // changes which attributes the cases expect.
        T_Audio sound(nullptr, "Effect", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "sound");
        c.change(sound);
        auto doc = newXmlDocument("Entity");
        xmlNode* entity = xmlDocGetRootElement(doc.get());
        sound.saveToXML(entity);
        if (c.attributes.empty()) {
            // A property at its defaults adds no element at all, so there is nothing to read back.
            EXPECT_EQ(entity->children, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(entity->children, nullptr) << c.what;
        xmlNode* element = entity->children;
        EXPECT_EQ(xmlName(element), "sound") << c.what;
        std::vector<std::string> attributes;
        for (xmlAttr* a = element->properties; a; a = a->next) {
            const std::string name = reinterpret_cast<const char*>(a->name);
            attributes.push_back(name + "=" + attributeText(element, name.c_str()));
        }
        EXPECT_EQ(attributes, c.attributes) << c.what;

        // What was written reads back into a default property as the same values.
        T_Audio loaded(nullptr, "Effect", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "sound");
        // `loaded` starts from the same defaults as `sound`. That is what makes leaving attributes
        // out safe to read back: a missing one keeps the constructor's value.
        loaded.loadFromXml(element);
        EXPECT_EQ(loaded.getName(), sound.getName()) << c.what;
        EXPECT_EQ(loaded.audioName(), sound.audioName()) << c.what;
        EXPECT_FLOAT_EQ(loaded.GetVolume(), sound.GetVolume()) << c.what;
        EXPECT_EQ(loaded.music, sound.music) << c.what;
        EXPECT_FLOAT_EQ(loaded.minRate, sound.minRate) << c.what;
        EXPECT_FLOAT_EQ(loaded.maxRate, sound.maxRate) << c.what;
    }
}

TEST_F(SoundProperty, ASoundThatIsNotLoadedStillSavesItsNameAndSettings) {
    T_Audio sound(nullptr, "Unloaded", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "sound");
    // Neither name is in the catalogue, so there is no sound object to take a name from. The text
    // itself has to be kept, or saving a level would lose the reference.
    sound.setName("Also unloaded");
    sound.SetVolume(0.5f);
    ASSERT_EQ(sound.audio, nullptr);
    auto doc = newXmlDocument("Entity");
    xmlNode* entity = xmlDocGetRootElement(doc.get());
    sound.saveToXML(entity);
    ASSERT_NE(entity->children, nullptr);
    EXPECT_EQ(attributeText(entity->children, "name"), "Also unloaded");
    EXPECT_EQ(attributeText(entity->children, "volume"), "0.50");
    EXPECT_EQ(sound.inspectorRows()[0].valueText, "Also unloaded");
}

TEST_F(SoundProperty, LoadingClampsAndIgnoresOtherElements) {
    T_Audio::SetMasterVolume(0.5f);
    T_Audio sound(nullptr, "Effect", 0.3f, SOUND_MUSIC, 1.0f, 1.0f, "sound");
    auto doc = newXmlDocument("Entity");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    // The element's name must match the property's node name. "music" does not, so its volume of
    // 0.1 is ignored, while "SOUND" further down matches because case does not count.
    xmlNode* other = addXmlChild(root, "music");
    setXmlAttribute(other, "volume", "0.1");
    sound.loadFromXml(other);
    EXPECT_FLOAT_EQ(sound.GetVolume(), 0.3f);
    xmlNode* mine = addXmlChild(root, "SOUND");
    setXmlAttribute(mine, "volume", "2.0");
    sound.loadFromXml(mine);
    EXPECT_FLOAT_EQ(sound.GetVolume(), 1.0f);
    // Loading also works out the output volume at once, without a play: 1.0, clamped from 2.0,
    // times the master volume of 0.5.
    EXPECT_FLOAT_EQ(sound.GetOutputVolume(), 0.5f);
}

TEST_F(SoundProperty, InspectorRowsAndSettersByName) {
    SoundEntity entity("Music", 0.5f, SOUND_MUSIC);
    const auto rows = entity.sound.inspectorRows();
    // The order is fixed: name, volume, kind, lowest rate, highest rate. The checks below go by
    // index, and so does any test that reads rows[0] for the name.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].setterName, "setInspectorName");
    EXPECT_EQ(rows[0].title, "[A] " + localisedText("soundName"));
    EXPECT_EQ(rows[0].valueText, "Music");
    EXPECT_EQ(rows[1].setterName, "setInspectorVolume");
    EXPECT_EQ(rows[1].title, "    -" + localisedText("volume"));
    EXPECT_EQ(rows[1].valueText, "0.50");
    EXPECT_EQ(rows[2].setterName, "setInspectorMusic");
    EXPECT_EQ(rows[2].valueText, "1");
    EXPECT_EQ(rows[3].setterName, "setInspectorMinRate");
    EXPECT_EQ(rows[3].valueText, "1.00");
    EXPECT_EQ(rows[4].setterName, "setInspectorMaxRate");

    // The calls go through a pointer to the base type, so the lookup by name has to find the
    // setters of the actual object. Arguments arrive as text.
    TOI* wrapper = &entity.sound;
    EXPECT_EQ(platform::callMethod(platform::ObjectRef(wrapper), "setInspectorVolume", {"0.25"}),
              platform::CallStatus::Called);
    EXPECT_FLOAT_EQ(entity.sound.GetVolume(), 0.25f);
    // Both the method's name and the sound's name are written in the wrong case here, and both
    // must still be found.
    EXPECT_EQ(platform::callMethod(platform::ObjectRef(wrapper), "setinspectorname", {"effect"}),
              platform::CallStatus::Called);
    EXPECT_EQ(entity.sound.getName(), "Effect");
    // An empty text changes nothing.
    entity.sound.setInspectorVolume("");
    entity.sound.setInspectorMusic("");
    EXPECT_FLOAT_EQ(entity.sound.GetVolume(), 0.25f);
    EXPECT_EQ(entity.sound.music, SOUND_MUSIC);
}

// ---------------------------------------------------------------- lifetime

TEST_F(SoundProperty, RemovingOnePropertyLeavesTheSharedSoundToTheOthers) {
    // Two entities share one level sound and a third uses a built-in one, so that removal is
    // checked for both origins.
    auto first = placed(0.0f, 0.0f, "Level Hum");
    auto second = placed(5.0f, 0.0f, "Level Hum");
    auto builtIn = placed(0.0f, 5.0f, "Effect");
    auto hum = TAudioEditor::FindAudioFromName("Level Hum");
    auto effect = TAudioEditor::FindAudioFromName("Effect");
    ASSERT_EQ(first->sound.audio, hum);
    ASSERT_EQ(second->sound.audio, hum);

    // One removal goes through the entity and the other straight through the property; both must
    // leave the catalogue's entries and their loaded sounds as they were.
    first->Remove();
    builtIn->sound.Remove();
    EXPECT_EQ(first->sound.audio, nullptr);
    EXPECT_EQ(first->sound.channel, nullptr);
    EXPECT_EQ(first->sound.GetParent(), nullptr);
    EXPECT_EQ(TAudioEditor::FindAudioFromName("Level Hum"), hum);
    EXPECT_EQ(hum->name, "Level Hum");
    ASSERT_TRUE(hum->sound);
    EXPECT_EQ(effect->name, "Effect");
    ASSERT_TRUE(effect->sound);
    second->sound.PlayAudio(0);
    EXPECT_EQ(second->sound.isPlaying(), 1);
    const auto& list = T_Audio::soundPropertyList();
    // The removed property object still exists, since `first` holds it, but it must have left the
    // list. The surviving one is listed once.
    EXPECT_EQ(std::count(list.begin(), list.end(), &first->sound), 0);
    EXPECT_EQ(std::count(list.begin(), list.end(), &second->sound), 1);
}

TEST_F(SoundProperty, ThePropertyListFollowsCreationAndDestruction) {
    // Counts are taken relative to this size, and new properties go to the end of the list, so the
    // first one made stands at index `before`.
    const std::size_t before = T_Audio::soundPropertyList().size();
    auto a = std::make_unique<T_Audio>(nullptr, "Effect", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "a");
    auto b = std::make_unique<T_Audio>(nullptr, "Music", 1.0f, SOUND_MUSIC, 1.0f, 1.0f, "b");
    ASSERT_EQ(T_Audio::soundPropertyList().size(), before + 2);
    EXPECT_EQ(T_Audio::soundPropertyList()[before], a.get());
    b->PlayAudio(0);
    // This copy keeps the channel alive after its property is gone, so that it can still be asked
    // whether it plays.
    auto channel = b->channel;
    b.reset();
    EXPECT_EQ(T_Audio::soundPropertyList().size(), before + 1);
    EXPECT_FALSE(channel->isPlaying()) << "a destroyed property's sound stops";
    // Empties the list and detaches `a` from its sound without destroying the object, which its
    // unique_ptr still owns. Its destructor therefore runs on a property that has already left the
    // list.
    T_Audio::deleteAllT_Audio();
    EXPECT_TRUE(T_Audio::soundPropertyList().empty());
    EXPECT_EQ(a->audio, nullptr);
    EXPECT_TRUE(TAudioEditor::FindSoundFromName("Effect"));
}

TEST_F(SoundProperty, CheckOneAfterAllWalksTheListRound) {
    T_Audio first(nullptr, "Music", 1.0f, SOUND_MUSIC, 1.0f, 1.0f, "a");
    T_Audio second(nullptr, "Music", 1.0f, SOUND_MUSIC, 1.0f, 1.0f, "b");
    first.PlayAudio(0);
    second.PlayAudio(0);
    // Changing the master volume does not by itself recompute the output volumes. Each property
    // takes it at its next check, which is what makes the progress of the walk visible.
    T_Audio::SetMasterVolume(0.5f);
    T_Audio::checkOneAfterAll();
    // Adds up how many of the two have changed, because the test leaves open which one comes
    // first. The exact comparison is sound, as 1.0 * 0.5 has no rounding.
    const int changedAfterOne = (first.GetOutputVolume() == 0.5f) + (second.GetOutputVolume() == 0.5f);
    EXPECT_EQ(changedAfterOne, 1);
    T_Audio::checkOneAfterAll();
    EXPECT_FLOAT_EQ(first.GetOutputVolume(), 0.5f);
    EXPECT_FLOAT_EQ(second.GetOutputVolume(), 0.5f);
}

TEST_F(SoundProperty, ResetAudioRebuildsSelectableOwnersAndPlaysAgain) {
    auto selectable = placed(0.0f, 0.0f, "Level Hum");
    auto locked = placed(0.0f, 0.0f, "Level Hum");
    auto other = placed(0.0f, 0.0f, "Effect");
    // The three entities differ in one point each: the second uses the same sound but cannot be
    // selected, and the third uses another sound.
    locked->unSelectable = 1;
    std::vector<TB2Object*> refreshed;
    // The callback refers to the local vector, so it is cleared at the end of the test, before
    // that vector goes away.
    entityContext().refreshInspector = [&](TB2Object& entity) { refreshed.push_back(&entity); };
    selectable->sound.PlayAudio(0);

    T_Audio::resetAudio(TAudioEditor::FindAudioFromName("Level Hum").get());

    EXPECT_EQ(selectable->inits, 1);
    EXPECT_EQ(locked->inits, 0);
    EXPECT_EQ(other->inits, 0);
    EXPECT_EQ(refreshed, std::vector<TB2Object*>{selectable.get()});
    // It was playing before the reset and must play again afterwards. The locked one was silent
    // and must not be started.
    EXPECT_EQ(selectable->sound.isPlaying(), 1);
    EXPECT_EQ(locked->sound.isPlaying(), 0);
    entityContext().refreshInspector = nullptr;
}

// ---------------------------------------------------------------- interface sounds

TEST_F(SoundProperty, InterfaceSoundsAreMadeAnewAtEveryLevelLoad) {
    for (const char* name : {"Validation", "Invalidation", "Clic", "Ting", "Tap", "Blip Write"})
        ASSERT_EQ(TAudioEditor::loadAudio(name, "incbin::test\\snd\\loop.ogg", 2, 1), 1);
    createUISounds();
    struct Expect {
        std::unique_ptr<T_Audio>* global;
        const char* name;
        float volume;
    };
    // The order of this table is checked too, as it must equal the order in which createUISounds
    // makes the sounds.
    const Expect expected[] = {{&validationSound, "Validation", 0.75f},
                               {&invalidationSound, "Invalidation", 0.75f},
                               {&clicSound, "Clic", 0.45f},
                               {&tingSound, "Ting", 0.5f},
                               {&tapSound, "Tap", 0.5f},
                               {&blipWriteSound, "Blip Write", 0.55f}};
    std::vector<T_Audio*> first;
    for (const Expect& e : expected) {
        T_Audio* sound = e.global->get();
        ASSERT_NE(sound, nullptr) << e.name;
        first.push_back(sound);
        EXPECT_EQ(sound->getName(), e.name);
        EXPECT_FLOAT_EQ(sound->GetVolume(), e.volume) << e.name;
        EXPECT_EQ(sound->music, SOUND_INTERFACE) << e.name;
        EXPECT_FLOAT_EQ(sound->minRate, 1.0f) << e.name;
        EXPECT_FLOAT_EQ(sound->maxRate, 1.0f) << e.name;
        EXPECT_EQ(sound->nodeName, "audio") << e.name;
        EXPECT_EQ(sound->GetParent(), nullptr) << e.name;
    }
    // Comparing the whole list also shows that no other property exists at this point.
    EXPECT_EQ(T_Audio::soundPropertyList(), first) << "listed in table order";

    // Interface sounds play with the music switched off.
    T_Audio::SetMusicPlay(0);
    T_Audio::SetMasterVolume(0.5f);
    clicSound->PlayAudioGUI(1);
    EXPECT_EQ(clicSound->isPlaying(), 1);
    // 0.45 * 0.5 = 0.225.
    EXPECT_NEAR(clicSound->GetOutputVolume(), 0.225f, 1e-6f);

    // A level load removes every sound property, then makes the interface sounds again.
    T_Audio::deleteAllT_Audio();
    createUISounds();
    // Six and not twelve: the old properties have left the list, and the globals hold new ones.
    ASSERT_EQ(T_Audio::soundPropertyList().size(), 6u);
    EXPECT_EQ(tapSound->getName(), "Tap");
    EXPECT_FLOAT_EQ(blipWriteSound->GetVolume(), 0.55f);
}

TEST_F(SoundProperty, InterfaceSoundsGoBeforeTheProgramEnds) {
    createUISounds();
    // This test does not load the six names itself; a property is listed whether or not its sound
    // is found.
    ASSERT_EQ(T_Audio::soundPropertyList().size(), 6u);
    destroyUISounds();
    EXPECT_TRUE(T_Audio::soundPropertyList().empty());
    // destroyUISounds must reset the globals themselves, so that no destructor is left to run at
    // the end of the process.
    for (const auto* sound :
         {&validationSound, &invalidationSound, &clicSound, &tingSound, &tapSound, &blipWriteSound})
        EXPECT_EQ(*sound, nullptr);
}

// The interface sounds are globals: when a process ends without dropping them, their
// destructors run after every function-local static, the sound property list among them.
// Leaving that list then must touch nothing freed (AddressSanitizer and Valgrind see it).
TEST_F(SoundProperty, AnExitWithTheInterfaceSoundsAliveIsClean) {
    // The exit is tried in a child process, because the test program itself could not report on
    // its own teardown.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        createUISounds();
        // std::exit runs the destructors of static objects, which is what is being tested; _exit
        // would skip them. The code 3 tells a wrong list from a failure during the teardown.
        std::exit(T_Audio::soundPropertyList().size() == 6 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal, for example after a bad memory access, fails here. An ordinary
    // end goes on to the check of its exit code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
