// The skins and audio files of a level folder, read into and written from the real catalogues,
// with pictures and sounds from the embedded assets.
#include "entities/assets/audio.hpp"
#include "entities/assets/audio_editor.hpp"
#include "entities/assets/catalogue_files.hpp"
#include "entities/entity_context.hpp"
#include "entities/assets/skin.hpp"
#include "entities/assets/skin_editor.hpp"
#include "file_size_limit.hpp"
#include "platform/audio/audio.hpp"
#include "platform/embedded_files.hpp"
#include "platform/stream/files.hpp"
#include "shell/core/loading_progress.hpp"
#include "support/temp_folder.hpp"
#include "xml_helpers.hpp"

#include <gtest/gtest.h>

namespace {

// Each test starts with one skin and one sound standing in for the built-ins, then runs the
// catalogue loaders and savers on XML in a temporary folder. The name helpers read the editors'
// lists back in order, so one expectation covers both which entries remain and where they stand.
// Saved files are parsed again to check their elements and attributes. The editors, the entity
// context and the loading hooks are global, so TearDown puts them back after each test.
const char* kPicture = "incbin::data\\img\\default.png";
const char* kSound = "incbin::data\\snd\\blip.ogg";

class CatalogueFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(platform::setAudioDriver("null"));
        platform::registerBuiltinFiles();
        // GTEST_SKIP returns from SetUp here, before the editors are filled. TearDown still runs
        // after a skip, so it must cope with a fixture that was never set up.
        if (!platform::findEmbeddedFile("data\\img\\default.png"))
            GTEST_SKIP() << "no generated assets linked";
        TSkinEditor::GetInstance()->Reset(1);
        TAudioEditor::GetInstance()->Reset(1);
        // The last argument is 1 for both entries made here. They stay when a level's own entries
        // are dropped, and they are left out of saved files.
        ASSERT_EQ(TSkinEditor::loadSkin("Built", kPicture, 16, 16, 1, 1, 0, 1), 1);
        ASSERT_EQ(TAudioEditor::loadAudio("Beep", kSound, 0, 1), 1);
    }
    void TearDown() override {
        TSkinEditor::GetInstance()->Reset(1);
        TAudioEditor::GetInstance()->Reset(1);
        entityContext() = EntityContext();
        // Both hooks may hold a test's locals: none outlives its test.
        setLoadingBarHook({});
        setLoadingProgressHook({});
    }

    static std::vector<std::string> skinNames() {
        std::vector<std::string> names;
        // value_or returns a vector by value, so the loop runs over a temporary that the range-for
        // keeps alive. A List that is not set gives no names.
        for (const TListObj& entry : TSkinEditor::GetInstance()->List.value_or(std::vector<TListObj>{}))
            names.push_back(entry.name);
        return names;
    }
    static std::vector<std::string> soundNames() {
        std::vector<std::string> names;
        for (const TListObj& entry : TAudioEditor::GetInstance()->List.value_or(std::vector<TListObj>{}))
            names.push_back(entry.name);
        return names;
    }

    std::string skinEntry(const std::string& name, const std::string& extra = {}) const {
        return "<skin name='" + name + "' image='" + kPicture + "' width='16' height='16' frames='1'" +
               extra + "/>";
    }

    TempFolder folder;
};

using Names = std::vector<std::string>;

TEST_F(CatalogueFilesTest, ALevelsSkinsFollowTheBuiltInsAndDoNotOutliveTheLevel) {
    float bar = 0.0f;
    // The first hook sets the bar outright and the second adds to it, so the final value shows
    // both the starting point and the sum of the steps.
    setLoadingBarHook([&bar](float percent) { bar = percent; });
    setLoadingProgressHook([&bar](float amount) { bar += amount; });
    folder.write("skins.xml",
                 "<Anything>" + skinEntry("Rock") + "<SKIN name='Moss' image='" + kPicture +
                     "' width='16' height='16' frames='1' repeat='1'/><skin name='NoFrames' image='" +
                     kPicture + "' width='16' height='16' frames='0'/><sprite/></Anything>");
    EXPECT_EQ(CatalogueFiles::loadSkin(folder.file("skins.xml")), 1);
    EXPECT_EQ(skinNames(), (Names{"Built", "Rock", "Moss"}));
    // The root has four child elements, so equal shares of 10 are 2.5 each: 20 + 4 * 2.5 = 30.
    // NoFrames and sprite add no skin but still count; with the two loaded skins alone the bar
    // would stop at 25.
    EXPECT_FLOAT_EQ(bar, 30.0f) << "from 20 by 10 across every element";
    EXPECT_EQ(TSkinEditor::FindSkinFromName("moss")->repeatSkin, 1);

    // A level without a skins file returns 0, yet the previous level's Rock and Moss must go all
    // the same.
    EXPECT_EQ(CatalogueFiles::loadSkin(folder.file("next/skins.xml")), 0);
    EXPECT_EQ(skinNames(), (Names{"Built"}));
    // The root is never closed. Rock itself is complete, but nothing from a document that fails to
    // parse may reach the list.
    folder.write("broken.xml", "<Skins>" + skinEntry("Rock"));
    EXPECT_EQ(CatalogueFiles::loadSkin(folder.file("broken.xml")), 0);
    EXPECT_EQ(skinNames(), (Names{"Built"}));
}

