// The built-in presets: their number, order and flags, and the skins and frames they draw from.

#include "entities/entity_context.hpp"
#include "entities/particles/particle_defaults.hpp"
#include "shell/core/loading_progress.hpp"

#include "particle_fixture.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using particle_test::ParticleTest;

// Fills both catalogues through createDefaultParticles before each test, while two hooks record
// what that call reports: increments are summed in progress, and each position the bar is set to
// is appended to barSetTo.
class BuiltInPresets : public ParticleTest {
  protected:
    float progress = 0.0f;
    std::vector<float> barSetTo;

    // The order matters. The base SetUp registers the skins and empties both catalogues, so it has
    // to run before the presets are made, and the hooks must be in place by then or their counts
    // would miss the calls.
    void SetUp() override {
        ParticleTest::SetUp();
        setLoadingProgressHook([this](float amount) { progress += amount; });
        setLoadingBarHook([this](float percent) { barSetTo.push_back(percent); });
        createDefaultParticles();
    }
    // Both hooks capture this fixture, so they are cleared while it still exists; a later report
    // would otherwise write into a destroyed object.
    void TearDown() override {
        setLoadingProgressHook({});
        setLoadingBarHook({});
        ParticleTest::TearDown();
    }

    // Keeps the order of the list and any repeated name, so comparing the result with a written
    // list checks order and number as well as membership.
    static std::vector<std::string> names(const TListManager& list) {
        std::vector<std::string> out;
        for (const TListObj& entry : *list.List)
            out.push_back(entry.name);
        return out;
    }
};

// The two name lists spell out registration order: adding, removing or moving a built-in preset
// means changing them here, along with the counts of 16 and 29 and the progress sum further down.
TEST_F(BuiltInPresets, AreRegisteredInOrderAsInternalEntries) {
    const std::vector<std::string> emitters{
        "Golf Tray",  "Fire",     "Splash", "Smoke", "Tiny Smoke",  "Burst", "WMist", "Ring",
        "Ring Swing", "Teleport", "Dawn",   "Spawn", "Water Floor", "Hypno", "Seed",  "Aura"};
    const std::vector<std::string> particles{"Golf Tray",
                                             "Fire",
                                             "Fire 2",
                                             "Splash",
                                             "Smoke",
                                             "WMist",
                                             "Dust",
                                             "Big Instant Dust",
                                             "Instant Dust",
                                             "Star",
                                             "Carrot",
                                             "Spark",
                                             "Swing Spark",
                                             "Block",
                                             "Rock Orange",
                                             "Rock Blue",
                                             "Feather",
                                             "Leaf",
                                             "Big Chunk of Wood",
                                             "Chunk of Wood",
                                             "Pearl",
                                             "Water Bubbles",
                                             "Skull",
                                             "Faeries",
                                             "Strip",
                                             "Small Strip",
                                             "Life",
                                             "Shock Ring",
                                             "Tiny Smoke"};
    EXPECT_EQ(names(TEmitterEditor::getInstance()), emitters);
    EXPECT_EQ(names(TParticleEditor::getInstance()), particles);
    for (const TListObj& entry : *TEmitterEditor::getInstance().List) {
        EXPECT_EQ(entry.internal, 1) << entry.name;
        // The cast is unchecked; it holds because the emitter catalogue stores TEmitterSettings
        // objects, as the particle catalogue stores TParticleSettings.
        EXPECT_EQ(static_cast<TEmitterSettings*>(entry.obj.get())->doNotSave, 1) << entry.name;
        EXPECT_EQ(static_cast<TEmitterSettings*>(entry.obj.get())->name, entry.name);
    }
    for (const TListObj& entry : *TParticleEditor::getInstance().List) {
        EXPECT_EQ(entry.internal, 1) << entry.name;
        EXPECT_EQ(static_cast<TParticleSettings*>(entry.obj.get())->doNotSave, 1) << entry.name;
    }
    // 45 presets, the bar advancing after each but "Teleport" and the last, then at its end.
    EXPECT_FLOAT_EQ(progress, 43 * 0.5f);
    // This hook receives a position, not an increment, so the vector must hold a single 100: a
    // second call, or one made earlier with another value, fails the comparison.
    EXPECT_EQ(barSetTo, std::vector<float>{100.0f});
}

