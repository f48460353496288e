// Loading level folders: the steps in their order, what a load tears down and what survives it,
// missing folders and files, names that leave the maps folder, and the "_" working copies.

#include "level_test_support.hpp"

#include "entities/particles/emitter.hpp"
#include "entities/particles/particle.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "entities/assets/skin_editor.hpp"
#include "platform/embedded_files.hpp"
#include "platform/file_bytes.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/pixmap.hpp"
#include "shell/physics/body_destructor.hpp"
#include "shell/physics/joint_destructor.hpp"
#include "shell/tiles/tile_images.hpp"

#include <box2d/b2_joint.h>
#include <box2d/b2_revolute_joint.h>

namespace {

using level_test::LayerFile;
using level_test::LevelTest;
using level_test::Probe;

// Runs level loads against level folders written by the tests and checks what has been torn down,
// kept or replaced. The load reports to its surroundings through hooks; recordHooks fills some of
// them with recorders that append to the journal, which a test then takes and compares with an
// expected list. The progress hook also calls onProgress, so a test can look at the level while
// the load is still half done. Hooks installed after a first load record just the loads that
// follow.
class LevelLoad : public LevelTest {
  protected:
    /// Every hook the load calls writes its name into the journal.
    void recordHooks() {
        LevelHooks& h = levelHooks();
        // Builds a recorder for a hook without arguments. The name is captured by value because
        // the hook runs long after this call has returned.
        const auto note = [this](std::string what) { return [this, what] { journal.push_back(what); }; };
        h.setupLoadingWindow = [this](const std::string& name) {
            journal.push_back("loading window " + name);
        };
        h.setLoadingProgressBar = [this](float percent, int flip) {
            // The percentage is cut to a whole number for the journal. A call with any flip value
            // but 1 is marked as unshown, so it would not match the expected list.
            journal.push_back("progress " + std::to_string(static_cast<int>(percent)) +
                              (flip == 1 ? "" : " unshown"));
            // Runs inside the load, between two of its steps. The test for emptiness is needed
            // because calling an empty std::function throws.
            if (onProgress) onProgress(static_cast<int>(percent));
        };
        h.closeLoadingScreen = note("close loading screen");
        h.fadeIn = note("fade in");
        h.hideWinBox = note("hide win box");
        h.loadImageSetEditor = note("image sets");
        h.restoreEditorInterface = note("restore editor");
    }

