// The skin panel of the level editor on the real GUI library (Null renderer): filling it from
// the catalogue, applying it to a level skin, adding, removing and renaming skins, the image
// information of a typed file and the file requester's hook.
#include "skin_panel_fixture.hpp"

#include "entities/assets/asset_panel_hooks.hpp"
#include "entities/assets/skin.hpp"
#include "entities/assets/skin_editor.hpp"
#include "platform/gfx/image.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/translation.hpp"
#include "shell/i18n/localisation.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using catalogue_test::bmpBytes;
using catalogue_test::registerEmbedded;
using Texts = std::vector<std::string>;

// The part after the prefix has to match the path that SetUp registers, so that the picture comes
// from the embedded data and not from the level folder.
const char* const kCrateUrl = "incbin::data\\img\\skinPanelCrate.bmp";

// Each test starts with two entries that differ in what the panel may do with them. Crate is built
// in (last argument 1, flags -1) and can only be looked at or copied; Wood is a level skin (last
// argument 0, flags 3, wrap mode 2) and can be edited and removed.
class SkinPanel : public asset_panel_test::PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        registerEmbedded("data\\img\\skinPanelCrate.bmp", bmpBytes(32, 32));
        // The picture sizes are chosen for whole frames: 64 x 32 holds exactly the two 32 x 32
        // frames of Wood, and 128 x 64 holds two frames of 64 x 64 for the tests that apply
        // another picture.
        writeLevelFile("wood.bmp", bmpBytes(64, 32));
        writeLevelFile("stone.bmp", bmpBytes(128, 64));
        loadPanel("skinPanel.layout", &TSkinEditor::buildPanel);
        ASSERT_EQ(TSkinEditor::loadSkin("Crate", kCrateUrl, 32, 32, 1, -1, 0, 1), 1);
        ASSERT_EQ(TSkinEditor::loadSkin("Wood", "wood.bmp", 32, 32, 2, 3, 2, 0), 1);
        crate = TSkinEditor::FindSkinFromName("Crate");
        wood = TSkinEditor::FindSkinFromName("Wood");
        ASSERT_TRUE(crate && wood);
    }

    // Selects the skin `name` as a choice in the list does, which fills the panel.
    void select(const std::string& name) {
        // The list is refilled first so that it has an item for a skin the test has only just
        // loaded, such as Odd or a renamed Wood.
        TSkinEditor::renewSkinList("");
        choose("cmboxSkin", name);
    }

    // Everything of a skin that the panel may change.
    struct Snapshot {
        std::string name, URL, fullPath;
        int width, Height, frames, filter, repeatSkin, doNotSave;
        // Compared by address, not by pixels. Loading the same file again gives another object and
        // therefore an unequal snapshot, which is how the tests notice a reload.
        const platform::Image* image;
        // The comparison goes through all members, so one EXPECT_EQ covers the whole skin; a
        // property added to the struct is checked without changing the tests.
        bool operator==(const Snapshot&) const = default;
    };
    // The values are matched to the members by position. Several neighbours have the same type, so
    // a swapped pair such as width and Height would still compile.
    static Snapshot snapshot(const TSkin& skin) {
        return {skin.name,   skin.URL,    skin.fullPath,   skin.width,     skin.Height,
                skin.frames, skin.filter, skin.repeatSkin, skin.doNotSave, skin.image.get()};
    }

    // These share ownership, so a skin taken out of the manager lives on while the test holds it.
    // A test about a freed skin has to reset its pointer first.
    std::shared_ptr<TSkin> crate, wood;
};

