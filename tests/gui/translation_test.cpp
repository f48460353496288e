/*
 * Checks how a language change reaches the interface: translateInterface makes a locale current,
 * gives windows their text by key, refills the lists through hooks and reports loading progress.
 * The fixture loads the game's language file and creates bare windows under the names the
 * translation looks up, so no real layout is needed. Three lists drive both the creation of
 * windows and the expectations: windows whose name is their key, windows that share a key, and
 * combo boxes. Locale, hooks, progress hook and windows are program-wide state, so each test
 * starts from a reset and hands back a cleared one. Expected texts come mostly from the same
 * lookup the code uses, with a few literal translations as an independent anchor.
 */
#include "shell/gui/translation.hpp"

#include "gui_environment.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/core/loading_progress.hpp"
#include "shell/i18n/locale.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace {

// Every window captioned with its own name as key.
const std::vector<std::string> kOwnKeyWindows{
    "toolBarPanel", "objectInspectorPanel", "helpPanel", "textboxHelp", "btnHelpClose", "btnHelpMaximize",
    "debugPanel", "chkDrawShapes", "chkDrawJoints", "chkDrawContactPoints", "chkDrawPairs", "chkDrawAABBs",
    "chkDrawDetails", "chkPauseGame", "labelHz", "labelPit", "labelVit", "layerPropertiesPanel", "labelTileImage",
    "labelTileWidth", "labelTileHeight", "chkApplyToAllLayers", "labelLayerWidth", "labelLayerHeight",
    "labelLayerShiftX", "labelLayerShiftY", "labelLayerScrollSpeedX", "labelLayerScrollSpeedY",
    "labelHLayerRepeat", "labelVLayerRepeat", "btnConfirmLayerChange", "btnCancelLayerChange",
    "labelControllerType", "labelControllerBtn1", "labelControllerBtn2", "labelControllerBtn3",
    "labelAimVertical", "labelAimHorizontal", "labelAimSpecial", "labelLayerBlend", "labelLayerRed",
    "labelLayerGreen", "labelLayerBlue", "newMapPanel", "labelNewMapName", "tileMapEditorPanel",
    "labelTileSelected", "labelLayerSelected", "labelLayerAlpha", "labelLayerVisibility", "labelGravity",
    "radBGEditLayer", "radMGEditLayer", "radFGEditLayer", "btnLayerProperties", "chkObjectVisibility", "chkGrid",
    "btnSetInspectorProperty", "btnClearInspectorProperty", "skinPanel", "labelSkinName", "labelSkinURL",
    "labelSkinWidth", "labelSkinHeight", "labelSkinFrames", "btnChangeSkin", "labelSkinRepeat", "chkFilterSkin",
    "audioPanel", "labelAudioName", "labelAudioURL", "btnChangeAudio", "chkHardwareAudio", "chkLoopAudio",
    "particlePanel", "tabEmitter", "labelEmitterName", "chkEmitterLockArc", "chkEmitterExplosion",
    "chkEmitterParentAngle", "chkEmitterLockXPosition", "chkEmitterLockYPosition", "chkEmitterLockAngle",
    "labelEmitterX", "labelEmitterY", "labelEmitterArc", "labelEmitterAngle", "labelParticleName", "tabParticle",
    "chkParticleDrawMask", "chkParticleLockColor", "chkParticleLockSize", "chkParticleLockAngle",
    "chkParticleLockCamera", "chkParticleLockFrame", "chkParticleLockSpeed", "chkParticleSelfOriented",
    "chkParticleLockAlpha", "chkParticleLockGravity", "labelParticleLayer", "labelParticleBlend",
    "labelParticleSkin", "labelParticleFrame", "labelParticleSpeed", "labelParticleAngle",
    "labelParticleAngleRandom", "labelParticleAlpha", "labelParticleXScale", "labelParticleYScale",
    "labelParticleRed", "labelParticleGreen", "labelParticleBlue", "labelParticleGravity", "labelReplayLevelMenu",
    "labelMainLevelMenu", "labelNextLevelMenu", "labelPlayerMenu", "labelConfigMenu", "labelLevelMenu",
    "labelStartMenu", "labelStartSubMenu", "labelConfigSelection", "labelResolutionConfig", "chkFullscreenConfig",
    "chkVSyncConfig", "chkQualityRenderingConfig", "chkGolfBallCameraConfig", "chkGolfBallCompassConfig",
    "chkParInterfaceConfig", "chkSmoothConfig", "chkWaterCausticConfig", "chkDrawPlayerNameConfig",
    "chkMusicConfig", "labelVolumeConfig", "labelLanguageConfig", "labelLevelSelection", "chkNoGravityMenu",
    "chkAutoShootMenu", "labelUnlockingLevelMessage", "chkCreaturesMenu", "radTimeUnlimitedMenu",
    "radTimeAttackMenu", "radTimeLimitMenu", "chkParMenu", "chkGolfBallContactMenu", "chkBigHoleMenu",
    "labelPlayerSelection", "btnKeysPlayerOne", "btnKeysPlayerTwo", "btnKeysPlayerThree", "btnKeysPlayerFour",
    "chkBotPlayerOne", "chkBotPlayerTwo", "chkBotPlayerThree", "chkBotPlayerFour", "editboxAboutLegal",
    "labelAboutWebsite", "labelAboutEmail", "btnAdditionalContent", "btnAboutClose"};