    // Optional check called with the whole percentage at each progress report; empty unless a test
    // sets it.
    std::function<void(int)> onProgress;
};

TEST_F(LevelLoad, StepsRunInTheirOrderWithTheProgressBar) {
    writeLevel("Meadow");
    recordHooks();
    load("Meadow");
    // The order is part of the check. A successful load leaves out "close loading screen", which
    // belongs to the failing path of a missing folder.
    const std::vector<std::string> expected = {
        "loading window Meadow", "hide win box", "progress 2",  "progress 4",  "progress 6", "progress 8",
        "progress 10",           "progress 13",  "progress 16", "progress 19", "image sets", "progress 100",
        "restore editor",        "fade in",
    };
    EXPECT_EQ(takeJournal(), expected);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(level->currentLevelName, "Meadow");
    // A level object that has loaded nothing yet carries the title level's name, so that name
    // becomes the previous one here.
    EXPECT_EQ(level->previousLevelName, TLevel::kTitleLevel);
}

TEST_F(LevelLoad, EachStepHasHappenedWhenItsProgressShows) {
    writeLevel("Old", {6, 4, 1, 1});
    load("Old");
    // Two entities with bodies, joined by a joint, and a tween of the running level.
    auto a = Probe::make("a", {5, -5});
    auto b = Probe::make("b", {8, -5});
    // The anchor (6.5, -5) is the midpoint between the bodies at x = 5 and x = 8.
    b2RevoluteJointDef joint;
    joint.Initialize(a->body, b->body, b2Vec2(6.5f, -5.0f));
    // A plain pointer without ownership. It is dereferenced at 2 and 6 percent, before the new
    // main layer brings its own world at 16.
    PhysicsWorld* oldWorld = TLevel::mainWorld();
    oldWorld->world().CreateJoint(&joint);
    // The handle is kept so that the tween's state can still be read after the load has taken it
    // off the list.
    auto tween = TTween::Create({}, {}, 0, 1, 1000, 0, 0, 0, 1, 0);
    // A sound and a skin property of the running level.
    T_Audio sound(nullptr, "Ting", 0.5f, 0, 1.0f, 1.0f, "audio");
    T_Skin skin(nullptr, "Crate", "skin");
    // Small, unusual pool sizes tell the old pools from the new ones: 5 free particles at 2
    // percent, 2000 at 4.
    TParticle::restart(5);
    TEmitter::restart(3);
    // These copies share ownership and keep the old layers alive through the load. A new layer
    // therefore cannot get an old one's address, which makes the later "not equal" checks
    // reliable.
    const auto oldBackground = level->backgroundLayer;
    const auto oldMain = level->mainLayer;
    const auto oldForeground = level->foregroundLayer;
    // Set in the menu's parameters and not in the level, so finding it in GAMEMODE later shows
    // that the load copied it.
    menuLevelParameters().gameType = TLevel::ROLLING_STONES;
    writeLevel("New", {9, 5, 2, 1});
    recordHooks();
    takeJournal();

    std::vector<int> seen;
    // Each case checks both what the step just done has changed and, where possible, what the next
    // step has still to change. Together they pin a change between two percentages.
    onProgress = [&](int percent) {
        seen.push_back(percent);
        switch (percent) {
        case 2:
            EXPECT_EQ(TB2Object::Count(), 0) << "entities removed";
            EXPECT_EQ(TTween::Count(), 0) << "tweens removed";
            // The three bodies are those of a and b and the world's boundary. Removing an entity
            // queues its body instead of destroying it at once.
            EXPECT_EQ(oldWorld->world().GetBodyCount(), 3) << "their bodies wait for the destroyers";
            EXPECT_EQ(TParticle::freeCount(), 5);
            break;
        case 4:
            EXPECT_EQ(TParticle::freeCount(), 2000) << "fresh pools";
            EXPECT_EQ(TEmitter::freeCount(), 60);
            break;
        case 6:
            EXPECT_FALSE(T_Audio::soundPropertyList().empty()) << "the asset properties go next";
            EXPECT_EQ(TLevel::mainWorld(), oldWorld);
            // The joint and the two queued bodies went between 4 and 6 percent, while the old
            // world still exists.
            EXPECT_EQ(oldWorld->world().GetJointCount(), 0);
            EXPECT_EQ(oldWorld->world().GetBodyCount(), 1) << "only the old boundary is left";
            break;
        case 8:
            EXPECT_TRUE(T_Audio::soundPropertyList().empty());
            EXPECT_TRUE(T_Skin::skinPropertyList().empty());
            break;
        case 10:
            // The list was empty at 8 percent, so these six were added since then and "Ting" is
            // not among them.
            EXPECT_EQ(T_Audio::soundPropertyList().size(), 6u) << "the interface sounds made again";
            EXPECT_EQ(level->GAMEMODE, TLevel::ROLLING_STONES) << "the menu's game type is copied";
            // The layers are replaced one at a time, background, main, then foreground, and the
            // first of them is still the old one here.
            EXPECT_EQ(level->backgroundLayer, oldBackground);
            break;
        case 13:
            EXPECT_NE(level->backgroundLayer, oldBackground);
            EXPECT_EQ(level->mainLayer, oldMain);
            break;
        case 16:
            EXPECT_NE(level->mainLayer, oldMain);
            EXPECT_EQ(level->foregroundLayer, oldForeground);
            // A failing ASSERT leaves this callback, not the test, and the load goes on.
            ASSERT_NE(TLevel::mainWorld(), nullptr);
            EXPECT_EQ(TLevel::mainWorld(), PhysicsWorld::main()) << "the new world is the main world";
            // Nine tiles of 32 pixels give a level width of 288.
            EXPECT_EQ(TLevel::mainWorld()->maxLevelW(), 9 * 32);
            break;
        case 19:
            EXPECT_NE(level->foregroundLayer, oldForeground);
            break;
        default:
            break;
        }
    };
    load("New");
    // Without this, a step that never reported would skip its checks unnoticed.
    EXPECT_EQ(seen, (std::vector<int>{2, 4, 6, 8, 10, 13, 16, 19, 100}));
    EXPECT_TRUE(a->removed);
    EXPECT_TRUE(b->removed);
    EXPECT_EQ(tween->GetStatut(), TWEEN_REMOVED);
    // The entities file of the new level was read into the new main layer.
    EXPECT_FLOAT_EQ(level->mainLayer->GravityY, -96.0f);
    // The shared context has to follow the new layer, or the entities would go on using the
    // replaced one.
    EXPECT_EQ(entityContext().mainLayer, level->mainLayer.get());
    EXPECT_EQ(level->mainLayer->MapW, 9);
    EXPECT_EQ(level->mainLayer->world->world().GetBodyCount(), 1) << "a fresh world with its boundary";
}

// Compares sizes first and then the pixel bytes. Two empty pixmaps count as different, so a frame
// that was not decoded cannot pass as equal.
bool samePixmap(const platform::Pixmap& a, const platform::Pixmap& b) {
    return a.width() == b.width() && a.height() == b.height() && !a.empty() &&
           std::equal(a.pixels(), a.pixels() + a.pitch() * a.height(), b.pixels());
}

TEST_F(LevelLoad, TheBuiltInSheetDecodesWithAFrameOnlyTheTilesTheLevelShows) {
    // A built-in picture of eight tiles, decoded on demand, in place of the built-in sheet.
    platform::registerBuiltinFiles();
    const std::string file = "incbin::data\\img\\bunny.png";
    const auto bytes = platform::loadBytes(file);
    ASSERT_TRUE(bytes);
    // The reference: the same picture decoded straight from its bytes into eight frames of 32 by
    // 32.
    const auto atOnce = platform::loadAnimImage(std::span<const std::uint8_t>(*bytes), 32, 32, 0, 8, 0);
    ASSERT_TRUE(atOnce);
    const auto previous = TileImages::defaultSheet();
    // Puts the shared default sheet back when the test ends, also when an ASSERT returns early.
    struct Restore {
        std::shared_ptr<platform::Image> sheet;
        ~Restore() { TileImages::setDefaultSheet(sheet); }
    } restore{previous};
    struct Case {
        const char* what;
        // The tile number that fills each layer. Tile numbers start at 1 and frames at 0, so tile
        // 5 is frame 4.
        int background, main, foreground;
        std::vector<int> held; // frames holding pixels after frame 1 is asked for
    };
    // In the first case tiles 5, 2 and 2 need frames 4 and 1. In the last, tile 1 needs frame 0,
    // and frame 1 is held because the test itself asks for it.
    const Case cases[] = {{"tiles 2, 5 and 2", 5, 2, 2, {1, 4}},
                          {"tiles 3, 2 and 8", 3, 2, 8, {1, 2, 7}},
                          {"tile 1 everywhere", 1, 1, 1, {0, 1}}};
    for (const Case& c : cases) {
        // A new sheet for each case, because frames decoded in one case would still be held in the
        // next.
        auto sheet = platform::loadAnimImage(file, 32, 32, 0, 8, 0);
        ASSERT_TRUE(sheet);
        TileImages::setDefaultSheet(sheet);
        writeLevel("Tiled", LayerFile{4, 3, c.main}, {}, "", LayerFile{4, 3, c.background},
                   LayerFile{4, 3, c.foreground});
        load("Tiled");
        // Loading the level decodes nothing by itself; the request for frame 1 in the next check
        // starts the decoding.
        ASSERT_FALSE(sheet->holdsPixels(1)) << c.what;
        EXPECT_TRUE(samePixmap(sheet->pixmap(1), atOnce->pixmap(1))) << c.what;
        for (int frame = 0; frame < 8; ++frame) {
            const bool held = std::find(c.held.begin(), c.held.end(), frame) != c.held.end();
            // Asking whether a frame holds pixels does not decode it, so this loop leaves the
            // sheet as it found it.
            EXPECT_EQ(sheet->holdsPixels(frame), held) << c.what << ", frame " << frame;
        }
        // Any other tile still decodes when asked for.
        EXPECT_TRUE(samePixmap(sheet->pixmap(6), atOnce->pixmap(6))) << c.what;
    }
}

TEST_F(LevelLoad, TheLevelsOwnSkinsAreReadFromItsFolderAndDroppedByTheNextLevel) {
    writeLevel("Leafy");
    folder.write("maps/Leafy/skins.xml", "<Skins><skin name=\"Leaf\" image=\"pictures/leaf.png\" width=\"8\" "
                                         "height=\"8\" frames=\"2\"/></Skins>");
    std::filesystem::create_directories(folder.path() / "maps/Leafy/pictures");
    // 16 by 8 pixels hold the two frames of 8 by 8 that the skin declares. The image path is
    // relative to the level's folder.
    ASSERT_TRUE(platform::Pixmap(16, 8).savePng((folder.path() / "maps/Leafy/pictures/leaf.png").string()));
    writeLevel("Bare");
    load("Leafy");
    EXPECT_NE(TSkinEditor::FindSkinFromName("Leaf"), nullptr);
    load("Bare");
    EXPECT_EQ(TSkinEditor::FindSkinFromName("Leaf"), nullptr);
}

TEST_F(LevelLoad, ALoadKeepsPauseTimerObjectAndTheTitleOfThePreviousLevel) {
    writeLevel("First");
    writeLevel("Second");
    load("First");
    // Pause and the timer object must survive the load. The zoom and the two camera settings get
    // values other than their defaults, so that their reset shows.
    level->physicsSettings.pause = 1;
    const auto timer = level->levelTimer;
    level->globalZoomFactor = 3.0f;
    level->levelSplitScreen = 0;
    level->levelGolfBallCameraMode = 0;
    load("Second");
    EXPECT_EQ(level->physicsSettings.pause, 1) << "a paused game stays paused";
    EXPECT_EQ(level->levelTimer, timer);
    EXPECT_TRUE(timer->isListed()) << "set up again after every tween was removed";
    EXPECT_EQ(level->previousLevelName, "First");
    EXPECT_FLOAT_EQ(level->globalZoomFactor, 1.0f);
    EXPECT_FLOAT_EQ(zoomScaleX, 1.0f);
    EXPECT_EQ(level->levelSplitScreen, 1);
    EXPECT_EQ(level->levelGolfBallCameraMode, 1);

    // The current name is already "Second" when this load begins, and it is copied to the previous
    // name like any other.
    load("Second");
    EXPECT_EQ(level->previousLevelName, "Second") << "a reload names itself as the previous level";
}

TEST_F(LevelLoad, AMissingFolderLeavesTheRunningLevelExactlyAsItWas) {
    writeLevel("Running");
    load("Running");
    auto probe = Probe::make("p", {3, -3});
    // A successful load would reset these four values, so finding them unchanged shows that the
    // load stopped before its first change.
    level->globalZoomFactor = 2.5f;
    TLevel::setZoomFactor(2.5f);
    level->levelSplitScreen = 0;
    level->levelGolfBallCameraMode = 0;
    const auto main = level->mainLayer;
    PhysicsWorld* world = TLevel::mainWorld();
    recordHooks();
    takeJournal();

    EXPECT_EQ(TLevel::Load("Nowhere", 0), 0);
    // The loading window opens before the folder is looked for, so this path has to close it
    // again. No progress is reported.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"loading window Nowhere", "close loading screen"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("maps/Nowhere"), std::string::npos) << errors[0];
    EXPECT_EQ(level->currentLevelName, "Running");
    EXPECT_EQ(level->previousLevelName, TLevel::kTitleLevel);
    EXPECT_EQ(level->mainLayer, main);
    EXPECT_EQ(TLevel::mainWorld(), world);
    EXPECT_FALSE(probe->removed);
    EXPECT_EQ(TB2Object::Count(), 1);
    EXPECT_FLOAT_EQ(level->globalZoomFactor, 2.5f);
    EXPECT_FLOAT_EQ(zoomScaleX, 2.5f);
    EXPECT_EQ(level->levelSplitScreen, 0);
    EXPECT_EQ(level->levelGolfBallCameraMode, 0);
}

TEST_F(LevelLoad, NamesThatLeaveTheMapsFolderAreRefused) {
    writeLevel("Inside");
    // A complete level folder beside the maps folder, and one given by an absolute path.
    folder.write("Outside/mainground.xml", level_test::layerText({}));
    // Outside has the files a level needs, so a refusal comes from the name and not from something
    // absent on disk.
    folder.write("Outside/entities.xml", level_test::entitiesText());
    const std::string absolute = (folder.path() / "Outside").string();
    // One step up, a step up hidden behind a valid folder, an absolute path, a step up with a
    // backslash, and an empty name.
    for (const std::string& name : {std::string("../Outside"), std::string("Inside/../../Outside"), absolute,
                                    std::string("..\\Outside"), std::string("")}) {
        SCOPED_TRACE(name);
        errors.clear();
        EXPECT_EQ(TLevel::Load(name, 0), 0);
        EXPECT_EQ(errors.size(), 1u);
        // No level has been loaded in this test yet, so any layer here would come from a refused
        // name.
        EXPECT_EQ(level->mainLayer, nullptr);
    }
    // Inside the maps folder, ".." steps and backslashes are folded.
    load("Inside/../Inside");
    // The name is turned into a path without looking at the disk: no folder a/b was written.
    EXPECT_EQ(TLevel::levelFolder("a\\b"), std::optional<std::string>("maps/a/b"));
}

TEST_F(LevelLoad, AMissingLayerFileKeepsThePreviousLayerAndReportsIt) {
    writeLevel("Full", {5, 2, 1, 1});
    load("Full");
    const auto main = level->mainLayer;
    PhysicsWorld* world = TLevel::mainWorld();
    const auto background = level->backgroundLayer;
    // The third argument lists the files to leave out of the folder.
    writeLevel("NoGround", {7, 3, 1, 1}, {"mainground.xml"});
    load("NoGround");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("maps/NoGround/mainground.xml"), std::string::npos) << errors[0];
    EXPECT_EQ(level->mainLayer, main) << "the previous main layer stays";
    // The world comes with the main layer. Without a new layer the old world remains, though its
    // entities were removed before the file was found missing.
    EXPECT_EQ(TLevel::mainWorld(), world) << "with its emptied world";
    EXPECT_NE(level->backgroundLayer, background);
    EXPECT_EQ(level->currentLevelName, "NoGround");
}

