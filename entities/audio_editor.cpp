/*
 * Starts the audio editor: `Create` reuses or makes the instance, while `Init` hides the panel
 * between two log lines.
 */
#include "entities/audio_editor.hpp"

#include "shell/log.hpp"
#include "shell/window_registry.hpp"

#include <CEGUI/Window.h>

TAudioEditor* TAudioEditor::Create() { return GetInstance() ? GetInstance() : new TAudioEditor(); }

void TAudioEditor::Init() {
    logInitAttempt("Audio Editor");
    if (CEGUI::Window* panel = WindowRegistry::find("audioPanel")) panel->hide();
    logInitSuccess("Audio Editor");
}
