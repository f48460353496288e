// The audio panel of the level editor on the real GUI library (Null renderer): filling it from
// the catalogue, applying it to a level sound, adding, removing and renaming sounds and the
// file requester's hook.
#include "skin_panel_fixture.hpp"

#include "entities/assets/asset_panel_hooks.hpp"
#include "entities/assets/audio.hpp"
#include "entities/assets/audio_editor.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/i18n/localisation.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using catalogue_test::registerEmbedded;
using catalogue_test::wavBytes;
using Texts = std::vector<std::string>;

// The part after "incbin::" must match the name under which SetUp registers the bytes, or the load
// of Blip fails.
const char* const kBlipUrl = "incbin::data\\snd\\audioPanelBlip.wav";

// Starts each test with two sounds: Blip, embedded and marked doNotSave, which the panel must
// treat as read-only, and Drip, a level sound it may edit. The file splash.wav is written but not
// loaded, so tests can use it as a new target for Drip.
class AudioPanel : public asset_panel_test::PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        registerEmbedded("data\\snd\\audioPanelBlip.wav", wavBytes(2000));
        writeLevelFile("drip.wav", wavBytes(1000));
        writeLevelFile("splash.wav", wavBytes(3000));
        loadPanel("audioPanel.layout", &TAudioEditor::buildPanel);
        // The last two arguments are the flags and doNotSave. Flags 2 means hardware without loop,
        // and 3 on the next line means both.
        ASSERT_EQ(TAudioEditor::loadAudio("Blip", kBlipUrl, 2, 1), 1);
        ASSERT_EQ(TAudioEditor::loadAudio("Drip", "drip.wav", 3, 0), 1);
        blip = TAudioEditor::FindAudioFromName("Blip");
        drip = TAudioEditor::FindAudioFromName("Drip");
        ASSERT_TRUE(blip && drip);
    }

    // Selects the sound `name` as a choice in the list does, which fills the panel.
    void select(const std::string& name) {
        // The list is rebuilt first so that it also offers sounds loaded after the panel was
        // built.
        TAudioEditor::renewAudioList("");
        choose("cmboxAudio", name);
    }

    // A copy of a sound's state to compare before and after an action. The decoded sound is kept
    // as an address, so replacing it with an equal one still counts as a change.
    struct Snapshot {
        std::string name, URL, fullPath;
        int flags, doNotSave;
        const void* sound;
        bool operator==(const Snapshot&) const = default;
    };
    static Snapshot snapshot(const TAudio& audio) {
        return {audio.name, audio.URL, audio.fullPath, audio.flags, audio.doNotSave, audio.sound.get()};
    }

    // These share ownership of the catalogue's own entries, so edits made through the panel show
    // up here directly.
    std::shared_ptr<TAudio> blip, drip;
};

TEST_F(AudioPanel, InitHidesThePanelAndDisablesTheEditingWidgets) {
    EXPECT_FALSE(window("audioPanel")->isVisible());
    for (const char* name : {"editBoxAudioURL", "btnBrowseAudio", "btnChangeAudio", "chkLoopAudio",
                             "chkHardwareAudio", "editboxAudioName", "btnAudioRemove"})
        EXPECT_FALSE(enabled(name)) << name;
    // Choosing and adding need no current selection, so these two stay usable from the start.
    EXPECT_TRUE(enabled("cmboxAudio"));
    EXPECT_TRUE(enabled("btnAudioAdd"));
}