TEST_F(LevelLoad, WorkingCopiesAreReadWithFlagOne) {
    writeLevel("Edited", {4, 2, 1, 1});
    // The arguments are the main layer, the files left out, the name prefix, the background and
    // the foreground. The widths 11, 12 and 13 show which file each layer was read from.
    writeLevel("Edited", {11, 2, 1, 1}, {}, "_", {12, 2, 1, 1}, {13, 2, 1, 1});
    load("Edited", 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(level->backgroundLayer->MapW, 12);
    EXPECT_EQ(level->mainLayer->MapW, 11);
    EXPECT_EQ(level->foregroundLayer->MapW, 13);
    load("Edited", 0);
    EXPECT_EQ(level->mainLayer->MapW, 4);
    load("Edited", 2);
    EXPECT_EQ(level->mainLayer->MapW, 4) << "only flag 1 reads the working copies";
}

TEST_F(LevelLoad, FlagOneWithoutWorkingCopiesReportsEachFileAndKeepsTheLayers) {
    writeLevel("Plain");
    load("Plain");
    const auto layers = std::vector{level->backgroundLayer, level->mainLayer, level->foregroundLayer};
    // Clears earlier reports so that the count below belongs to the load with flag 1.
    errors.clear();
    load("Plain", 1);
    // There is no fallback to the files without the prefix, although they are present in the
    // folder.
    EXPECT_EQ(errors.size(), 4u) << "three layer files and the entities file";
    for (const char* file : {"_background.xml", "_mainground.xml", "_foreground.xml", "_entities.xml"}) {
        bool reported = false;
        for (const std::string& e : errors)
            reported = reported || e.find(file) != std::string::npos;
        EXPECT_TRUE(reported) << file;
    }
    EXPECT_EQ(std::vector({level->backgroundLayer, level->mainLayer, level->foregroundLayer}), layers);
}

TEST_F(LevelLoad, AFolderWithOnlyAnEntitiesFileStillLoads) {
    folder.write("maps/Bare/entities.xml", level_test::entitiesText(-50.0f));
    load("Bare");
    EXPECT_EQ(errors.size(), 3u) << "the three layer files";
    // The folder alone is enough for a load to go through. With no earlier level there is no
    // previous layer to keep, so the pointer stays null.
    EXPECT_EQ(level->mainLayer, nullptr) << "no layer was ever read";
}

TEST_F(LevelLoad, ReloadGoesThroughTheEditorOrTheFade) {
    writeLevel("Here");
    load("Here");
    std::vector<std::string> calls;
    levelHooks().fadeOutLevel = [&](const std::string& name) { calls.push_back("fade " + name); };
    levelHooks().editorLoadLevel = [&](const std::string& name, int flag) {
        calls.push_back("editor " + name + " " + std::to_string(flag));
    };
    // With no editorActive hook the editor counts as inactive, and the reload goes to the fade.
    // Both hooks here just record the request.
    TLevel::reLoad();
    bool editing = true;
    levelHooks().editorActive = [&] { return editing; };
    // With the editor active the same call goes to the editor, with flag 0 for the files without
    // the prefix.
    TLevel::reLoad();
    EXPECT_EQ(calls, (std::vector<std::string>{"fade Here", "editor Here 0"}));
}

TEST_F(LevelLoad, InitAndDeleteOfTheLevel) {
    EXPECT_EQ(level->currentLevelName, TLevel::kTitleLevel);
    EXPECT_EQ(TLevel::getGAMEMODE(), 0);
    ASSERT_NE(level->levelTimer, nullptr);
    // Create hands back the existing level instead of making a second one, while the constructor,
    // called directly, throws.
    EXPECT_EQ(TLevel::Create(), level.get()) << "one level";
    EXPECT_EQ(TLevel::GetInstance(), level.get());
    EXPECT_THROW(TLevel(), std::runtime_error);
    writeLevel("Some");
    load("Some");
    level->globalZoomFactor = 4.0f;
    // The zoom is moved away from 1 so that its reset by the level's destruction shows.
    TLevel::setZoomFactor(4.0f);
    level.reset();
    EXPECT_EQ(PhysicsWorld::main(), nullptr);
    EXPECT_FLOAT_EQ(zoomScaleX, 1.0f);
    EXPECT_EQ(TLevel::ExistingInstance(), nullptr);
    // Load is static and can be called with no level alive; it then returns 0.
    EXPECT_EQ(TLevel::Load("Some", 0), 0) << "nothing without a level";
}

} // namespace
