// The special and magnetic fields, chains, wind turbines, portals and teleporters through the
// real entities file: default, save, load, save again gives the same file, also with every
// property changed; every inspector title of theirs has a text in English, French and German.
#include "entities/entities_file.hpp"
#include "entities/entity_factory.hpp"
#include "entities/properties/property_reflection.hpp"
#include "platform/reflect/object_ref.hpp"
#include "shell/i18n/locale.hpp"
#include "shell/i18n/localisation.hpp"
#include "support/entity_files.hpp"
#include "support/temp_folder.hpp"
#include "unit/mechanisms/mechanism_fixture.hpp"

#include <libxml/parser.h>

#include <string>
#include <vector>

namespace {

using mechanisms_test::MechanismsTest;

// Each element with the placement it needs (a chain's two handles).
const std::vector<std::pair<std::string, std::string>> kElements{
    {"SpecialField", "x='240' y='160'"},
    {"MagneticField", "x='240' y='160'"},
    {"Chain", "xs='100' ys='100' xe='300' ye='100'"},
    {"Wind", "x='240' y='160'"},
    {"Portal", "x='240' y='160'"},
    {"Teleporter", "x='240' y='160'"}};

class MechanismsRoundTripTest : public EntityFilesFixture<MechanismsTest> {};

TEST_F(MechanismsRoundTripTest, DefaultSaveLoadSaveGivesTheSameFile) {
    for (const auto& [element, placement] : kElements) {
        for (bool edited : {false, true}) {
            SCOPED_TRACE(element + (edited ? " edited" : " at its defaults"));
            restart();
            auto entity = createFrom("<" + element + " " + placement + "/>");
            ASSERT_TRUE(entity);
            EXPECT_EQ(entity->nodeName, element);
            if (edited) {
                registerPropertyTypes();
                for (TOI* property : entity->properties())
                    for (const InspectorRow& row : property->inspectorRows())
                        platform::callMethod(platform::ObjectRef(property), row.setterName, {"3"});
                entity->Init();
            }
            const std::string first = saveAll();
            EXPECT_NE(first.find("<" + element), std::string::npos);
            restart();
            ASSERT_EQ(EntitiesFile::loadEntities(layer, folder.file("entities.xml")), 1);
            ASSERT_EQ(TB2Object::Count(), 1);
            EXPECT_EQ(saveAll(), first);
        }
    }
}

TEST_F(MechanismsRoundTripTest, ADeathFieldWritesItsDangerLevel) {
    createFrom("<SpecialField x='240' y='160'/>");
    EXPECT_NE(saveAll().find("<dangerLevel>3</dangerLevel>"), std::string::npos);
    restart();
    createFrom("<MagneticField x='240' y='160'><roundBumperAudio volume='0.50'/></MagneticField>");
    EXPECT_NE(saveAll().find("<roundbumperaudio volume=\"0.50\"/>"), std::string::npos)
        << "read in any case, written as the field names it";
}

TEST_F(MechanismsRoundTripTest, EveryInspectorTitleHasATextInEachLanguage) {
    for (const char* locale : {"en", "fr", "de"}) {
        TLocale::reset();
        LoadLocaleFile(std::string(KELVORAN_SOURCE_DIR) + "/data/languages/languages.blf");
        // No fallback: a text missing in this language shows as "@" + key.
        SetDefaultLocale("none");
        SetCurrentLocale(locale);
        for (const auto& [element, placement] : kElements) {
            SCOPED_TRACE(std::string(locale) + " " + element);
            restart();
            auto entity = createFrom("<" + element + " " + placement + "/>");
            ASSERT_TRUE(entity);
            for (TOI* property : entity->properties())
                for (const InspectorRow& row : property->inspectorRows())
                    EXPECT_EQ(row.title.find('@'), std::string::npos) << row.title;
        }
    }
    TLocale::reset();
}

} // namespace
