// The configuration panel (screen, rendering, sound and language options of config.xml) and
// the about panel with its links to the game's web site.

#include "menus/menu.hpp"

#include "entities/assets/catalogue_files.hpp"
#include "entities/assets/default_catalogues.hpp"
#include "entities/assets/skin_editor.hpp"
#include "entities/entities_file.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/tweens/easing.hpp"
#include "menus/menu_hooks.hpp"
#include "menus/menu_widgets.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/graphics.hpp"
#include "platform/gfx/window.hpp"
#include "platform/web_address.hpp"
#include "shell/core/log.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/files/xml_manager.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/translation.hpp"
#include "shell/i18n/localisation.hpp"
#include "shell/level/level.hpp"
#include "shell/level/level_hooks.hpp"
#include "shell/tiles/map_file.hpp"

#include <CEGUI/CEGUI.h>

#include <cstdio>
#include <filesystem>

using namespace menu_detail;

namespace {

// The text format matters: offeredResolutions parses it with "%d x %d", and
// defaultConfigurationSetup compares it as text with a size built the same way, spaces included.
// The order here is the order in the combo box.
constexpr const char* kResolutions[] = {"1280 x 960", "1024 x 768", "800 x 600", "640 x 480"};

// The working copy of the running level: its files under the level's folder with a leading
// "_", which the level loader reads with flag 1.
constexpr const char* kLevelFiles[] = {"background.xml", "mainground.xml", "foreground.xml", "skins.xml",
                                       "audio.xml",      "particles.xml",  "entities.xml"};

// Any non-zero option value ticks the box, so integer options can be passed as they are.
void setChecked(const std::string& name, int value) {
    setSelected(name, value != 0, true);
}

// Gives exactly 0 or 1, the form in which the integer options are stored.
int checked(const std::string& name) {
    return isSelected(name) ? 1 : 0;
}

// Writes the running level, as it is in memory, to its working copy. False when a file could
// not be written: the level then stays as it is, so nothing unsaved is lost.
bool writeWorkingCopy(const TLevel& level, const std::string& folder) {
    // The prefix ends in "_", so "skins.xml" is written as "_skins.xml" beside the level's own
    // file, which stays untouched.
    const std::string base = folder + "/_";
    // A layer that has no tile set or no map counts as saved, so a level without a foreground, for
    // example, can still be copied.
    const auto saveLayer = [&](const auto& tileSet, const auto& layer, const char* file) {
        return !tileSet || !layer || MapFile::saveMap(*tileSet, *layer, base + file) == 1;
    };
    // The chain stops at the first write that fails, and the files after it are not attempted. The
    // names have to stay in step with kLevelFiles, which removeWorkingCopy uses to delete them.
    return saveLayer(level.backgroundTileSet, level.backgroundLayer, "background.xml") &&
           saveLayer(level.mainTileSet, level.mainLayer, "mainground.xml") &&
           saveLayer(level.foregroundTileSet, level.foregroundLayer, "foreground.xml") &&
           CatalogueFiles::saveSkin(base + "skins.xml") == 1 &&
           CatalogueFiles::saveAudio(base + "audio.xml") == 1 &&
           TXMLManager::saveParticles(base + "particles.xml") == 1 &&
           EntitiesFile::saveEntities(base + "entities.xml") == 1;
}

// The error code overload of remove keeps a missing or locked file from throwing; the result is
// ignored and the loop goes on to the next name.
void removeWorkingCopy(const std::string& folder) {
    std::error_code ec;
    for (const char* file : kLevelFiles)
        std::filesystem::remove(folder + "/_" + file, ec);
}

// The path is appended to kWebSite, which already ends in a slash, so it must not begin with one.
// The result is true even when no page opens, because it only tells CEGUI that the click was
// handled.
bool launch(const std::string& path) {
    play(UiSound::Clic);
    TMenu::launchAddress(std::string(TMenu::kWebSite) + path);
    return true;
}

} // namespace