TEST_F(BuiltInPresets, DrawFromSkinsAndFramesThatExist) {
    for (const TListObj& entry : *TParticleEditor::getInstance().List) {
        const auto& preset = *static_cast<TParticleSettings*>(entry.obj.get());
        const auto& table = defaultSkins();
        // Both names are lowered before comparing, so a preset may spell its skin with other
        // capitals than the table does.
        auto skin = std::find_if(table.begin(), table.end(), [&](const DefaultSkin& s) {
            return particle_test::lowered(s.name) == particle_test::lowered(preset.skinName);
        });
        // An assertion rather than an expectation, because skin is dereferenced below and must not
        // be the end iterator.
        ASSERT_NE(skin, table.end()) << entry.name << ": " << preset.skinName;
        ASSERT_TRUE(preset.image) << entry.name;
        EXPECT_EQ(preset.image, TSkinEditor::FindImageSkinFromName(preset.skinName)) << entry.name;
        EXPECT_EQ(preset.image->frameCount(), skin->frames) << entry.name;
        // Frames count from zero: a skin of 64 frames has 63 as its last valid index.
        const float last = static_cast<float>(skin->frames - 1);
        EXPECT_GE(preset.Frame.startValue, 0.0f) << entry.name;
        // A negative variance counts as zero here, since only an upward spread can pass the last
        // frame. On a 64-frame skin, a start of 60 with variance 3 reaches 63 and passes, while
        // variance 4 reaches 64 and fails.
        EXPECT_LE(preset.Frame.startValue + std::max(preset.Frame.variance, 0.0f), last) << entry.name;
        EXPECT_LE(preset.Frame.endValue, last) << entry.name;
        EXPECT_GE(preset.layer, 0) << entry.name;
        EXPECT_LE(preset.layer, 4) << entry.name;
    }
}

TEST_F(BuiltInPresets, CarryTheirOwnValues) {
    // The name is written in lower case on purpose to the eye of the lookup: "golf tray" has to
    // find the entry registered as "Golf Tray".
    auto golfTray = TParticleEditor::FindParticleSettingsFromName("golf tray");
    EXPECT_EQ(golfTray->skinName, "Particles 32");
    EXPECT_EQ(golfTray->Frame.startValue, 3.0f);
    EXPECT_EQ(golfTray->lifeTime, 2000.0f);
    EXPECT_EQ(golfTray->blend, 4);
    EXPECT_EQ(golfTray->redColor.endValue, 145.0f);

    auto fire = TParticleEditor::FindParticleSettingsFromName("Fire");
    EXPECT_EQ(fire->skinName, "Particles 64");
    EXPECT_EQ(fire->xScale.tweenEaseType, 0);
    EXPECT_EQ(fire->xScale.tweenFunctionType, 3);
    EXPECT_EQ(fire->greenColor.variance, 20.0f);

    auto strip = TParticleEditor::FindParticleSettingsFromName("Strip");
    EXPECT_EQ(strip->lockSize, 0);
    EXPECT_EQ(strip->alpha.pingPong, 1);
    EXPECT_EQ(strip->yScale.endValue, 3.2f);

    auto dust = TParticleEditor::FindParticleSettingsFromName("Big Instant Dust");
    // Variances may be negative, here and in the angle below, so code that reads a preset cannot
    // take them for a width above zero.
    EXPECT_EQ(dust->gravity.variance, -0.1f);
    EXPECT_EQ(dust->angleRandom.variance, -15.0f);

    auto pearl = TParticleEditor::FindParticleSettingsFromName("Pearl");
    EXPECT_EQ(pearl->gravity.endValue, 0.0f);
    EXPECT_EQ(pearl->speed.startValue, 1.5f);

    auto spawn = TEmitterEditor::FindEmitterSettingsFromName("Spawn");
    EXPECT_EQ(spawn->quantity, 12.0f);
    EXPECT_EQ(spawn->explosion, 1);
    EXPECT_EQ(spawn->angle.variance, -20.0f);
    EXPECT_EQ(spawn->angleRandom, 480.0f);
    EXPECT_EQ(spawn->tweenType, 0);

    auto seed = TEmitterEditor::FindEmitterSettingsFromName("Seed");
    EXPECT_EQ(seed->XRandom, 16.0f);
    EXPECT_EQ(seed->YRandom, 20.0f);
    EXPECT_EQ(seed->lockAngle, 0);

    // Never written to a level's particles file.
    xmlNode* root = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("particles"));
    // Both catalogues are full at this point, yet each save must report 0 entries and leave the
    // root without children, because the presets carry doNotSave.
    EXPECT_EQ(TEmitterEditor::SaveAllToXML(root), 0);
    EXPECT_EQ(TParticleEditor::SaveAllToXML(root), 0);
    EXPECT_EQ(root->children, nullptr);
    // The node was never linked into a document, so nothing else releases it.
    xmlFreeNode(root);
}

