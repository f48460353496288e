// The skin and sound catalogues: loading by URL, look-ups by name, built-ins against level
// entries, and the entries of the skins and audio files.
#include "catalogue_fixtures.hpp"

#include "entities/assets/audio.hpp"
#include "entities/assets/audio_editor.hpp"
#include "entities/assets/catalogue_url.hpp"
#include "entities/entity_context.hpp"
#include "entities/assets/skin.hpp"
#include "entities/assets/skin_editor.hpp"
#include "shell/files/xml_tools.hpp"
#include "platform/audio/sound.hpp"
#include "platform/gfx/image.hpp"
#include "shell/core/loading_progress.hpp"

#include <libxml/parser.h>

#include <string>
#include <vector>

namespace {

using catalogue_test::bmpBytes;
using catalogue_test::CatalogueTest;
using catalogue_test::registerEmbedded;
using catalogue_test::wavBytes;

// Embedded fixtures used by several tests; registered once for the whole run.
const std::string kCrateUrl = "incbin::test\\img\\crate.png"; // 64 x 16: four 16 x 16 frames
const std::string kWallUrl = "incbin::test\\img\\wall.png";   // 32 x 32
// Loading this URL also shows that the .ogg extension does not stop WAV content from being
// accepted.
const std::string kBeepUrl = "incbin::test\\snd\\beep.ogg";   // a WAV under an .ogg name
const std::string kHumUrl = "incbin::test\\snd\\hum.ogg";

// The names are registered without the "incbin::" that the URLs carry. This runs before each
// catalogue test; from the second time on, registerEmbedded returns false and the first bytes stay
// in use, so the result is ignored.
void registerFixtures() {
    registerEmbedded("test\\img\\crate.png", bmpBytes(64, 16));
    registerEmbedded("test\\img\\wall.png", bmpBytes(32, 32, 0x808080));
    registerEmbedded("test\\snd\\beep.ogg", wavBytes(2205));
    registerEmbedded("test\\snd\\hum.ogg", wavBytes(4410));
}

// An XML document parsed from text; its root is handed to the readers.
XmlDoc parse(const std::string& text) {
    // Malformed text makes xmlReadMemory return null, which is why callers assert the document
    // before using its root. With options 0 the whitespace between elements is kept as text nodes,
    // so code walking the children has to pass over them.
    return XmlDoc(xmlReadMemory(text.data(), static_cast<int>(text.size()), "test.xml", nullptr, 0));
}

// The attributes of an element as "name=value" in document order.
std::vector<std::string> attributesOf(xmlNode* element) {
    std::vector<std::string> out;
    // Follows libxml's linked list of attributes, so comparing the result with a literal list
    // checks the writing order as well as the values.
    for (xmlAttr* a = element->properties; a; a = a->next) {
        const std::string name = reinterpret_cast<const char*>(a->name);
        out.push_back(name + "=" + attributeText(element, name.c_str()));
    }
    return out;
}

// Collects element children only, leaving out text nodes. The pointers belong to the document and
// are valid only while it lives.
std::vector<xmlNode*> childrenOf(xmlNode* parent) {
    std::vector<xmlNode*> out;
    forEachXmlElement(parent, [&](xmlNode* child) { out.push_back(child); });
    return out;
}

// Reads the list itself instead of searching by name, so entries hidden behind a built-in of the
// same name still show up, in list order. A null list gives an empty result.
std::vector<std::string> skinNames() {
    std::vector<std::string> out;
    if (auto& list = TSkinEditor::GetInstance()->List)
        for (const auto& entry : *list)
            out.push_back(entry.name);
    return out;
}

class SkinCatalogue : public CatalogueTest {
  protected:
    // GoogleTest calls only the most derived SetUp, so the base version has to be called here for
    // the folder and the clean catalogues to exist.
    void SetUp() override {
        CatalogueTest::SetUp();
        registerFixtures();
    }
};

TEST_F(SkinCatalogue, LoadsAnEmbeddedPictureIntoFramesAndFindsItIgnoringCase) {
    // The arguments after the URL are frame width, frame height, frame count, filter, repeat and
    // doNotSave. The 64 x 16 sheet is cut into four cells of 16 x 16, so the image reports a width
    // of 16, not 64.
    ASSERT_EQ(TSkinEditor::loadSkin("Crate", kCrateUrl, 16, 16, 4, 1, 0, 1), 1);
    auto skin = TSkinEditor::FindSkinFromName("cRATE");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->name, "Crate");
    EXPECT_EQ(skin->URL, kCrateUrl);
    EXPECT_EQ(skin->fullPath, kCrateUrl);
    ASSERT_TRUE(skin->image);
    EXPECT_EQ(skin->image->frameCount(), 4);
    EXPECT_EQ(skin->image->width(), 16);
    EXPECT_EQ(skin->doNotSave, 1);
    // Compares the pointers: both look-ups must hand out the same picture object, not equal
    // copies.
    EXPECT_EQ(TSkinEditor::FindImageSkinFromName("CRATE"), skin->image);
    // One letter longer than the listed name, so a prefix match would be caught here.
    EXPECT_EQ(TSkinEditor::FindSkinFromName("Crates"), nullptr);
    EXPECT_EQ(TSkinEditor::FindImageSkinFromName("Crates"), nullptr);
}

