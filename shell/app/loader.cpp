#include "shell/app/loader.hpp"

#include "menus/level_list.hpp"

#include "entities/properties/audio_property.hpp"

#include "editor/debugger.hpp"
#include "editor/level_editor.hpp"
#include "entities/tweens/tween.hpp"
#include "menus/menu.hpp"
#include "platform/audio/audio.hpp"
#include "platform/clock.hpp"
#include "platform/embedded_files.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/heap.hpp"
#include "platform/reflect/type_builder.hpp"
#include "shell/draw/color.hpp"
#include "shell/app/configuration_host.hpp"
#include "shell/gui/gui_system.hpp"
#include "shell/level/level.hpp"
#include "shell/core/loading_progress.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/core/log.hpp"
#include "shell/core/paths.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/app/program_start.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <filesystem>

namespace {
using ImagePtr = std::shared_ptr<platform::Image>;

struct LoaderState {
    ImagePtr background, magnet, byeByeMagnet, barBlue, barRed, barOff;
    int mode = TLoader::LOADING_ENGINE;
    float progress = 0.0f;
    float transition = 1.0f;
    std::string text;
    std::shared_ptr<TTween> screenTween, unloadingTween, audioTween;
    int presentedFrames = 0;
    bool presented = false; // a frame has been presented since the loader was made
    int lastPresentMs = 0;  // when, on the game clock
};

// Advances of the loading bar come in bursts (one per entity, sound or skin): presenting each
// would make a load as slow as the screen. An advance is shown only when this much time has
// passed since the last frame, or when it fills the bar.
constexpr int kAdvancePresentIntervalMs = 10;

LoaderState& state() {
    static LoaderState s;
    return s;
}

// The audio fades end with a volume taken from the tween itself (its start or end value).
float masterVolume() {
    if (loaderHooks().masterVolume) return loaderHooks().masterVolume();
    return T_Audio::GetMasterVolume();
}

void setMasterVolume(float volume) {
    if (loaderHooks().setMasterVolume) {
        loaderHooks().setMasterVolume(volume);
        return;
    }
    T_Audio::SetMasterVolume(volume);
}

void stopAllSounds() {
    if (loaderHooks().stopAllSounds) {
        loaderHooks().stopAllSounds();
        return;
    }
    T_Audio::stopAllT_Audio(0);
    platform::stopAllChannels();
}

ImagePtr loadLoaderImage(const std::string& file) {
    ImagePtr image = platform::loadImage(imagesetsFolder + file, platform::FILTEREDIMAGE);
    if (!image) {
        logMessage("Loading screen image " + imagesetsFolder + file + " not found", 1);
        return nullptr;
    }
    image->setHandle(0, 0);
    return image;
}

// The loading screen's pictures, in the order of the loader's fields.
using LoaderPictures = std::array<ImagePtr, 6>;

LoaderPictures loadLoaderPictures() {
    return {loadLoaderImage("LoadingBackground.png"),    loadLoaderImage("loadingMagnet.png"),
            loadLoaderImage("loadingByeByeMagnet.png"),  loadLoaderImage("LoadingProgressBarBlue.png"),
            loadLoaderImage("LoadingProgressBarRed.png"), loadLoaderImage("LoadingProgressBarOff.png")};
}

// Pictures loaded ahead of Init, with their decode under way.
struct PreparedPictures {
    LoaderPictures pictures;
    std::unique_ptr<platform::BackgroundDecode> decode;
};

std::optional<PreparedPictures>& preparedPictures() {
    static std::optional<PreparedPictures> prepared;
    return prepared;
}

// The last "/"-separated part of a level name.
std::string shortLevelName(const std::string& levelName) {
    const std::string normalised = normalizePath(levelName);
    const auto slash = normalised.rfind('/');
    return slash == std::string::npos ? normalised : normalised.substr(slash + 1);
}

void drawLoadingScreen() {
    LoaderState& s = state();
    TColor saved;
    saved.backup();
    const float rotation = platform::getRotation();
    float scaleX = 1, scaleY = 1;
    platform::getScale(scaleX, scaleY);

    platform::setBlend(platform::ALPHABLEND);
    platform::setColor(255, 255, 255);
    platform::setAlpha(s.transition);
    platform::setTransform(0, 1, 1);
    if (s.background) platform::drawImageRect(*s.background, 0, 0, virtualWidth, virtualHeight);

    if (!hideLoading) {
        const ImagePtr& magnet = s.mode == TLoader::LOADING_UNLOADING ? s.byeByeMagnet : s.magnet;
        const ImagePtr& bar = s.mode == TLoader::LOADING_MAP ? s.barBlue : s.barRed;
        const int screenHeight = static_cast<int>(virtualHeight);
        const float magnetHeight = magnet ? static_cast<float>(magnet->height()) : 0.0f;
        const float magnetY =
            static_cast<float>(screenHeight) - magnetHeight - TLoader::LOADING_MAGNET_BORDER;
        const float y = magnetY + 6;
        if (s.barOff) platform::drawImage(*s.barOff, 32, y);
        if (bar) {
            const float width = static_cast<float>(bar->width()) / 100.0f * s.progress;
            const float height = static_cast<float>(bar->height());
            if (width > 0) platform::drawSubImageRect(*bar, 32, y, width, height, 0, 0, width, height);
        }
        if (magnet) platform::drawImage(*magnet, TLoader::LOADING_MAGNET_BORDER, magnetY);
        platform::drawText(s.text, 32, y - 12);
    }

    platform::setTransform(rotation, scaleX, scaleY);
    saved.applyBackup();
}

void registerLoaderType() {
    platform::registerType<TLoader>("TLoader")
        .method("transition", &TLoader::transition)
        .method("unLoadingtransition", &TLoader::unLoadingtransition)
        .method("closeLoadingScreen", &TLoader::closeLoadingScreen)
        .method("loadLevel", &TLoader::loadLevel)
        .method("endOfDay", &TLoader::endOfDay)
        .method("fadeAudioTransition", &TLoader::fadeAudioTransition)
        .method("endAudioTransition", &TLoader::endAudioTransition)
        .method("endAudioTransitionAndStop", &TLoader::endAudioTransitionAndStop);
}

// Every fade of the loader plays once, linear, without delay, starting now.
void startFade(TTween& tween, float from, float to, double durationMs, TTween::MethodNames methods,
               TTween::Arguments endArgs = {}) {
    tween.Initialize(TLoader::GetInstance(), {}, from, to, durationMs, 0, 0, 0, 1, 0.0, std::move(methods),
                     {}, {}, std::move(endArgs));
}
} // namespace