TEST_F(BuiltInPresets, SurviveALevelLoadAndWinOverLevelPresetsOfTheSameName) {
    auto levelFire = longLivedParticle();
    levelFire->name = "Fire";
    // The last argument, 0, marks a level entry, unlike the built-in ones whose internal flag is
    // 1. The lookup that follows must still not return it.
    TParticleEditor::getInstance().addNewNamedObject(levelFire, "Fire", 0);
    EXPECT_NE(TParticleEditor::FindParticleSettingsFromName("Fire"), levelFire);
    // Reset(0) drops level entries and keeps internal ones: the added "Fire" goes, which brings
    // the particle count back to 29. The fixture passes 1 instead to empty a catalogue completely.
    TParticleEditor::getInstance().Reset(0);
    TEmitterEditor::getInstance().Reset(0);
    EXPECT_EQ(TParticleEditor::getInstance().Count(), 29);
    EXPECT_EQ(TEmitterEditor::getInstance().Count(), 16);
}

TEST_F(BuiltInPresets, EveryPairRunsInThePools) {
    // Each built-in emitter with a built-in particle: the pools hold and release them.
    for (const TListObj& entry : *TEmitterEditor::getInstance().List) {
        EmitterHandle handle;
        // The handle starts empty and there is no owning entity, so the emitter has no body to
        // follow and needs the position given below.
        TEmitter::setupEmitter(nullptr, handle, entry.name, "Spark");
        ASSERT_TRUE(handle) << entry.name;
        // Placed somewhere, as owners do with positions.
        handle.get()->emitterSettings.X.setValues(200, 200);
        // An emitter standing at 0, 0 releases nothing, so a position away from it is needed for
        // the run to put particles in the pool.
        handle.get()->emitterSettings.Y.setValues(150, 150);
        handle.get()->emitterSettings.lockXPosition = 1;
        handle.get()->emitterSettings.lockYPosition = 1;
        for (int i = 0; i < 20; ++i)
            step(50);
        // Gives the emitter back before the next preset starts, which the final count of 60 free
        // emitters relies on. A preset that explodes may have ended by itself already; removing it
        // again changes nothing.
        TEmitter::RemoveEmitter(handle);
    }
    EXPECT_GT(TParticle::liveCount() + TParticle::freeCount(), 0);
    // Particles can outlive their emitter, so the number still alive is not fixed. Live and free
    // together must still make up the whole pool of 2000.
    EXPECT_EQ(TParticle::liveCount() + TParticle::freeCount(), 2000);
    EXPECT_EQ(TEmitter::freeCount(), 60);
}

} // namespace