namespace menu_detail {

// Fills the labels that the layout provides and skips those it lacks; without the panel nothing is
// done.
void setupAboutPanel() {
    CEGUI::Window* about = state().aboutPanel;
    if (!about) return;
    if (CEGUI::Window* name = window("labelAboutProjectName")) name->setText(TMenu::kProductVersion);
    if (CEGUI::Window* site = window("labelAboutWebsiteLink")) site->setText(TMenu::kWebSite);
    // This label shows a page address built from the same path that onLaunchEmail opens, so the
    // two strings must change together.
    if (CEGUI::Window* email = window("labelAboutEmailLink"))
        email->setText(toCeguiString(std::string(TMenu::kWebSite) + "games/kelvoran/contact/"));
    // The panel has to start hidden, since switchAboutPanel decides between opening and closing by
    // its visibility.
    about->hide();
    if (auto* legal = widget<CEGUI::MultiLineEditbox>("editboxAboutLegal")) legal->ensureCaretIsVisible();
}

// One handler serves all the configuration widgets: the sender's window name selects the option in
// changeConfiguration.
bool onChangeConfiguration(const CEGUI::EventArgs& args) {
    TMenu::changeConfiguration(senderName(args));
    return true;
}

bool onSwitchAboutPanel(const CEGUI::EventArgs&) {
    TMenu::switchAboutPanel();
    return true;
}

bool onLaunchWebSite(const CEGUI::EventArgs&) {
    return launch("");
}
bool onLaunchEmail(const CEGUI::EventArgs&) {
    return launch("games/kelvoran/contact/");
}
bool onLaunchAdditionalContent(const CEGUI::EventArgs&) {
    return launch("games/kelvoran/forum/");
}

} // namespace menu_detail

// Both dimensions must fit. On a 1366 by 768 desktop, "1280 x 960" is dropped for its height,
// while "1024 x 768" and the smaller sizes remain.
std::vector<std::string> TMenu::offeredResolutions(int desktopWidth, int desktopHeight) {
    std::vector<std::string> offered;
    for (const char* size : kResolutions) {
        int width = 0, height = 0;
        if (std::sscanf(size, "%d x %d", &width, &height) != 2) continue;
        // One dimension of zero or less is enough to make the desktop unknown, and then the whole
        // table is offered.
        const bool known = desktopWidth > 0 && desktopHeight > 0;
        if (!known || (width <= desktopWidth && height <= desktopHeight)) offered.emplace_back(size);
    }
    return offered;
}

void TMenu::defaultConfigurationSetup() {
    auto* resolutions = widget<CEGUI::Combobox>("cmboxResolutionConfig");
    clearCombo(resolutions);
    const std::shared_ptr<platform::Graphics> graphics = platform::currentGraphics();
    const int w = platform::graphicsWidth();
    const int h = platform::graphicsHeight();
    const int depth = graphics ? graphics->depth : 0;
    const std::string current = std::to_string(w) + " x " + std::to_string(h);
    const platform::DisplayMode desktop = platform::desktopMode();
    const std::vector<std::string> offered = offeredResolutions(desktop.width, desktop.height);
    // Stays at -1 until an entry matching the current size is added; index counts the entries
    // added so far.
    int selected = -1;
    int index = 0;
    // A size outside the offered list takes entry 0 and pushes the others down by one. With a 1000
    // by 700 window, the first offered size becomes entry 1 and entry 0 stays selected.
    if (std::find(offered.begin(), offered.end(), current) == offered.end()) {
        addComboItem(resolutions, current, 0);
        selected = index++;
    }
    // Without a graphics object the depth is 0, so the box is left unticked.
    setChecked("chkFullscreenConfig", depth != 0 && desktopModeFallback == 0);
    for (const std::string& size : offered) {
        addComboItem(resolutions, size, 0);
        if (current == size) selected = index;
        ++index;
    }
    selectComboIndex(resolutions, selected);
    setChecked("chkVSyncConfig", vsync);
    setChecked("chkQualityRenderingConfig", qualityRendering);
    setChecked("chkWaterCausticConfig", waterCaustic);
    setChecked("chkDrawPlayerNameConfig", drawPlayerName);
    setChecked("chkGolfBallCameraConfig", golfBallCamera);
    setChecked("chkGolfBallCompassConfig", golfBallCompass);
    setChecked("chkParInterfaceConfig", drawParInterface);
    // Only the value 2 ticks the box, matching changeConfiguration, which stores 2 or 0.
    setChecked("chkSmoothConfig", filtering == 2);
    setChecked("chkMusicConfig", T_Audio::GetMusicPlay());
    if (auto* slider = widget<CEGUI::Slider>("sliderVolumeConfig")) {
        // Muted so that setting the value here does not count as a change by the player, which
        // would play the click and write the configuration again.
        slider->setMutedState(true);
        slider->setCurrentValue(T_Audio::GetMasterVolume());
        slider->setMutedState(false);
    }
    auto* languages = widget<CEGUI::Combobox>("cmboxLanguageConfig");
    clearCombo(languages);
    const std::vector<std::string> codes = GetLocales();
    // Remains -1 when the current locale is not among the available ones.
    int currentLanguage = -1;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        addComboItem(languages, GetLanguageName(codes[i], 0), static_cast<unsigned>(i));
        if (codes[i] == GetCurrentLocale()) currentLanguage = static_cast<int>(i);
    }
    selectComboIndex(languages, currentLanguage);
}