TEST_F(CatalogueFilesTest, LevelSkinsRoundTripAndOnlyBuiltInsLeaveNoFile) {
    folder.write("in.xml", "<Skins>" + skinEntry("Rock", " filter='3'") + skinEntry("Moss") + "</Skins>");
    ASSERT_EQ(CatalogueFiles::loadSkin(folder.file("in.xml")), 1);
    const std::string path = folder.file("skins.xml");
    ASSERT_EQ(CatalogueFiles::saveSkin(path), 1);
    XmlDoc doc = parseXml(TempFolder::read(path));
    EXPECT_EQ(xmlName(rootOf(doc)), "Skins");
    EXPECT_EQ(childNames(rootOf(doc)), (Names{"skin", "skin"}));
    // The saved file has white space between its elements, which the parser keeps as text nodes.
    // The root's children are therefore text, Rock, text, Moss: one next reaches Rock and three
    // reach Moss.
    EXPECT_EQ(attributeText(rootOf(doc)->children->next, "filter"), "3");
    EXPECT_FALSE(xmlHasAttribute(rootOf(doc)->children->next->next->next, "filter"));

    // Loading over a list that already holds Rock and Moss replaces them; a load that merely
    // appended would list both twice.
    ASSERT_EQ(CatalogueFiles::loadSkin(path), 1);
    EXPECT_EQ(skinNames(), (Names{"Built", "Rock", "Moss"}));

    // The failed load serves to drop the level's skins, so the save that follows has just Built
    // left and must delete the file written above.
    ASSERT_EQ(CatalogueFiles::loadSkin(folder.file("none.xml")), 0);
    EXPECT_EQ(CatalogueFiles::saveSkin(path), 1);
    EXPECT_FALSE(platform::fileExists(path)) << "a level without its own skins has no skins file";
}

TEST_F(CatalogueFilesTest, LevelSoundsRoundTripAndAFailedWriteKeepsTheOldFile) {
    folder.write("in.xml", std::string("<Audio><audio name='Ring' sound='") + kSound +
                               "' flags='1'/><AUDIO name='Hum' sound='" + kSound +
                               "'/><audio name='Mute'/></Audio>");
    ASSERT_EQ(CatalogueFiles::loadAudio(folder.file("in.xml")), 1);
    // Mute names no sound and is left out, without making the load fail.
    EXPECT_EQ(soundNames(), (Names{"Beep", "Ring", "Hum"}));
    const std::string path = folder.file("audio.xml");
    ASSERT_EQ(CatalogueFiles::saveAudio(path), 1);
    const std::string saved = TempFolder::read(path);
    XmlDoc doc = parseXml(saved);
    EXPECT_EQ(xmlName(rootOf(doc)), "Audio");
    // The first element carries Ring's flags, which shows that Beep was not written ahead of it.
    EXPECT_EQ(attributeText(rootOf(doc)->children->next, "flags"), "1");

    ASSERT_EQ(TAudioEditor::loadAudio("A sound with a rather long name to make the file grow", kSound, 2, 0),
              1);
    {
        // The limit equals the old file's size, so the extra long-named sound pushes the new text
        // past it. The inner scope lifts the limit before the file is read back.
        FileSizeLimit limit(saved.size());
        EXPECT_EQ(CatalogueFiles::saveAudio(path), 0);
    }
    EXPECT_EQ(TempFolder::read(path), saved);
    EXPECT_EQ(CatalogueFiles::saveAudio(folder.file("missing/audio.xml")), 0);
}

} // namespace