TEST_F(SkinPanel, InitHidesThePanelFillsTheWrapModesAndDisablesTheEditingWidgets) {
    EXPECT_FALSE(window("skinPanel")->isVisible());
    // The order matters as well as the texts, because the position of an item is the mode stored
    // in the skin: clamp 0, wrap 1, horizontal only 2, vertical only 3.
    EXPECT_EQ(items("cmboxSkinRepeat"),
              (Texts{GetLocaleText("textureClamp", ""), GetLocaleText("textureWrap", ""),
                     GetLocaleText("textureHWrapOnly", ""), GetLocaleText("textureVWrapOnly", "")}));
    EXPECT_EQ(selected("cmboxSkinRepeat"), GetLocaleText("textureClamp", ""));
    // These widgets act on a selected skin and there is none yet. Choosing a skin and adding one
    // need no selection, so their widgets stay enabled.
    for (const char* name :
         {"editBoxSkinURL", "spnSkinWidth", "spnSkinHeight", "spnSkinFrames", "btnBrowseSkin",
          "btnChangeSkin", "chkFilterSkin", "cmboxSkinRepeat", "editboxSkinName", "btnSkinRemove"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("cmboxSkin"));
    EXPECT_TRUE(enabled("btnSkinAdd"));

    // The interface translation refills the wrap modes through the panel's hook.
    ASSERT_TRUE(interfaceTranslationHooks().setWrapTypeCmbox);
    // Switching the locale alone does not touch items that already exist; the refill happens when
    // the hook is called.
    SetCurrentLocale("fr");
    interfaceTranslationHooks().setWrapTypeCmbox();
    EXPECT_EQ(items("cmboxSkinRepeat").front(), GetLocaleText("textureClamp", "fr"));
    // Guards the check above: if both languages had the same text, a hook that did nothing would
    // pass too.
    EXPECT_NE(GetLocaleText("textureClamp", "fr"), GetLocaleText("textureClamp", "en"));
}

TEST_F(SkinPanel, ChoosingALevelSkinFillsTheWidgetsWithoutChangingTheSkin) {
    // Taken before the selection, so that a value written back by a change event during the
    // filling shows up as a difference.
    const Snapshot before = snapshot(*wood);
    select("Wood");
    EXPECT_EQ(textOf("cmboxSkin"), "Wood");
    EXPECT_EQ(textOf("editboxSkinName"), "Wood");
    EXPECT_EQ(textOf("editBoxSkinURL"), "wood.bmp");
    EXPECT_EQ(spinner("spnSkinWidth"), "32");
    EXPECT_EQ(spinner("spnSkinHeight"), "32");
    EXPECT_EQ(spinner("spnSkinFrames"), "2");
    EXPECT_TRUE(isChecked("chkFilterSkin"));
    // Wood was loaded with wrap mode 2, the third item.
    EXPECT_EQ(selected("cmboxSkinRepeat"), GetLocaleText("textureHWrapOnly", ""));
    EXPECT_TRUE(enabled("btnChangeSkin"));
    EXPECT_TRUE(enabled("btnSkinRemove"));
    EXPECT_EQ(snapshot(*wood), before);

    // Applying what the filling showed keeps every value.
    click("btnChangeSkin");
    // The picture is the one member that should differ after applying. It is checked by itself and
    // then set to the old pointer, so that the last comparison can cover all the remaining members
    // at once.
    Snapshot after = snapshot(*wood);
    EXPECT_NE(after.image, before.image) << "the picture is loaded again";
    EXPECT_EQ(after.fullPath, before.fullPath);
    after.image = before.image;
    EXPECT_EQ(after, before);
}

TEST_F(SkinPanel, HandlersDoNothingWhileThePanelFillsItsWidgets) {
    // Wired to apply on every change, the filling itself would apply half-filled widgets (the
    // wrap mode is shown last, so an apply on the filter box would store mode 0).
    using CEGUI::Event;
    // With these two subscriptions, a widget changed by the filling raises the same events as a
    // change by the user. The handlers then run in the middle of the filling and have to recognise
    // that themselves.
    window("chkFilterSkin")
        ->subscribeEvent(CEGUI::ToggleButton::EventSelectStateChanged,
                         Event::Subscriber(&TSkinEditor::valideSkinProperties));
    window("editBoxSkinURL")
        ->subscribeEvent(CEGUI::Window::EventTextChanged, Event::Subscriber(&TSkinEditor::setupImageInfo));
    const Snapshot before = snapshot(*wood);
    select("Wood");
    EXPECT_EQ(snapshot(*wood), before);
    // The file is 64 pixels wide. If the image information had been read during the filling, the
    // spinner would show 64 here.
    EXPECT_EQ(spinner("spnSkinWidth"), "32") << "the frame width, not the picture's";

    // Outside a filling the same wiring applies the user's change.
    static_cast<CEGUI::ToggleButton*>(window("chkFilterSkin"))->setSelected(false);
    // Flags 3 lose the filter bit and become 1. The wrap mode stays 2 because its widget was
    // completely filled by the time the handler ran.
    EXPECT_EQ(wood->filter, 1);
    EXPECT_EQ(wood->repeatSkin, 2);
}

TEST_F(SkinPanel, ABuiltInSkinIsShownWithItsEditingWidgetsDisabled) {
    select("Crate");
    EXPECT_EQ(textOf("editBoxSkinURL"), kCrateUrl);
    // The value -1 has all bits set, so a plain test of the filter bit would check the box. The
    // panel has to treat -1 as a case of its own.
    EXPECT_FALSE(isChecked("chkFilterSkin")) << "flags -1";
    EXPECT_FALSE(enabled("btnChangeSkin"));
    EXPECT_FALSE(enabled("btnSkinRemove"));
    // Adding makes a copy and leaves the shown skin alone, so it is open for built-in skins too.
    EXPECT_TRUE(enabled("btnSkinAdd"));
}

TEST_F(SkinPanel, AWrapModeNoItemHasSelectsNone) {
    writeLevelFile("odd.bmp", bmpBytes(32, 32));
    // The items stand for the modes 0 to 3. Loading accepts 7 unchanged, so the panel can meet
    // such a value in a level.
    ASSERT_EQ(TSkinEditor::loadSkin("Odd", "odd.bmp", 32, 32, 1, 1, 7, 0), 1);
    select("Odd");
    EXPECT_EQ(selected("cmboxSkinRepeat"), "");
    EXPECT_EQ(TSkinEditor::FindSkinFromName("Odd")->repeatSkin, 7) << "filling stores nothing";
}

TEST_F(SkinPanel, AnItemLeftFromAnEarlierFillingShowsNothing) {
    // The entry goes without the list being refilled: its item remains, its skin is freed.
    TSkinEditor::renewSkinList("Wood");
    // Makes sure the button is enabled to begin with; otherwise finding it disabled further down
    // would prove nothing.
    ASSERT_TRUE(enabled("btnChangeSkin"));
    // Removing through the manager goes past the panel, which is why the list keeps the item.
    ASSERT_EQ(TSkinEditor::GetInstance()->RemoveFromName("Wood"), 1);
    // Drops the test's own reference, so the skin is really gone when its item is chosen.
    wood.reset();
    choose("cmboxSkin", "Wood");
    EXPECT_FALSE(enabled("btnChangeSkin"));
    EXPECT_FALSE(enabled("editboxSkinName"));

    // An addition renumbers the entries: the old item's id now belongs to another skin.
    writeLevelFile("plank.bmp", bmpBytes(32, 32));
    ASSERT_EQ(TSkinEditor::loadSkin("Plank", "plank.bmp", 32, 32, 1, 1, 0, 0), 1);
    TSkinEditor::renewSkinList("Plank");
    // This reference keeps the removed skin alive, unlike Wood above. The panel therefore cannot
    // rely on the skin being freed to find out that the item is stale.
    std::shared_ptr<TSkin> plank = TSkinEditor::FindSkinFromName("Plank");
    ASSERT_EQ(TSkinEditor::GetInstance()->RemoveFromName("Plank"), 1);
    // The entries were Crate and Plank and are now Crate and Rock. Rock stands where Plank stood,
    // so a lookup by position alone would find a live but wrong skin.
    ASSERT_EQ(TSkinEditor::loadSkin("Rock", "plank.bmp", 32, 32, 1, 1, 0, 0), 1);
    choose("cmboxSkin", "Plank");
    EXPECT_FALSE(enabled("btnChangeSkin"));
    EXPECT_EQ(textOf("editboxSkinName"), "Plank") << "the panel still shows the removed skin, unchanged";
    // The name box still says Plank. If the handler applied it to whatever the old id points at,
    // Rock would be renamed.
    click("btnChangeSkin");
    EXPECT_EQ(TSkinEditor::FindSkinFromName("Rock")->name, "Rock");
}

TEST_F(SkinPanel, ApplyingIsRefusedUnlessEverythingHolds) {
    // The content is a valid bitmap that holds two 48 x 48 frames, so the extension is the only
    // ground for refusing it.
    writeLevelFile("stone.gif", bmpBytes(96, 48));
    // From maps/Level two steps up reach the program folder and the third leaves it, before the
    // path comes back in by the folder's name. It ends at the existing stone.bmp, so the refusal
    // is about the route and not about a missing file.
    const auto outside = "../../../" + root.filename().string() + "/maps/Level/stone.bmp";
    std::vector<const TSkin*> rebuilt;
    // Replaces the hook that rebuilds entities with a recorder. A refused apply must not call it.
    assetPanelHooks().resetSkin = [&](const TSkin* skin) { rebuilt.push_back(skin); };
    struct Case {
        const char* what;
        std::string skin, name, url;
        // The usual 48 x 48 with two frames fits the 128 x 64 picture, which has room for two such
        // columns. The frame size is thus no reason for a refusal except where a case sets a value
        // to 0.
        int width, height, frames;
    } cases[] = {
        {"a built-in skin", "Crate", "Stone", "stone.bmp", 48, 48, 2},
        {"a wrong extension", "Wood", "Stone", "stone.gif", 48, 48, 2},
        {"no extension", "Wood", "Stone", "stone", 48, 48, 2},
        {"width 0", "Wood", "Stone", "stone.bmp", 0, 48, 2},
        {"height 0", "Wood", "Stone", "stone.bmp", 48, 0, 2},
        {"no frames", "Wood", "Stone", "stone.bmp", 48, 48, 0},
        {"a missing file", "Wood", "Stone", "missing.bmp", 48, 48, 2},
        {"a path leaving the program folder", "Wood", "Stone", outside, 48, 48, 2},
        {"an empty name", "Wood", "().", "stone.bmp", 48, 48, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<TSkin> skin = TSkinEditor::FindSkinFromName(c.skin);
        ASSERT_TRUE(skin);
        const Snapshot before = snapshot(*skin);
        // Filling the panel again also throws away what the previous case typed, so the cases do
        // not influence each other.
        select(c.skin);
        // The widgets of a built-in are disabled; the handler refuses it all the same.
        type("editboxSkinName", c.name);
        type("editBoxSkinURL", c.url);
        setSpinner("spnSkinWidth", c.width);
        setSpinner("spnSkinHeight", c.height);
        setSpinner("spnSkinFrames", c.frames);
        click("btnChangeSkin");
        EXPECT_EQ(snapshot(*skin), before);
        // The snapshot shows that the object kept its name; this shows that the manager did not
        // register the new one either.
        EXPECT_EQ(TSkinEditor::FindSkinFromName("Stone"), nullptr);
    }
    EXPECT_TRUE(rebuilt.empty());
    // These refusals are silent. A report is made when the picture passes the checks but cannot be
    // loaded.
    EXPECT_TRUE(errors.empty());
}

TEST_F(SkinPanel, ApplyingChangesTheSelectedLevelSkinAndRebuildsItsEntities) {
    // The extension is accepted in upper case, and the path keeps the spelling of the file, which
    // matters where file names are case sensitive.
    writeLevelFile("upper.BMP", bmpBytes(128, 64));
    std::vector<const TSkin*> rebuilt;
    assetPanelHooks().resetSkin = [&](const TSkin* skin) { rebuilt.push_back(skin); };
    // The cases run one after the other on the same skin, which is called Wood, Stone, Upper and
    // finally Again. The last URL goes up and comes back within the level folder, so it is
    // allowed.
    const std::pair<std::string, std::string> cases[] = {
        {"stone.bmp", "Stone"}, {"upper.BMP", "Upper"}, {"../Level/./stone.bmp", "Again"}};
    for (const auto& [url, name] : cases) {
        SCOPED_TRACE(url);
        rebuilt.clear();
        // Uses the current name, because the case before has renamed the skin.
        select(wood->name);
        type("editboxSkinName", name);
        type("editBoxSkinURL", url);
        setSpinner("spnSkinWidth", 64);
        setSpinner("spnSkinHeight", 64);
        setSpinner("spnSkinFrames", 2);
        click("btnChangeSkin");
        EXPECT_EQ(wood->name, name);
        EXPECT_EQ(wood->URL, url);
        // The URL is kept as typed while the full path is tidied: maps/Level/../Level/./stone.bmp
        // becomes maps/Level/stone.bmp.
        EXPECT_EQ(wood->fullPath, url == "upper.BMP" ? "maps/Level/upper.BMP" : "maps/Level/stone.bmp");
        EXPECT_EQ(wood->width, 64);
        EXPECT_EQ(wood->Height, 64);
        EXPECT_EQ(wood->frames, 2);
        EXPECT_EQ(wood->filter, 3) << "the filter box stayed checked";
        EXPECT_EQ(wood->repeatSkin, 2) << "the wrap mode shown stays";
        EXPECT_EQ(wood->doNotSave, 0);
        ASSERT_TRUE(wood->image);
        // The width of the image is that of one frame, 64, and not the 128 of the file.
        EXPECT_EQ(wood->image->width(), 64);
        EXPECT_EQ(wood->image->frameCount(), 2);
        EXPECT_EQ(TSkinEditor::FindSkinFromName(name), wood);
        // Only the new name is listed, so the list was refilled after the renaming and the changed
        // skin was selected in it again.
        EXPECT_EQ(items("cmboxSkin"), (Texts{"Crate", name}));
        EXPECT_EQ(selected("cmboxSkin"), name);
        // Comparing the whole list also proves that the hook is called once per apply and not once
        // per changed property.
        EXPECT_EQ(rebuilt, (std::vector<const TSkin*>{wood.get()}));
    }
    EXPECT_EQ(TSkinEditor::FindSkinFromName("Wood"), nullptr);
    EXPECT_TRUE(errors.empty()) << "64 x 64 frames wrap without a report";
}

TEST_F(SkinPanel, ApplyingTheChosenWrapModeAndFilteringStoresThem) {
    select("Wood");
    choose("cmboxSkinRepeat", GetLocaleText("textureWrap", ""));
    static_cast<CEGUI::ToggleButton*>(window("chkFilterSkin"))->setSelected(false);
    click("btnChangeSkin");
    EXPECT_EQ(wood->repeatSkin, 1);
    EXPECT_EQ(wood->filter, 1);
    // The flag has to reach the newly loaded picture too; changing the number in the skin alone
    // would leave the drawing filtered.
    EXPECT_EQ(wood->image->flags() & platform::FILTEREDIMAGE, 0);
}

TEST_F(SkinPanel, APictureThatDoesNotLoadIsReportedAndChangesNothing) {
    // A file of 64 equal bytes has no bitmap header. It exists and its extension is accepted, so
    // it gets past the first checks and fails at the loading itself.
    writeLevelFile("broken.bmp", std::vector<std::uint8_t>(64, 7));
    writeLevelFile("small.bmp", bmpBytes(16, 16));
    for (const char* url : {"broken.bmp", "small.bmp"}) {
        SCOPED_TRACE(url);
        // Each picture must cause exactly one report, so the one from the previous round is
        // dropped.
        errors.clear();
        select("Wood");
        const Snapshot before = snapshot(*wood);
        type("editBoxSkinURL", url);
        // 32 x 32 frames do not fit into a 16 x 16 picture.
        click("btnChangeSkin");
        // The snapshot includes the image pointer, so the old picture has to stay in place until
        // the new one has loaded.
        EXPECT_EQ(snapshot(*wood), before);
        EXPECT_EQ(errors, (Texts{GetLocaleText("assertInvalidSkin", "")}));
    }
}

TEST_F(SkinPanel, RenamingTakesTheFileSafeFormOfTheText) {
    select("Wood");
    CEGUI::Window* nameBox = window("editboxSkinName");
    // Calls the handler directly to get at its result, which is true for a name that was taken and
    // false for one that was refused.
    const auto rename = [&](const std::string& text) {
        nameBox->setText(toCeguiString(text));
        CEGUI::WindowEventArgs args(nameBox);
        return TSkinEditor::valideSkinName(args);
    };
    EXPECT_TRUE(rename("Planche (foncée)"));
    // The parentheses are dropped and the accented letters replaced by plain ones, while the space
    // and the capital stay.
    EXPECT_EQ(wood->name, "Planche foncee");
    // The lookup ignores case, and the new name leads to the same object as before.
    EXPECT_EQ(TSkinEditor::FindSkinFromName("planche FONCEE"), wood);
    EXPECT_EQ(items("cmboxSkin"), (Texts{"Crate", "Planche foncee"}));
    EXPECT_EQ(selected("cmboxSkin"), "Planche foncee");

    EXPECT_FALSE(rename("()!")) << "nothing is left of the name";
    EXPECT_EQ(wood->name, "Planche foncee");

    select("Crate");
    // The text itself would be a good name; it is refused because Crate is built in.
    EXPECT_FALSE(rename("Box"));
    EXPECT_EQ(crate->name, "Crate");
    EXPECT_EQ(TSkinEditor::FindSkinFromName("Box"), nullptr);
}

TEST_F(SkinPanel, AddingCopiesTheNamedSkinAsALevelSkin) {
    select("Crate");
    click("btnSkinAdd");
    std::shared_ptr<TSkin> copy = TSkinEditor::FindSkinFromName("_Crate");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "_Crate");
    EXPECT_EQ(copy->URL, kCrateUrl);
    // The copy shares the picture of the original, so adding a skin loads nothing.
    EXPECT_EQ(copy->image, crate->image);
    // The original has 1 here. The copy gets 0, which makes it a level skin that can be edited and
    // removed.
    EXPECT_EQ(copy->doNotSave, 0);
    EXPECT_EQ(selected("cmboxSkin"), "_Crate");
    EXPECT_TRUE(enabled("btnSkinRemove"));
    // The first addition selected its copy, so the second one copies _Crate and puts another
    // underscore in front.
    click("btnSkinAdd");
    EXPECT_TRUE(TSkinEditor::FindSkinFromName("__Crate"));
    EXPECT_EQ(items("cmboxSkin"), (Texts{"Crate", "Wood", "_Crate", "__Crate"}));

    // Adding goes by the text in the box. When no skin has that name there is nothing to copy, and
    // the count stays at the four entries listed above.
    for (const char* text : {"", "Nothing"}) {
        type("cmboxSkin", text);
        click("btnSkinAdd");
        EXPECT_EQ(TSkinEditor::GetInstance()->Count(), 4) << '"' << text << '"';
    }
}

TEST_F(SkinPanel, RemovingTakesOnlyLevelSkins) {
    struct Case {
        const char* text;
        // Tells both the expected result of the handler and whether the count goes down by one.
        bool removes;
    } cases[] = {{"", false}, {"Crate", false}, {"Nothing", false}, {"wood", true}};
    // The case that removes comes last, so the refusals before it are tested with both skins
    // present. Its lower-case text also shows that the name is matched without regard to case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int count = TSkinEditor::GetInstance()->Count();
        type("cmboxSkin", c.text);
        EXPECT_EQ(TSkinEditor::removeSkin(CEGUI::WindowEventArgs(window("btnSkinRemove"))), c.removes);
        EXPECT_EQ(TSkinEditor::GetInstance()->Count(), count - (c.removes ? 1 : 0));
    }
    EXPECT_EQ(TSkinEditor::FindSkinFromName("Wood"), nullptr);
    // The first entry, a built-in, is selected and shown.
    EXPECT_EQ(items("cmboxSkin"), (Texts{"Crate"}));
    EXPECT_EQ(selected("cmboxSkin"), "Crate");
    EXPECT_EQ(textOf("editBoxSkinURL"), kCrateUrl);
    EXPECT_FALSE(enabled("btnSkinRemove"));
}