TEST_F(SkinCatalogue, RefusesWhatCannotBeLoaded) {
    struct Case {
        const char* what;
        std::string url;
        int frames;
    };
    // Each case has one defect. The crate sheet has only four cells, so five frames cannot be cut.
    // From maps/Level, two ".." steps reach the program folder and the third leaves it.
    const Case cases[] = {
        {"missing embedded file", "incbin::test\\img\\none.png", 1},
        {"more frames than cells", kCrateUrl, 5},
        {"missing level file", "none.png", 1},
        {"level path leaving the program folder", "../../../outside.png", 1},
        {"embedded prefix inside a file name", "sub/incbin::crate.png", 1},
    };
    // Both would load if the URL were opened as it stands or left the program folder.
    catalogue_test::writeBytes(root.parent_path() / "outside.png", bmpBytes(16, 16));
    catalogue_test::writeBytes(at("sub/incbin::crate.png"), bmpBytes(16, 16));
    for (const Case& c : cases) {
        // EXPECT rather than ASSERT, so one failing case neither hides the later ones nor skips
        // the removal of the outside file below.
        EXPECT_EQ(TSkinEditor::loadSkin("Refused", c.url, 16, 16, c.frames, 1, 0, 0), 0) << c.what;
    }
    EXPECT_EQ(TSkinEditor::GetInstance()->Count(), 0);
    // This file lies next to the temporary folder, not in it, so TearDown would leave it behind.
    std::filesystem::remove(root.parent_path() / "outside.png");
}

TEST_F(SkinCatalogue, ResolvesLevelFilesInsideTheProgramFolder) {
    writeLevelFile("tiles/plank.png", bmpBytes(32, 32));
    catalogue_test::writeBytes(at("data/imagesets/panel.png"), bmpBytes(20, 10));
    // The doubled slash must collapse to one in fullPath, which is relative to the program folder
    // and starts with the level folder.
    ASSERT_EQ(TSkinEditor::loadSkin("Plank", "tiles//plank.png", 32, 32, 1, 1, 0, 0), 1);
    EXPECT_EQ(TSkinEditor::FindSkinFromName("Plank")->fullPath, "maps/Level/tiles/plank.png");
    // Climbing out of the level folder is fine while the path stays in the program folder.
    ASSERT_EQ(TSkinEditor::loadSkin("Panel", "../../data/imagesets/panel.png", 20, 10, 1, 2, 0, 1), 1);
    // maps/Level/../../data/imagesets/panel.png is reduced to its shortest form, with the level
    // folder cancelled out by the two climbs.
    EXPECT_EQ(TSkinEditor::FindSkinFromName("Panel")->fullPath, "data/imagesets/panel.png");
    // "incbin::" inside a name is part of a file name of the level folder.
    writeLevelFile("odd/incbin::wall.png", bmpBytes(32, 32));
    ASSERT_EQ(TSkinEditor::loadSkin("Odd", "odd/incbin::wall.png", 32, 32, 1, 1, 0, 0), 1);
    EXPECT_EQ(TSkinEditor::FindSkinFromName("Odd")->fullPath, "maps/Level/odd/incbin::wall.png");
    // The embedded prefix is recognised in any case.
    ASSERT_EQ(TSkinEditor::loadSkin("Upper", "INCBIN::test\\img\\wall.png", 32, 32, 1, 1, 0, 0), 1);
    // URL keeps the spelling it was given; only the recognition of the prefix ignores case.
    EXPECT_EQ(TSkinEditor::FindSkinFromName("Upper")->URL, "INCBIN::test\\img\\wall.png");
}

