// Presets in a level's particles file: entry layout, decimals, aliases and round trips.

#include "entities/particles/psev_xml.hpp"
#include "shell/files/xml_manager.hpp"

#include "particle_fixture.hpp"

#include <libxml/parser.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using particle_test::ParticleTest;

// Drives the preset writer and reader from both ends. The PresetChannel tests work on one channel
// and a loose XML element. The PresetFile tests fill the shared emitter and particle catalogues,
// save or load through TXMLManager in a temporary folder, then inspect either the parsed XML or
// the reloaded catalogues. Their expected counts rely on both catalogues being empty when a test
// starts. A lookup by an unknown name returns a default record, so a hit has to be proved by name,
// count or pointer.
std::string attribute(const xmlNode* node, const char* name) {
    std::optional<std::string> text = xmlAttributeText(node, name);
    return text ? *text : "(none)";
}

// Finds the first direct child element with exactly this name, case included, and returns null
// when there is none. The parent is dereferenced at once, so it must not be null. The node still
// belongs to its document.
const xmlNode* child(const xmlNode* parent, const char* name) {
    for (const xmlNode* c = parent->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && std::string(reinterpret_cast<const char*>(c->name)) == name)
            return c;
    return nullptr;
}

// libxml2 returns an allocated copy of the content, so it is copied into the string before being
// freed. A null node has no content and gives "", which makes a missing child fail a comparison
// instead of crashing.
std::string text(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string out(content ? reinterpret_cast<const char*>(content) : "");
    xmlFree(content);
    return out;
}

// Keeps document order and repeats, so comparing the result with a list checks the order and the
// absence of extra elements as well as the names. Whitespace text nodes between elements are
// passed over.
std::vector<std::string> childNames(const xmlNode* parent) {
    std::vector<std::string> names;
    for (const xmlNode* c = parent->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) names.emplace_back(reinterpret_cast<const char*>(c->name));
    return names;
}

class PresetFile : public ParticleTest {
  protected:
    fs::path folder;
    // Owns the tree from the last saveAndParse(), which keeps the node pointers used by a test
    // valid until the next call or the end of the fixture.
    XmlDocument written;

    void SetUp() override {
        ParticleTest::SetUp();
        // The process id keeps test processes running at the same time from sharing, and deleting,
        // one another's folder.
        folder = fs::temp_directory_path() / ("kelvoran_particles_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        ParticleTest::TearDown();
    }

    std::string path() const { return (folder / "particles.xml").string(); }

    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test loads it. Earlier content is replaced.
    void writeFile(const std::string& content) { std::ofstream(path()) << content; }

    /// Saves the catalogues and parses the file back; the root element.
    const xmlNode* saveAndParse() {
        // A failed save is recorded without stopping, and a file that can't be parsed gives null,
        // so callers assert on the root before using it.
        EXPECT_EQ(TXMLManager::saveParticles(path()), 1);
        written.reset(xmlReadFile(path().c_str(), nullptr, 0));
        return written ? xmlDocGetRootElement(written.get()) : nullptr;
    }
};

TEST(PresetChannel, WritesItsDecimalsAndRandomOnlyWhenNotZero) {
    TPSEV channel;
    channel.setValues(1.25f, -3.5f, 0.125f).setCurve(2, 7);
    channel.pingPong = 1;
    struct Case {
        int decimals;
        float random;
        const char *start, *end, *variance, *randomText;
    };
    // Ties round upwards: 1.25 with one decimal becomes "1.3", and -3.5 with none becomes "-3".
    // Formatting that rounds ties to even would give "1.2" and "-4". The first case also has a
    // random of 0, which must leave the attribute out altogether.
    for (Case c : {Case{1, 0, "1.3", "-3.5", "0.1", "(none)"},
                   Case{3, 2.5f, "1.250", "-3.500", "0.125", "2.500"}, Case{0, -4, "1", "-3", "0", "-4"}}) {
        // The element belongs to no document, so each pass has to free it itself.
        xmlNode* element = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("X"));
        savePSEVToNode(element, &channel, c.random, c.decimals);
        EXPECT_EQ(attribute(element, "start"), c.start);
        EXPECT_EQ(attribute(element, "end"), c.end);
        EXPECT_EQ(attribute(element, "variance"), c.variance);
        EXPECT_EQ(attribute(element, "ease"), "2");
        EXPECT_EQ(attribute(element, "function"), "7");
        EXPECT_EQ(attribute(element, "pingpong"), "1");
        EXPECT_EQ(attribute(element, "random"), c.randomText);
        // Lookups by name can't show order, so the attribute list is walked as well. It also
        // reveals any attribute beyond the expected ones.
        std::vector<std::string> order;
        for (xmlAttr* a = element->properties; a; a = a->next)
            order.emplace_back(reinterpret_cast<const char*>(a->name));
        std::vector<std::string> expected{"start", "end", "variance", "ease", "function", "pingpong"};
        if (c.random != 0) expected.push_back("random");
        EXPECT_EQ(order, expected);
        xmlFreeNode(element);
    }
    savePSEVToNode(nullptr, &channel, 0, 1); // nothing to write into
}