// These eleven names are spliced into window names by both functions below, such as
// "labelParticle" + "Frame" + "TweenEase". Each one adds one ease box and one function box, so a
// change here also changes the counts of 16 in the test of the refilled lists.
const std::vector<std::string> kParticleProperties{"Frame", "Speed", "Angle", "AngleRandom", "Alpha", "XScale",
                                                   "YScale", "Red", "Green", "Blue", "Gravity"};

// Windows captioned with a shared key.
std::map<std::string, std::string> sharedKeyWindows() {
    // Maps a window name to its text key. Several windows may point at one key, and a key may
    // itself be the name of another window, as "labelLayerWidth" is in the list above.
    std::map<std::string, std::string> windows{
        {"btnCancelNewMap", "cancel"},       {"btnCancelMap", "cancel"},
        {"btnConfirmNewMap", "new"},         {"labelNewMapLayerWidth", "labelLayerWidth"},
        {"labelNewMapLayerHeight", "labelLayerHeight"},
        {"btnSkinRemove", "delete"},         {"btnAudioRemove", "delete"},
        {"btnEmitterRemove", "delete"},      {"btnParticleRemove", "delete"},
        {"btnSkinAdd", "add"},               {"btnAudioAdd", "add"},
        {"btnEmitterAdd", "add"},            {"btnParticleAdd", "add"},
        {"labelEmitterTweenEase", "tweenEase"},
        {"labelEmitterTweenFunction", "tweenFunction"},
        {"labelEmitterTweenType", "tweenType"},
    };
    // Each value adds three windows, for example labelEmitterArcTweenEase,
    // labelEmitterArcTweenFunction and chkEmitterArcPingPong. The std::string conversion is needed
    // because two character pointers cannot be joined with +.
    for (const char* value : {"X", "Y", "Arc", "Angle"}) {
        windows["labelEmitter" + std::string(value) + "TweenEase"] = "tweenEase";
        windows["labelEmitter" + std::string(value) + "TweenFunction"] = "tweenFunction";
        windows["chkEmitter" + std::string(value) + "PingPong"] = "pingpong";
    }
    for (const auto& p : kParticleProperties) {
        windows["labelParticle" + p + "TweenEase"] = "tweenEase";
        windows["labelParticle" + p + "TweenFunction"] = "tweenFunction";
        windows["chkParticle" + p + "PingPong"] = "pingpong";
    }
    return windows;
}

// Yields 35 names: 5 written out, 8 from the four emitter values and 22 from the eleven particle
// properties. They are kept apart from the caption lists because they must be created as real
// combo boxes, the type the fill hooks receive.
std::vector<std::string> comboBoxes() {
    std::vector<std::string> names{"cmboxEmitterTweenType", "cmboxEmitterTweenEase", "cmboxEmitterTweenFunction",
                                   "cmboxParticleLayer", "cmboxParticleBlend"};
    for (const char* value : {"X", "Y", "Arc", "Angle"}) {
        names.push_back("cmboxEmitter" + std::string(value) + "TweenEase");
        names.push_back("cmboxEmitter" + std::string(value) + "TweenFunction");
    }
    for (const auto& p : kParticleProperties) {
        names.push_back("cmboxParticle" + p + "TweenEase");
        names.push_back("cmboxParticle" + p + "TweenFunction");
    }
    return names;
}

// A window that is not registered gives "<missing>" instead of a null access, so a comparison
// fails with a readable value. That marker does not begin with "@", so the prefix checks below do
// not notice an absent window; the equality checks beside them do.
std::string caption(const std::string& name) {
    CEGUI::Window* window = WindowRegistry::find(name);
    return window ? fromCeguiString(window->getText()) : "<missing>";
}

