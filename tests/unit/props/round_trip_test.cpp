// The water, the props, the strips, sprites, camera zones, dialog boxes, the trigger button,
// the mechanisms, the two emitters, the level settings and the level box through the real
// entities file: default, save, load, save again gives the same file, also with changed
// properties; the child element names written in lower case stay so; every inspector title of
// theirs has a text in English, French and German.
#include "entities/entities_file.hpp"
#include "entities/entity_factory.hpp"
#include "entities/properties/property_reflection.hpp"
#include "mechanisms/trigger_button.hpp"
#include "platform/reflect/object_ref.hpp"
#include "props/simple_prop.hpp"
#include "props/water.hpp"
#include "shell/app/entity_types.hpp"
#include "shell/i18n/locale.hpp"
#include "shell/i18n/localisation.hpp"
#include "support/entity_world.hpp"
#include "support/entity_files.hpp"
#include "support/temp_folder.hpp"

#include <libxml/parser.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using entity_world::EntityWorldTest;

// Takes entities through the real entities file: an element is created from XML text, saved,
// loaded into an emptied world and saved again, and the two saved texts must be equal. The names
// here drive both that round trip and the check of the inspector titles, so a new entity type
// joins both by one more entry, as long as the fixture registers it and loads its images and
// sounds. restart stands between the steps, because what the previous step left alive would be
// saved or counted too.
const std::vector<std::string> kElements{
    "Water",         "Ball",          "Cube",            "SpikeBall",       "Domino",
    "Anvil",         "triggerButton", "Fence",           "SpikyGround",     "DestructiblePlatform",
    "SuperSprite",   "PointOfView",   "DialogBox",       "KillBlock",       "PushBlock",
    "StickyBlock",   "Treadmill",     "FallingPlatform", "OneSidePlatform", "Jumper",
    "RoundJumper",   "ParticlesEmitter", "AudioEmitter", "LevelSettings",   "LevelBox"};

class RoundTripTest : public EntityFilesFixture<EntityWorldTest> {
  protected:
    static void SetUpTestSuite() {
        // As the start-up does: the factory learns the game's entity types.
        registerEntityTypes(EntityFactory::instance());
        // The first list names images and the second sounds. Rail, Rail Pin, Jumper and Round
        // Jumper also serve as skin values in the child name cases below.
        loadBuiltIns(
            {"Surface Caustic", "Boulder", "Crate", "Spike Ball", "Domino", "Anvil 10T", "Trigger Button",
             "Bush Center", "Bush Left", "Bush Right", "Spike Medium", "Wood Center", "Wood Left",
             "Wood Right", "Ace Of Spade", "Point Of View", "Dialog Box", "KillBlock Center",
             "PushBlock Center", "StickyBlock Center", "Rail", "Rail Pin", "Rock 1", "Dot Count",
             "Mini Arrow", "Jumper", "Round Jumper", "Particle Emitter", "Audio Emitter",
             "Diamond Badge", "Level Number 01", "Level Box On", "Level Box Off", "Level Cadena"},
            {"Hard Splash", "Medium Splash", "Small Splash", "Rock Falling", "Crate Falling", "Kling",
             "Domino", "Anvil Hit", "Trig", "Blank", "Crik", "Wood Destruction", "Opening", "Closing",
             "Stick", "Treadmill", "Rock Collapse", "Jumper", "Round Bumper", "Round Bumper Light",
             "Round Bumper Medium", "Default", "Tap", "Validation", "Invalidation"});
    }
};

TEST_F(RoundTripTest, DefaultSaveLoadSaveGivesTheSameFile) {
    for (const std::string& element : kElements) {
        // At its defaults an entity would hide a property that load drops, since the value falls
        // back to the same default; the edited pass shows such a loss.
        for (bool edited : {false, true}) {
            SCOPED_TRACE(element + (edited ? " edited" : " at its defaults"));
            restart();
            auto entity = createFrom("<" + element + " x='240' y='160'/>");
            ASSERT_TRUE(entity);
            EXPECT_EQ(entity->nodeName, element);
            if (edited) {
                // The setters are called by name through reflection, so the property types must be
                // registered first.
                registerPropertyTypes();
                // Every row gets the text 3; whatever the setter makes of it only has to survive
                // the file.
                for (TOI* property : entity->properties())
                    for (const InspectorRow& row : property->inspectorRows())
                        platform::callMethod(platform::ObjectRef(property), row.setterName, {"3"});
                // Init applies the edited values to the entity before it is saved.
                entity->Init();
            }
            const std::string first = saveAll();
            // Without this check two saves that both lack the element would compare equal.
            EXPECT_NE(first.find("<" + element), std::string::npos);
            restart();
            ASSERT_EQ(EntitiesFile::loadEntities(layer, folder.file("entities.xml")), 1);
            // One object shows that the load neither skipped nor doubled the entity.
            ASSERT_EQ(TB2Object::Count(), 1);
            EXPECT_EQ(saveAll(), first);
        }
    }
}