LoaderHooks& loaderHooks() {
    static LoaderHooks hooks;
    return hooks;
}

TLoader::TLoader() {
    registerLoaderType();
    LoaderState& s = state();
    s = LoaderState{};
    s.screenTween = TTween::New();
    s.unloadingTween = TTween::New();
    s.audioTween = TTween::New();
}

TLoader::~TLoader() {
    LoaderState& s = state();
    for (auto* tween : {s.screenTween.get(), s.unloadingTween.get(), s.audioTween.get()})
        if (tween) tween->Remove();
    s = LoaderState{};
    setLoadingProgressHook({});
}

TLoader* TLoader::Create() {
    return GetInstance() ? GetInstance() : new TLoader();
}

void TLoader::preparePictures() {
    auto& prepared = preparedPictures();
    prepared.emplace();
    prepared->pictures = loadLoaderPictures();
    prepared->decode = std::make_unique<platform::BackgroundDecode>(
        std::vector<ImagePtr>(prepared->pictures.begin(), prepared->pictures.end()));
}

void TLoader::Init() {
    logInitAttempt("Transition Loader");
    LoaderState& s = state();
    LoaderPictures pictures;
    if (auto& prepared = preparedPictures()) {
        prepared->decode->finish();
        pictures = prepared->pictures;
        prepared.reset();
    } else {
        pictures = loadLoaderPictures();
    }
    s.background = pictures[0];
    s.magnet = pictures[1];
    s.byeByeMagnet = pictures[2];
    s.barBlue = pictures[3];
    s.barRed = pictures[4];
    s.barOff = pictures[5];
    setLoadingProgressHook([](float amount) { addToLoadingProgressBar(amount); });
    setLoadingProgressBar(0, 1);
    s.text = GetLocaleText("loadingProgram", "");
    s.transition = 1.0f;
    logInitSuccess("Transition Loader");
}

