#include "shell/gui/translation.hpp"

#include "shell/gui/cegui_text.hpp"
#include "shell/core/loading_progress.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/widgets/Combobox.h>

#include <initializer_list>
#include <vector>

namespace {
using Names = std::initializer_list<const char*>;

// The particle properties that have their own tween settings, in panel order.
const std::vector<std::string> kParticleProperties{"Frame", "Speed", "Angle", "AngleRandom", "Alpha", "XScale",
                                                   "YScale", "Red", "Green", "Blue", "Gravity"};
// The emitter values that have their own tween settings.
const std::vector<std::string> kEmitterValues{"X", "Y", "Arc", "Angle"};

void captionOwn(Names names) {
    for (const char* name : names) translateWindow(name);
}

// Captions a window with a key other than its name.
void captionShared(const std::string& window, const std::string& key) {
    if (CEGUI::Window* w = WindowRegistry::get(window)) w->setText(toCeguiString(GetLocaleText(key, "")));
}

void captionShared(const std::vector<std::string>& windows, const std::string& key) {
    for (const auto& window : windows) captionShared(window, key);
}

std::vector<std::string> particleNames(const std::string& prefix, const std::string& suffix) {
    std::vector<std::string> names;
    for (const auto& property : kParticleProperties) names.push_back(prefix + property + suffix);
    return names;
}

std::vector<std::string> emitterNames(const std::string& prefix, const std::string& suffix) {
    std::vector<std::string> names;
    for (const auto& value : kEmitterValues) names.push_back(prefix + value + suffix);
    return names;
}

void run(const std::function<void()>& hook) {
    if (hook) hook();
}

void fillCombo(const std::string& name, const std::function<void(CEGUI::Combobox&)>& filler) {
    if (!filler) return;
    if (auto* combo = WindowRegistry::getAs<CEGUI::Combobox>(name)) filler(*combo);
}

void fillCombos(const std::vector<std::string>& names, const std::function<void(CEGUI::Combobox&)>& filler) {
    for (const auto& name : names) fillCombo(name, filler);
}
} // namespace

InterfaceTranslationHooks& interfaceTranslationHooks() {
    static InterfaceTranslationHooks hooks;
    return hooks;
}

int translateWindow(const std::string& name) {
    if (CEGUI::Window* window = WindowRegistry::get(name)) window->setText(toCeguiString(GetLocaleText(name, "")));
    return 0;
}