TEST_F(SkinCatalogue, AnEmptyNameLoadsButIsNotListed) {
    // The result 1 reports that the picture loaded, not that an entry was added, so callers cannot
    // take it as proof of a listing.
    EXPECT_EQ(TSkinEditor::loadSkin("", kWallUrl, 32, 32, 1, 1, 0, 0), 1);
    EXPECT_EQ(TSkinEditor::GetInstance()->Count(), 0);
}

TEST_F(SkinCatalogue, BuiltInsStayThroughALevelResetAndShadowLevelSkinsOfTheirName) {
    ASSERT_EQ(TSkinEditor::loadSkin("Wall", kWallUrl, 32, 32, 1, -1, 0, 1), 1);
    ASSERT_EQ(TSkinEditor::loadSkin("Crate", kCrateUrl, 16, 16, 4, -1, 0, 1), 1);
    // The two pictures differ in frame width, 32 for the wall and 16 for the crate, so the width
    // checked below tells which entry the look-up returned.
    ASSERT_EQ(TSkinEditor::loadSkin("WALL", kCrateUrl, 16, 16, 4, 1, 0, 0), 1);
    // Two frames from a sheet of four cells: using fewer frames than there are cells is allowed.
    ASSERT_EQ(TSkinEditor::loadSkin("Level Crate", kCrateUrl, 16, 16, 2, 1, 0, 0), 1);

    // The level skin named like a built-in is listed but never found by name.
    EXPECT_EQ(skinNames(), (std::vector<std::string>{"Wall", "Crate", "WALL", "Level Crate"}));
    EXPECT_EQ(TSkinEditor::FindSkinFromName("WALL")->doNotSave, 1);
    EXPECT_EQ(TSkinEditor::FindSkinFromName("wall")->image->width(), 32);

    // Reset(0) drops the entries with doNotSave 0 and keeps the built-ins; Reset(1) drops both
    // kinds.
    TSkinEditor::GetInstance()->Reset(0);
    EXPECT_EQ(skinNames(), (std::vector<std::string>{"Wall", "Crate"}));
    EXPECT_EQ(TSkinEditor::FindSkinFromName("Level Crate"), nullptr);
    TSkinEditor::GetInstance()->Reset(1);
    EXPECT_EQ(TSkinEditor::GetInstance()->Count(), 0);
}

TEST_F(SkinCatalogue, AReferenceOutlivesTheEntryAndTheMediaStayShared) {
    ASSERT_EQ(TSkinEditor::loadSkin("Level Crate", kCrateUrl, 16, 16, 4, 1, 0, 0), 1);
    // `held` and `image` each keep their object alive, so dropping the catalogue's entry must
    // neither free nor empty what they point to.
    auto held = TSkinEditor::FindSkinFromName("Level Crate");
    auto image = held->image;
    TSkinEditor::GetInstance()->Reset(0);
    EXPECT_EQ(TSkinEditor::FindSkinFromName("Level Crate"), nullptr);
    EXPECT_EQ(held->image, image);
    EXPECT_EQ(held->name, "Level Crate");
    EXPECT_EQ(image->frameCount(), 4);
}