// Each branch stores its option first, and the common end then plays the click and saves, so the
// file receives the new value. A name that matches no branch still reaches that end.
void TMenu::changeConfiguration(const std::string& name) {
    if (name == "chkDrawPlayerNameConfig") {
        drawPlayerName = checked(name);
    } else if (name == "chkGolfBallCameraConfig") {
        golfBallCamera = checked(name);
    } else if (name == "chkGolfBallCompassConfig") {
        golfBallCompass = checked(name);
    } else if (name == "chkParInterfaceConfig") {
        drawParInterface = checked(name);
        TLevel::refreshViewPort();
    } else if (name == "chkVSyncConfig") {
        vsync = checked(name);
    } else if (name == "chkQualityRenderingConfig") {
        qualityRendering = checked(name);
    } else if (name == "chkSmoothConfig") {
        filtering = checked(name) ? 2 : 0;
        instantFiltering();
    } else if (name == "chkWaterCausticConfig") {
        waterCaustic = checked(name);
    } else if (name == "sliderVolumeConfig") {
        T_Audio::SetMasterVolume(masterVolumeSetting());
    } else if (name == "chkMusicConfig") {
        // Music is enabled before the hook is asked to play the level's music.
        if (checked(name)) {
            T_Audio::SetMusicPlay(1);
            if (menuHooks().playAllLevelMusic) menuHooks().playAllLevelMusic();
        } else {
            T_Audio::SetMusicPlay(0);
        }
    } else if (name == "cmboxLanguageConfig") {
        // English is the fallback when the combo box is missing or its text matches no language
        // name. The choice is found by the displayed name, not by the item's id.
        std::string code = "en";
        if (auto* box = widget<CEGUI::Combobox>(name)) {
            const std::string shown = fromCeguiString(box->getText());
            for (const std::string& locale : GetLocales())
                if (GetLanguageName(locale, 0) == shown) code = locale;
        }
        // Read before the interface changes language, because translateDefaultPlayerNames needs
        // the locale being left.
        const std::string before = GetCurrentLocale();
        translateInterface(code);
        translateDefaultPlayerNames(before);
    }
    play(UiSound::Clic);
    if (menuHooks().saveConfiguration) menuHooks().saveConfiguration(configFile);
}