TEST_F(AudioPanel, ChoosingASoundFillsTheWidgetsWithoutChangingIt) {
    writeLevelFile("odd.wav", wavBytes(500));
    ASSERT_EQ(TAudioEditor::loadAudio("Odd", "odd.wav", 5, 0), 1);
    // Drip has flags 3 and ticks both boxes, Blip has 2 and ticks hardware. Odd has 5, which
    // contains the loop bit 1, yet neither box may be ticked: the flags are not read simply bit by
    // bit. Editing follows doNotSave, not the flags.
    struct Case {
        const char* name;
        bool loop, hardware, editable;
    } cases[] = {{"Drip", true, true, true}, {"Blip", false, true, false}, {"Odd", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<TAudio> audio = TAudioEditor::FindAudioFromName(c.name);
        // Filling sets the same widgets the user edits, so the snapshot proves that nothing is
        // written back to the sound.
        const Snapshot before = snapshot(*audio);
        select(c.name);
        EXPECT_EQ(textOf("cmboxAudio"), c.name);
        EXPECT_EQ(textOf("editboxAudioName"), c.name);
        EXPECT_EQ(textOf("editBoxAudioURL"), audio->URL);
        EXPECT_EQ(isChecked("chkLoopAudio"), c.loop);
        EXPECT_EQ(isChecked("chkHardwareAudio"), c.hardware);
        EXPECT_EQ(enabled("btnChangeAudio"), c.editable);
        EXPECT_EQ(enabled("btnAudioRemove"), c.editable);
        EXPECT_EQ(snapshot(*audio), before);
    }
}

TEST_F(AudioPanel, AnItemLeftFromAnEarlierFillingShowsNothing) {
    TAudioEditor::renewAudioList("Drip");
    ASSERT_TRUE(enabled("btnChangeAudio"));
    ASSERT_EQ(TAudioEditor::GetInstance()->RemoveFromName("Drip"), 1);
    drip.reset();
    // Calls choose directly, because select would rebuild the list and drop the stale "Drip" item
    // this test needs.
    choose("cmboxAudio", "Drip");
    EXPECT_FALSE(enabled("btnChangeAudio"));
    click("btnChangeAudio");
    // Two sounds were loaded and one removed, so the click on the disabled button must leave one.
    EXPECT_EQ(TAudioEditor::GetInstance()->Count(), 1);
}

TEST_F(AudioPanel, ApplyingIsRefusedUnlessEverythingHolds) {
    // Holds valid WAV data, so the extension is the one thing wrong with it.
    writeLevelFile("splash.mp3", wavBytes(3000));
    writeLevelFile("broken.wav", std::vector<std::uint8_t>(64, 7));
    // From maps/Level, two steps up reach the program folder and the third leaves it; the path
    // then comes back in through the folder's own name. It ends at the existing splash.wav, so a
    // refusal is due to the route and not to a missing file.
    const auto outside = "../../../" + root.filename().string() + "/maps/Level/splash.wav";
    std::vector<const TAudio*> rebuilt;
    assetPanelHooks().resetAudio = [&](const TAudio* audio) { rebuilt.push_back(audio); };
    struct Case {
        const char* what;
        // Each row breaks one condition and keeps the others valid. "?!" counts as empty because
        // no character of it survives the conversion to a file-safe name.
        std::string sound, name, url;
    } cases[] = {
        {"a built-in sound", "Blip", "Splash", "splash.wav"},
        {"a wrong extension", "Drip", "Splash", "splash.mp3"},
        {"a missing file", "Drip", "Splash", "missing.wav"},
        {"a path leaving the program folder", "Drip", "Splash", outside},
        {"a sound that does not decode", "Drip", "Splash", "broken.wav"},
        {"an empty name", "Drip", "?!", "splash.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<TAudio> audio = TAudioEditor::FindAudioFromName(c.sound);
        ASSERT_TRUE(audio);
        const Snapshot before = snapshot(*audio);
        select(c.sound);
        type("editboxAudioName", c.name);
        type("editBoxAudioURL", c.url);
        click("btnChangeAudio");
        EXPECT_EQ(snapshot(*audio), before);
        EXPECT_EQ(TAudioEditor::FindAudioFromName("Splash"), nullptr);
    }
    // A refused change must not reach the entities either, so the hook has not been called for any
    // row.
    EXPECT_TRUE(rebuilt.empty());
    EXPECT_TRUE(errors.empty()) << "the audio panel reports no refusal";
}

TEST_F(AudioPanel, ApplyingChangesTheSelectedLevelSoundAndRebuildsItsEntities) {
    writeLevelFile("upper.WAV", wavBytes(3000));
    std::vector<const TAudio*> rebuilt;
    assetPanelHooks().resetAudio = [&](const TAudio* audio) { rebuilt.push_back(audio); };
    // The rows build on each other, renaming the same sound from Drip to Splash, Upper and then
    // Again. Flags add 1 for loop and 2 for hardware. The URL keeps the text as typed, while
    // fullPath loses the "./", and an upper-case extension is accepted.
    struct Case {
        std::string url, name;
        bool loop, hardware;
        int flags;
    } cases[] = {
        {"splash.wav", "Splash", false, false, 0},
        {"upper.WAV", "Upper", true, false, 1},
        {"./splash.wav", "Again", false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each row, so the last check of the loop proves exactly one rebuild per
        // click.
        rebuilt.clear();
        const void* oldSound = drip->sound.get();
        select(drip->name);
        type("editboxAudioName", c.name);
        type("editBoxAudioURL", c.url);
        static_cast<CEGUI::ToggleButton*>(window("chkLoopAudio"))->setSelected(c.loop);
        static_cast<CEGUI::ToggleButton*>(window("chkHardwareAudio"))->setSelected(c.hardware);
        click("btnChangeAudio");
        EXPECT_EQ(drip->name, c.name);
        EXPECT_EQ(drip->URL, c.url);
        EXPECT_EQ(drip->flags, c.flags);
        EXPECT_EQ(drip->fullPath, c.url == "upper.WAV" ? "maps/Level/upper.WAV" : "maps/Level/splash.wav");
        EXPECT_EQ(drip->doNotSave, 0);
        ASSERT_TRUE(drip->sound);
        EXPECT_NE(drip->sound.get(), oldSound);
        // The entry is edited in place: the new name must lead to the same object, not to a
        // replacement.
        EXPECT_EQ(TAudioEditor::FindAudioFromName(c.name), drip);
        EXPECT_EQ(items("cmboxAudio"), (Texts{"Blip", c.name}));
        EXPECT_EQ(selected("cmboxAudio"), c.name);
        EXPECT_EQ(rebuilt, (std::vector<const TAudio*>{drip.get()}));
    }
    EXPECT_EQ(TAudioEditor::FindAudioFromName("Drip"), nullptr);
}

TEST_F(AudioPanel, RenamingTakesTheFileSafeFormOfTheText) {
    select("Drip");
    CEGUI::Window* nameBox = window("editboxAudioName");
    // Calls the handler directly instead of firing an event, so the test can see its return value.
    const auto rename = [&](const std::string& text) {
        nameBox->setText(toCeguiString(text));
        CEGUI::WindowEventArgs args(nameBox);
        return TAudioEditor::valideAudioName(args);
    };
    EXPECT_TRUE(rename("Goutte d'eau"));
    EXPECT_EQ(drip->name, "Goutte deau");
    // Lookup by name ignores case.
    EXPECT_EQ(TAudioEditor::FindAudioFromName("goutte DEAU"), drip);
    EXPECT_EQ(items("cmboxAudio"), (Texts{"Blip", "Goutte deau"}));
    EXPECT_EQ(selected("cmboxAudio"), "Goutte deau");
    // All three characters are dropped, which leaves nothing to use as a name, so the old one
    // stays.
    EXPECT_FALSE(rename("'()"));
    EXPECT_EQ(drip->name, "Goutte deau");

    select("Blip");
    EXPECT_FALSE(rename("Bloop"));
    EXPECT_EQ(blip->name, "Blip");
}

TEST_F(AudioPanel, AddingCopiesTheNamedSoundAsALevelSound) {
    select("Blip");
    click("btnAudioAdd");
    std::shared_ptr<TAudio> copy = TAudioEditor::FindAudioFromName("_Blip");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->URL, kBlipUrl);
    // The copy shares the decoded sound with its source instead of loading it again. It keeps the
    // flags but turns doNotSave from 1 to 0, which makes it editable.
    EXPECT_EQ(copy->sound, blip->sound);
    EXPECT_EQ(copy->flags, 2);
    EXPECT_EQ(copy->doNotSave, 0);
    EXPECT_EQ(selected("cmboxAudio"), "_Blip");
    EXPECT_TRUE(enabled("btnAudioRemove"));
    // The first copy is now selected, so this click copies "_Blip" and puts another underscore in
    // front.
    click("btnAudioAdd");
    EXPECT_EQ(items("cmboxAudio"), (Texts{"Blip", "Drip", "_Blip", "__Blip"}));
    for (const char* text : {"", "Nothing"}) {
        // Typing replaces the text without choosing an item; with no sound of that name there is
        // nothing to copy, and the count stays at four.
        type("cmboxAudio", text);
        click("btnAudioAdd");
        EXPECT_EQ(TAudioEditor::GetInstance()->Count(), 4) << '"' << text << '"';
    }
}

TEST_F(AudioPanel, RemovingTakesOnlyLevelSounds) {
    // The order matters: the refused texts come first, while both sounds still exist. "DRIP" then
    // shows that removal ignores case too.
    struct Case {
        const char* text;
        bool removes;
    } cases[] = {{"", false}, {"Blip", false}, {"Nothing", false}, {"DRIP", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int count = TAudioEditor::GetInstance()->Count();
        type("cmboxAudio", c.text);
        EXPECT_EQ(TAudioEditor::removeAudio(CEGUI::WindowEventArgs(window("btnAudioRemove"))), c.removes);
        EXPECT_EQ(TAudioEditor::GetInstance()->Count(), count - (c.removes ? 1 : 0));
    }
    EXPECT_EQ(items("cmboxAudio"), (Texts{"Blip"}));
    // The selection falls back to the remaining sound, which is built in, so the remove button
    // goes grey.
    EXPECT_EQ(selected("cmboxAudio"), "Blip");
    EXPECT_FALSE(enabled("btnAudioRemove"));

    // Removing the very last sound leaves "Default" in the list's text and empty widgets.
    TAudioEditor::GetInstance()->RemoveFromName("Blip");
    // Blip was removed through the catalogue because the panel refuses to. Last is then the sole
    // entry, and its removal empties the catalogue.
    writeLevelFile("last.wav", wavBytes(100));
    ASSERT_EQ(TAudioEditor::loadAudio("Last", "last.wav", 0, 0), 1);
    select("Last");
    click("btnAudioRemove");
    EXPECT_EQ(TAudioEditor::GetInstance()->Count(), 0);
    EXPECT_EQ(textOf("cmboxAudio"), "Default");
    EXPECT_EQ(textOf("editBoxAudioURL"), "");
    EXPECT_EQ(textOf("editboxAudioName"), "");
}

TEST_F(AudioPanel, BrowsingAsksTheFileRequesterForASoundOfTheLevelFolder) {
    std::vector<std::string> requests;
    CEGUI::Window* result = nullptr;
    assetPanelHooks().localRequest = [&](const std::string& title, const std::string& folder,
                                         const std::string& filter, CEGUI::Window* target) {
        requests.insert(requests.end(), {title, folder, filter});
        result = target;
    };
    click("btnBrowseAudio");
    // Comparing the whole list also proves that one click makes one request, since a second would
    // append three more strings.
    EXPECT_EQ(requests, (Texts{GetLocaleText("audioRequesterLabel", ""), "./maps/Level",
                               "Audio Files (wav, ogg):wav,ogg;All Files (.*):.*"}));
    EXPECT_EQ(result, window("editBoxAudioURL"));
}

// Rolling up shrinks the panel to its title bar, and an unclipped child would still be drawn below
// it. Unrolling must lift the clipping again so the drop-down list can reach past the panel's
// edge.
TEST_F(AudioPanel, RollingThePanelUpClipsTheList) {
    auto* panel = static_cast<CEGUI::FrameWindow*>(window("audioPanel"));
    panel->toggleRollup();
    EXPECT_TRUE(window("cmboxAudio")->isClippedByParent());
    panel->toggleRollup();
    EXPECT_FALSE(window("cmboxAudio")->isClippedByParent());
}

} // namespace