// Loading overwrites the whole channel rather than merging into it: a new channel has ease 1, yet
// an absent "ease" leaves 0. The random amount isn't part of the channel and comes back as the
// return value, 0 when the attribute is missing.
TEST(PresetChannel, MissingAttributesReadAsZero) {
    xmlNode* element = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("Speed"));
    setXmlAttribute(element, "start", "1.5");
    setXmlAttribute(element, "end", "3");
    TPSEV channel; // ease kind 1 until read
    EXPECT_EQ(loadPSEVAndRandomFromNode(element, &channel), 0.0f);
    EXPECT_EQ(channel.startValue, 1.5f);
    EXPECT_EQ(channel.endValue, 3.0f);
    EXPECT_EQ(channel.variance, 0.0f);
    EXPECT_EQ(channel.tweenEaseType, 0);
    EXPECT_EQ(channel.tweenFunctionType, 0);
    EXPECT_EQ(channel.pingPong, 0);
    setXmlAttribute(element, "random", "-7.5");
    EXPECT_EQ(loadPSEVAndRandomFromNode(element, &channel), -7.5f);
    // A null channel must be accepted; this passes by not crashing.
    loadPSEVFromNode(element, nullptr);
    xmlFreeNode(element);
}

TEST_F(PresetFile, EntriesHoldEverySettingInOrderWithTheirDecimals) {
    auto emitter = TEmitterSettings::getDefault();
    emitter->name = "Level Emitter";
    // Emitter lifetimes are written as whole numbers, so this one is expected as "1500".
    emitter->lifeTime = 1500.4f;
    emitter->X.setValues(12.25f, -3, 0.5f);
    emitter->XRandom = 0;
    emitter->angle.setValues(45, 90);
    emitter->angleRandom = 7.5f;
    TEmitterEditor::getInstance().addNewNamedObject(emitter, emitter->name, 0);
    auto particle = longLivedParticle(1234.5f);
    particle->name = "Level Particle";
    // These values show the decimals of each setting. Alpha has one, so 0.85 becomes "0.9" and
    // 0.04 becomes "0.0". Gravity has three, so 0.0035 becomes "0.004". Scale has two, turning
    // 0.656 into "0.66", and colours have none, turning 200.6 into "201".
    particle->alpha.setValues(0.85f, 0.04f);
    particle->gravity.setValues(-0.1f, 0.0035f);
    particle->xScale.setValues(0.656f, 1);
    particle->redColor.setValues(200.6f, 10);
    particle->XSpawn = 12;
    particle->YSpawn = -4;
    particle->drawMask = 1;
    TParticleEditor::getInstance().addNewNamedObject(particle, particle->name, 0);

    const xmlNode* root = saveAndParse();
    ASSERT_TRUE(root);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(root->name)), "particles");
    // Emitters come before particles, whichever catalogue was filled first.
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"emitter", "particle"}));

    const xmlNode* e = child(root, "emitter");
    EXPECT_EQ(attribute(e, "Name"), "Level Emitter");
    // This list fixes the element names, their mixed case and their order. A setting added to the
    // writer must be added here at the same place.
    EXPECT_EQ(childNames(e), (std::vector<std::string>{
                                 "LockArc", "Explosion", "ParentAngle", "LockXPosition", "LockYPosition",
                                 "LockAngle", "Tween", "Ease", "Function", "lifeTime", "LifeTimeVariance",
                                 "Quantity", "QuantityVariance", "Cycle", "X", "Y", "Angle", "Arc"}));
    EXPECT_EQ(text(child(e, "lifeTime")), "1500");
    EXPECT_EQ(text(child(e, "Tween")), "2");
    EXPECT_EQ(attribute(child(e, "X"), "start"), "12.3");
    EXPECT_EQ(attribute(child(e, "X"), "random"), "(none)");
    EXPECT_EQ(attribute(child(e, "Angle"), "random"), "7.5");
    EXPECT_EQ(attribute(child(e, "Arc"), "random"), "(none)");

    const xmlNode* p = child(root, "particle");
    EXPECT_EQ(attribute(p, "Name"), "Level Particle");
    EXPECT_EQ(childNames(p), (std::vector<std::string>{"Alpha",        "Angle",
                                                       "AngleRandom",  "AngleSpawn",
                                                       "Layer",        "Blend",
                                                       "RedColor",     "GreenColor",
                                                       "BlueColor",    "Frame",
                                                       "Gravity",      "Skin",
                                                       "LifeTime",     "LifeTimeVariance",
                                                       "LockColor",    "LockSize",
                                                       "LockAngle",    "LockCamera",
                                                       "LockFrame",    "LockSpeed",
                                                       "SelfOriented", "LockAlpha",
                                                       "LockGravity",  "Speed",
                                                       "XScale",       "XSpawn",
                                                       "YScale",       "YSpawn"}));
    EXPECT_EQ(attribute(child(p, "Alpha"), "start"), "0.9");
    EXPECT_EQ(attribute(child(p, "Alpha"), "end"), "0.0");
    EXPECT_EQ(attribute(child(p, "Gravity"), "start"), "-0.100");
    EXPECT_EQ(attribute(child(p, "Gravity"), "end"), "0.004");
    EXPECT_EQ(attribute(child(p, "XScale"), "start"), "0.66");
    EXPECT_EQ(attribute(child(p, "RedColor"), "start"), "201");
    // The tie in 1234.5 goes up to 1235, by the same rounding as in the channels.
    EXPECT_EQ(text(child(p, "LifeTime")), "1235");
    EXPECT_EQ(text(child(p, "XSpawn")), "12.0");
    EXPECT_EQ(text(child(p, "YSpawn")), "-4.0");
    EXPECT_EQ(text(child(p, "Skin")), "Particles 32");
    EXPECT_EQ(text(child(p, "Layer")), "1");
}

