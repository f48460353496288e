/*
 * Creates the particle editor singleton on demand and, at start-up, hides its panel between two
 * log entries.
 */
#include "entities/particle_editor.hpp"

#include "shell/log.hpp"
#include "shell/window_registry.hpp"

#include <CEGUI/Window.h>

TParticleEditor* TParticleEditor::Create() { return GetInstance() ? GetInstance() : new TParticleEditor(); }

void TParticleEditor::Init() {
    logInitAttempt("Particles Editor");
    if (CEGUI::Window* panel = WindowRegistry::find("particlePanel")) panel->hide();
    logInitSuccess("Particles Editor");
}
