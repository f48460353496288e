// The skins and audio files of a level folder against a small catalogue that keeps built-in
// entries first and level entries after them.
#include "entities/catalogue_files.hpp"
#include "entities/entity_context.hpp"
#include "file_size_limit.hpp"
#include "platform/stream/files.hpp"
#include "shell/loading_progress.hpp"
#include "temp_folder.hpp"
#include "xml_helpers.hpp"

#include <gtest/gtest.h>

namespace {

// A catalogue in its simplest form: built-ins, then what the level adds.
template <typename Entry> struct SmallCatalogue {
    std::vector<Entry> builtIns;
    std::vector<Entry> level;
    int refreshed = 0;

    CatalogueFileLink<Entry> link() {
        return {[this] { level.clear(); },
                [this](const Entry& e) {
                    level.push_back(e);
                    return 1;
                },
                [this] { return level; }, [this] { ++refreshed; }};
    }
};

class CatalogueFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        skins.builtIns = {SkinFileEntry{"Default", "incbin::data\\img\\default.png", 32, 32, 1, 1, 0}};
        CatalogueFiles::setSkinLink(skins.link());
        CatalogueFiles::setAudioLink(sounds.link());
    }
    void TearDown() override {
        CatalogueFiles::setSkinLink({});
        CatalogueFiles::setAudioLink({});
        entityContext() = EntityContext();
        setLoadingProgressHook({});
    }

    SmallCatalogue<SkinFileEntry> skins;
    SmallCatalogue<AudioFileEntry> sounds;
    TempFolder folder;
};

TEST_F(CatalogueFilesTest, SkinEntriesAreReadByTheirRules) {
    float bar = 0.0f;
    entityContext().setLoadingBar = [&bar](float percent) { bar = percent; };
    setLoadingProgressHook([&bar](float amount) { bar += amount; });
    folder.write("skins.xml",
                 "<Whatever>"
                 "<skin name='Crate' image='crate.png' width='32' height='16' frames='4'/>"
                 "<SKIN name='Lamp' image='lamp.png' width='8' height='8' frames='1' filter='0' repeat='1'/>"
                 "<Skin name='Sharp' image='s.png' width='8' height='8' frames='2' filter='3'/>"
                 "<skin name='' image='x.png' width='8' height='8' frames='1'/>"
                 "<skin name='NoImage' width='8' height='8' frames='1'/>"
                 "<skin name='NoFrames' image='x.png' width='8' height='8' frames='0'/>"
                 "<sound name='Other' image='x.png' width='8' height='8' frames='1'/>"
                 "</Whatever>");
    EXPECT_EQ(CatalogueFiles::loadSkin(folder.file("skins.xml")), 1);
    EXPECT_EQ(skins.level, (std::vector<SkinFileEntry>{{"Crate", "crate.png", 32, 16, 4, 1, 0},
                                                       {"Lamp", "lamp.png", 8, 8, 1, 1, 1},
                                                       {"Sharp", "s.png", 8, 8, 2, 3, 0}}));
    EXPECT_FLOAT_EQ(bar, 30.0f) << "from 20 by 10 across every element, read or not";
    EXPECT_EQ(skins.refreshed, 1);
}

TEST_F(CatalogueFilesTest, ALevelWithoutAFileKeepsOnlyTheBuiltIns) {
    folder.write("audio.xml", "<Audio><audio name='Bell' sound='bell.ogg' flags='2'/><AUDIO name='Gong' "
                              "sound='gong.wav'/><audio name='Mute'/></Audio>");
    EXPECT_EQ(CatalogueFiles::loadAudio(folder.file("audio.xml")), 1);
    EXPECT_EQ(sounds.level, (std::vector<AudioFileEntry>{{"Bell", "bell.ogg", 2}, {"Gong", "gong.wav", 0}}));
    EXPECT_EQ(CatalogueFiles::loadAudio(folder.file("next/audio.xml")), 0);
    EXPECT_TRUE(sounds.level.empty()) << "the previous level's sounds do not leak into the next";
    folder.write("broken.xml", "<Audio><audio name='Bell' sound='bell.ogg'/>");
    EXPECT_EQ(CatalogueFiles::loadAudio(folder.file("broken.xml")), 0);
    EXPECT_TRUE(sounds.level.empty());
}

TEST_F(CatalogueFilesTest, WritingRoundTripsAndLeavesDefaultsOut) {
    skins.level = {{"Crate", "crate.png", 32, 16, 4, 1, 0}, {"Lamp", "lamp.png", 8, 8, 1, 3, 1}};
    sounds.level = {{"Bell", "bell.ogg", 0}, {"Gong", "gong.wav", 4}};
    ASSERT_EQ(CatalogueFiles::saveSkin(folder.file("skins.xml")), 1);
    ASSERT_EQ(CatalogueFiles::saveAudio(folder.file("audio.xml")), 1);
    XmlDoc doc = parseXml(TempFolder::read(folder.file("skins.xml")));
    EXPECT_EQ(xmlName(rootOf(doc)), "Skins");
    EXPECT_EQ(xmlToText(rootOf(doc)->children->next),
              "<skin name=\"Crate\" image=\"crate.png\" width=\"32\" height=\"16\" frames=\"4\"/>");
    XmlDoc audio = parseXml(TempFolder::read(folder.file("audio.xml")));
    EXPECT_EQ(xmlName(rootOf(audio)), "Audio");
    EXPECT_EQ(childNames(rootOf(audio)), (std::vector<std::string>{"audio", "audio"}));

    const auto savedSkins = skins.level;
    const auto savedSounds = sounds.level;
    ASSERT_EQ(CatalogueFiles::loadSkin(folder.file("skins.xml")), 1);
    ASSERT_EQ(CatalogueFiles::loadAudio(folder.file("audio.xml")), 1);
    EXPECT_EQ(skins.level, savedSkins);
    EXPECT_EQ(sounds.level, savedSounds);
}

TEST_F(CatalogueFilesTest, WithOnlyBuiltInsNoFileRemains) {
    const std::string path = folder.write("skins.xml", "<Skins><skin name='Old' image='o.png' width='1' "
                                                       "height='1' frames='1'/></Skins>");
    skins.level.clear();
    EXPECT_EQ(CatalogueFiles::saveSkin(path), 1);
    EXPECT_FALSE(platform::fileExists(path));
    EXPECT_EQ(CatalogueFiles::saveAudio(folder.file("audio.xml")), 1);
    EXPECT_FALSE(platform::fileExists(folder.file("audio.xml")));
}

TEST_F(CatalogueFilesTest, AFailedWriteReportsItAndKeepsTheOldFile) {
    const std::string old = "<Audio><audio name='A' sound='a.ogg'/></Audio>";
    const std::string path = folder.write("audio.xml", old);
    sounds.level = {{"A long sound name", "sounds/a-long-file-name.ogg", 1}, {"B", "b.ogg", 0}};
    {
        FileSizeLimit limit(old.size());
        EXPECT_EQ(CatalogueFiles::saveAudio(path), 0);
    }
    EXPECT_EQ(TempFolder::read(path), old);
}

} // namespace
