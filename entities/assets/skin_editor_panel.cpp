// The skin catalogue's panel side: the lists of the skin and particle panels. Kept apart so
// that the catalogue itself runs without a GUI.
#include "entities/assets/skin_editor.hpp"

#include "shell/gui/cegui_text.hpp"
#include "shell/core/log.hpp"
#include "shell/gui/window_registry.hpp"

#include <CEGUI/CEGUI.h>

void TSkinEditor::Init() {
    GetInstance();
    logInitAttempt("Skin Editor");
    if (CEGUI::Window* panel = WindowRegistry::find("skinPanel")) panel->hide();
    logInitSuccess("Skin Editor");
}

void TSkinEditor::renewSkinList(std::string_view nameToSelect) {
    TSkinEditor* editor = GetInstance();
    if (!editor->cmboxSkin) return;
    if (editor->cmboxParticleSkin) editor->populateCmbox(editor->cmboxParticleSkin, nameToSelect, 1);
    editor->populateCmbox(editor->cmboxSkin, nameToSelect, 1);
}

void TSkinEditor::renewSkinComboBox() {
    TSkinEditor* editor = GetInstance();
    if (!editor->cmboxSkin) return;
    renewSkinList(fromCeguiString(editor->cmboxSkin->getText()));
}

void TSkinEditor::updateWidgets(void*) {
    // The panel's widgets are taken together with its list; without them there is nothing to show.
}