TEST_F(PresetFile, RoundTripKeepsTheLevelPresetsAndSkipsTheBuiltIns) {
    auto builtIn = TEmitterSettings::getDefault();
    builtIn->name = "Built In";
    builtIn->doNotSave = 1;
    // The built-in is marked both in the record and in the last argument here. It must stay out of
    // the file and also survive the load.
    TEmitterEditor::getInstance().addNewNamedObject(builtIn, builtIn->name, 1);
    auto emitter = TEmitterSettings::getDefault();
    emitter->name = "Mine";
    emitter->explosion = 1;
    emitter->quantity = 33;
    emitter->Y.setValues(-20, 40, 2).setCurve(0, 5);
    emitter->YRandom = 16;
    emitter->Arc.setValues(10, 30);
    TEmitterEditor::getInstance().addNewNamedObject(emitter, emitter->name, 0);
    auto particle = longLivedParticle(800);
    // The same name is used in both catalogues on purpose: emitters and particles are looked up
    // separately and don't clash.
    particle->name = "Mine";
    particle->setSkin("Particles 64");
    particle->speed.setValues(1.5f, 0.5f, 1.2f).setCurve(2, 0);
    particle->speed.pingPong = 1;
    particle->lockCamera = 1;
    TParticleEditor::getInstance().addNewNamedObject(particle, particle->name, 0);

    ASSERT_EQ(TXMLManager::saveParticles(path()), 1);
    // Loading drops the level presets, then reads them back from the file.
    ASSERT_EQ(TXMLManager::loadParticles(path()), 1);
    // Two emitters are the surviving built-in and the reloaded "Mine". A higher count would mean
    // the old level preset was kept or the built-in was read back as well.
    EXPECT_EQ(TEmitterEditor::getInstance().Count(), 2);
    EXPECT_EQ(TParticleEditor::getInstance().Count(), 1);
    // The capitals show that lookup ignores case. The pointer must differ from the saved record,
    // or the checks below would only read back what the test itself set.
    auto e = TEmitterEditor::FindEmitterSettingsFromName("MINE");
    ASSERT_NE(e, emitter);
    EXPECT_EQ(e->name, "Mine");
    EXPECT_EQ(e->doNotSave, 0);
    EXPECT_EQ(e->explosion, 1);
    EXPECT_EQ(e->quantity, 33.0f);
    EXPECT_EQ(e->Y.startValue, -20.0f);
    EXPECT_EQ(e->Y.endValue, 40.0f);
    EXPECT_EQ(e->Y.tweenFunctionType, 5);
    EXPECT_EQ(e->Y.tweenEaseType, 0);
    EXPECT_EQ(e->YRandom, 16.0f);
    EXPECT_EQ(e->XRandom, 0.0f);
    EXPECT_EQ(e->Arc.endValue, 30.0f);
    EXPECT_EQ(e->autoStart, 1); // not written: the default's
    auto p = TParticleEditor::FindParticleSettingsFromName("mine");
    EXPECT_EQ(p->name, "Mine");
    EXPECT_EQ(p->skinName, "Particles 64");
    // The file holds just the skin's name, so the image has to be found again while loading.
    EXPECT_EQ(p->image, TSkinEditor::FindImageSkinFromName("Particles 64"));
    EXPECT_EQ(p->lifeTime, 800.0f);
    EXPECT_EQ(p->speed.variance, 1.2f);
    EXPECT_EQ(p->speed.pingPong, 1);
    EXPECT_EQ(p->speed.tweenEaseType, 2);
    EXPECT_EQ(p->lockCamera, 1);
}

