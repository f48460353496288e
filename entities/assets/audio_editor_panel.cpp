// The sound catalogue's panel side: the audio panel's list. Kept apart so that the catalogue
// itself runs without a GUI.
#include "entities/assets/audio_editor.hpp"

#include "shell/gui/cegui_text.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/CEGUI.h>

void TAudioEditor::Init() {
    GetInstance();
    logInitAttempt("Audio Editor");
    if (CEGUI::Window* panel = WindowRegistry::find("audioPanel")) panel->hide();
    logInitSuccess("Audio Editor");
}

void TAudioEditor::renewAudioList(std::string_view nameToSelect) {
    TAudioEditor* editor = GetInstance();
    if (!editor->cmboxAudio) return;
    editor->populateCmbox(editor->cmboxAudio, nameToSelect, 1);
}

void TAudioEditor::renewAudioComboBox() {
    TAudioEditor* editor = GetInstance();
    if (!editor->cmboxAudio) return;
    renewAudioList(fromCeguiString(editor->cmboxAudio->getText()));
}

void TAudioEditor::updateWidgets(void*) {
    // The panel's widgets are taken together with its list; without them there is nothing to show.
}