TEST_F(SkinCatalogue, CopyIsALevelSkinSharingThePicture) {
    ASSERT_EQ(TSkinEditor::loadSkin("Crate", kCrateUrl, 16, 16, 4, 3, 2, 1), 1);
    auto source = TSkinEditor::FindSkinFromName("Crate");
    // The copy takes over name, URL, picture, frames, filter and repeat. fullPath is left empty
    // and doNotSave falls from 1 to 0, which turns a copy of a built-in into a skin that can be
    // saved.
    auto copy = TSkinEditor::copySkin(*source);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->name, "Crate");
    EXPECT_EQ(copy->image, source->image);
    EXPECT_EQ(copy->URL, kCrateUrl);
    EXPECT_TRUE(copy->fullPath.empty());
    EXPECT_EQ(copy->frames, 4);
    EXPECT_EQ(copy->filter, 3);
    EXPECT_EQ(copy->repeatSkin, 2);
    EXPECT_EQ(copy->doNotSave, 0);
}

TEST_F(SkinCatalogue, RemoveEmptiesTheSkin) {
    ASSERT_EQ(TSkinEditor::loadSkin("Crate", kCrateUrl, 16, 16, 4, 3, 2, 1), 1);
    // Copied by value, so Remove works on a local object that shares the picture with the listed
    // skin. The last check shows that only the local reference was given up.
    TSkin copy = *TSkinEditor::FindSkinFromName("Crate");
    copy.Remove();
    EXPECT_TRUE(copy.name.empty() && copy.URL.empty() && copy.fullPath.empty());
    EXPECT_EQ(copy.image, nullptr);
    // One sum covers six fields; before Remove it would be 16 + 16 + 4 + 3 + 2 + 1 = 42.
    EXPECT_EQ(copy.width + copy.Height + copy.frames + copy.filter + copy.repeatSkin + copy.doNotSave, 0);
    EXPECT_TRUE(TSkinEditor::FindSkinFromName("Crate")->image);
}

TEST_F(SkinCatalogue, ReadsTheEntriesOfASkinsFile) {
    // The picture exists, so the entries rejected below fail through their own attributes or tag,
    // not through a missing file.
    writeLevelFile("wall.png", bmpBytes(32, 32));
    // Three of the nine elements load. Tags match in any case; a missing filter and filter="0"
    // both become 1, and a missing repeat becomes 0. An empty name, a missing image or width, zero
    // frames, a foreign tag and a path out of the program folder each drop one entry without
    // stopping the rest.
    auto doc = parse(R"(<Skins>
        <skin name="Plain" image="incbin::test\img\crate.png" width="16" height="16" frames="4"/>
        <SKIN name="Zero Filter" image="wall.png" width="32" height="32" frames="1" filter="0"/>
        <Skin name="Smooth" image="wall.png" width="32" height="32" frames="1" filter="3" repeat="2"/>
        <skin name="" image="wall.png" width="32" height="32" frames="1"/>
        <skin name="No Image" width="32" height="32" frames="1"/>
        <skin name="No Width" image="wall.png" height="32" frames="1"/>
        <skin name="No Frames" image="wall.png" width="32" height="32" frames="0"/>
        <notaskin name="Other" image="wall.png" width="32" height="32" frames="1"/>
        <skin name="Outside" image="../../../wall.png" width="32" height="32" frames="1"/>
    </Skins>)");
    ASSERT_TRUE(doc);
    std::vector<float> bar;
    // Both hooks write to one vector, and progress steps are negated, so the sign tells which hook
    // was called while the order between them is kept. Nine steps of 10 / 9 add up to 10.
    setLoadingBarHook([&](float v) { bar.push_back(v); });
    setLoadingProgressHook([&](float v) { bar.push_back(-v); });

    TSkinEditor::loadSkinFromNode(xmlDocGetRootElement(doc.get()));

    EXPECT_EQ(skinNames(), (std::vector<std::string>{"Plain", "Zero Filter", "Smooth"}));
    struct Expect {
        const char* name;
        int filter;
        int repeat;
    };
    for (const Expect& e : {Expect{"Plain", 1, 0}, Expect{"Zero Filter", 1, 0}, Expect{"Smooth", 3, 2}}) {
        auto skin = TSkinEditor::FindSkinFromName(e.name);
        ASSERT_TRUE(skin) << e.name;
        EXPECT_EQ(skin->filter, e.filter) << e.name;
        EXPECT_EQ(skin->repeatSkin, e.repeat) << e.name;
        EXPECT_EQ(skin->doNotSave, 0) << e.name;
    }
    // The bar goes to 20, then 10 / 9 after every element child, skins or not.
    ASSERT_EQ(bar.size(), 10u);
    EXPECT_FLOAT_EQ(bar[0], 20.0f);
    for (std::size_t i = 1; i < bar.size(); ++i)
        EXPECT_FLOAT_EQ(bar[i], -10.0f / 9.0f);
}

