/*
 * `Create` reuses the existing instance and makes one only when there is none. `Init` is static
 * and works without an instance.
 */
#include "entities/emitter_editor.hpp"

#include "shell/log.hpp"
#include "shell/window_registry.hpp"

#include <CEGUI/Window.h>

TEmitterEditor* TEmitterEditor::Create() { return GetInstance() ? GetInstance() : new TEmitterEditor(); }

void TEmitterEditor::Init() {
    logInitAttempt("Particles Emitter Editor");
    if (CEGUI::Window* panel = WindowRegistry::find("particlePanel")) panel->hide();
    logInitSuccess("Particles Emitter Editor");
}