// Builds the windows afresh for each test and leaves them without captions. The tests rely on
// that: an empty caption proves that a window has not been translated yet.
class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the load, so the tests see the texts of the language file and
        // nothing an earlier test added.
        TLocale::reset();
        LoadLocaleFile(std::string(KELVORAN_SOURCE_DIR) + "/data/languages/languages.blf");
        for (const auto& name : kOwnKeyWindows) addTestWindow("DefaultWindow", name);
        for (const auto& [name, key] : sharedKeyWindows()) addTestWindow("DefaultWindow", name);
        for (const auto& name : comboBoxes()) addTestWindow("TaharezLook/Combobox", name);
        // The win box's own window: its captions are given while it exists.
        addTestWindow("DefaultWindow", "winBoxWnd");
        // The menu panels' own windows likewise.
        for (const char* panel : {"playerSelectionPanel", "configSelectionPanel", "levelSelectionPanel", "AboutPanel"})
            addTestWindow("DefaultWindow", panel);
    }
    void TearDown() override {
        // The hooks hold lambdas that refer to local variables of a test body, which are gone by
        // now. Both kinds must be dropped here, or a translation in a later test would call into
        // dead variables.
        interfaceTranslationHooks() = {};
        setLoadingProgressHook({});
        clearTestWindows();
        TLocale::reset();
    }
};

TEST_F(TranslationTest, EveryWindowGetsTheTextOfItsKeyInEachLanguage) {
    // The languages run over the same windows, so from the second pass on a caption must replace
    // the one already there. German has to stay last, because the literal checks after the loop
    // expect its texts.
    for (const char* locale : {"en", "fr", "de"}) {
        translateInterface(locale);
        EXPECT_EQ(GetCurrentLocale(), locale);
        for (const auto& name : kOwnKeyWindows) {
            EXPECT_EQ(caption(name), GetLocaleText(name, locale)) << name;
            // rfind with position 0 can match only at the very start, so it returns 0 exactly when
            // the caption begins with "@", the mark of a key without text. Equality alone would
            // not notice if both sides came back with that mark.
            EXPECT_NE(caption(name).rfind("@", 0), 0u) << locale << ": no text for " << name;
        }
        for (const auto& [name, key] : sharedKeyWindows()) {
            EXPECT_EQ(caption(name), GetLocaleText(key, locale)) << name;
            EXPECT_NE(caption(name).rfind("@", 0), 0u) << locale << ": no text for " << key;
        }
    }
    // Literal texts, since the loop compares one lookup with another and would accept a wrong text
    // that both sides share. The first window takes its text through the shared key "add", the
    // second through "pingpong" and a name built from the particle properties.
    EXPECT_EQ(caption("btnSkinAdd"), "Hinzuf\u00fcgen");
    EXPECT_EQ(caption("chkParticleGravityPingPong"), "Hin und zur\u00fcck");
}

TEST_F(TranslationTest, SharedKeysGiveTheSameCaption) {
    translateInterface("fr");
    // Two buttons of different panels go through the one key "add", so they cannot drift apart in
    // any language.
    EXPECT_EQ(caption("btnSkinAdd"), caption("btnParticleAdd"));
    EXPECT_EQ(caption("btnSkinAdd"), GetLocaleText("add", ""));
    // Here the shared key is the name of a window that captions itself: labelNewMapLayerWidth
    // borrows the text of labelLayerWidth.
    EXPECT_EQ(caption("labelNewMapLayerWidth"), caption("labelLayerWidth"));
}

TEST_F(TranslationTest, UnknownLocaleCaptionsWithTheDefaultTexts) {
    translateInterface("xx");
    // The unknown name stays the current locale even though it has no texts. The fallback to
    // English happens text by text, for windows with their own key and for those with a shared one
    // alike.
    EXPECT_EQ(GetCurrentLocale(), "xx");
    EXPECT_EQ(caption("chkGrid"), GetLocaleText("chkGrid", "en"));
    EXPECT_EQ(caption("btnCancelMap"), GetLocaleText("cancel", "en"));
}