namespace {
// The level editor's tool bar: the editor's windows exist once the editor has been opened (its
// panels are built then), or when something else made them.
constexpr const char* kEditorPresenceWindow = "toolBarPanel";
// The loading-bar steps the editor's captions stand for in a load.
constexpr float kEditorCaptionProgress = 6.0f;

// The particle panel: built when first shown.
constexpr const char* kParticlePanel = "particlePanel";
// The loading-bar steps the particle panel's captions stand for in a load.
constexpr float kParticleCaptionProgress = 4.0f;

// The particle panel's captions and localised combo boxes; `advance` receives the loading-bar
// steps between the groups (`kParticleCaptionProgress` in all).
void captionParticlePanel(const std::function<void(float)>& advance) {
    const InterfaceTranslationHooks& hooks = interfaceTranslationHooks();
    // Particle panel, emitter page.
    captionOwn({"particlePanel", "tabEmitter", "labelEmitterName", "chkEmitterLockArc", "chkEmitterExplosion",
                "chkEmitterParentAngle", "chkEmitterLockXPosition", "chkEmitterLockYPosition", "chkEmitterLockAngle",
                "labelEmitterX", "labelEmitterY", "labelEmitterArc", "labelEmitterAngle"});
    advance(0.5f);
    captionShared("labelEmitterTweenEase", "tweenEase");
    captionShared(emitterNames("labelEmitter", "TweenEase"), "tweenEase");
    captionShared("labelEmitterTweenFunction", "tweenFunction");
    captionShared(emitterNames("labelEmitter", "TweenFunction"), "tweenFunction");
    captionShared("labelEmitterTweenType", "tweenType");
    captionShared("btnEmitterRemove", "delete");
    captionShared("btnEmitterAdd", "add");
    advance(0.5f);
    captionShared(emitterNames("chkEmitter", "PingPong"), "pingpong");
    captionShared(particleNames("chkParticle", "PingPong"), "pingpong");
    advance(0.5f);
    // Particle panel, particle page.
    captionOwn({"labelParticleName", "tabParticle", "chkParticleDrawMask", "chkParticleLockColor",
                "chkParticleLockSize", "chkParticleLockAngle", "chkParticleLockCamera", "chkParticleLockFrame",
                "chkParticleLockSpeed", "chkParticleSelfOriented", "chkParticleLockAlpha", "chkParticleLockGravity",
                "labelParticleLayer", "labelParticleBlend", "labelParticleSkin", "labelParticleFrame",
                "labelParticleSpeed", "labelParticleAngle", "labelParticleAngleRandom", "labelParticleAlpha",
                "labelParticleXScale", "labelParticleYScale", "labelParticleRed", "labelParticleGreen",
                "labelParticleBlue", "labelParticleGravity"});
    advance(0.5f);
    captionShared(particleNames("labelParticle", "TweenEase"), "tweenEase");
    captionShared(particleNames("labelParticle", "TweenFunction"), "tweenFunction");
    captionShared("btnParticleRemove", "delete");
    captionShared("btnParticleAdd", "add");
    advance(1.0f);
    // The particle panel's localised combo boxes.
    fillCombo("cmboxEmitterTweenType", hooks.setTweenTypeComboBox);
    fillCombo("cmboxEmitterTweenEase", hooks.setTweenEaseComboBox);
    fillCombos(emitterNames("cmboxEmitter", "TweenEase"), hooks.setTweenEaseComboBox);
    advance(0.5f);
    fillCombo("cmboxEmitterTweenFunction", hooks.setTweenFunctionComboBox);
    fillCombos(emitterNames("cmboxEmitter", "TweenFunction"), hooks.setTweenFunctionComboBox);
    advance(0.5f);
    fillCombos(particleNames("cmboxParticle", "TweenEase"), hooks.setTweenEaseComboBox);
    fillCombos(particleNames("cmboxParticle", "TweenFunction"), hooks.setTweenFunctionComboBox);
    fillCombo("cmboxParticleLayer", hooks.setLayerComboBox);
    fillCombo("cmboxParticleBlend", hooks.setBlendTypeComboBox);
}

// The level editor's captions and localised lists: its own panels, the layer, tile-map, skin,
// sound and particle panels. `advance` receives the loading-bar steps between the groups.
void captionEditorPanels(const std::function<void(float)>& advance) {
    const InterfaceTranslationHooks& hooks = interfaceTranslationHooks();
    run(hooks.renewObjectTypeList);

    // Level editor.
    captionOwn({"toolBarPanel", "objectInspectorPanel"});
    captionOwn({"btnSelectionTool", "btnObjectTool", "btnPolyTool", "btnPaintTool", "btnParticleTool", "btnSkinTool",
                "btnNewMap", "btnOpenMap", "btnSaveMap"});
    captionOwn({"helpPanel", "textboxHelp", "btnHelpClose", "btnHelpMaximize"});
    advance(0.5f);
    // Layer properties.
    captionOwn({"layerPropertiesPanel", "labelTileImage", "labelTileWidth", "labelTileHeight", "chkApplyToAllLayers",
                "labelLayerWidth", "labelLayerHeight", "labelLayerShiftX", "labelLayerShiftY",
                "labelLayerScrollSpeedX", "labelLayerScrollSpeedY", "labelHLayerRepeat", "labelVLayerRepeat",
                "btnConfirmLayerChange", "btnCancelLayerChange", "labelLayerBlend", "labelLayerRed",
                "labelLayerGreen", "labelLayerBlue"});
    advance(0.5f);
    // New level.
    captionOwn({"newMapPanel", "labelNewMapName"});
    captionShared(std::vector<std::string>{"btnCancelNewMap", "btnCancelMap"}, "cancel");
    captionShared("btnConfirmNewMap", "new");
    captionShared("labelNewMapLayerWidth", "labelLayerWidth");
    captionShared("labelNewMapLayerHeight", "labelLayerHeight");
    advance(0.5f);
    // Tile-map editor.
    captionOwn({"tileMapEditorPanel", "labelTileSelected", "labelLayerSelected", "labelLayerAlpha",
                "labelLayerVisibility", "labelGravity", "radBGEditLayer", "radMGEditLayer", "radFGEditLayer",
                "btnLayerProperties", "chkObjectVisibility", "chkGrid", "btnSetInspectorProperty",
                "btnClearInspectorProperty"});
    // Skin panel.
    captionOwn({"skinPanel", "labelSkinName", "labelSkinURL", "labelSkinWidth", "labelSkinHeight", "labelSkinFrames",
                "btnChangeSkin", "labelSkinRepeat", "chkFilterSkin"});
    captionShared("btnSkinRemove", "delete");
    captionShared("btnSkinAdd", "add");
    run(hooks.setWrapTypeCmbox);
    advance(0.5f);
    // Sound panel.
    captionOwn({"audioPanel", "labelAudioName", "labelAudioURL", "btnChangeAudio", "chkHardwareAudio",
                "chkLoopAudio"});
    captionShared("btnAudioRemove", "delete");
    captionShared("btnAudioAdd", "add");
    // The particle panel is built when first shown and captioned then.
    if (WindowRegistry::find(kParticlePanel))
        captionParticlePanel(advance);
    else
        advance(kParticleCaptionProgress);
}
} // namespace

