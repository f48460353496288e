// The sound catalogue's panel side: the audio panel of the level editor. Kept apart so that the
// catalogue itself runs without a GUI.
#include "entities/assets/audio_editor.hpp"

#include "entities/assets/asset_panel_actions.hpp"
#include "entities/assets/asset_panel_hooks.hpp"
#include "entities/assets/asset_panel_widgets.hpp"
#include "entities/assets/audio.hpp"
#include "entities/assets/catalogue_url.hpp"
#include "platform/audio/sound.hpp"
#include "shell/core/log.hpp"
#include "shell/core/paths.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/gui/cegui_text.hpp"
#include "shell/gui/gui_helpers.hpp"
#include "shell/gui/window_registry.hpp"
#include "shell/i18n/localisation.hpp"

#include <CEGUI/CEGUI.h>

using namespace asset_panel;

namespace {

// The subscription in buildPanel and each handler's lookup of the list use this one name, so they
// always mean the same window.
const char* const kAudioList = "cmboxAudio";

// Bundles what the shared panel helpers need: the catalogue, the list widget, and the two
// callbacks that refill the list and switch the editing widgets. The handlers below check the
// combo box for null before they call this.
PanelList panelList(CEGUI::Combobox* sounds) {
    return {*TAudioEditor::GetInstance(), sounds, &TAudioEditor::renewAudioList,
            &TAudioEditor::enableAudioInterface};
}

} // namespace

void TAudioEditor::Init() {
    GetInstance();
    logInitAttempt("Audio Editor");
    logInitSuccess("Audio Editor");
}

// Hides the panel, remembers the sound list and connects the widgets to their handlers. The cast
// gives null when the window is absent or is no combo box; the handlers fetch the list through
// liveCombobox each time instead of using the stored pointer directly.
void TAudioEditor::buildPanel() {
    TAudioEditor* editor = GetInstance();
    if (CEGUI::Window* panel = WindowRegistry::find("audioPanel")) panel->hide();
    editor->cmboxAudio = dynamic_cast<CEGUI::Combobox*>(WindowRegistry::find(kAudioList));

    using CEGUI::Event;
    subscribeWindowEvent(kAudioList, CEGUI::Combobox::EventListSelectionAccepted,
                         Event::Subscriber(&TAudioEditor::showAudioProperties));
    subscribeWindowEvent("btnChangeAudio", CEGUI::PushButton::EventClicked,
                         Event::Subscriber(&TAudioEditor::valideAudioProperties));
    subscribeWindowEvent("btnBrowseAudio", CEGUI::PushButton::EventClicked,
                         Event::Subscriber(&TAudioEditor::browseAudioFiles));
    subscribeWindowEvent("audioPanel", CEGUI::FrameWindow::EventRollupToggled,
                         Event::Subscriber(&TAudioEditor::rollUpAudioPane));
    subscribeWindowEvent("btnAudioAdd", CEGUI::PushButton::EventClicked,
                         Event::Subscriber(&TAudioEditor::addAudio));
    subscribeWindowEvent("btnAudioRemove", CEGUI::PushButton::EventClicked,
                         Event::Subscriber(&TAudioEditor::removeAudio));

    // Nothing is selected yet, so the editing widgets start disabled; updateWidgets enables them
    // once a sound with doNotSave 0 is shown.
    enableAudioInterface(0);
}

// The remove button is in this set, so a built-in sound can be neither edited nor removed through
// the panel. The list and the add button are left out and stay usable whatever is selected.
void TAudioEditor::enableAudioInterface(int on) {
    enable({"editBoxAudioURL", "btnBrowseAudio", "btnChangeAudio", "chkLoopAudio", "chkHardwareAudio",
            "editboxAudioName", "btnAudioRemove"},
           on != 0);
}