TEST_F(PresetFile, ReadsAliasesWholeNumbersAndMissingSettings) {
    // Covers tags in another case, the longer XSpawnPosition beside plain YSpawn, an unknown
    // setting, an unknown entry and an empty name. None of these may make the load fail.
    writeFile(R"(<?xml version="1.0"?>
<particles>
  <EMITTER Name="Odd">
    <lifeTime>1500.7</lifeTime>
    <QUANTITY>12.9</QUANTITY>
    <X start="5" end="6"/>
    <Angle start="1" end="2" random="30"/>
    <Unknown>9</Unknown>
  </EMITTER>
  <particle Name="Offsets">
    <XSpawnPosition>12.0</XSpawnPosition>
    <YSpawn>-4.0</YSpawn>
    <LifeTime>1500.7</LifeTime>
    <Speed start="2" end="1"/>
    <Skin>No Such Skin</Skin>
  </particle>
  <particle Name="">
    <Layer>4</Layer>
  </particle>
  <comment>ignored</comment>
</particles>)");
    ASSERT_EQ(TXMLManager::loadParticles(path()), 1);
    ASSERT_EQ(TEmitterEditor::getInstance().Count(), 1);
    auto e = TEmitterEditor::FindEmitterSettingsFromName("odd");
    // Emitter numbers are cut, not rounded: 1500.7 gives 1500 and 12.9 gives 12, where rounding
    // would give 1501 and 13.
    EXPECT_EQ(e->lifeTime, 1500.0f);
    EXPECT_EQ(e->quantity, 12.0f);
    EXPECT_EQ(e->X.startValue, 5.0f);
    EXPECT_EQ(e->X.tweenEaseType, 0); // a missing "ease" reads as 0
    EXPECT_EQ(e->XRandom, 0.0f);
    EXPECT_EQ(e->angleRandom, 30.0f);
    EXPECT_EQ(e->lockArc, 1); // missing: the default's
    EXPECT_EQ(e->tweenType, 2);

    ASSERT_EQ(TParticleEditor::getInstance().Count(), 1); // the entry without a name is skipped
    auto p = TParticleEditor::FindParticleSettingsFromName("Offsets");
    EXPECT_EQ(p->XSpawn, 12.0f);
    EXPECT_EQ(p->YSpawn, -4.0f);
    // Unlike the emitter's, a particle's lifetime keeps its fraction when read.
    EXPECT_FLOAT_EQ(p->lifeTime, 1500.7f);
    EXPECT_EQ(p->speed.tweenEaseType, 0);
    // An unknown skin keeps its name but has no image, so code that uses the image must allow for
    // null.
    EXPECT_EQ(p->skinName, "No Such Skin");
    EXPECT_FALSE(p->image);
    // The entry sets no layer, so this is the default's. The 4 belongs to the skipped unnamed
    // entry and must not leak into this one.
    EXPECT_EQ(p->layer, 1);
}