TEST_F(TranslationTest, WindowWithoutKeyShowsAtAndItsName) {
    // Throws away what SetUp loaded, leaving "chkGrid" as the only key with a text. The other
    // windows then have to show the mark.
    TLocale::reset();
    AddLocaleText("chkGrid", "Grid", "en", 0);
    translateInterface("en");
    EXPECT_EQ(caption("chkGrid"), "Grid");
    EXPECT_EQ(caption("labelHz"), "@labelHz");
    // The mark carries the key and not the window: btnAudioAdd shows "@add". For labelHz above the
    // two are the same word.
    EXPECT_EQ(caption("btnAudioAdd"), "@add");
}

TEST_F(TranslationTest, MissingWindowsAreLoggedAndSkipped) {
    // One window is taken from each group: own key, shared key and combo box. A lookup that
    // dereferenced its result unchecked would fail in a different place for each.
    CEGUI::WindowManager::getSingleton().destroyWindow(WindowRegistry::find("chkGrid"));
    CEGUI::WindowManager::getSingleton().destroyWindow(WindowRegistry::find("btnParticleAdd"));
    CEGUI::WindowManager::getSingleton().destroyWindow(WindowRegistry::find("cmboxParticleBlend"));
    // The hook can stay empty, because the box it would fill has just been destroyed. What counts
    // is the log line about that box.
    interfaceTranslationHooks().setBlendTypeComboBox = [](CEGUI::Combobox&) {};
    // Shows that the registry forgets a destroyed window instead of keeping a stale pointer. It is
    // an ASSERT because the rest of the test means nothing if the window can still be found.
    ASSERT_EQ(WindowRegistry::find("chkGrid"), nullptr);
    EXPECT_EQ(translateInterface("de"), 0);
    // A window that does exist still gets its German text, so a failed lookup skips just that one
    // entry.
    EXPECT_EQ(caption("chkObjectVisibility"), "Objekte anzeigen");
    std::ifstream log(guiTestLogFile());
    // The extra parentheses around the first iterator are required. Without them the line would
    // declare a function named text instead of reading the file.
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("GUI window 'chkGrid' not found"), std::string::npos);
    EXPECT_NE(text.find("GUI window 'btnParticleAdd' not found"), std::string::npos);
    EXPECT_NE(text.find("GUI window 'cmboxParticleBlend' not found"), std::string::npos);
}