TEST_F(RoundTripTest, AWaterReadsItsPlacementAndPropertiesFromItsElement) {
    // The element mixes attributes, child elements and a child in capitals, which must still be
    // found as jumpTime.
    auto made = createFrom("<Water x='300' y='200' width='128' height='40'><waveSize>8</waveSize>"
                           "<color red='10' green='20' blue='30' alpha='0.50' blend='3'/>"
                           "<hardSplashAudio volume='0.20'/><JUMPTIME>9</JUMPTIME></Water>");
    auto* water = dynamic_cast<TWater*>(made.get());
    ASSERT_TRUE(water);
    EXPECT_FLOAT_EQ(water->Pos.Get().x, 300.0f);
    EXPECT_FLOAT_EQ(water->size.Get().x, 128.0f);
    EXPECT_FLOAT_EQ(water->size.Get().y, 40.0f);
    // A wave size of 8 pixels over a width of 128 gives 16 gaps and so 17 points.
    EXPECT_EQ(water->nWave, 17);
    EXPECT_EQ(water->color.Get().green, 20);
    EXPECT_FLOAT_EQ(water->hardSplashAudio.GetVolume(), 0.2f);
    EXPECT_EQ(water->jumpTime.Get(), 9);
}

TEST_F(RoundTripTest, PropsReadTheirSoundUnderEitherLetterCase) {
    for (const char* node : {"hitaudio", "hitAudio", "HITAUDIO"}) {
        SCOPED_TRACE(node);
        restart();
        auto made = createFrom(std::string("<Cube x='50' y='50'><") + node + " volume='0.10'/></Cube>");
        auto* cube = dynamic_cast<TCube*>(made.get());
        ASSERT_TRUE(cube);
        EXPECT_FLOAT_EQ(cube->hitAudio.GetVolume(), 0.1f);
    }
    // The reading loop does not save, so a fresh world checks the written form: the name in lower
    // case and the volume with two decimals.
    restart();
    createFrom("<Cube x='50' y='50'><hitAudio volume='0.10'/></Cube>");
    EXPECT_NE(saveAll().find("<hitaudio volume=\"0.10\"/>"), std::string::npos)
        << "written as the crate names it";
}

TEST_F(RoundTripTest, MechanismsKeepTheirLowerCaseChildNames) {
    struct Case {
        std::string element;
        std::string child; // as files carry it
    };
    // imageSkin keeps its capital while the others are all lower case, so a save that simply
    // lowered names would fail here.
    const std::vector<Case> cases{
        {"StickyBlock", "<stickaudio volume=\"0.10\"/>"},
        {"Treadmill", "<railskin>Rail Pin</railskin>"},
        {"Treadmill", "<railpinskin>Rail</railpinskin>"},
        {"FallingPlatform", "<hitaudio volume=\"0.10\"/>"},
        {"Jumper", "<jumperskin>Round Jumper</jumperskin>"},
        {"OneSidePlatform", "<imageSkin>Jumper</imageSkin>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element + " " + c.child);
        restart();
        // Read in any letter case, written as the type names it.
        std::string shouted = c.child;
        // The opening name runs from index 1 to the first space or bracket: railskin fills 1 to 8
        // and end is 9. Attributes and the text inside keep their case.
        const std::size_t end = shouted.find_first_of(" >");
        for (std::size_t i = 1; i < end; ++i)
            shouted[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(shouted[i])));
        // XML needs the closing name to match the opening one, so it is raised too. An element
        // closed in place has none, and rfind gives npos.
        const std::size_t close = shouted.rfind("</");
        if (close != std::string::npos)
            for (std::size_t i = close + 2; i + 1 < shouted.size(); ++i)
                shouted[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(shouted[i])));
        ASSERT_TRUE(createFrom("<" + c.element + " x='100' y='100'>" + shouted + "</" + c.element + ">"));
        EXPECT_NE(saveAll().find(c.child), std::string::npos);
    }
}

TEST_F(RoundTripTest, ATriggerButtonKeepsItsTargetsAfterASave) {
    auto made = createFrom("<triggerButton x='40' y='40'><targetA>box</targetA></triggerButton>");
    createFrom("<Cube x='200' y='40'><name>box</name></Cube>");
    auto* pad = dynamic_cast<TTriggerButton*>(made.get());
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->target(0), nullptr) << "written before its target";
    // Init looks the name up again, now that the crate exists.
    pad->Init(); // as the editor does after an edit
    ASSERT_NE(pad->target(0), nullptr);
    saveAll();
    restart();
    ASSERT_EQ(EntitiesFile::loadEntities(layer, folder.file("entities.xml")), 1);
    auto* loaded = dynamic_cast<TTriggerButton*>(TB2Object::objects().back());
    ASSERT_TRUE(loaded);
    // The pointer is compared with a lookup in the new world, since restart discarded the crate it
    // pointed to before.
    EXPECT_EQ(loaded->target(0), TB2Object::FindB2ObjectFromName("box"));
}

TEST_F(RoundTripTest, EveryInspectorTitleHasATextInEachLanguage) {
    for (const char* locale : {"en", "fr", "de"}) {
        // Resets what the previous language left before loading the file again.
        TLocale::reset();
        LoadLocaleFile(std::string(KELVORAN_SOURCE_DIR) + "/data/languages/languages.blf");
        // No fallback: a text missing in this language shows as "@" + key.
        SetDefaultLocale("none");
        SetCurrentLocale(locale);
        for (const std::string& element : kElements) {
            SCOPED_TRACE(std::string(locale) + " " + element);
            restart();
            auto entity = createFrom("<" + element + "/>");
            ASSERT_TRUE(entity);
            for (TOI* property : entity->properties())
                for (const InspectorRow& row : property->inspectorRows())
                    EXPECT_EQ(row.title.find('@'), std::string::npos) << row.title;
        }
    }
    // Leaves no language choice behind for the tests that follow.
    TLocale::reset();
}

} // namespace