TEST_F(PresetFile, MissingOrBrokenFilesLeaveTheBuiltInsAlone) {
    auto builtIn = longLivedParticle();
    builtIn->name = "Built In";
    builtIn->doNotSave = 1;
    TParticleEditor::getInstance().addNewNamedObject(builtIn, builtIn->name, 1);
    auto level = longLivedParticle();
    level->name = "From The Last Level";
    TParticleEditor::getInstance().addNewNamedObject(level, level->name, 0);

    EXPECT_EQ(TXMLManager::loadParticles(path()), 0);
    // The level preset is gone although the load failed: old presets are dropped even when there
    // is no file to replace them.
    EXPECT_EQ(TParticleEditor::getInstance().Count(), 1);

    // Added again so that the second failure, a file cut off inside an attribute, also has a level
    // preset to drop.
    TParticleEditor::getInstance().addNewNamedObject(level, level->name, 0);
    writeFile("<particles><particle Name=\"half");
    EXPECT_EQ(TXMLManager::loadParticles(path()), 0);
    EXPECT_EQ(TParticleEditor::getInstance().Count(), 1);
    EXPECT_EQ(TParticleEditor::FindParticleSettingsFromName("Built In"), builtIn);
}

TEST_F(PresetFile, NoLevelPresetsLeavesNoFile) {
    // An old file is put there first, so the later check proves that saving removes it. The save
    // still reports success.
    writeFile("<particles/>");
    auto builtIn = TEmitterSettings::getDefault();
    builtIn->doNotSave = 1;
    TEmitterEditor::getInstance().addNewNamedObject(builtIn, "Built In", 1);
    EXPECT_EQ(TXMLManager::saveParticles(path()), 1);
    EXPECT_FALSE(fs::exists(path()));

    // Particle presets alone are written when the emitter writer adds nothing.
    auto particle = longLivedParticle();
    particle->name = "Only Particle";
    TParticleEditor::getInstance().addNewNamedObject(particle, particle->name, 0);
    const xmlNode* root = saveAndParse();
    ASSERT_TRUE(root);
    EXPECT_EQ(childNames(root), std::vector<std::string>{"particle"});
}

TEST_F(PresetFile, APresetIsNeverRenamedToNothing) {
    auto particle = longLivedParticle();
    particle->name = "Named";
    TParticleEditor::getInstance().addNewNamedObject(particle, particle->name, 0);
    auto emitter = TEmitterSettings::getDefault();
    emitter->name = "Named";
    TEmitterEditor::getInstance().addNewNamedObject(emitter, emitter->name, 0);

    // A refused rename returns 0 and must leave both the record's name and its catalogue entry as
    // they were.
    EXPECT_EQ(TParticleEditor::renameParticleSettings(*particle, ""), 0);
    EXPECT_EQ(TEmitterEditor::renameEmitterSettings(*emitter, ""), 0);
    EXPECT_EQ(particle->name, "Named");
    EXPECT_EQ(TParticleEditor::FindParticleSettingsFromName("Named"), particle);

    EXPECT_EQ(TParticleEditor::renameParticleSettings(*particle, "Renamed"), 1);
    EXPECT_EQ(TEmitterEditor::renameEmitterSettings(*emitter, "Renamed"), 1);
    // This record was never added to the catalogue, and the name is already held by another, so
    // the rename is refused.
    TParticleSettings stranger;
    EXPECT_EQ(TParticleEditor::renameParticleSettings(stranger, "Renamed"), 0);

    ASSERT_EQ(TXMLManager::saveParticles(path()), 1);
    ASSERT_EQ(TXMLManager::loadParticles(path()), 1);
    // A miss would return a record named "default", so comparing the name proves that the renamed
    // preset was saved and found.
    EXPECT_EQ(TParticleEditor::FindParticleSettingsFromName("Renamed")->name, "Renamed");
    EXPECT_EQ(TEmitterEditor::FindEmitterSettingsFromName("Renamed")->name, "Renamed");
}

TEST_F(PresetFile, UnknownNamesGiveFreshDefaults) {
    auto first = TParticleEditor::FindParticleSettingsFromName("nothing");
    auto second = TParticleEditor::FindParticleSettingsFromName("nothing");
    EXPECT_EQ(first->name, "default");
    // Each miss makes a separate record, so changing one can't affect another caller. The count
    // below shows that such records aren't added to the catalogue.
    EXPECT_NE(first, second);
    EXPECT_EQ(TParticleEditor::getInstance().Count(), 0);
    EXPECT_EQ(TEmitterEditor::FindEmitterSettingsFromName("")->name, "default");
}

} // namespace