// Refills the list and selects the given name. It returns quietly when there is no list widget, so
// loading a catalogue file may call it whether or not the panel exists.
void TAudioEditor::renewAudioList(std::string_view nameToSelect) {
    TAudioEditor* editor = GetInstance();
    CEGUI::Combobox* sounds = liveCombobox(editor->cmboxAudio, kAudioList);
    if (!sounds) return;
    // The name may be a view of the list's own text, which the refill changes.
    const std::string name(nameToSelect);
    // While this guard holds the flag, the handlers that test fillingWidgets return at once, so
    // events fired by the refill are not taken for user input.
    Filling filling(editor->fillingWidgets);
    editor->populateCmbox(sounds, name, 1);
}

// Refills the list but keeps the current choice, by passing the text now shown as the name to
// select.
void TAudioEditor::renewAudioComboBox() {
    TAudioEditor* editor = GetInstance();
    CEGUI::Combobox* sounds = liveCombobox(editor->cmboxAudio, kAudioList);
    if (!sounds) return;
    renewAudioList(fromCeguiString(sounds->getText()));
}

// Shows one catalogue entry in the panel. The fields are cleared first, so a null object leaves
// them blank; it also returns before the enabling step, which leaves the widgets enabled or
// disabled as they were.
void TAudioEditor::updateWidgets(void* object) {
    CEGUI::Combobox* sounds = liveCombobox(cmboxAudio, kAudioList);
    if (!sounds) return;
    Filling filling(fillingWidgets);
    setText("editBoxAudioURL", "");
    setText("editboxAudioName", "");
    setChecked("chkLoopAudio", false);
    setChecked("chkHardwareAudio", false);

    // The catalogue only ever lists sounds, and the combo-box items resolve to listed objects.
    const TAudio* audio = static_cast<const TAudio*>(object);
    if (!audio) return;
    // An entry without a loaded sound keeps the blank fields, yet still reaches the enabling step
    // below.
    if (audio->sound) {
        sounds->setText(toCeguiString(audio->name));
        setText("editboxAudioName", audio->name);
        setText("editBoxAudioURL", audio->URL);
        // Flags other than 1, 2 and 3 check neither box.
        const bool known = audio->flags >= 1 && audio->flags <= 3;
        // Flags 3 tick both boxes and flags 2 only the hardware box. Flags 5 also have bit 1 set,
        // but fail the range test and tick nothing.
        setChecked("chkLoopAudio", known && (audio->flags & 1) != 0);
        setChecked("chkHardwareAudio", known && (audio->flags & 2) != 0);
    }
    enableAudioInterface(audio->doNotSave == 0 ? 1 : 0);
}

bool TAudioEditor::showAudioProperties(const CEGUI::EventArgs&) {
    TAudioEditor* editor = GetInstance();
    CEGUI::Combobox* sounds = liveCombobox(editor->cmboxAudio, kAudioList);
    if (editor->fillingWidgets || !sounds) return false;
    return showSelected(panelList(sounds));
}