TEST_F(SkinCatalogue, WritesLevelSkinsOnlyWithTheirDefaultsOmitted) {
    ASSERT_EQ(TSkinEditor::loadSkin("Built In", kWallUrl, 32, 32, 1, -1, 1, 1), 1);
    ASSERT_EQ(TSkinEditor::loadSkin("Plain", kCrateUrl, 16, 16, 4, 1, 0, 0), 1);
    // The 32 x 32 wall is cut into two frames of 16 x 32. Filter 3 and repeat 1 differ from the
    // defaults, so both must appear in the output, unlike those of "Plain".
    ASSERT_EQ(TSkinEditor::loadSkin("Smooth", kWallUrl, 16, 32, 2, 3, 1, 0), 1);
    // A level skin that lost its picture is not written.
    auto broken = TSkinEditor::copySkin(*TSkinEditor::FindSkinFromName("Plain"));
    broken->image.reset();
    TSkinEditor::GetInstance()->addNewNamedObject(broken, "Broken", 0);

    auto doc = newXmlDocument("Skins");
    // This local `root` is an XML element and hides the fixture's folder path of the same name.
    xmlNode* root = xmlDocGetRootElement(doc.get());
    // The result is a flag for whether something was written, not a count: it is 1 although two
    // elements follow.
    EXPECT_EQ(TSkinEditor::SaveAllToXML(root), 1);
    auto written = childrenOf(root);
    // Four skins are listed, but the built-in and the one without a picture are left out.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(xmlName(written[0]), "skin");
    EXPECT_EQ(attributesOf(written[0]), (std::vector<std::string>{"name=Plain", "image=" + kCrateUrl,
                                                                  "width=16", "height=16", "frames=4"}));
    EXPECT_EQ(attributesOf(written[1]),
              (std::vector<std::string>{"name=Smooth", "image=" + kWallUrl, "width=16", "height=32",
                                        "frames=2", "filter=3", "repeat=1"}));

    // What was written reads back as the same level skins.
    TSkinEditor::GetInstance()->Reset(0);
    TSkinEditor::loadSkinFromNode(root);
    EXPECT_EQ(skinNames(), (std::vector<std::string>{"Built In", "Plain", "Smooth"}));
    auto smooth = TSkinEditor::FindSkinFromName("Smooth");
    EXPECT_EQ(smooth->image->frameCount(), 2);
    EXPECT_EQ(smooth->filter, 3);
    EXPECT_EQ(smooth->repeatSkin, 1);
}

TEST_F(SkinCatalogue, NothingToWriteWithoutLevelSkins) {
    ASSERT_EQ(TSkinEditor::loadSkin("Built In", kWallUrl, 32, 32, 1, -1, 0, 1), 1);
    auto doc = newXmlDocument("Skins");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    EXPECT_EQ(TSkinEditor::SaveAllToXML(root), 0);
    // Checks for null children rather than counting elements, so that not even a text node may be
    // added.
    EXPECT_EQ(root->children, nullptr);
}

class SoundCatalogue : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        registerFixtures();
    }
    // Lists the names in catalogue order, shadowed ones included; a null list gives an empty
    // result.
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        if (auto& list = TAudioEditor::GetInstance()->List)
            for (const auto& entry : *list)
                out.push_back(entry.name);
        return out;
    }
};