// The order is essential: copy the edited level, set the image flags, rebuild the skins, then
// reload. The loader transition started with 1 is ended with 0 on every path.
void TMenu::instantFiltering() {
    LevelHooks& level = levelHooks();
    callHook(level.setLoadingProgressBar, 0.0f, 0);
    if (menuHooks().loaderTransition) menuHooks().loaderTransition(1);

    // The editor's unsaved work is kept: the level is written to its working copy while its
    // own skins are still in the catalogue, and reloaded from there.
    TLevel* running = TLevel::ExistingInstance();
    const bool editing = level.editorActive && level.editorActive();
    std::optional<std::string> folder;
    bool copied = false;
    if (running && editing) {
        folder = TLevel::levelFolder(running->currentLevelName);
        // The copy counts only when the folder is known and every file was written; otherwise the
        // reload below is skipped and the level in memory is kept.
        copied = folder && writeWorkingCopy(*running, *folder);
        if (!copied)
            logMessage("The level could not be copied: it is not reloaded with the new filtering", 1);
    }

    // Set before the skins are rebuilt, so that their images are loaded with the new filtering.
    platform::setAutoImageFlags(filtering);
    TSkinEditor::GetInstance()->Reset(1);
    createDefaultSkins();

    if (running) {
        // A copy of the name, since loading can change the running level that holds it.
        const std::string name = running->currentLevelName;
        if (editing) {
            if (copied) {
                // Flag 1 makes the load read the "_" files. The editor's own loader is preferred
                // when its hook is set.
                if (level.editorLoadLevel)
                    level.editorLoadLevel(name, 1);
                else
                    TLevel::Load(name, 1);
                // Deleted only after the load has read the files.
                removeWorkingCopy(*folder);
            }
        } else if (menuHooks().loadLevelNow) {
            menuHooks().loadLevelNow(name);
        }
    }
    if (menuHooks().loaderTransition) menuHooks().loaderTransition(0);
}

// The panel's height is driven by the menu tween, the one held in menuTween, with kind "4". The
// panel stays visible until deactivateAboutPanel runs, so another call during the closing
// animation restarts the closing from the height reached.
void TMenu::switchAboutPanel() {
    buildPages();
    MenuState& s = state();
    CEGUI::Window* about = s.aboutPanel;
    if (!about || !s.menuTween) return;
    if (about->isVisible()) {
        // The tween's value is the panel's present height. Closing during the opening, at 210
        // pixels for instance, therefore shrinks from 210 to 20 without a jump.
        const float from = s.menuTween->getCurrentValue();
        about->setHeight(CEGUI::UDim(0, from));
        rearm(*s.menuTween, from, 20, 1000, EASE_OUT, EASE_BOUNCE, "transitionMenuWnd", "4",
              "deactivateAboutPanel");
        return;
    }
    // Reduced before it is shown, so the panel does not appear at its full height before the
    // animation starts.
    about->setHeight(CEGUI::UDim(0, 20));
    about->show();
    about->setAlwaysOnTop(true);
    about->setModalState(true);
    // The panel is modal from the start but becomes active only in activateAboutPanel, when the
    // opening ends.
    about->deactivate();
    rearm(*s.menuTween, 20, 400, 750, EASE_OUT, EASE_BOUNCE, "transitionMenuWnd", "4", "activateAboutPanel");
    play(UiSound::Clic);
}

void TMenu::activateAboutPanel() {
    CEGUI::Window* about = state().aboutPanel;
    if (!about) return;
    // The same 400 as the target of the opening tween; the two must change together or the panel
    // would jump at the end.
    about->setHeight(CEGUI::UDim(0, 400));
    about->show();
    about->activate();
    about->setAlwaysOnTop(true);
    about->setModalState(true);
}

// Releases the modal state and the top position taken at opening; if the modal state were kept,
// the hidden panel would go on holding the input.
void TMenu::deactivateAboutPanel() {
    CEGUI::Window* about = state().aboutPanel;
    if (!about) return;
    about->hide();
    about->setModalState(false);
    about->setAlwaysOnTop(false);
    about->deactivate();
}

// rfind from position 0 tests only the start of the string. The slash that ends kWebSite closes
// the host name, so a longer host beginning with the same letters does not match. A refused
// address returns false and opens nothing.
bool TMenu::launchAddress(const std::string& address) {
    // Only pages of the game's own site are opened, never an address from elsewhere.
    if (address.rfind(kWebSite, 0) != 0) return false;
    return platform::openWebAddress(address);
}