// Windows of panels that are built late must be neither captioned nor reported while they are
// absent. This differs from the previous test, where an absent window of a panel that should exist
// is logged. Once built, each panel has its own function that catches up with the language.
TEST_F(TranslationTest, TheDebugPanelAndTheWinBoxAreCaptionedOnlyOnceBuilt) {
    // Neither panel built yet: a language change neither captions nor misses their windows.
    const std::vector<std::string> debugPanel{"debugPanel", "chkDrawShapes", "chkDrawJoints", "chkDrawContactPoints",
                                              "chkDrawPairs", "chkDrawAABBs", "chkDrawDetails", "chkPauseGame",
                                              "labelHz", "labelPit", "labelVit"};
    const std::vector<std::string> winBox{"winBoxWnd", "labelReplayLevelMenu", "labelMainLevelMenu",
                                          "labelNextLevelMenu"};
    for (const auto* names : {&debugPanel, &winBox})
        for (const auto& name : *names)
            CEGUI::WindowManager::getSingleton().destroyWindow(WindowRegistry::find(name));
    // Opens the file again on each call, so every call returns what has been written up to that
    // moment.
    const auto logText = [] {
        std::ifstream log(guiTestLogFile());
        return std::string((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    };
    // The log also holds what was written before this point. Remembering its length lets the
    // search below look at the lines of this one translation alone.
    const std::size_t logBefore = logText().size();
    std::vector<float> steps;
    setLoadingProgressHook([&](float amount) { steps.push_back(amount); });
    EXPECT_EQ(translateInterface("de"), 0);
    // The sum is compared and not the number of calls, since the bar moves by steps of different
    // sizes. Leaving out both panels must not shorten it: the total stays 9.
    float total = 0.0f;
    for (float step : steps) total += step;
    EXPECT_FLOAT_EQ(total, 9.0f) << "the loading bar advances as much without them";
    const std::string text = logText().substr(logBefore);
    for (const auto* names : {&debugPanel, &winBox})
        for (const auto& name : *names)
            EXPECT_EQ(text.find("GUI window '" + name + "' not found"), std::string::npos) << name;

    // Built later, each captions itself in the language in force.
    for (const auto* names : {&debugPanel, &winBox})
        for (const auto& name : *names)
            addTestWindow("DefaultWindow", name);
    // Neither function is given a language. They take the one that translateInterface("de") made
    // current, which is why German texts are expected although the windows were created after that
    // call.
    translateDebugPanel();
    translateWinBoxPanel();
    for (const auto* names : {&debugPanel, &winBox})
        for (const auto& name : *names)
            if (name != "winBoxWnd") {
                EXPECT_EQ(caption(name), GetLocaleText(name, "de")) << name;
            }
    EXPECT_EQ(caption("winBoxWnd"), "") << "the win box's frame has no caption of its own";
}

TEST_F(TranslationTest, ListsAreRefilledInOrderAndTheLoadingBarAdvancesNineSteps) {
    // Every hook appends a line here, so one vector records both which lists were refilled and in
    // what order.
    std::vector<std::string> calls;
    // Must be a reference: a copy would take the assignments below and leave the hooks that
    // translateInterface calls untouched.
    auto& hooks = interfaceTranslationHooks();
    hooks.renewObjectTypeList = [&] {
        // Records the locale and the caption of chkGrid at the moment of the call. With French
        // already current and the caption still empty the line reads "objects fr " with a trailing
        // space, which proves that the list is refilled after the switch and before the captions.
        calls.push_back("objects " + GetCurrentLocale() + " " + caption("chkGrid"));
    };
    hooks.setWrapTypeCmbox = [&] { calls.push_back("wrap"); };
    // Makes a recorder for one kind of list. The label is captured by value, as it is a parameter
    // that ends with this call, while calls is captured by reference so that all recorders write
    // to the same vector.
    auto combo = [&](const char* what) {
        return [&calls, what](CEGUI::Combobox& box) {
            calls.push_back(std::string(what) + " " + fromCeguiString(box.getName()));
        };
    };
    hooks.setTweenTypeComboBox = combo("type");
    hooks.setTweenEaseComboBox = combo("ease");
    hooks.setTweenFunctionComboBox = combo("function");
    hooks.setLayerComboBox = combo("layer");
    hooks.setBlendTypeComboBox = combo("blend");
    hooks.renewFeaturesList = [&] { calls.push_back("features"); };
    std::vector<float> steps;
    setLoadingProgressHook([&](float amount) { steps.push_back(amount); });

    translateInterface("fr");

    // The object list is refilled first, in the new locale, before any caption.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "objects fr ");
    // The wrap call is only counted; its place in the order is not pinned. The entries at 2 and 3
    // show that the emitter's type box comes before its ease box.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "wrap"), 1);
    EXPECT_EQ(calls[2], "type cmboxEmitterTweenType");
    EXPECT_EQ(calls[3], "ease cmboxEmitterTweenEase");
    int eases = 0, functions = 0;
    for (const auto& call : calls) {
        // The comparison yields a bool that adds 1 for each line with that prefix. The trailing
        // space in the prefix keeps it to the whole first word.
        eases += call.rfind("ease ", 0) == 0;
        functions += call.rfind("function ", 0) == 0;
    }
    // 16 is one box for the emitter as a whole, four for X, Y, Arc and Angle, and eleven for the
    // particle properties. Functions come to the same number because each ease box has a function
    // box beside it.
    EXPECT_EQ(eases, 16);
    EXPECT_EQ(functions, 16);
    EXPECT_EQ(calls[calls.size() - 3], "layer cmboxParticleLayer");
    EXPECT_EQ(calls[calls.size() - 2], "blend cmboxParticleBlend");
    EXPECT_EQ(calls.back(), "features");

    float total = 0.0f;
    for (float s : steps) total += s;
    EXPECT_FLOAT_EQ(total, 9.0f);
    // 16 half steps make 8, and the single full step makes 9, the total above. Comparing floats
    // exactly is sound here because 0.5 and 1.0 have exact binary values.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 0.5f), 16);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 1.0f), 1);
}

TEST_F(TranslationTest, TranslateWindowCaptionsOneWindow) {
    // Changing the locale captions nothing by itself. Only the window named in the next call gets
    // its text, so labelStartMenu stays empty although it has a German one.
    SetCurrentLocale("de");
    EXPECT_EQ(translateWindow("labelStartSubMenu"), 0);
    EXPECT_EQ(caption("labelStartSubMenu"), "Spielen");
    EXPECT_EQ(caption("labelStartMenu"), "");
    // An unknown name gives the same 0 as a caption that was set, so the return value cannot tell
    // the two apart.
    EXPECT_EQ(translateWindow("noSuchWindow"), 0);
}

} // namespace