void TLoader::Draw() {
    LoaderState& s = state();
    if (!s.screenTween || !s.screenTween->isPlaying()) return;
    // The tween calls "transition" before it computes each step's value and not after its last
    // one, so a finished fade leaves `transition` one step short of its end value: a fade-in
    // would leave a nearly transparent overlay drawn every frame. A finished fade shows its end
    // value, and a fully transparent screen is not drawn at all.
    if (s.screenTween->GetStatut() == TWEEN_FINISHED)
        s.transition = std::clamp(s.screenTween->finish, 0.0f, 1.0f);
    if (s.transition <= 0.0f) return;
    setLoadingProgressBar(s.progress, 0);
}

void TLoader::setLoadingProgressBar(float value, int flip) {
    LoaderState& s = state();
    s.progress = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 100.0f);
    drawLoadingScreen();
    if (hideLoading || flip != 1) return;
    // Progress frames repeat the same background: a kept frame lets the next one repaint only
    // where the bar, the magnet and the text were.
    platform::flip(platform::FLIP_KEEPFRAME);
    ++s.presentedFrames;
    s.presented = true;
    s.lastPresentMs = platform::millisecs();
}

namespace {
void advanceLoadingProgressBar(float value) {
    LoaderState& s = state();
    const float progress = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 100.0f);
    const int sinceLastMs = platform::millisecs() - s.lastPresentMs;
    const bool recent = s.presented && sinceLastMs >= 0 && sinceLastMs < kAdvancePresentIntervalMs;
    // Advances past a full bar (start-up's sum goes beyond 100) show the same frame again: they
    // wait like any other.
    const bool fills = progress >= 100.0f && s.progress < 100.0f;
    if (recent && !fills) {
        s.progress = progress;
        return;
    }
    TLoader::setLoadingProgressBar(progress, 1);
}
} // namespace

void TLoader::addToLoadingProgressBar(float v) {
    advanceLoadingProgressBar(state().progress + v);
}

void TLoader::pullToLoadingProgressBar(float v) {
    advanceLoadingProgressBar(state().progress - v);
}

int TLoader::getLoadingProgressBar() {
    return static_cast<int>(std::ceil(state().progress));
}

void TLoader::setupLoadingWindow(const std::string& levelName) {
    setGuiCursorVisible(false);
    LoaderState& s = state();
    s.text = GetLocaleText("loadingLevel", "") + " " + shortLevelName(levelName);
    s.mode = LOADING_MAP;
    setLoadingProgressBar(0, 0);
}

void TLoader::fadeOutLevel(const std::string& levelName) {
    logLoadAttempt(levelName);
    setupLoadingWindow(levelName);
    fadeAudioToStop(900);
    TTween& tween = *state().screenTween;
    startFade(tween, tween.getCurrentValue(), 1.0f, 1000, {"transition", "transition", "loadLevel"},
              {levelName});
}

void TLoader::loadParametricLevel(const std::string& levelName, int flag) {
    if (flag == 1 && loaderHooks().loadLevelSettings) loaderHooks().loadLevelSettings(levelName);
    fadeOutLevel(levelName);
}

void TLoader::fadeIn() {
    startFade(*state().screenTween, 1.0f, 0.0f, 1123, {"transition", "transition", "closeLoadingScreen"});
}