TEST_F(SkinPanel, RemovingTheLastSkinShowsDefaultAndClearsTheWidgets) {
    // The panel refuses to remove a built-in skin, so the test takes Crate out through the manager
    // and leaves Wood as the last entry.
    TSkinEditor::GetInstance()->RemoveFromName("Crate");
    select("Wood");
    click("btnSkinRemove");
    EXPECT_EQ(TSkinEditor::GetInstance()->Count(), 0);
    EXPECT_TRUE(items("cmboxSkin").empty());
    // This is only text in the box. The list is empty, so no item and no skin stand behind it.
    EXPECT_EQ(textOf("cmboxSkin"), "Default");
    EXPECT_EQ(textOf("editboxSkinName"), "");
    EXPECT_EQ(textOf("editBoxSkinURL"), "");
    EXPECT_EQ(spinner("spnSkinWidth"), "0");
}

TEST_F(SkinPanel, AcceptedUrlOfALevelPictureSetsTheFrameSize) {
    const auto outside = "../../../" + root.filename().string() + "/maps/Level/stone.bmp";
    struct Case {
        std::string url;
        int width, height;
    } cases[] = {
        {"stone.bmp", 128, 64}, {kCrateUrl, 32, 32}, {"missing.bmp", 32, 32}, {outside, 32, 32}, {"", 32, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Filling the panel sets the spinners back to 32 x 32, so a size set by an earlier case
        // cannot pass for the result of this one.
        select("Wood");
        type("editBoxSkinURL", c.url);
        // The event belongs to the user confirming the text, which setting the text does not do,
        // so it is fired by hand.
        fire("editBoxSkinURL", CEGUI::Editbox::EventTextAccepted);
        // Accepting stone.bmp puts the size of the whole picture, 128 x 64, into the frame
        // spinners. The path that leaves the program folder ends at the same file, so its 32 shows
        // that it was not read.
        EXPECT_EQ(spinner("spnSkinWidth"), std::to_string(c.width));
        EXPECT_EQ(spinner("spnSkinHeight"), std::to_string(c.height));
        EXPECT_EQ(spinner("spnSkinFrames"), "2") << "frames stay";
    }
}

TEST_F(SkinPanel, BrowsingAsksTheFileRequesterForAPictureOfTheLevelFolder) {
    struct Request {
        std::string title, folder, filter;
        CEGUI::Window* result;
    };
    std::vector<Request> requests;
    // The recorder stands in for the file requester, so the click opens no window and the
    // arguments can be examined.
    assetPanelHooks().localRequest = [&](const std::string& title, const std::string& folder,
                                         const std::string& filter, CEGUI::Window* result) {
        requests.push_back({title, folder, filter, result});
    };
    click("btnBrowseSkin");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, GetLocaleText("skinRequesterLabel", ""));
    EXPECT_EQ(requests[0].folder, "./maps/Level");
    // Entries are separated by semicolons. In each one the label comes before the colon and the
    // accepted extensions after it.
    EXPECT_EQ(requests[0].filter, "Image Files (png, jpg, tga, bmp):png,jpg,tga,bmp;All Files (.*):.*");
    // The URL box itself is handed over as the window for the result.
    EXPECT_EQ(requests[0].result, window("editBoxSkinURL"));
}

TEST_F(SkinPanel, RollingThePanelUpClipsTheList) {
    auto* panel = static_cast<CEGUI::FrameWindow*>(window("skinPanel"));
    panel->toggleRollup();
    // The open list may reach beyond the panel, so normally it is not clipped. A rolled-up panel
    // shrinks to its title bar, and an unclipped child would still be drawn below it.
    EXPECT_TRUE(window("cmboxSkin")->isClippedByParent());
    panel->toggleRollup();
    EXPECT_FALSE(window("cmboxSkin")->isClippedByParent());
}

} // namespace