TEST_F(SoundCatalogue, LoadsWithItsFlagsAndFindsIgnoringCase) {
    // Flags 3 makes the sound both loop and carry the hardware hint. The fourth argument is
    // doNotSave.
    ASSERT_EQ(TAudioEditor::loadAudio("Beep", kBeepUrl, 3, 1), 1);
    auto audio = TAudioEditor::FindAudioFromName("bEEP");
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->URL, kBeepUrl);
    EXPECT_EQ(audio->flags, 3);
    // Sounds differ from skins here: an embedded skin repeats its URL in fullPath, while an
    // embedded sound leaves it empty.
    EXPECT_TRUE(audio->fullPath.empty());
    ASSERT_TRUE(audio->sound);
    EXPECT_TRUE(audio->sound->loops());
    EXPECT_TRUE(audio->sound->hardwareHint());
    EXPECT_EQ(TAudioEditor::FindSoundFromName("BEEP"), audio->sound);
    EXPECT_EQ(TAudioEditor::FindSoundFromName("Boop"), nullptr);
}

TEST_F(SoundCatalogue, RefusesWhatCannotBeLoaded) {
    // This file can be opened but holds no sound, so the refusal has to come from decoding it.
    writeLevelFile("noise.ogg", {1, 2, 3, 4, 5, 6, 7, 8});
    catalogue_test::writeBytes(root.parent_path() / "outside.wav", wavBytes());
    // The other URLs name a missing embedded file, a missing level file, a real file outside the
    // program folder, and the embedded prefix behind "x/", where it no longer counts as a prefix.
    for (const std::string& url :
         {std::string("incbin::test\\snd\\none.ogg"), std::string("missing.wav"), std::string("noise.ogg"),
          std::string("../../../outside.wav"), "x/" + kBeepUrl})
        EXPECT_EQ(TAudioEditor::loadAudio("Refused", url, 0, 0), 0) << url;
    EXPECT_EQ(TAudioEditor::GetInstance()->Count(), 0);
    // Written beside the temporary folder, so it has to be removed here.
    std::filesystem::remove(root.parent_path() / "outside.wav");
}