void TLoader::fadeOutExit() {
    setGuiCursorVisible(false);
    LoaderState& s = state();
    s.mode = LOADING_UNLOADING;
    setLoadingProgressBar(100, 0);
    s.text = GetLocaleText("exitingProgram", "");
    logMessage(GetLocaleText("endingSentence_1", ""), 2);
    fadeAudioToStop(900);
    startFade(*s.screenTween, s.screenTween->getCurrentValue(), 2.0f, 1500,
              {"transition", "transition", "endOfDay"});
    startFade(*s.unloadingTween, 100.0f, 0.0f, 1500,
              {"unLoadingtransition", "unLoadingtransition", "unLoadingtransition"});
    if (TMenu* menu = TMenu::GetInstance()) {
        menu->deactivateMenuWnd();
        menu->deactivateSubMenuWnd();
    }
}

int TLoader::isLevelCampaign(const std::string& name) { return isCampaignFolder(mapsDir, name); }

void TLoader::fadeAudioToStop(int ms) {
    startFade(*state().audioTween, masterVolume(), 0.0f, ms,
              {"", "fadeAudioTransition", "endAudioTransitionAndStop"});
}

void TLoader::fadeInAudio(int ms) {
    startFade(*state().audioTween, 0.0f, TMenu::masterVolumeSetting(), ms,
              {"", "fadeAudioTransition", "endAudioTransition"});
}

void TLoader::transition(int full) {
    LoaderState& s = state();
    s.transition = full == 1 ? 1.0f : std::clamp(s.screenTween->getCurrentValue(), 0.0f, 1.0f);
}

void TLoader::unLoadingtransition() {
    setLoadingProgressBar(state().unloadingTween->getCurrentValue(), 0);
}

void TLoader::closeLoadingScreen() {
    // The screen is not drawn again until the next load or the quit: its pictures' textures
    // (the background alone is as large as the window) are made again then.
    LoaderState& s = state();
    for (const ImagePtr& image : {s.background, s.magnet, s.byeByeMagnet, s.barBlue, s.barRed, s.barOff})
        if (image) image->releaseTextures();
    // The level's pictures are decoded by now: the built-in files' compressed bytes can go.
    platform::releaseBuiltinFilePages();
    // The allocator keeps a freed texture of this size for the next one unless told otherwise.
    platform::releaseFreeHeapMemory();
    platform::heapForRunning();
    if (loaderHooks().startLevelTimer) loaderHooks().startLevelTimer();
}

void TLoader::loadLevel(const std::string& levelName) {
    if (TDebugger::isPanelVisible()) TDebugger::switchDebugger();
    if (TLevelEditor::isWindowVisible()) TLevelEditor::switchEditor();
    if (TMenu* menu = TMenu::GetInstance()) menu->deactivateMenuWnd();
    if (loaderHooks().loadLevel)
        loaderHooks().loadLevel(levelName, 0);
    else
        TLevel::Load(levelName, 0);
    // What the previous level held is freed now: resident memory stays level from load to load.
    platform::releaseFreeHeapMemory();
}

void TLoader::endOfDay() {
    setMasterVolume(0.0f);
    stopAllSounds();
    exitProgram();
}

void TLoader::fadeAudioTransition() {
    setMasterVolume(state().audioTween->getCurrentValue());
}

void TLoader::endAudioTransition() {
    setMasterVolume(state().audioTween->finish);
}

void TLoader::endAudioTransitionAndStop() {
    setMasterVolume(state().audioTween->begin);
    stopAllSounds();
}

float TLoader::progress() {
    return state().progress;
}

float TLoader::transitionValue() {
    return state().transition;
}

int TLoader::loadingMode() {
    return state().mode;
}

const std::string& TLoader::loadingText() {
    return state().text;
}

TTween* TLoader::screenTween() {
    return state().screenTween.get();
}

TTween* TLoader::unloadingTween() {
    return state().unloadingTween.get();
}

TTween* TLoader::audioTween() {
    return state().audioTween.get();
}

int TLoader::presentedFrames() {
    return state().presentedFrames;
}
