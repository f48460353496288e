// The five creatures through the real entities file: default, save, load, save again gives the same
// file, also with every inspector row changed; each property wrapper in its declared order; every
// inspector title of theirs has a text in English, French and German.
#include "creatures_fixture.hpp"

#include "entities/entities_file.hpp"
#include "entities/properties/property_reflection.hpp"
#include "platform/reflect/object_ref.hpp"
#include "shell/i18n/locale.hpp"
#include "shell/i18n/localisation.hpp"
#include "support/entity_files.hpp"
#include "support/temp_folder.hpp"

#include <libxml/parser.h>

namespace {

using namespace creatures_test;

// The element name a wrapper writes.
std::string nodeOf(const TOI* property) {
    // Tries the wrapper types one after another, since the name is read from each concrete type
    // and not through the common base.
    if (auto* p = dynamic_cast<const T_Int*>(property)) return p->nodeName;
    if (auto* p = dynamic_cast<const T_Float*>(property)) return p->nodeName;
    if (auto* p = dynamic_cast<const T_String*>(property)) return p->nodeName;
    if (auto* p = dynamic_cast<const T_Skin*>(property)) return p->nodeName;
    if (auto* p = dynamic_cast<const T_Audio*>(property)) return p->nodeName;
    if (auto* p = dynamic_cast<const T_ParticleSettings*>(property)) return p->nodeName;
    // A wrapper of any other type gets an empty name, which matches no entry of the order table,
    // so the order test reports it.
    return {};
}

// Each name serves both as the element written into the test files and as the nodeName expected of
// the created entity.
const std::vector<std::string> kElements{"Bunny", "Snail", "Rabbit", "Bird", "Fish"};

// Joins the creatures' world with the entity file helpers. The tests count on saveAll leaving its
// text in entities.xml of the folder, where the next load finds it, and on restart emptying the
// level in between.
class CreatureFilesTest : public EntityFilesFixture<CreaturesTest> {};

// Compares two saves with each other, not with the starting XML, because that holds only a
// position while a save may add more.
TEST_F(CreatureFilesTest, DefaultSaveLoadSaveGivesTheSameFile) {
    // The edited rounds call setters by name through reflection, so the property types are
    // registered first.
    registerPropertyTypes();
    for (const std::string& element : kElements) {
        for (bool edited : {false, true}) {
            SCOPED_TRACE(element + (edited ? " edited" : " at its defaults"));
            restart();
            auto entity = createFrom("<" + element + " x='240' y='160'/>");
            ASSERT_TRUE(entity);
            EXPECT_EQ(entity->nodeName, element);
            if (edited) {
                for (TOI* property : entity->properties()) {
                    // Every setter gets the same text, whatever its type. The value that results
                    // is not checked, only that whatever was saved comes back unchanged.
                    for (const InspectorRow& row : property->inspectorRows())
                        platform::callMethod(platform::ObjectRef(property), row.setterName, {"3"});
                }
                // Initialises the creature again with the edited values, so the save is taken from
                // a creature that has really been set up with them.
                entity->Init();
            }
            const std::string first = saveAll();
            // Without this check, two saves that both lacked the creature would count as equal.
            EXPECT_NE(first.find("<" + element), std::string::npos);
            restart();
            ASSERT_EQ(EntitiesFile::loadEntities(layer, folder.file("entities.xml")), 1);
            // The level was emptied before the load, so a count of 1 means the file brought back
            // exactly one entity and nothing was left over.
            ASSERT_EQ(TB2Object::Count(), 1);
            EXPECT_EQ(saveAll(), first);
        }
    }
}

TEST_F(CreatureFilesTest, ABirdKeepsTheColourOfItsFileThroughLoadAndSave) {
    for (const char* colour : {"Red Bird", "Blue Bird", "Green Bird", "Black Bird"}) {
        SCOPED_TRACE(colour);
        // If the colour were drawn evenly from these four, it would match eight times running only
        // once in 4^8 = 65536 tries.
        for (int load = 0; load < 8; ++load) { // a random draw would show within a few loads
            restart();
            auto bird = createFrom(std::string("<Bird x='240' y='160'><birdSkin>") + colour +
                                   "</birdSkin></Bird>");
            ASSERT_TRUE(bird);
            const std::string first = saveAll();
            // Looks for the colour itself, since two equal saves could both have lost it in the
            // same way.
            EXPECT_NE(first.find(std::string("<birdSkin>") + colour + "</birdSkin>"), std::string::npos)
                << first;
            restart();
            ASSERT_EQ(EntitiesFile::loadEntities(layer, folder.file("entities.xml")), 1);
            EXPECT_EQ(saveAll(), first);
        }
    }
}

// Checks the order position by position, so a property that is added, dropped or moved inside a
// creature's own block needs the same change in this table.
TEST_F(CreatureFilesTest, PropertiesAreDeclaredInTheFileOrder) {
    // Lists only the properties that end each creature's list; those declared before them are left
    // out and not checked.
    const std::map<std::string, std::vector<std::string>> order{
        {"Bunny",
         {"forceEnable",        "airDamping",        "direction",    "force",           "speed",
          "slopeMultiplicator", "maxAngleStep",      "verticalJump", "horizontalJump",  "apneaTime",
          "bunnySkin",          "dangerSens",        "respawnTime",  "lifeEmitterName", "lifeParticleName",
          "deathEmitterName",   "deathParticleName", "dustParticle", "jumpAudio",       "crunchAudio",
          "lifeAudio",          "deathAudio"}},
        {"Snail",
         {"forceEnable",
          "airDamping",
          "direction",
          "force",
          "speed",
          "slopeMultiplicator",
          "maxAngleStep",
          "apneaTime",
          "snailSkin",
          "dangerSens",
          "respawnTime",
          "lifeEmitterName",
          "lifeParticleName",
          "deathEmitterName",
          "deathParticleName",
          "dustParticle",
          "slugAudio",
          "hitAudio",
          "lifeAudio",
          "deathAudio"}},
        {"Rabbit",
         {"forceEnable",        "airDamping",        "direction",    "force",           "speed",
          "slopeMultiplicator", "maxAngleStep",      "verticalJump", "horizontalJump",  "apneaTime",
          "bunnySkin",          "dangerSens",        "respawnTime",  "lifeEmitterName", "lifeParticleName",
          "deathEmitterName",   "deathParticleName", "dustParticle", "jumpAudio",       "lifeAudio",
          "deathAudio"}},
        {"Bird",
         {"forceEnable",
          "airDamping",
          "force",
          "speed",
          "steeringForce",
          "surfaceJump",
          "verticalJump",
          "horizontalJump",
          "apneaTime",
          "sensorSize",
          "obstacleSensorSize",
          "birdSkin",
          "dangerSens",
          "respawnTime",
          "lifeEmitterName",
          "lifeParticleName",
          "deathEmitterName",
          "deathParticleName",
          "dustParticle",
          "tchip1Audio",
          "tchip2Audio",
          "tchip3Audio",
          "tchip4Audio",
          "hitAudio",
          "pickAudio",
          "lifeAudio",
          "deathAudio"}},
        {"Fish",
         {"forceEnable",
          "airDamping",
          "force",
          "speed",
          "steeringForce",
          "surfaceJump",
          "verticalJump",
          "horizontalJump",
          "apneaTime",
          "sensorSize",
          "obstacleSensorSize",
          "fishSkin",
          "dangerSens",
          "respawnTime",
          "lifeEmitterName",
          "lifeParticleName",
          "deathEmitterName",
          "deathParticleName",
          "dustParticle",
          "jumpAudio",
          "hitAudio",
          "lifeAudio",
          "deathAudio"}},
    };
    for (const auto& [element, nodes] : order) {
        SCOPED_TRACE(element);
        restart();
        auto entity = createFrom("<" + element + "/>");
        ASSERT_TRUE(entity);
        const auto& all = entity->properties();
        // Guards the unsigned subtraction below, which would wrap to a huge index if the entity
        // had fewer properties than the table.
        ASSERT_GE(all.size(), nodes.size());
        // Lines the table up with the end of the list: with 30 properties and the Snail's 20
        // names, comparison would start at index 10.
        const std::size_t first = all.size() - nodes.size();
        for (std::size_t i = 0; i < nodes.size(); ++i)
            EXPECT_EQ(nodeOf(all[first + i]), nodes[i]);
    }
}

TEST_F(CreatureFilesTest, EveryInspectorTitleHasATextInEachLanguage) {
    for (const char* locale : {"en", "fr", "de"}) {
        // The locale tables are global, so each round drops the previous language and loads the
        // file afresh.
        TLocale::reset();
        LoadLocaleFile(std::string(KELVORAN_SOURCE_DIR) + "/data/languages/languages.blf");
        // The default is none of the three languages, so a text missing in one of them cannot be
        // supplied by another as the default.
        SetDefaultLocale("none");
        SetCurrentLocale(locale);
        for (const std::string& element : kElements) {
            SCOPED_TRACE(std::string(locale) + " " + element);
            // The creature is made after the language is chosen, so its titles are read under that
            // language.
            restart();
            auto entity = createFrom("<" + element + "/>");
            ASSERT_TRUE(entity);
            for (TOI* property : entity->properties())
                for (const InspectorRow& row : property->inspectorRows())
                    EXPECT_EQ(row.title.find('@'), std::string::npos) << row.title;
        }
    }
    // Leaves no language behind for the tests that run after this one.
    TLocale::reset();
}

} // namespace