TEST_F(SoundCatalogue, BuiltInsStayThroughALevelResetAndShadowLevelSounds) {
    writeLevelFile("own.wav", wavBytes());
    ASSERT_EQ(TAudioEditor::loadAudio("Beep", kBeepUrl, 2, 1), 1);
    ASSERT_EQ(TAudioEditor::loadAudio("BEEP", "own.wav", 0, 0), 1);
    ASSERT_EQ(TAudioEditor::loadAudio("Own", "own.wav", 1, 0), 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Beep", "BEEP", "Own"}));
    // The two entries have different URLs, which shows that the built-in is found even when the
    // spelling matches the level sound exactly.
    EXPECT_EQ(TAudioEditor::FindAudioFromName("BEEP")->URL, kBeepUrl);
    EXPECT_EQ(TAudioEditor::FindAudioFromName("own")->URL, "own.wav");
    TAudioEditor::GetInstance()->Reset(0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Beep"}));
}

TEST_F(SoundCatalogue, ReadsAndWritesTheEntriesOfAnAudioFile) {
    writeLevelFile("own.wav", wavBytes());
    ASSERT_EQ(TAudioEditor::loadAudio("Built In", kHumUrl, 2, 1), 1);
    // Only the first two elements load: the others lack a name, lack a sound or have a foreign
    // tag. Left-out flags become 0.
    auto doc = parse(R"(<Audio>
        <audio name="Loop" sound="own.wav" flags="3"/>
        <AUDIO name="Once" sound="incbin::test\snd\beep.ogg"/>
        <audio name="" sound="own.wav"/>
        <audio name="Silent"/>
        <music name="Other" sound="own.wav"/>
    </Audio>)");
    ASSERT_TRUE(doc);
    std::vector<float> bar;
    setLoadingBarHook([&](float v) { bar.push_back(v); });
    setLoadingProgressHook([&](float v) { bar.push_back(-v); });
    TAudioEditor::loadAudioFromNode(xmlDocGetRootElement(doc.get()));

    EXPECT_EQ(names(), (std::vector<std::string>{"Built In", "Loop", "Once"}));
    EXPECT_EQ(TAudioEditor::FindAudioFromName("Loop")->flags, 3);
    EXPECT_TRUE(TAudioEditor::FindSoundFromName("Loop")->loops());
    EXPECT_EQ(TAudioEditor::FindAudioFromName("Once")->flags, 0);
    // One call sets the bar to 30, then each of the five elements advances it by 10 / 5 = 2,
    // whether it loaded or not. Progress steps are stored negated, hence -2.
    ASSERT_EQ(bar.size(), 6u);
    EXPECT_FLOAT_EQ(bar[0], 30.0f);
    for (std::size_t i = 1; i < bar.size(); ++i)
        EXPECT_FLOAT_EQ(bar[i], -2.0f);

    auto out = newXmlDocument("Audio");
    xmlNode* root = xmlDocGetRootElement(out.get());
    EXPECT_EQ(TAudioEditor::SaveAllToXML(root), 1);
    auto written = childrenOf(root);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(xmlName(written[0]), "audio");
    EXPECT_EQ(attributesOf(written[0]), (std::vector<std::string>{"name=Loop", "sound=own.wav", "flags=3"}));
    // Flags of 0 are the default and are not written, so "Once" has two attributes where "Loop"
    // has three.
    EXPECT_EQ(attributesOf(written[1]), (std::vector<std::string>{"name=Once", "sound=" + kBeepUrl}));

    // The built-in survives this reset, so the 0 below shows that a catalogue holding only
    // built-ins writes nothing.
    TAudioEditor::GetInstance()->Reset(0);
    auto empty = newXmlDocument("Audio");
    EXPECT_EQ(TAudioEditor::SaveAllToXML(xmlDocGetRootElement(empty.get())), 0);
}

TEST_F(SoundCatalogue, CopyAndRemove) {
    ASSERT_EQ(TAudioEditor::loadAudio("Beep", kBeepUrl, 1, 1), 1);
    auto source = TAudioEditor::FindAudioFromName("Beep");
    auto copy = TAudioEditor::copyAudio(*source);
    EXPECT_EQ(copy->name, "Beep");
    EXPECT_EQ(copy->sound, source->sound);
    EXPECT_EQ(copy->URL, kBeepUrl);
    EXPECT_EQ(copy->flags, 1);
    EXPECT_EQ(copy->doNotSave, 0);
    // Removing the copy gives up only its own reference to the shared sound; the source must still
    // have its sound afterwards.
    copy->Remove();
    EXPECT_TRUE(copy->name.empty() && copy->URL.empty());
    EXPECT_EQ(copy->sound, nullptr);
    EXPECT_EQ(copy->flags + copy->doNotSave, 0);
    EXPECT_TRUE(source->sound);
}

TEST_F(SoundCatalogue, StartUpInitialisationOfBothCatalogues) {
    std::vector<float> advances;
    setLoadingProgressHook([&](float v) { advances.push_back(v); });
    TSkinEditor::Init();
    TAudioEditor::Init();
    // Each ends with its success line, which advances the loading bar.
    EXPECT_EQ(advances, (std::vector<float>{0.75f, 0.75f}));
    // Create after Init must return the existing instance; a second one would split the entries
    // between two catalogues.
    EXPECT_EQ(TSkinEditor::Create(), TSkinEditor::GetInstance());
    EXPECT_EQ(TAudioEditor::Create(), TAudioEditor::GetInstance());
}

// Uses no fixture, since both functions are given only strings here and need no folder or
// catalogue.
TEST(CatalogueUrl, EmbeddedOnlyAsAPrefix) {
    struct Case {
        const char* url;
        bool embedded;
    };
    // "incbin:" is one colon short of the prefix, and "x/incbin::a" has it in the wrong place;
    // neither counts as embedded, nor does an empty URL.
    for (const Case& c : {Case{"incbin::data\\img\\a.png", true}, Case{"InCbIn::a", true},
                          Case{"incbin:", false}, Case{"x/incbin::a", false}, Case{"", false}})
        EXPECT_EQ(isEmbeddedUrl(c.url), c.embedded) << c.url;
    // The prefix comes back in lower case, the rest keeps its backslashes, and the level name is
    // not used for an embedded URL.
    EXPECT_EQ(catalogueUrlPath("INCBIN::data\\img\\a.png", "Level"), "incbin::data\\img\\a.png");
}

} // namespace