// Applies the edited fields to the selected sound. Every check comes before the first field is
// assigned, so a rejected name, URL or file leaves those fields of the entry as they were.
bool TAudioEditor::valideAudioProperties(const CEGUI::EventArgs&) {
    TAudioEditor* editor = GetInstance();
    CEGUI::Combobox* sounds = liveCombobox(editor->cmboxAudio, kAudioList);
    if (editor->fillingWidgets || !sounds) return false;
    // Holding the shared pointer keeps the entry alive through the list refill and the hook call
    // at the end.
    std::shared_ptr<TAudio> audio = selectedAsset<TAudio>(panelList(sounds));
    // Built-in sounds are never changed in the panel (their widgets are disabled).
    if (!audio || !audio->sound || audio->doNotSave != 0) return false;
    // The emptiness test comes after the accents are stripped, because the stripped name is the
    // one that gets stored.
    const std::string name = stripAccents(text("editboxAudioName"), 0);
    if (name.empty()) return false;
    const std::string url = text("editBoxAudioURL");
    const std::string extension = lowerExtension(url);
    if (extension != "wav" && extension != "ogg") return false;
    // Loop counts 1 and hardware 2, so both boxes give 3. Neither gives 0, which updateWidgets
    // shows again as two clear boxes.
    const int flags = (checked("chkLoopAudio") ? 1 : 0) + (checked("chkHardwareAudio") ? 2 : 0);
    // A typed path obeys the rule of the audio file: inside the program folder, an existing file.
    const auto path = catalogueUrlPath(url, catalogueLevelName());
    // An "incbin::" URL gets its path without a test that the file exists, so for such a URL the
    // load below decides.
    if (!path) return false;

    // The sound is loaded before the new name is registered; a file that fails to load therefore
    // never renames the entry.
    std::shared_ptr<const platform::Sound> sound = platform::Sound::load(*path, flags);
    if (!sound || editor->setNameFromObject(audio.get(), name) == 0) return false;
    audio->doNotSave = 0;
    audio->flags = flags;
    // The resolved path goes here, while URL keeps the text as typed, which is what updateWidgets
    // puts back into the edit box.
    audio->fullPath = *path;
    audio->name = name;
    audio->sound = std::move(sound);
    audio->URL = url;
    // The refill waits until the entry has its new name, so the list can show and select it.
    renewAudioList(name);
    // The hook is optional and runs last, so whoever installed it sees the entry with its new
    // sound and flags.
    if (assetPanelHooks().resetAudio) assetPanelHooks().resetAudio(audio.get());
    return true;
}

// Hands the URL edit box to the file requester, starting in the folder of the current level. The
// entry itself is not touched here; it changes when valideAudioProperties runs.
bool TAudioEditor::browseAudioFiles(const CEGUI::EventArgs&) {
    if (GetInstance()->fillingWidgets || !assetPanelHooks().localRequest) return false;
    assetPanelHooks().localRequest(
        GetLocaleText("audioRequesterLabel", ""), "./" + mapsDir + catalogueLevelName(),
        "Audio Files (wav, ogg):wav,ogg;All Files (.*):.*", WindowRegistry::find("editBoxAudioURL"));
    return true;
}

// Takes the new name from the window that raised the event instead of from a fixed widget. The
// cast is needed because the handler receives the base argument type; events that carry no window
// are refused.
bool TAudioEditor::valideAudioName(const CEGUI::EventArgs& args) {
    TAudioEditor* editor = GetInstance();
    CEGUI::Combobox* sounds = liveCombobox(editor->cmboxAudio, kAudioList);
    const auto* windowArgs = dynamic_cast<const CEGUI::WindowEventArgs*>(&args);
    if (editor->fillingWidgets || !sounds || !windowArgs || !windowArgs->window) return false;
    return renameSelected<TAudio>(panelList(sounds), fromCeguiString(windowArgs->window->getText()));
}

// Hands copyAudio to the shared helper, which supplies the list handling, so only the copying is
// specific to sounds.
bool TAudioEditor::addAudio(const CEGUI::EventArgs&) {
    TAudioEditor* editor = GetInstance();
    CEGUI::Combobox* sounds = liveCombobox(editor->cmboxAudio, kAudioList);
    if (editor->fillingWidgets || !sounds) return false;
    return addCopy<TAudio>(panelList(sounds), &TAudioEditor::copyAudio);
}

bool TAudioEditor::removeAudio(const CEGUI::EventArgs&) {
    TAudioEditor* editor = GetInstance();
    CEGUI::Combobox* sounds = liveCombobox(editor->cmboxAudio, kAudioList);
    if (editor->fillingWidgets || !sounds) return false;
    return removeNamed<TAudio>(panelList(sounds));
}

bool TAudioEditor::rollUpAudioPane(const CEGUI::EventArgs&) {
    return rollUpList(liveCombobox(GetInstance()->cmboxAudio, kAudioList), "audioPanel");
}