void translateEditorPanels() {
    captionEditorPanels([](float) {});
}

void translateParticlePanel() {
    captionParticlePanel([](float) {});
}

namespace {
// Panels built when first shown: captioned then, and by a language change once they exist.
constexpr const char* kDebugPanel = "debugPanel";
constexpr const char* kWinBoxPanel = "winBoxWnd";
} // namespace

void translateDebugPanel() {
    captionOwn({kDebugPanel, "chkDrawShapes", "chkDrawJoints", "chkDrawContactPoints", "chkDrawPairs", "chkDrawAABBs",
                "chkDrawDetails", "chkPauseGame", "labelHz", "labelPit", "labelVit"});
}

void translateWinBoxPanel() {
    captionOwn({"labelReplayLevelMenu", "labelMainLevelMenu", "labelNextLevelMenu"});
}

int translateInterface(const std::string& locale) {
    const InterfaceTranslationHooks& hooks = interfaceTranslationHooks();
    logTranslateAttempt(locale);
    SetCurrentLocale(locale);
    // The editor's windows are captioned when it builds them, in the locale current then.
    if (WindowRegistry::find(kEditorPresenceWindow))
        captionEditorPanels(&addLoadingProgress);
    else
        addLoadingProgress(kEditorCaptionProgress);
    if (WindowRegistry::find(kDebugPanel)) translateDebugPanel();
    addLoadingProgress(0.5f);
    // The menu's panels (player and controller, configuration, level parameters, about).
    translateMenuPages();
    addLoadingProgress(0.5f);
    // The menu's lists.
    run(hooks.renewFeaturesList);
    addLoadingProgress(0.5f);
    // The menu window, the sub menu and the win box.
    if (WindowRegistry::find(kWinBoxPanel)) translateWinBoxPanel();
    captionOwn({"labelPlayerMenu", "labelConfigMenu", "labelLevelMenu", "labelStartMenu", "labelStartSubMenu",
                "labelUnlockingLevelMessage"});
    addLoadingProgress(0.5f);
    captionOwn({"btnAboutMenu", "btnCancelMenu", "btnQuitMenu", "btnCancelSubMenu"});
    addLoadingProgress(0.5f);
    logTranslateSuccess(locale);
    addLoadingProgress(0.5f);
    return 0;
}

void translateMenuPages() {
    // Each panel is captioned once it exists: the menu builds them when first needed.
    if (WindowRegistry::find("playerSelectionPanel")) {
        captionOwn({"labelControllerType", "labelControllerBtn1", "labelControllerBtn2", "labelControllerBtn3",
                    "labelAimVertical", "labelAimHorizontal", "labelAimSpecial", "controllerSelectionWnd",
                    "chkSwapMouseButtons", "btnOkController"});
        captionOwn({"labelPlayerSelection", "btnKeysPlayerOne", "btnKeysPlayerTwo", "btnKeysPlayerThree",
                    "btnKeysPlayerFour", "chkBotPlayerOne", "chkBotPlayerTwo", "chkBotPlayerThree",
                    "chkBotPlayerFour"});
    }
    if (WindowRegistry::find("configSelectionPanel"))
        captionOwn({"labelConfigSelection", "labelResolutionConfig", "chkFullscreenConfig", "chkVSyncConfig",
                    "chkQualityRenderingConfig", "chkGolfBallCameraConfig", "chkGolfBallCompassConfig",
                    "chkParInterfaceConfig", "chkSmoothConfig", "chkWaterCausticConfig", "chkDrawPlayerNameConfig",
                    "chkMusicConfig", "labelVolumeConfig", "labelLanguageConfig"});
    if (WindowRegistry::find("levelSelectionPanel"))
        captionOwn({"labelLevelSelection", "chkNoGravityMenu", "chkAutoShootMenu", "chkCreaturesMenu",
                    "radTimeUnlimitedMenu", "radTimeAttackMenu", "radTimeLimitMenu", "chkParMenu",
                    "chkGolfBallContactMenu", "chkBigHoleMenu"});
    if (WindowRegistry::find("AboutPanel"))
        captionOwn({"AboutPanel", "editboxAboutLegal", "labelAboutWebsite", "labelAboutEmail", "btnAdditionalContent",
                    "btnAboutClose"});
}
